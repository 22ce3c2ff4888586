// Memory over a long session: the whole game played by the scripted campaign player through
// its input (levels won, lost and tried again, statistics, the map, the ending and a new
// game after it), every frame drawn, or one level reloaded over and over. Every minute of
// wall time it prints the resident memory, the heap the allocator hands out, the live GL
// textures and how far the game got, so growth can be told from the allocator's and the
// renderer's own.
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_soak
// VANTOREL_SOAK_MINUTES: wall minutes to run (default 60).
// VANTOREL_SOAK_MODE=reload: level VANTOREL_BENCH_LEVEL (default 1) starts again every
// VANTOREL_SOAK_RELOAD_SECONDS of game time (default 30), played meanwhile.
// VANTOREL_SOAK_DRAW_EVERY: draw every n-th frame (default 1).
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include "framework/core/FrameSync.h"
#include "framework/platform/Graphics.h"
#include "game/campaign/CampaignPlayer.h"
#include "game/campaign/GameRun.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"

namespace {

long EnvOr(const char* name, long fallback) { return GameRun::EnvNumber(name, fallback); }

// Resident and peak resident memory in KiB, from the kernel's view of the process.
void ResidentKiB(long& now, long& peak) {
  now = peak = 0;
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) now = std::atol(line.c_str() + 6);
    if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
  }
}

double MiB(double kib) { return kib / 1024.0; }

bool LevelRuns() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  return level && gPlay->visible && !gPlay->IsPaused() && level->IsStarted() &&
         (level->GetState() == CLevel::kPlaying || level->GetState() == CLevel::kDanger);
}

}  // namespace

int main() {
  const long minutes = EnvOr("VANTOREL_SOAK_MINUTES", 60);
  const char* modeText = std::getenv("VANTOREL_SOAK_MODE");
  const bool reload = modeText && std::strcmp(modeText, "reload") == 0;
  const long reloadFrames = EnvOr("VANTOREL_SOAK_RELOAD_SECONDS", 30) * 1000 / LevelPlayer::kFrameMs;
  const int reloadLevel = static_cast<int>(EnvOr("VANTOREL_BENCH_LEVEL", 1)) - 1;
  const long drawEvery = std::max(1L, EnvOr("VANTOREL_SOAK_DRAW_EVERY", 1));

  GameRun run;
  run.AnswerAsAPlayer("soak");
  // A run of this length meets every window many times; none may hold it up.
  run.input.patience = 1 << 30;
  run.checkPictures = false;
  GamePlayer player(run.input);
  long levelStarts = 0, wins = 0, frames = 0, sinceReload = 0;
  const std::int64_t start = run.clock.Millisecs();
  const CLevel* seen = nullptr;
  bool counted = false, reloaded = false;
  run.beforePoll = [&] {
    player.Act();
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    if (!level) return;
    if (level.get() != seen) {
      seen = level.get();
      counted = false;
      ++levelStarts;
      sinceReload = 0;
    }
    if (!counted && level->GetState() == CLevel::kWon) {
      counted = true;
      ++wins;
    }
  };
  if (!run.Start()) return 1;
  SetBlend(ALPHABLEND);
  if (gFrameSync) gFrameSync->Init();

  std::printf("Soak: %s for %ld minutes, every %ld. frame drawn\n",
              reload ? "one level reloaded" : "the game played", minutes, drawEvery);
  std::printf("%6s %9s %9s %9s %9s %8s %9s %7s %6s %9s\n", "minute", "RSS MiB", "peak MiB", "heap MiB",
              "held MiB", "textures", "tex MiB", "levels", "wins", "game min");
  // "heap" is what the allocator has handed out and not had back, "held" what it holds from
  // the system for that; "levels" counts level starts (a try again and a reload are starts
  // too); "game min" is the game's own clock, which moves on a fixed step a frame.
  const auto report = [&](long minute) {
    long rss = 0, peak = 0;
    ResidentKiB(rss, peak);
    const struct mallinfo2 heap = mallinfo2();
    const TextureStats textures = LiveTextureStats();
    const auto mib = [](std::size_t bytes) { return static_cast<double>(bytes) / 1048576.0; };
    std::printf("%6ld %9.1f %9.1f %9.1f %9.1f %8zu %9.1f %7ld %6ld %9.1f\n", minute, MiB(rss), MiB(peak),
                mib(heap.uordblks + heap.hblkhd), mib(heap.arena + heap.hblkhd), textures.count,
                mib(textures.bytes), levelStarts, wins,
                static_cast<double>(run.clock.Millisecs() - start) / 60000.0);
    std::fflush(stdout);
  };
  report(0);

  const long began = static_cast<long>(time(nullptr));
  long nextMinute = 1;
  while (nextMinute <= minutes) {
    run.Frame(frames % drawEvery == 0);
    ++frames;
    ++sinceReload;
    if (reload && LevelRuns() && (!reloaded || sinceReload >= reloadFrames)) {
      reloaded = true;
      // The same level again, as a player restarting it would get it.
      Player->AddFlags(CPlayerInfo::kHelpOffered | CPlayerInfo::kHelpOfferedAgain | CPlayerInfo::kStartGameShown |
                       CPlayerInfo::kLastLevelShown | CPlayerInfo::kBonusLevelIntroShown);
      player.level.Forget();
      gPlay->LoadLevel(reloadLevel);
    }
    if (static_cast<long>(time(nullptr)) - began >= nextMinute * 60) report(nextMinute++);
  }
  std::fflush(stdout);
  _exit(0);
}
