/*
 * Runs one test in a fresh copy of the test program and turns that run's outcome into the current
 * test's verdict. The marker variable tells the copy that it is the inner run, so
 * RanInARunOfItsOwn returns false there and the test body proceeds.
 */
#include "support/RunAlone.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern "C" char** environ;

namespace {
constexpr const char* kAloneMarker = "VANTOREL_TEST_ALONE";
}

bool RunTestAlone(const std::string& test, const char* marker, std::string& output,
                  int* exitCode) {
  int out[2];
  if (::pipe(out) != 0) return false;
  const std::string filter = "--gtest_filter=" + test;
  std::vector<std::string> env = {std::string(marker) + "=1"};
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>("alone"), const_cast<char*>(filter.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its standard output into the pipe and closes the read end it inherited.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  // /proc/self/exe runs the same binary again on Linux; argv[1] is the filter that keeps only the
  // named test.
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  char buffer[512];
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) return false;
  if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {
// Runs the current test alone and takes its verdict: passed, or skipped as it was there.
void TakeTheVerdictOfItsOwnRun() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = std::string(info->test_suite_name()) + "." + info->name();
  std::string output;
  const bool ok = RunTestAlone(name, kAloneMarker, output);
  // A skip in the inner run skips here too; otherwise the inner run must have exited with 0 and
  // reported exactly one passed test.
  if (ok && output.find("[  SKIPPED ] " + name) != std::string::npos)
    GTEST_SKIP() << "skipped in its own run:\n" << output;
  EXPECT_TRUE(ok) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}
}  // namespace

bool RanInARunOfItsOwn() {
  if (std::getenv(kAloneMarker)) return false;
  TakeTheVerdictOfItsOwnRun();
  return true;
}
