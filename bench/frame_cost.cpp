// The game's own work per frame at the main menu and at the busiest moment of a level (a
// full lane in the blizzard, with its animals, birds, clouds and effects), with the draw
// calls and texture binds it takes, against a bare program drawing the same quads (what
// the processor spends on the game's screens when nothing moves: bench_idle_cost).
// Runs the real start-up (temporary home with one profile) and drives the real objects:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_frame_cost
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench/bench/bench_frame_cost
// VANTOREL_BENCH_LEVEL picks the level (default: the last one that is not a bonus level).
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/BenchHome.h"
#include "bench/BenchLevel.h"
#include "bench/BenchTime.h"
#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Campaign.h"
#include "game/screens/MainMenu.h"
#include "game/foundation/Startup.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"
#include "game/scenery/BirdController.h"
#include "game/scenery/Feedback.h"
#include "game/scenery/LayerRenderer.h"
#include "game/scenery/Weather.h"

namespace {

// The real clock, moved on by hand while the level is run ahead without drawing.
class AheadClock : public IClock {
 public:
  explicit AheadClock(IClock& real) : real_(real) {}
  std::int64_t Millisecs() override { return real_.Millisecs() + ahead; }
  void Delay(int ms) override { real_.Delay(ms); }
  std::int64_t ahead = 0;

 private:
  IClock& real_;
};

struct Spread {
  std::vector<double> values;
  void Add(double v) { values.push_back(v); }
  double At(double fraction) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * (values.size() - 1))];
  }
  double Mean() const {
    double sum = 0;
    for (double v : values) sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
  }
};

void PrintSpread(const char* what, Spread& s) {
  std::printf("  %-44s mean %7.3f  median %7.3f  90%% %7.3f ms\n", what, s.Mean(), s.At(0.5),
              s.At(0.9));
}

// One frame as the main loop makes it, in parts: the update, the drawing handed to GL
// (thread CPU), GL's own rasterising (glFinish, wall), presenting (wall). No pacing sleep.
// Beside them the GL work of the frame: draw calls, texture binds and quads.
struct FrameParts {
  Spread update, draw, own, raster, rasterCpu, present, presentCpu, wall;
  Spread draws, binds, quads;
};

void MeasuredFrame(FrameParts& parts, const std::function<void()>& beforeUpdate) {
  gl_layer::Counts() = {};
  const double wall0 = Seconds(CLOCK_MONOTONIC);
  const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  if (beforeUpdate) beforeUpdate();
  if (gMouse) gMouse->Update();
  gFrameSync->Update();
  FPSCounter->GetFPS();
  GameTime = static_cast<float>(Millisecs());
  gWidgetManager->Update(gFrameSync->step);
  gMusic->Update(gFrameSync->step);
  const double cpu1 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  Cls();
  gWidgetManager->Draw();
  if (gMouse) gMouse->Draw();
  gl_layer::Flush();  // the last quads drawn are part of the submission
  const double cpu2 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  const double wall2 = Seconds(CLOCK_MONOTONIC);
  glFinish();
  const double wall3 = Seconds(CLOCK_MONOTONIC);
  const double cpu3 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  PollSystem();
  FlipNoWait();
  const double wall4 = Seconds(CLOCK_MONOTONIC);
  const double cpu4 = Seconds(CLOCK_THREAD_CPUTIME_ID);
  parts.rasterCpu.Add((cpu3 - cpu2) * 1e3);
  parts.presentCpu.Add((cpu4 - cpu3) * 1e3);
  parts.update.Add((cpu1 - cpu0) * 1e3);
  parts.draw.Add((cpu2 - cpu1) * 1e3);
  parts.own.Add((cpu2 - cpu0) * 1e3);
  parts.raster.Add((wall3 - wall2) * 1e3);
  parts.present.Add((wall4 - wall3) * 1e3);
  parts.wall.Add((wall4 - wall0) * 1e3);
  const gl_layer::DrawCounts counts = gl_layer::Counts();
  parts.draws.Add(static_cast<double>(counts.draws));
  parts.binds.Add(static_cast<double>(counts.binds));
  parts.quads.Add(static_cast<double>(counts.quads));
}

void PrintParts(const char* moment, FrameParts& parts) {
  std::printf("%s, %zu frames:\n", moment, parts.wall.values.size());
  PrintSpread("update (thread CPU)", parts.update);
  PrintSpread("draw submission (thread CPU)", parts.draw);
  PrintSpread("game's own: update + draw submission", parts.own);
  PrintSpread("GL rasterising (glFinish, wall)", parts.raster);
  PrintSpread("  the program thread meanwhile (CPU)", parts.rasterCpu);
  PrintSpread("present (events + swap, wall)", parts.present);
  PrintSpread("  the program thread meanwhile (CPU)", parts.presentCpu);
  PrintSpread("whole frame (wall, no pacing)", parts.wall);
  std::printf("  GL work per frame (mean): %.1f draw calls, %.1f texture binds, %.1f quads\n",
              parts.draws.Mean(), parts.binds.Mean(), parts.quads.Mean());
}

void PrintFirstFrames(const char* moment, const FrameParts& parts) {
  const std::vector<double>& wall = parts.wall.values;
  if (wall.empty()) return;
  std::printf("%s: first frame %.1f ms, longest of the first %zu frames %.1f ms (wall)\n",
              moment, wall.front(), wall.size(), *std::max_element(wall.begin(), wall.end()));
}

// The quads of one frame drawn again and again with nothing else: same textures, same
// blending, colours and clipping, consecutive quads of one state in one batch.
void BareFrames(const char* moment, const std::vector<gl_layer::RecordedQuad>& quads, int frames) {
  Spread submit, raster, wall;
  for (int f = 0; f < frames; ++f) {
    const double wall0 = Seconds(CLOCK_MONOTONIC);
    const double cpu0 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    Cls();
    const gl_layer::RecordedQuad* last = nullptr;
    for (const gl_layer::RecordedQuad& q : quads) {
      if (!last || !q.SameState(*last)) {
        if (last) glEnd();
        gl_layer::UseTexture(q.texture);
        SetBlend(q.blend);
        glColor4ub(q.rgba[0], q.rgba[1], q.rgba[2], q.rgba[3]);
        glScissor(q.scissor[0], q.scissor[1], q.scissor[2], q.scissor[3]);
        glBegin(GL_QUADS);
        last = &q;
      }
      for (int i = 0; i < 8; i += 2) {
        glTexCoord2f(q.uv[i], q.uv[i + 1]);
        glVertex2f(q.xy[i], q.xy[i + 1]);
      }
    }
    if (last) glEnd();
    const double cpu1 = Seconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall1 = Seconds(CLOCK_MONOTONIC);
    glFinish();
    const double wall2 = Seconds(CLOCK_MONOTONIC);
    PollSystem();
    FlipNoWait();
    submit.Add((cpu1 - cpu0) * 1e3);
    raster.Add((wall2 - wall1) * 1e3);
    wall.Add((Seconds(CLOCK_MONOTONIC) - wall0) * 1e3);
  }
  // The game's state is put back on GL for the frames after.
  SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
  SetBlend(ALPHABLEND);
  std::printf("%s, the bare program drawing the same %zu quads, %d frames:\n", moment,
              quads.size(), frames);
  PrintSpread("draw submission (thread CPU)", submit);
  PrintSpread("GL rasterising (glFinish, wall)", raster);
  PrintSpread("whole frame (wall, no pacing)", wall);
}

std::vector<gl_layer::RecordedQuad> RecordOneFrame(const std::function<void()>& beforeUpdate) {
  std::vector<gl_layer::RecordedQuad> quads;
  FrameParts ignored;
  gl_layer::RecordQuads(&quads);
  MeasuredFrame(ignored, beforeUpdate);
  gl_layer::RecordQuads(nullptr);
  return quads;
}

// The lane kept full but never overflowing: the oldest piece goes, as if burnt, when the
// lane is nearly full.
void KeepLaneFull() {
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  if (!level) return;
  CPipeline& lane = *level->GetPipeline();
  while (lane.GetFullPercents() > 0.9f && !lane.elements.empty())
    lane.RemoveElement(lane.elements.front()->element.get(), 0, 1);
}

bool Blizzard() {
  const CLevelPtr level = gPlay->GetLevel();
  const auto feedback = level->GetFeedback();
  return level->IsStarted() && feedback && feedback->band == 2 && feedback->snow &&
         feedback->snow->intensity >= 150;
}

}  // namespace

int main() {
  if (!PrepareBenchHome()) return 1;
  if (StartGame() != 0) return 1;
  SetBlend(ALPHABLEND);
  if (gFrameSync) gFrameSync->Init();
  const int frames = 300;

  // The main menu. Pictures are decoded when first drawn, so the first frames of a screen
  // are the slow ones.
  FrameParts menu;
  for (int f = 0; f < 60; ++f) MeasuredFrame(menu, nullptr);
  PrintFirstFrames("Main menu", menu);
  menu = FrameParts{};
  for (int f = 0; f < frames; ++f) MeasuredFrame(menu, nullptr);
  PrintParts("Main menu", menu);
  BareFrames("Main menu", RecordOneFrame(nullptr), frames);
  std::printf("Peak resident memory by now (main menu): %.1f MiB\n", PeakMiB());
  const TextureStats textures = LiveTextureStats();
  std::printf("Live textures at the menu: %zu, %.1f MiB\n", textures.count,
              textures.bytes / 1048576.0);


  // A level run ahead, without drawing, to its busiest: the lane full in the blizzard.
  AheadClock clock(Clock());
  SetClock(&clock);
  const int number = BenchLevel();
  Player->AddFlags(CPlayerInfo::kHelpOffered | CPlayerInfo::kHelpOfferedAgain |
                   CPlayerInfo::kStartGameShown | CPlayerInfo::kLastLevelShown |
                   CPlayerInfo::kBonusLevelIntroShown);
  gMainMenu->SetHided(1);
  gPlay->SetHided(0);
  const double load0 = Seconds(CLOCK_MONOTONIC);
  gPlay->LoadLevel(number);
  std::printf("Level %d loads in %.1f ms\n", number, (Seconds(CLOCK_MONOTONIC) - load0) * 1e3);
  const float step = 20;
  int ahead = 0;
  for (; ahead < 60000 / step && !Blizzard(); ++ahead) {
    clock.ahead += static_cast<std::int64_t>(step);
    KeepLaneFull();
    gWidgetManager->Update(step);
  }
  const CLevelPtr level = gPlay->GetLevel();
  if (FPSCounter) FPSCounter->ResetAfterPause();
  const auto describe = [&] {
    const auto feedback = level->GetFeedback();
    std::printf("Level %d after %.1f s of play: lane %.0f%% full, %zu pieces, %zu birds, %d snow "
                "flakes, %zu scenery layers, tension band %d%s\n",
                number, ahead * step / 1000, level->GetPipeline()->GetFullPercents() * 100,
                level->GetPipeline()->elements.size(), level->GetBirds()->birds.size(),
                feedback && feedback->snow ? feedback->snow->system->EnumParticles() : 0,
                CLayerRenderer::m_RenderList.size(), feedback ? feedback->band : -1,
                Blizzard() ? ", blizzard at full strength" : "");
  };
  describe();
  FrameParts busy;
  for (int f = 0; f < 30; ++f) MeasuredFrame(busy, KeepLaneFull);
  PrintFirstFrames("The level's first frames", busy);
  busy = FrameParts{};
  for (int f = 0; f < frames; ++f) MeasuredFrame(busy, KeepLaneFull);
  PrintParts("Busiest level moment", busy);
  describe();
  BareFrames("Busiest level moment", RecordOneFrame(KeepLaneFull), frames);
  std::printf("Peak resident memory by now (busiest level moment): %.1f MiB\n", PeakMiB());

  std::fflush(stdout);
  _exit(0);
}
