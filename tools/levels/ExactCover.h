#pragma once
// Exact cover by dancing links: pick rows so that every column is covered exactly once.
#include <cstdint>
#include <vector>

namespace levels {

class ExactCover {
public:
  explicit ExactCover(int columns);

  // A row covering the given columns (each 0 .. columns - 1, no repeats). Returns its index.
  int addRow(const std::vector<int>& columns);

  enum class Outcome { Solved, Impossible, GaveUp };
  struct Result {
    Outcome outcome = Outcome::Impossible;
    std::vector<int> rows;  // the chosen rows when solved
    std::uint64_t steps = 0;
  };
  // Searches for one cover, giving up after stepBudget rows tried.
  Result solve(std::uint64_t stepBudget);

private:
  void cover(int column);
  void uncover(int column);
  bool search(Result& result, std::uint64_t budget);

  std::vector<int> left_, right_, up_, down_, column_, rowOf_, size_;
  std::vector<int> chosen_;
  int rows_ = 0;
};

}  // namespace levels
