// How long the game takes from process start to its first main-loop frame and to the main
// menu, and the peak resident memory by then. Runs the real start-up (a temporary home
// folder with one profile unless VANTOREL_BENCH_HOME names one), prints the figures and ends.
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench/bench/bench_startup
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_startup
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/BenchHome.h"
#include "bench/BenchTime.h"
#include "framework/core/MainLoop.h"
#include "game/foundation/Startup.h"

namespace {

// Seconds since the kernel started this process (to 1/100 s: the kernel's tick).
double SinceProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Field 22, counted after the command name in parentheses.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;
  const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
  return Seconds(CLOCK_BOOTTIME) - started;
}

}  // namespace

int main() {
  const double atMain = SinceProcessStart();
  if (!PrepareBenchHome()) return 1;
  const double mainStart = Seconds(CLOCK_MONOTONIC);
  if (StartGame() != 0) return 1;
  const double menu = atMain + Seconds(CLOCK_MONOTONIC) - mainStart;
  const double menuMiB = PeakMiB();
  FrameWorkStep();
  const double firstFrame = atMain + Seconds(CLOCK_MONOTONIC) - mainStart;
  std::printf("process start to main:              %7.3f s\n", atMain);
  std::printf("process start to the main menu:     %7.3f s (start-up done)\n", menu);
  std::printf("process start to first loop frame:  %7.3f s (menu on screen)\n", firstFrame);
  std::printf("peak resident memory at the menu:   %7.1f MiB\n", menuMiB);
  std::printf("peak resident memory after a frame: %7.1f MiB\n", PeakMiB());
  std::fflush(stdout);
  _exit(0);
}
