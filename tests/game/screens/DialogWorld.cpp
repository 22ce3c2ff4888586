/*
 * Loads the screen tests' world once per test program and rebuilds it before each test. The suite
 * opens the offscreen screen and loads the "General", "MainMenu" and "Sound" resources into a
 * function-local static, so later suites find the manager set and return early. Each test restores
 * program state, puts those resources in place, extracts their scopes and clears the profile
 * paths. Frames drive the main loop in 12 ms clock steps, and ScriptedInput runs one queued step
 * per poll, so tests can act inside a dialog's own frame loop, while Wait adds a Watchdog so no
 * wait runs forever.
 */
#include "DialogWorld.h"

#include <vector>

#include "framework/core/MainLoop.h"
#include "framework/core/Startup.h"
#include "framework/platform/Embedded.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/Profiles.h"

namespace {

// Answers the dialog after a number of frames when the test's input never did.
class Watchdog : public TWidget {
 public:
  Watchdog(std::weak_ptr<TDialog> d, int frames, int a) : dialog(std::move(d)), left(frames), answer(a) {
    hitTest = 0;
  }
  void Update(float) override {
    // With frames = 40 the answer goes in on the 40th update; any count of 1 or less answers on
    // the first update.
    if (--left > 0) return;
    // Only a dialog still without a result (below 0) is answered, so an answer the scripted input
    // gave first is never overwritten.
    if (auto d = dialog.lock(); d && d->result < 0) d->result = answer;
  }
  std::weak_ptr<TDialog> dialog;
  int left;
  int answer;
};

}  // namespace

void ScriptedInput::Poll() {
  if (!script.empty()) {
    // The step is moved out and popped before it runs, so a step that queues further steps leaves
    // them behind it, and each poll runs exactly one.
    const std::function<void()> step = std::move(script.front());
    script.pop_front();
    step();
  }
  FakeInput::Poll();
}

namespace {

WorldResources& World() {
  static WorldResources loaded;
  return loaded;
}

}  // namespace

void DialogWorld::SetUpTestSuite() {
  // The world is loaded once per test program; a second suite finds the manager already set and
  // skips the screen and resource loading.
  if (World().manager) return;
  ASSERT_TRUE(OpenOffscreenScreen());
  FakeAudio sounds;  // sounds load as recordable stand-ins
  World().Load({"General", "MainMenu", "Sound"});
}

void DialogWorld::SetUp() {
  OffscreenScreenTest::SetUp();
  state.MakeFresh();
  World().PutInPlace();
  ResExtractGeneralScope();
  ResExtractMainMenuScope();
  ResExtractSoundScope();
  SetSfxVolume(1);
  // Profiles stay in memory: no per-user folder is set up here.
  CProfileManager::DataFilePath.clear();
  CProfileManager::DataFileName.clear();
}

// The state member gives every object back.
void DialogWorld::TearDown() {}

void DialogWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    // Every frame advances the fake clock by exactly 12 ms, so n frames move time by 12 × n ms.
    clock.Advance(12);
    FrameWorkStep();
  }
}

void DialogWorld::ClickAt(int x, int y, int button) {
  input.MoveMouse(x, y);
  input.ClickMouse(button);
  Frames(3);
}

void DialogWorld::Tap(int key) {
  input.TypeKey(key);
  Frames(1);
}

int DialogWorld::Played(const TSoundPtr& sound) const {
  int n = 0;
  // Counts every channel the fake audio recorded with this sound, so a sound cued twice counts 2.
  for (const auto& [number, channel] : audio.channels) n += channel.sound == sound;
  return n;
}

int DialogWorld::Wait(const std::shared_ptr<TDialog>& dialog, int frames) {
  gWidgetManager->AddWidget(std::make_shared<Watchdog>(dialog, frames, kNoAnswer));
  return dialog->WaitForResult(1);
}

qxXMLnodePtr DialogWorld::ParseLayout(const std::string& path, const std::string& xml) {
  files.Put(path, xml);
  return qxReadXML(path, 1);
}
