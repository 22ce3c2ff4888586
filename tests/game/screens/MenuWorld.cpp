/*
 * Runs the started game one frame at a time under a scripted player. The click and idle helpers
 * only queue steps. Each poll moves the fake clock 10 ms and runs at most one step, and RunScript
 * pumps frames until the queue is spent.
 */
#include "MenuWorld.h"

#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/platform/System.h"
#include "game/foundation/Startup.h"

void ScriptedPlayer::Poll() {
  if (clock) clock->Advance(10);
  // Any step resets the idle count, so onStuck fires only after 301 polls in a row with nothing
  // queued, and again after every further 301.
  if (!steps.empty()) {
    idle_ = 0;
    // The step leaves the queue before it runs, so it may queue further steps itself.
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
  } else if (++idle_ > 300 && onStuck) {
    idle_ = 0;
    onStuck();
  }
  DialogAnswers::Poll();
}

void MenuWorld::SetUp() {
  state.MakeFresh();
  SetPrintHandler([this](const std::string& line) { printed.push_back(line); });
  ASSERT_EQ(StartGame(), 0);
  // The fake clock starts from the real time after start-up, so game time goes on from there.
  clock = std::make_unique<FakeClock>(Millisecs());
  player.clock = clock.get();
  if (FPSCounter) FPSCounter->ResetAfterPause();
  // Sounds cued during start-up are left out of the first SoundsPlayed.
  soundsSeen_ = audio.channels.size();
}

void MenuWorld::TearDown() {
  player.clock = nullptr;
  SetPrintHandler(nullptr);
}

void MenuWorld::ClickOn(const std::function<TWidgetPtr()>& target) {
  player.steps.push_back([this, target] {
    const TWidgetPtr w = target();
    ASSERT_NE(w, nullptr);
    player.MoveMouse(static_cast<int>(w->x) + w->width / 2, static_cast<int>(w->y) + w->height / 2);
  });
  player.steps.push_back([this] { player.PressMouse(1); });
  player.steps.push_back([this] { player.ReleaseMouse(1); });
}

void MenuWorld::ClickAt(int x, int y) {
  player.steps.push_back([this, x, y] { player.MoveMouse(x, y); });
  player.steps.push_back([this] { player.PressMouse(1); });
  player.steps.push_back([this] { player.ReleaseMouse(1); });
}

void MenuWorld::Idle(int frames) {
  for (int i = 0; i < frames; ++i) player.steps.push_back([] {});
}

void MenuWorld::RunScript() {
  for (int guard = 0; !player.steps.empty() && guard < 10000; ++guard) FrameWorkStep();
  FrameWorkStep();
}

std::vector<std::string> MenuWorld::SoundsPlayed() {
  std::vector<std::string> paths;
  std::size_t i = 0;
  for (const auto& [number, channel] : audio.channels) {
    if (i++ < soundsSeen_) continue;
    paths.push_back(audio.PathOn(number));
  }
  soundsSeen_ = audio.channels.size();
  return paths;
}
