/*
 * Runs a function in a forked child that writes lines to a pipe, and lets the parent read them and
 * learn how the child ended. SpawnChild makes the pipe and forks, and RunChild reads until the
 * child's write end closes, then reaps it with waitpid.
 */
#include "Children.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

pid_t SpawnChild(const std::function<int(int fd)>& body, int& readEnd) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  // Flush stdio before forking so buffered output is not written twice, once by each process.
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const int code = body(fds[1]);
    ::close(fds[1]);
    ::_exit(code);
  }
  ::close(fds[1]);
  readEnd = fds[0];
  return pid;
}

void Say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  const ssize_t written = ::write(fd, text.data(), text.size());
  (void)written;
}

std::string ReadLine(int fd) {
  std::string line;
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

int Field(const std::string& text, const std::string& key, int fallback) {
  const std::size_t at = text.find(" " + key + "=");
  if (at == std::string::npos) return fallback;
  // Skips the space, the key and '=': for " n=12" with key "n", reading starts three characters
  // past at.
  return std::atoi(text.c_str() + at + key.size() + 2);
}

bool ChildRun::Exited() const { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }
bool ChildRun::Killed() const { return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL; }

ChildRun RunChild(const std::function<int(int fd)>& body) {
  ChildRun run;
  int out = -1;
  const pid_t pid = SpawnChild(body, out);
  if (pid < 0) {
    run.said = "FAILED the child could not be started";
    return run;
  }
  // Read everything before waitpid, because a child blocked on a full pipe would never exit.
  run.said = ReadAll(out);
  ::close(out);
  ::waitpid(pid, &run.status, 0);
  return run;
}
