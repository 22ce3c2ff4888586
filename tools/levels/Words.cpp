/*
 * Splits the tool's text into statements of blank-separated words and reads them in order.
 * forEachStatement hands each line that has words to the callback as a Statement, whose cursor
 * moves on with every word, number or integer taken. A failed read throws a runtime_error that
 * starts with the source and line.
 */
#include "Words.h"

#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace levels {

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  // Everything from the first '#' on is dropped; when there is no '#', find gives npos and the
  // whole line is kept.
  std::istringstream in(line.substr(0, line.find('#')));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool parseNumber(std::string_view word, double& value) {
  if (!word.empty() && word.front() == '+') return false;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used, so "3x" fails, and so does the empty word; from_chars ignores the
  // locale, so "1.5" reads the same everywhere.
  return ec == std::errc{} && end == word.data() + word.size() && !word.empty();
}

void Statement::fail(const std::string& what) const {
  throw std::runtime_error(source_ + ":" + std::to_string(line_) + ": " + what);
}

std::string Statement::word() {
  if (done()) fail("the statement ends too early");
  return words_[next_++];
}

bool Statement::peekNumber() const {
  double v = 0;
  return !done() && parseNumber(words_[next_], v);
}

double Statement::number() {
  const std::string w = word();
  double v = 0;
  if (!parseNumber(w, v)) fail("'" + w + "' is not a number");
  return v;
}

int Statement::integer() {
  const double v = number();
  // 3.0 passes and becomes 3; 9.5 is refused with this message.
  if (v != std::floor(v)) fail("a whole number is needed here");
  return static_cast<int>(v);
}

std::string Statement::rest() {
  std::string s;
  while (!done()) s += (s.empty() ? "" : " ") + words_[next_++];
  return s;
}

void Statement::end() const {
  if (!done()) fail("unexpected '" + words_[next_] + "'");
}

void forEachStatement(const std::string& text, const std::string& source, const std::function<void(Statement&)>& f) {
  std::istringstream in(text);
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    std::vector<std::string> words = splitWords(line);
    // Blank and comment-only lines are skipped but still counted, so the line in each complaint
    // matches the file.
    if (words.empty()) continue;
    Statement s(source, lineNo, std::move(words));
    f(s);
  }
}

}  // namespace levels
