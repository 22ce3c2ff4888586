#pragma once
// Runs this test program again with only one test, for a test that needs what a new process
// has (audio not started yet, an environment of its own), so it checks the same whichever
// tests ran before it in this process.
#include <string>

// Runs `test` in a new run of this program with `marker`=1 added to its environment; its
// standard output goes to `output`, its exit code to `exitCode` (-1 when a signal ended it).
// True when that run ended well.
bool RunTestAlone(const std::string& test, const char* marker, std::string& output,
                  int* exitCode = nullptr);

// For the test that is running now: false in the run RunTestAlone started (the body runs
// there); otherwise runs this test alone, expects it to pass there (a skip there skips this
// test too) and returns true.
bool RanInARunOfItsOwn();
