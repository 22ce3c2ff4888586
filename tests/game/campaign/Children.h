#pragma once
// Games in child processes, so a test can kill one or let it end the process as the game
// ends it: each runs in a home the test keeps and says what it saw as lines on a pipe
// ("key=value" fields) that the test reads back.
#include <sys/types.h>

#include <functional>
#include <string>

// Forks; the child runs body with the pipe's write end and ends with its result. The
// parent gets the read end. -1 when the fork failed.
pid_t SpawnChild(const std::function<int(int fd)>& body, int& readEnd);
// A line to the parent.
void Say(int fd, const std::string& line);
// One line, without its end; empty once the writer has gone.
std::string ReadLine(int fd);
std::string ReadAll(int fd);
// The whole number after " key=" in text, else the fallback.
int Field(const std::string& text, const std::string& key, int fallback = -2);

// A child run to its end: all it said, and how it ended (waitpid's status).
struct ChildRun {
  std::string said;
  int status = 0;
  bool Exited() const;  // ended by itself with 0
  bool Killed() const;  // by SIGKILL
};
ChildRun RunChild(const std::function<int(int fd)>& body);
