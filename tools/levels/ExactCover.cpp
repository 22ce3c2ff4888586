/*
 * Finds one exact cover by dancing links. The constructor builds a circular ring of column
 * headers, addRow threads each row's nodes into their columns and into a ring of their own, and
 * solve runs a recursive search that covers and uncovers columns. Every node lives at one index
 * across the parallel vectors: four links, its header in column_, its row in rowOf_, and, for
 * headers only, the count of live rows in size_. All rows must be added before solve is called.
 */
#include "ExactCover.h"

#include <stdexcept>

namespace levels {

// Node 0 is the root; nodes 1 .. columns are the column headers; row nodes follow.
ExactCover::ExactCover(int columns) {
  // The root plus one header per column. Headers get row -1, and size_ never grows past them.
  const auto n = static_cast<std::size_t>(columns) + 1;
  left_.resize(n);
  right_.resize(n);
  up_.resize(n);
  down_.resize(n);
  column_.resize(n);
  rowOf_.assign(n, -1);
  size_.assign(n, 0);
  // With 3 columns, root 0 links left to 3 and right to 1, header 3 links right back to 0, and
  // each header's vertical ring holds only itself.
  for (int i = 0; i <= columns; ++i) {
    left_[i] = i == 0 ? columns : i - 1;
    right_[i] = i == columns ? 0 : i + 1;
    up_[i] = down_[i] = column_[i] = i;
  }
}

int ExactCover::addRow(const std::vector<int>& columns) {
  const int headers = static_cast<int>(size_.size()) - 1;
  int first = -1;
  for (int c : columns) {
    if (c < 0 || c >= headers) throw std::out_of_range("exact cover row names a column that does not exist");
    const int header = c + 1;
    const int node = static_cast<int>(left_.size());
    column_.push_back(header);
    rowOf_.push_back(rows_);
    // Links the node in as the column's last, between the old bottom node and the header.
    up_.push_back(up_[header]);
    down_.push_back(header);
    down_[up_[header]] = node;
    up_[header] = node;
    ++size_[header];
    if (first < 0) {
      first = node;
      left_.push_back(node);
      right_.push_back(node);
    } else {
      // Putting the node just left of the row's first node appends it to the row's circular list.
      left_.push_back(left_[first]);
      right_.push_back(first);
      right_[left_[first]] = node;
      left_[first] = node;
    }
  }
  return rows_++;
}

// Unhooks the header from the ring, then each node of every row in the column from its own column.
// The row nodes keep their links, so uncover can restore them by walking the same rings backwards.
void ExactCover::cover(int c) {
  right_[left_[c]] = right_[c];
  left_[right_[c]] = left_[c];
  for (int i = down_[c]; i != c; i = down_[i]) {
    for (int j = right_[i]; j != i; j = right_[j]) {
      down_[up_[j]] = down_[j];
      up_[down_[j]] = up_[j];
      --size_[column_[j]];
    }
  }
}

void ExactCover::uncover(int c) {
  for (int i = up_[c]; i != c; i = up_[i]) {
    for (int j = left_[i]; j != i; j = left_[j]) {
      ++size_[column_[j]];
      down_[up_[j]] = j;
      up_[down_[j]] = j;
    }
  }
  right_[left_[c]] = c;
  left_[right_[c]] = c;
}

bool ExactCover::search(Result& result, std::uint64_t budget) {
  if (right_[0] == 0) {
    result.outcome = Outcome::Solved;
    result.rows = chosen_;
    return true;
  }
  // The column with the fewest rows left keeps the search narrow.
  int best = right_[0];
  for (int c = right_[best]; c != 0; c = right_[c]) {
    if (size_[c] < size_[best]) best = c;
  }
  // A column no remaining row can cover is a dead end for this branch.
  if (size_[best] == 0) return false;
  cover(best);
  for (int r = down_[best]; r != best; r = down_[r]) {
    // Steps count rows tried across the whole search. Returning true unwinds every level like a
    // solution, and each level still uncovers what it covered.
    if (++result.steps > budget) {
      result.outcome = Outcome::GaveUp;
      uncover(best);
      return true;
    }
    // rowOf_ maps the node back to the index addRow returned.
    chosen_.push_back(rowOf_[r]);
    for (int j = right_[r]; j != r; j = right_[j]) cover(column_[j]);
    const bool done = search(result, budget);
    for (int j = left_[r]; j != r; j = left_[j]) uncover(column_[j]);
    chosen_.pop_back();
    if (done) {
      uncover(best);
      return true;
    }
  }
  uncover(best);
  return false;
}

ExactCover::Result ExactCover::solve(std::uint64_t stepBudget) {
  Result result;
  chosen_.clear();
  // False means every branch was tried, so no cover exists.
  if (!search(result, stepBudget)) result.outcome = Outcome::Impossible;
  return result;
}

}  // namespace levels
