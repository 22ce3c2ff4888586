// What the game costs while the player only looks: the main loop as it runs (paced) for ten
// seconds at the main menu, then for ten seconds in a level paused through its menu button.
// Prints the peak resident memory after the menu's seconds (target 120 MiB) and where the
// resident memory goes (the pictures' textures, the heap in use and the heap the allocator
// keeps, the executable's own pages), the live textures, and the processor time of the whole
// process and of the program thread per second at the menu and paused. Runs the real
// start-up (temporary home with one profile):
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_idle_cost
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bench_idle_cost
// VANTOREL_BENCH_SECONDS changes the ten seconds.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchHome.h"
#include "bench/BenchLevel.h"
#include "bench/BenchTime.h"
#include "framework/core/MainLoop.h"
#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/TexturePages.h"
#include "game/foundation/Startup.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PauseDialog.h"

namespace {

constexpr double kMiB = 1048576.0;

// A line of /proc/self/status in MiB (its figures are in kB), 0 when missing.
double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(field + ":", 0) != 0) continue;
    std::istringstream value(line.substr(field.size() + 1));
    double kb = 0;
    value >> kb;
    return kb / 1024.0;
  }
  return 0;
}

// The main loop as it runs, for `seconds`: frames per second and processor time per second.
void Watch(const char* screen, double seconds) {
  const double cpu0 = ProcessCpuSeconds();
  const double thread0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  const double wall0 = Seconds(CLOCK_MONOTONIC);
  int frames = 0;
  while (Seconds(CLOCK_MONOTONIC) - wall0 < seconds) {
    FrameWorkStep();
    ++frames;
  }
  const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
  std::printf("%s, main loop for %.1f s: %.1f frames/s; CPU seconds per second: whole process "
              "%.3f, program thread %.3f\n",
              screen, wall, frames / wall, (ProcessCpuSeconds() - cpu0) / wall,
              (Seconds(CLOCK_THREAD_CPUTIME_ID) - thread0) / wall);
}

// The resident memory of each mapped file (code and the game's embedded files) and of the
// anonymous memory, largest first.
void PrintMappings() {
  std::ifstream maps("/proc/self/smaps");
  std::map<std::string, double> byName;
  std::string current;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    if (first == "Rss:") {
      double kb = 0;
      fields >> kb;
      byName[current] += kb / 1024.0;
    } else if (first.find('-') != std::string::npos && first.back() != ':') {
      std::string skip, name;
      for (int i = 0; i < 4; ++i) fields >> skip;
      std::getline(fields >> std::ws, name);
      current = name.empty() ? "[anonymous]" : name.substr(name.rfind('/') + 1);
    }
  }
  std::vector<std::pair<double, std::string>> largest;
  for (const auto& [name, mib] : byName) largest.emplace_back(mib, name);
  std::sort(largest.rbegin(), largest.rend());
  std::printf("  resident by mapping:");
  for (std::size_t i = 0; i < std::min<std::size_t>(largest.size(), 8); ++i)
    std::printf("%s %s %.1f", i ? "," : "", largest[i].second.c_str(), largest[i].first);
  std::printf(" MiB\n");
}

void PrintMemory(const char* when) {
  const TextureStats textures = LiveTextureStats();
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  const double picture =
      screen.pictureTexture ? screen.logicalWidth * screen.logicalHeight * 4.0 / kMiB : 0.0;
  const struct mallinfo2 heap = mallinfo2();
  std::printf("%s:\n", when);
  std::printf("  peak resident %.1f MiB, resident now %.1f MiB (anonymous %.1f, file-backed "
              "%.1f, shared %.1f)\n",
              StatusMiB("VmHWM"), StatusMiB("VmRSS"), StatusMiB("RssAnon"), StatusMiB("RssFile"),
              StatusMiB("RssShmem"));
  std::printf("  pictures' textures: %zu, %.1f MiB; the off-screen picture %.1f MiB\n",
              textures.count, static_cast<double>(textures.bytes) / kMiB, picture);
  std::size_t shared = 0, frames = 0;
  double sharedMiB = 0, usedMiB = 0;
  for (const gl_layer::TexturePage* page : gl_layer::LivePages()) {
    if (!page->Shared()) continue;
    ++shared;
    frames += static_cast<std::size_t>(page->Frames());
    sharedMiB += page->Width() * page->Height() * 4.0 / kMiB;
    usedMiB += static_cast<double>(page->UsedTexels()) * 4.0 / kMiB;
  }
  std::printf("    of them shared by several frames: %zu, %.1f MiB, holding %zu frames in %.1f "
              "MiB (with their edges)\n",
              shared, sharedMiB, frames, usedMiB);
  std::printf("  heap in use %.1f MiB (of it in mapped blocks %.1f), free but kept by the "
              "allocator %.1f MiB\n",
              static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB,
              static_cast<double>(heap.hblkhd) / kMiB, static_cast<double>(heap.fordblks) / kMiB);
  PrintMappings();
}

}  // namespace

int main() {
  if (!PrepareBenchHome()) return 1;
  if (StartGame() != 0) return 1;
  const char* asked = std::getenv("VANTOREL_BENCH_SECONDS");
  const double seconds = asked ? std::atof(asked) : 10.0;
  const gl_layer::Screen& screen = gl_layer::TheScreen();
  std::printf("Screen %d x %d, the picture %s\n", screen.drawableWidth, screen.drawableHeight,
              screen.pictureFramebuffer ? "drawn off screen and scaled once a frame"
                                        : "drawn straight to the window");
  PrintMemory("Start-up done");

  SetBlend(ALPHABLEND);
  Watch("Main menu", seconds);
  PrintMemory("After the menu's seconds");
  const double before = StatusMiB("VmRSS");
  malloc_trim(0);
  std::printf("  giving the allocator's free heap back to the system: resident %.1f -> %.1f MiB\n",
              before, StatusMiB("VmRSS"));

  // A level, paused through the panel's menu button: the Paused dialog over the level.
  Player->AddFlags(CPlayerInfo::kHelpOffered | CPlayerInfo::kHelpOfferedAgain |
                   CPlayerInfo::kStartGameShown | CPlayerInfo::kLastLevelShown |
                   CPlayerInfo::kBonusLevelIntroShown);
  gMainMenu->SetHided(1);
  gPlay->SetHided(0);
  gPlay->LoadLevel(BenchLevel());
  // Played a while first: the level's title has flown by.
  for (const double start = Seconds(CLOCK_MONOTONIC); Seconds(CLOCK_MONOTONIC) - start < 6;)
    FrameWorkStep();
  AddDialog(CPauseDialog::Create(1, "paused"));
  Watch("Paused level", seconds);
  PrintMemory("After the paused seconds");
  std::fflush(stdout);
  _exit(0);
}
