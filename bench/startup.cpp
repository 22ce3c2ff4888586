// How long the game takes from process start to its first main-loop frame and to the main
// menu, the "Loading time" it prints, and the peak resident memory by then: in a window and
// in full screen, each start a process of its own, taken in turns (three of each unless a
// number is given). On a display larger than 1024 x 768 full screen shows the picture scaled:
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bench_startup [N]
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_startup [N]
// Each way has a temporary home folder of its own, holding one profile and the options that
// ask for it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "bench/BenchTime.h"
#include "framework/core/MainLoop.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/Options.h"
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

// One start, in this process: its figures as one line of numbers for the parent to read.
int OneStart() {
  const double atMain = SinceProcessStart();
  if (!PrepareBenchHome()) return 1;
  if (const char* mode = std::getenv("VANTOREL_BENCH_FULL_SCREEN")) {
    const std::vector<std::uint8_t> bytes = OptionsFileBytes(mode[0] == '1', 0.7f, 0.7f, 1);
    if (!WriteFileAtomically(OptionsFileName, std::string(bytes.begin(), bytes.end()))) return 1;
  }
  long loadingMs = -1;
  SetPrintHandler([&loadingMs](const std::string& line) {
    const std::string label = "Loading time = ";
    if (line.rfind(label, 0) == 0) loadingMs = std::atol(line.c_str() + label.size());
    else std::fprintf(stderr, "%s\n", line.c_str());  // standard output carries the figures
  });
  const double mainStart = Seconds(CLOCK_MONOTONIC);
  if (StartGame() != 0) return 1;
  const double menu = atMain + Seconds(CLOCK_MONOTONIC) - mainStart;
  const double menuMiB = PeakMiB();
  FrameWorkStep();
  const double firstFrame = atMain + Seconds(CLOCK_MONOTONIC) - mainStart;
  std::printf("%d %ld %.3f %.3f %.3f %.1f %.1f\n", GraphicsIsFullScreen() ? 1 : 0, loadingMs,
              atMain, menu, firstFrame, menuMiB, PeakMiB());
  std::fflush(stdout);
  _exit(0);
}

struct Start {
  int fullScreen = -1;
  long loadingMs = -1;
  double atMain = 0, menu = 0, firstFrame = 0, menuMiB = 0, frameMiB = 0;
};

// Runs this program again for one start with the options given; false when it failed.
bool RunStart(const std::string& home, bool fullScreen, Start& start) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    setenv("VANTOREL_BENCH_HOME", home.c_str(), 1);
    setenv("VANTOREL_BENCH_FULL_SCREEN", fullScreen ? "1" : "0", 1);
    setenv("VANTOREL_BENCH_ONE_START", "1", 1);
    execl("/proc/self/exe", "bench_startup", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // The figures are the last line the start printed.
  while (!out.empty() && out.back() == '\n') out.pop_back();
  std::istringstream line(out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1));
  line >> start.fullScreen >> start.loadingMs >> start.atMain >> start.menu >> start.firstFrame >>
      start.menuMiB >> start.frameMiB;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !line.fail();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("VANTOREL_BENCH_ONE_START")) return OneStart();
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const char* modeNames[] = {"window", "full screen"};
  std::string homes[2];
  for (std::string& home : homes) {
    char folder[] = "/tmp/vantorel-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    home = folder;
  }
  std::vector<Start> starts[2];
  std::printf("%-12s %4s %10s %8s %8s %12s %10s %10s\n", "asked", "run", "opened", "loading",
              "to main", "to the menu", "1st frame", "peak MiB");
  for (int run = 1; run <= runs; ++run) {
    for (int mode = 0; mode < 2; ++mode) {
      Start start;
      if (!RunStart(homes[mode], mode == 1, start)) {
        std::fprintf(stderr, "the %s start failed\n", modeNames[mode]);
        return 1;
      }
      std::printf("%-12s %4d %10s %6ld ms %6.3f s %10.3f s %8.3f s %10.1f\n", modeNames[mode], run,
                  start.fullScreen ? "full" : "window", start.loadingMs, start.atMain, start.menu,
                  start.firstFrame, start.frameMiB);
      std::fflush(stdout);
      starts[mode].push_back(start);
    }
  }
  std::printf("medians of %d starts each:\n", runs);
  for (int mode = 0; mode < 2; ++mode) {
    std::vector<double> loading, menu, frame;
    for (const Start& s : starts[mode]) {
      loading.push_back(static_cast<double>(s.loadingMs));
      menu.push_back(s.menu);
      frame.push_back(s.firstFrame);
    }
    std::printf("%-12s Loading time %6.0f ms, process start to the main menu %6.3f s, to the first loop frame %6.3f s\n",
                modeNames[mode], Median(loading), Median(menu), Median(frame));
  }
  for (const std::string& home : homes) std::filesystem::remove_all(home);
  return 0;
}
