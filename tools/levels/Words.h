#pragma once
// Reading the tool's text files: one statement a line, words separated by blanks, '#'
// starting a comment, numbers read without regard to the locale.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// The blank-separated words of a line, up to a '#' comment.
std::vector<std::string> splitWords(const std::string& line);
// The whole word as a decimal number; false when it is not one.
bool parseNumber(std::string_view word, double& value);

// The words of one statement, read in order; every complaint names the file and line.
class Statement {
public:
  Statement(std::string source, int line, std::vector<std::string> words)
      : source_(std::move(source)), line_(line), words_(std::move(words)) {}

  [[noreturn]] void fail(const std::string& what) const;
  bool done() const { return next_ >= words_.size(); }
  std::string word();
  bool peekNumber() const;
  double number();
  int integer();
  std::string rest();  // the remaining words joined by single blanks
  void end() const;    // complains about any word left

private:
  std::string source_;
  int line_;
  std::vector<std::string> words_;
  std::size_t next_ = 0;
};

// Calls back with each statement of a text that holds any word.
void forEachStatement(const std::string& text, const std::string& source, const std::function<void(Statement&)>& f);

}  // namespace levels
