// A tooltip and a hint that pauses the game. The pausing hint dims the screen and freezes
// every widget listed before it, so a tooltip left there would stay, dimmed, under its
// balloon until play resumes: when a pausing hint opens, the tooltips and other balloons
// on screen close. First in the hint world, then in level 1 of the real game as a player
// meets it: the pointer rests on the wood, and a piece with a bonus fish that drifts over
// the wood is taken there. Start-up builds the program-wide objects once per process, and a
// process that has drawn cannot safely fork a game, so the game runs in a fresh run of this
// test program that does only that.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../campaign/CampaignPlayer.h"
#include "../campaign/Children.h"
#include "../campaign/GameRun.h"
#include "HintWorld.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Pixmap.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Options.h"
#include "game/play/Bonus.h"
#include "game/play/Fire.h"
#include "game/play/WaterLane.h"
#include "support/EndCapture.h"
#include "support/RunAlone.h"

namespace {

// ---- The hint world ----------------------------------------------------------------------

class TooltipUnderPause : public HintWorld {
 protected:
  // The pointer rests on the control until its tooltip comes; the tooltip.
  CHintPtr Rest(std::int32_t control) {
    anchors[control]->OnMouseEnter();
    for (int k = 0; k < 100 && !anchors[control]->hint; ++k) {
      anchors[control]->Update(20);
      Frame();
    }
    return anchors[control]->hint;
  }
  // The texts of the balloons on screen, oldest first.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const CHintPtr& b : Balloons()) texts.push_back(b->text);
    return texts;
  }
  // The first piece with a bonus fish taken after the first piece ever: a pausing hint.
  CHintPtr TakeAFish() {
    Player->InsertCustomData(TLuaHint::event_first_taken_ice);
    const CElementPtr fish = Piece(3, 1);
    TLuaEvents::on_pickup_element(fish->hint->GetId(), *fish, 1, 1);
    const CHintPtr hint = Newest();
    return hint && hint->pause ? hint : nullptr;
  }
};

TEST_F(TooltipUnderPause, APausingHintClosesTheBalloonsOnScreenAndTheyComeBackAfterIt) {
  const struct {
    const char* what;
    std::function<CHintPtr()> show;
    std::int32_t anchor;  // rested on again after the pause; -1: none
  } cases[] = {
      {"the wood's tooltip", [this] { return Rest(15); }, 15},
      {"the pufferfish's price, which outlives the pointer", [this] { return Rest(5); }, 5},
      {"the tooltip of the fire, its pointer gone",
       [this] {
         const CHintPtr tip = Rest(14);
         anchors[14]->OnMouseLeave();
         return tip;
       },
       14},
      {"a hint that does not pause (enough pearls for a pufferfish)",
       [] {
         Player->SetPoints(3);
         TLuaEvents::on_pearl_count_changed(0, 3, 1);
         return Newest();
       },
       -1},
      {"a balloon of a control that has no anchor",
       [] {
         TLuaHint::add_hint_to_control(12, "$15", TVector2{300, 300}, 135, 65, 150, 5000, 0, 1);
         return Newest();
       },
       -1},
  };
  for (const auto& c : cases) {
    Fresh();
    const CHintPtr before = c.show();
    ASSERT_NE(before, nullptr) << c.what;
    ASSERT_EQ(before->pause, 0) << c.what;
    const CHintPtr pausing = TakeAFish();
    ASSERT_NE(pausing, nullptr) << c.what;
    EXPECT_EQ(pausing->text, "#26") << c.what;
    EXPECT_EQ(Texts(), std::vector<std::string>{"#26"}) << c.what << ": left under the pausing hint";
    EXPECT_EQ(before->onScreen, 0) << c.what;
    // The paused frames, then the hint clicked away.
    for (int k = 0; k < 40; ++k) Frame();
    EXPECT_EQ(Texts(), std::vector<std::string>{"#26"}) << c.what;
    input.ClickMouse(1);
    Frame();
    Frame();
    EXPECT_EQ(Texts(), std::vector<std::string>{}) << c.what;
    EXPECT_EQ(gPlay->pauseState, 0) << c.what;
    if (c.anchor < 0) continue;
    // The anchor let the closed balloon go: leaving and coming back shows the tooltip again.
    anchors[c.anchor]->Update(20);
    anchors[c.anchor]->OnMouseLeave();
    const CHintPtr again = Rest(c.anchor);
    ASSERT_NE(again, nullptr) << c.what << ": no tooltip after the pause";
    EXPECT_EQ(again->text, before->text) << c.what;
  }
}

TEST_F(TooltipUnderPause, ABalloonThatDoesNotPauseStillLetsTheTooltipFadeAsBefore) {
  const CHintPtr tip = Rest(15);
  ASSERT_NE(tip, nullptr);
  Player->SetPoints(3);
  TLuaEvents::on_pearl_count_changed(0, 3, 1);
  const CHintPtr price = Newest();
  ASSERT_NE(price, nullptr);
  ASSERT_EQ(price->pause, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"#198x", "#28"})) << "the dying tooltip is drawn once more";
  EXPECT_EQ(tip->IsDead(), 1);
  Frame();
  EXPECT_EQ(Texts(), std::vector<std::string>{"#28"}) << "and leaves at its next update";
}

// ---- Level 1 of the real game ------------------------------------------------------------

// A game that gets nowhere in this many frames fails.
constexpr long kFrames = 40000;
// Set in the environment of the run that plays the game; its lines for the test start so.
constexpr const char* kGameRun = "VANTOREL_TOOLTIP_GAME";
constexpr const char* kSaid = "tooltip-game:";

void Say(const std::string& line) {
  std::printf("%s %s\n", kSaid, line.c_str());
  std::fflush(stdout);
}

// Runs this test program again with only that test, the game's run marked in its
// environment; its lines that start with kSaid, and whether it ended well.
bool RunAlone(const std::string& test, std::string& said) {
  std::string text;
  const bool ok = RunTestAlone(test, kGameRun, text);
  for (std::size_t at = 0; (at = text.find(kSaid, at)) != std::string::npos;) {
    const std::size_t end = text.find('\n', at);
    said += text.substr(at + std::string(kSaid).size(), end - at - std::string(kSaid).size()) + "\n";
    at = end;
  }
  return ok;
}

constexpr int kKeyL = KEY_A + ('L' - 'A');

// Where the pictures of the moment go, when the environment names a folder, and whether the
// game runs full screen (scaled to the desktop when the display has no 1024 x 768 mode).
const char* ShotFolder() {
  const char* dir = std::getenv("VANTOREL_TOOLTIP_SHOTS");
  return dir && *dir ? dir : nullptr;
}
int ScreenModeWanted() {
  const char* mode = std::getenv("VANTOREL_TOOLTIP_FULL_SCREEN");
  return mode && *mode ? std::atoi(mode) : -1;  // 1 full screen, 0 a window, else as the options say
}

// The folder's name for a picture of the moment.
std::string ShotBase() {
  const char* name = std::getenv("VANTOREL_TOOLTIP_SHOT_NAME");
  return std::string(ShotFolder()) + "/" + (name && *name ? name : "tooltip_under_hint");
}

// What the X server's display shows once the frame just drawn is presented: the frame scaled
// when the game runs full screen on a larger desktop. Only in a real X window.
void DumpScreen(const std::string& file) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return;
  Flip();
  const std::string dump = "xwd -root -silent -out '" + file + "'";
  Say("screen dump=" + std::to_string(std::system(dump.c_str())));
}

bool InPlay(const CLevelPtr& level) {
  if (!level || !gPlay->visible || gPlay->IsPaused() || !level->IsStarted()) return false;
  return level->GetState() == CLevel::kPlaying || level->GetState() == CLevel::kDanger;
}

std::vector<CHintPtr> OnScreen() {
  std::vector<CHintPtr> out;
  for (const TWidgetPtr& w : gWidgetManager->Widgets())
    if (auto h = std::dynamic_pointer_cast<CHint>(w)) out.push_back(h);
  return out;
}

CHintPtr PausingHint() {
  for (const CHintPtr& h : OnScreen())
    if (!h->IsDead() && h->pause == 1) return h;
  return nullptr;
}

TPixmapPtr DrawNow() {
  Cls();
  gWidgetManager->Draw();
  if (gMouse) gMouse->Draw();
  return GrabScreen();
}

// A point of the wood on a piece with a bonus fish that floats in the lane, with a little of
// the piece round it so that the water's sway does not take it away; false when there is
// none. Only the wood's lower half counts: the tooltip's arrow reaches down to the wood's
// middle, and a press on a balloon closes it and reaches nothing below.
bool FishOnTheWood(const CLevel& level, int& px, int& py) {
  const CPipeline& lane = *level.pipeline;
  const TRect wood = lane.fire->WoodRect();
  for (const CPipelineElementPtr& w : lane.elements) {
    const CElementPtr& piece = w->element;
    if (!piece->GetBonus() || piece->GetBonus()->GetType() == 0 || !lane.IsInWater(piece.get())) continue;
    for (int y = static_cast<int>(wood.y + wood.h / 2) + 4; y < static_cast<int>(wood.y + wood.h) - 3; y += 2)
      for (int x = static_cast<int>(wood.x) + 3; x < static_cast<int>(wood.x + wood.w) - 3; x += 2) {
        bool on = true;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-3, 0}, {3, 0}, {0, -3}, {0, 3}})
          on = on && lane.FindElement(x + dx, y + dy) == piece;
        if (on) {
          px = x;
          py = y;
          return true;
        }
      }
  }
  return false;
}

// Whether the lane already holds pieces past the wood, so no later piece comes to rest on it.
bool WoodCovered(const CLevel& level) {
  const TRect wood = level.pipeline->fire->WoodRect();
  for (const CPipelineElementPtr& w : level.pipeline->elements)
    if (level.pipeline->IsInWater(w->element.get()) && w->element->GetPos()->x > wood.x + wood.w + 20) return true;
  return false;
}

// Per thousand of the tooltip's white box, where the pausing hint's balloon does not lie over
// it: the pixels the later frame shows as that white dimmed by the pausing hint (75/255).
int DimmedBoxShare(const TPixmap& before, const TPixmap& after, const TRect& box, const CHint& pausing) {
  const int x0 = std::max(0, static_cast<int>(box.x)), x1 = std::min(before.Width(), static_cast<int>(box.x + box.w));
  const int y0 = std::max(0, static_cast<int>(box.y)), y1 = std::min(before.Height(), static_cast<int>(box.y + box.h));
  int white = 0, dimmed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const bool underPause = x >= pausing.x && x < pausing.x + static_cast<float>(pausing.width) && y >= pausing.y &&
                              y < pausing.y + static_cast<float>(pausing.height);
      const std::uint32_t was = before.ReadPixel(x, y);
      if (underPause || ((was >> 16) & 0xFF) < 250 || ((was >> 8) & 0xFF) < 250 || (was & 0xFF) < 250) continue;
      ++white;
      const std::uint32_t p = after.ReadPixel(x, y);
      bool grey = true;
      for (int shift : {0, 8, 16}) grey = grey && std::abs(static_cast<int>((p >> shift) & 0xFF) - 178) <= 6;
      dimmed += grey ? 1 : 0;
    }
  return white ? dimmed * 1000 / white : -1;
}

// The game's run: level 1 from the main menu, its first hints clicked away and its first
// piece taken and set by the scripted player. Then the player hurries pieces into the lane
// with the next-piece button (and gives the level up for a fresh one when none with a fish
// came to rest on the wood), rests the pointer on the wood until its tooltip shows, and takes
// the piece with the fish there. It says what the screen holds once the fish's hint shows,
// and what it holds after the pointer has rested on a button while the hint is up.
void TakeAFishUnderTheWoodsTooltip() {
  GameRun run;
  run.AnswerAsAPlayer("player");
  run.drawEvery = 0;
  if (!run.Start()) {
    Say("FAILED no start");
    return;
  }
  if (ScreenModeWanted() == 1 && !TOptions::SetFullScreen()) Say("FAILED no full screen");
  if (ScreenModeWanted() == 0 && !TOptions::SetWindowed()) Say("FAILED no window");
  GamePlayer player(run.input);
  enum class Step { kLearning, kFilling, kTooltip, kOnFish, kTaken, kOnButton, kDone } step = Step::kLearning;
  CHintPtr tooltip;
  TPixmapPtr withTooltip;
  TRect tooltipBox{};
  int fishX = 0, fishY = 0, wait = 0, counted = 0, levelsGivenUp = 0, hurried = 0;
  const CLevel* givenUp = nullptr;
  run.beforePoll = [&] {
    const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
    if (wait > 0) {
      --wait;
      return;
    }
    // Hints that pause the game on the way (the next-piece button's, a pearl's, a bird's) go
    // with a click once they take clicks.
    if (step == Step::kFilling || step == Step::kTooltip)
      if (const CHintPtr hint = PausingHint(); hint && hint->state != CHint::kAppear && hint->clickDelay <= 0) {
        run.input.MoveMouse(static_cast<int>(hint->boxX) + hint->BoxWidth() / 2,
                            static_cast<int>(hint->boxY) + hint->boxOffsetY + hint->BoxHeight() / 2);
        run.input.ClickMouse(1);
        wait = 2;
        step = Step::kFilling;
        return;
      }
    switch (step) {
      case Step::kLearning:
        if (InPlay(level) && level->GetNumber() == 0 && Player->IsInCustomData(TLuaHint::event_first_taken_ice) &&
            Cursor->GetState() == CCursor::kFree && OnScreen().empty()) {
          Say("learnt frame=" + std::to_string(run.frames));
          step = Step::kFilling;
          return;
        }
        player.Act();
        return;
      case Step::kFilling: {
        if (!InPlay(level) || level.get() == givenUp || Cursor->GetState() != CCursor::kFree) return;
        if (Player->IsInCustomData(TLuaHint::event_is_first_bonus)) {
          Say("FAILED the fish's hint came before its moment");
          step = Step::kDone;
          return;
        }
        const TRect wood = level->pipeline->fire->WoodRect();
        if (FishOnTheWood(*level, fishX, fishY)) {
          run.input.MoveMouse(static_cast<int>(wood.x + wood.w / 2), static_cast<int>(wood.y + wood.h / 2));
          step = Step::kTooltip;
          wait = 5;
          return;
        }
        if (WoodCovered(*level)) {
          // No fish came to rest on the wood: the level given up, and tried again.
          givenUp = level.get();
          ++levelsGivenUp;
          run.input.TypeKey(kKeyL);
          return;
        }
        const TVector2Ptr button = HintContainer->GetControlPos(1);
        run.input.MoveMouse(static_cast<int>(button->x), static_cast<int>(button->y));
        run.input.ClickMouse(1);
        ++hurried;
        wait = 10;
        return;
      }
      case Step::kTooltip:
        tooltip = CFire::m_WoodHint->hint;
        if (!InPlay(level) || !tooltip || tooltip->IsDead() || !FishOnTheWood(*level, fishX, fishY)) {
          // Its time over, or something else came: the pointer leaves the wood and comes back.
          run.input.MoveMouse(600, 200);
          step = Step::kFilling;
          wait = 3;
          return;
        }
        if (tooltip->state == CHint::kShown) {
          run.input.MoveMouse(fishX, fishY);
          step = Step::kOnFish;
        }
        return;
      case Step::kOnFish:
        if (!InPlay(level) || tooltip->IsDead() || !FishOnTheWood(*level, fishX, fishY)) {
          step = Step::kTooltip;
          return;
        }
        Say("tooltip text=\"" + tooltip->text + "\" frame=" + std::to_string(run.frames) +
            " given_up=" + std::to_string(levelsGivenUp) + " hurried=" + std::to_string(hurried));
        tooltipBox = TRect{tooltip->boxX, tooltip->boxY + static_cast<float>(tooltip->boxOffsetY),
                           static_cast<float>(tooltip->BoxWidth()), static_cast<float>(tooltip->BoxHeight())};
        withTooltip = DrawNow();
        if (ShotFolder()) DumpScreen(ShotBase() + "_tooltip_screen.xwd");
        run.input.MoveMouse(fishX, fishY);
        run.input.ClickMouse(1);
        step = Step::kTaken;
        return;
      case Step::kTaken: {
        const CHintPtr pausing = PausingHint();
        if (!pausing) {
          if (++counted > 20) {
            Say("FAILED no pausing hint after the fish was taken");
            step = Step::kDone;
          }
          return;
        }
        if (pausing->state != CHint::kShown) return;
        const TPixmapPtr shown = DrawNow();
        int others = 0;
        for (const CHintPtr& h : OnScreen()) others += h != pausing ? 1 : 0;
        Say("hint text=\"" + pausing->text + "\" paused=" + std::to_string(gPlay->IsPaused()) +
            " carrying=" + std::to_string(Cursor->GetState() == CCursor::kCarrying ? 1 : 0) +
            " tooltip_listed=" + std::to_string(tooltip->onScreen) + " others=" + std::to_string(others) +
            " dimmed_box=" + std::to_string(DimmedBoxShare(*withTooltip, *shown, tooltipBox, *pausing)) +
            " full_screen=" + std::to_string(GraphicsIsFullScreen() ? 1 : 0));
        if (ShotFolder()) {
          const std::string base = ShotBase();
          SavePixmapPNG(*withTooltip, base + "_tooltip_frame.png");
          SavePixmapPNG(*shown, base + "_frame.png");
          DumpScreen(base + "_screen.xwd");
        }
        // The pointer then rests on the next-piece button while the hint is up.
        const TVector2Ptr button = HintContainer->GetControlPos(1);
        run.input.MoveMouse(static_cast<int>(button->x), static_cast<int>(button->y));
        counted = 0;
        step = Step::kOnButton;
        return;
      }
      case Step::kOnButton: {
        const CHintPtr pausing = PausingHint();
        if (++counted < 75 && pausing) return;
        int others = 0;
        for (const CHintPtr& h : OnScreen()) others += h != pausing ? 1 : 0;
        Say("rested ms=" + std::to_string(counted * LevelPlayer::kFrameMs) +
            " still_paused=" + std::to_string(pausing ? 1 : 0) + " opened=" + std::to_string(others));
        step = Step::kDone;
        return;
      }
      case Step::kDone:
        return;
    }
  };
  EndCapture capture;
  capture.Run([&] { run.RunUntil([&] { return step == Step::kDone; }, kFrames); });
  if (step != Step::kDone) Say("FAILED stuck at frame " + std::to_string(run.frames) + ";" + ScreenText());
}

// The game's side, run by the test below in a process of its own.
TEST(TooltipInLevelOne, PlayedInARunOfItsOwn) {
  if (!std::getenv(kGameRun)) GTEST_SKIP() << "the level is played in a run of its own, started by the test below";
  TakeAFishUnderTheWoodsTooltip();
}

TEST(TooltipInLevelOne, TheWoodsTooltipClosesWhenTheFishsHintPausesTheGame) {
  if (std::getenv(kGameRun)) GTEST_SKIP() << "this is the game's run";
  std::string said;
  ASSERT_TRUE(RunAlone("TooltipInLevelOne.PlayedInARunOfItsOwn", said)) << said;
  std::printf("%s", said.c_str());
  EXPECT_EQ(said.find("FAILED"), std::string::npos) << said;
  EXPECT_NE(said.find("tooltip text=\"This is wood for lighting the fire."), std::string::npos) << said;
  EXPECT_NE(said.find("hint text=\"This piece of ice contains a bonus"), std::string::npos) << said;
  EXPECT_EQ(Field(said, "paused"), 1) << said;
  EXPECT_EQ(Field(said, "tooltip_listed"), 0) << said;
  EXPECT_EQ(Field(said, "others"), 0) << said;
  // Where the tooltip's box was white, the dimmed frame shows the scene, not the box.
  const int dimmed = Field(said, "dimmed_box");
  EXPECT_GE(dimmed, 0) << said;
  EXPECT_LT(dimmed, 300) << said;
  // Resting on a button while the hint is up opens no tooltip.
  EXPECT_EQ(Field(said, "still_paused"), 1) << said;
  EXPECT_EQ(Field(said, "opened"), 0) << said;
}

}  // namespace
