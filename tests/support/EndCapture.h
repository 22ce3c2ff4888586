#pragma once
// Turns EndProgram (and so RuntimeError) into a ProgramEnded exception while it lives, so a
// test can see that the program would have ended, and with which code.
#include <functional>
#include <optional>

struct ProgramEnded {
  int code;
};

class EndCapture {
 public:
  EndCapture();
  ~EndCapture();
  EndCapture(const EndCapture&) = delete;
  EndCapture& operator=(const EndCapture&) = delete;

  // Runs `body`; the end code when it ended the program, nothing when it returned.
  std::optional<int> Run(const std::function<void()>& body) const;
};
