/*
 * Builds the screen tests' shared world. The art, texts and campaign are loaded once per test
 * program, while each test gets fresh framework objects, a prepared user folder and new profile,
 * record, player, play and cursor objects. Tests then drive the screens through Frame, Frames and
 * ClickAt, which feed the scripted input, the fake clock and the widget manager, in that order.
 */
#include "ScreensWorld.h"

#include "framework/gfx/Cursor.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Stream.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/HomeFolder.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Sprite.h"
#include "game/hints/Hints.h"
#include "game/play/Play.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"

namespace {

// A function-local static, loaded on first use and kept for the rest of the process, so later
// suites reuse it.
WorldResources& World() {
  static WorldResources loaded;
  return loaded;
}

}  // namespace

void ScreensWorld::SetUpTestSuite() {
  // A manager already set means an earlier suite loaded everything, so the screen is not opened a
  // second time.
  if (World().manager) return;
  ASSERT_TRUE(OpenOffscreenScreen());
  // The sounds are left out: the tests hear the game through their own audio double.
  World().Load({"Game", "General"});
  CCampaign::LoadData();
}

void ScreensWorld::SetUp() {
  OffscreenScreenTest::SetUp();
  state.MakeFresh();
  World().PutInPlace();
  // Read only after PutInPlace, so images use the manager the world has just put in place.
  CImage::m_ResMan = ResManager;
  ResExtractGameScope();
  ResExtractGeneralScope();
  PrepareUserFolder();
  gMouse->SetCursor(1);
  HintContainer = std::make_shared<CHintContainer>();
  RecordTable = std::make_shared<CRecordTable>();
  RecordTable->ClearLocal();
  ProfileManager = std::make_shared<CProfileManager>();
  Player = std::make_shared<CPlayerInfo>();
  // PlayRecorder casts gPlay to RecordingPlay, and that cast holds only because gPlay is set here.
  gPlay = std::make_shared<RecordingPlay>();
  Cursor = CCursor::Cursor();
}

// The state member gives every object back.
void ScreensWorld::TearDown() {}

void ScreensWorld::Frame(float ms) {
  input.Poll();
  // The clock takes whole milliseconds (20.5 gives 20), while the widget manager gets the full
  // value.
  clock.Advance(static_cast<std::int64_t>(ms));
  gWidgetManager->Update(ms);
}

void ScreensWorld::Frames(int n, float ms) {
  for (int k = 0; k < n; ++k) Frame(ms);
}

void ScreensWorld::ClickAt(int x, int y, int button) {
  input.MoveMouse(x, y);
  Frame();
  input.ClickMouse(button);
  Frame();
  Frame();
}

std::shared_ptr<ReportingLevel> ScreensWorld::RunLevel(std::int32_t state, std::int32_t started, std::int32_t bonus) {
  auto level = std::make_shared<ReportingLevel>();
  level->levelInfo = std::make_shared<CLevelInfo>();
  level->levelInfo->bonus = bonus;
  level->state = state;
  level->started = started;
  gPlay->level = level;
  return level;
}

std::vector<std::uint8_t> ScreensWorld::UserFile(const std::string& name) const {
  std::vector<std::uint8_t> bytes;
  LoadBytes(home.UserFolder() + name, bytes);
  return bytes;
}

void PutInt(std::vector<std::uint8_t>& out, std::int32_t v) {
  // Little-endian: 0x01020304 gives the bytes 04 03 02 01, and a negative value goes through its
  // unsigned form, so -1 gives FF FF FF FF.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) {
  out.push_back(static_cast<std::uint8_t>(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}
