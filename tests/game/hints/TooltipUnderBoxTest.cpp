// A tooltip and a box that opens over the running level: the pause box, the Replay Level
// box, the level's statistics and the bonus level's. The box freezes every widget listed
// before it, the tooltip and its anchor too, so a tooltip left there would stay beside the
// box until it closes: it closes as the box opens, and the pointer's return after the box
// shows it again after the usual rest. Played in the real game through the input double,
// in a run of this test program of its own (start-up builds the program-wide objects once
// per process). With VANTOREL_BOX_SHOTS naming a folder, the boxes' first frames are kept
// there as pictures (and, in a real X window, what the screen shows, as xwd dumps).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../campaign/CampaignPlayer.h"
#include "../campaign/GameRun.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/platform/Pixmap.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Options.h"
#include "game/hints/Hints.h"
#include "game/play/Cursor.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/screens/Map.h"
#include "game/screens/MainMenu.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/Profiles.h"
#include "support/RunAlone.h"

namespace {

constexpr int kKeyL = KEY_A + ('L' - 'A');
constexpr long kPhaseFrames = 50L * 60 * 5;  // five minutes of game time for any one step
constexpr std::int32_t kMenuButton = 2, kWood = 15;
constexpr int kAwayX = 600, kAwayY = 120;  // the sky: no anchor there

enum class Opens { kMenuPressed, kGivenUp, kWon };

struct BoxCase {
  const char* what;
  const char* box;      // the window id of the box
  std::int32_t level;   // started as the map starts it
  std::int32_t anchor;  // whose tooltip is up as the box opens
  Opens how;
  const char* shot;  // the picture's name
};

const char* ShotFolder() {
  const char* dir = std::getenv("VANTOREL_BOX_SHOTS");
  return dir && *dir ? dir : nullptr;
}

bool InPlay() {
  const CLevelPtr level = gPlay && gPlay->visible ? gPlay->GetLevel() : nullptr;
  if (!level || gPlay->IsPaused() || !level->IsStarted() || !ModalId().empty()) return false;
  return (level->GetState() == CLevel::kPlaying || level->GetState() == CLevel::kDanger) &&
         Cursor->GetState() == CCursor::kFree;
}

std::vector<CHintPtr> BalloonsListed() {
  std::vector<CHintPtr> out;
  for (const TWidgetPtr& w : gWidgetManager->Widgets())
    if (auto h = std::dynamic_pointer_cast<CHint>(w)) out.push_back(h);
  return out;
}

CHintPtr LiveTooltip(std::int32_t anchor) {
  const CHintControlPtr a = HintContainer->FindControl(anchor);
  return a && a->hint && !a->hint->IsDead() && a->hint->onScreen ? a->hint : nullptr;
}

TPixmapPtr DrawNow() {
  Cls();
  gWidgetManager->Draw();
  if (gMouse) gMouse->Draw();
  return GrabScreen();
}

// Per thousand of the balloon's box on screen, the pixels that the balloons listed change in
// the frame drawn now: what the player sees of them there. The box that opened is drawn over
// them in both frames.
int BalloonShare(const TRect& box) {
  const TPixmapPtr with = DrawNow();
  std::vector<CHintPtr> hidden;
  for (const CHintPtr& b : BalloonsListed())
    if (b->visible) {
      b->visible = 0;
      hidden.push_back(b);
    }
  const TPixmapPtr without = DrawNow();
  for (const CHintPtr& b : hidden) b->visible = 1;
  const int x0 = std::max(0, static_cast<int>(box.x)), x1 = std::min(with->Width(), static_cast<int>(box.x + box.w));
  const int y0 = std::max(0, static_cast<int>(box.y)), y1 = std::min(with->Height(), static_cast<int>(box.y + box.h));
  long area = 0, changed = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      ++area;
      changed += with->ReadPixel(x, y) != without->ReadPixel(x, y) ? 1 : 0;
    }
  return area ? static_cast<int>(changed * 1000 / area) : -1;
}

// The frame drawn now kept as folder/name.png; in a real X window also what the screen
// shows once it is presented (scaled on a full screen larger than the game's).
void KeepPicture(const std::string& name) {
  const char* folder = ShotFolder();
  if (!folder) return;
  const TPixmapPtr frame = DrawNow();
  SavePixmapPNG(*frame, std::string(folder) + "/" + name + ".png");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string(driver) != "x11") return;
  Flip();
  const std::string dump = "xwd -root -silent -out '" + std::string(folder) + "/" + name + "_screen.xwd'";
  if (std::system(dump.c_str()) != 0) ADD_FAILURE() << "no screen dump: " << dump;
}

class BoxesOverALevel {
 public:
  BoxesOverALevel() : player_(run_.input) {
    run_.AnswerAsAPlayer("player");
    run_.input.defaults["paused"] = CPauseDialog::kContinue;
    run_.drawEvery = 0;
  }

  bool Start() {
    if (!run_.Start()) return false;
    // A player who has seen the help: no help window and no tutorial that pauses the game;
    // tooltips come all the same.
    ProfileManager->GetCurrentProfile()->SetShowHints(0);
    gMainMenu->SetHided(1);
    const char* full = std::getenv("VANTOREL_BOX_FULL_SCREEN");
    if (full && *full == '1') return TOptions::SetFullScreen();
    return true;
  }

  // The level started as the map starts it, until it takes input.
  bool StartLevel(std::int32_t n) {
    gMap->SetHided(1);
    gPlay->SetHided(0);
    gPlay->LoadLevel(n);
    return run_.RunUntil(InPlay, kPhaseFrames);
  }

  // The pointer leaves for the sky a few frames, then rests on the anchor until its tooltip
  // comes: the tooltip, and the ms from the pointer's arrival to the tooltip's first frame.
  CHintPtr Rest(std::int32_t anchor, long& ms) {
    run_.input.MoveMouse(kAwayX, kAwayY);
    run_.RunUntil([] { return false; }, 3);
    const TVector2Ptr at = HintContainer->GetControlPos(anchor);
    run_.input.MoveMouse(static_cast<int>(at->x), static_cast<int>(at->y));
    const long from = run_.frames;
    run_.RunUntil([anchor] { return LiveTooltip(anchor) != nullptr; }, 500);
    ms = (run_.frames - from) * LevelPlayer::kFrameMs;
    run_.beforePoll = nullptr;
    return LiveTooltip(anchor);
  }

  // What the box's first frame showed.
  struct Look {
    bool seen = false;
    bool upBefore = false;  // the tooltip was up in the frame the box opened in
    int listed = -1;        // balloons listed under the box (pausing ones aside)
    int share = -1;         // per thousand of the tooltip's box that the balloons change
    std::string text;
  };

  void Run(const BoxCase& c) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(StartLevel(c.level)) << ScreenText();
    if (c.how == Opens::kWon) {
      // The level is played to its end; the tooltip is taken during its ending.
      run_.beforePoll = [this] { player_.level.Act(); };
      const bool ending = run_.RunUntil(
          [] { return gPlay->GetLevel()->GetState() == CLevel::kEnding || !ModalId().empty(); }, 10 * kPhaseFrames);
      run_.beforePoll = nullptr;
      ASSERT_TRUE(ending && gPlay->GetLevel()->GetState() == CLevel::kEnding) << ScreenText();
    }
    long firstMs = 0;
    const CHintPtr first = Rest(c.anchor, firstMs);
    ASSERT_NE(first, nullptr) << "no tooltip;" << ScreenText();
    // Faded in whole before the box comes.
    ASSERT_TRUE(run_.RunUntil([&] { return first->state == CHint::kShown; }, 50));
    Look look;
    CHintPtr last = first;
    int resting = 0;
    run_.beforePoll = [&] {
      if (look.seen) return;
      if (ModalId() == c.box) {
        look.seen = true;
        look.upBefore = last != nullptr;
        look.listed = 0;
        for (const CHintPtr& b : BalloonsListed()) look.listed += b->pause ? 0 : 1;
        if (last) {
          look.text = last->text;
          look.share = BalloonShare(TRect{last->boxX, last->boxY + static_cast<float>(last->boxOffsetY),
                                          static_cast<float>(last->BoxWidth()),
                                          static_cast<float>(last->BoxHeight())});
        }
        if (c.shot) KeepPicture(c.shot);
        return;
      }
      last = LiveTooltip(c.anchor);
      // A tooltip that ran its time before the level's end is fetched again: the pointer
      // leaves for a frame and rests on the anchor once more.
      if (!last && c.how == Opens::kWon && --resting <= 0) {
        const bool away = MouseX() == kAwayX;
        const TVector2Ptr at = HintContainer->GetControlPos(c.anchor);
        run_.input.MoveMouse(away ? static_cast<int>(at->x) : kAwayX, away ? static_cast<int>(at->y) : kAwayY);
        resting = away ? 10 : 1;
      }
    };
    if (c.how == Opens::kMenuPressed) run_.input.ClickMouse(1);
    if (c.how == Opens::kGivenUp) run_.input.TypeKey(kKeyL);
    const bool closed = run_.RunUntil(
        [&] { return look.seen && ModalId().empty() && (InPlay() || gMap->visible); }, kPhaseFrames);
    run_.beforePoll = nullptr;
    ASSERT_TRUE(closed) << ScreenText();
    std::printf("box=%s tooltip=\"%s\" up_before=%d listed_under_box=%d balloon_pixels=%d\n", c.box,
                look.text.c_str(), look.upBefore ? 1 : 0, look.listed, look.share);
    EXPECT_TRUE(look.upBefore) << "the box came when no tooltip was up";
    EXPECT_EQ(look.listed, 0) << "left under the box";
    EXPECT_EQ(look.share, 0) << "drawn under the box";

    // The pointer's return after the box shows the tooltip again, after the usual rest.
    if (!InPlay()) {
      ASSERT_TRUE(StartLevel(c.level)) << ScreenText();
    }
    long againMs = 0;
    const CHintPtr again = Rest(c.anchor, againMs);
    ASSERT_NE(again, nullptr) << "no tooltip after the box";
    const std::int32_t delay = HintContainer->FindControl(c.anchor)->hintPause;
    std::printf("box=%s again=\"%s\" first_ms=%ld again_ms=%ld delay_ms=%d\n", c.box, again->text.c_str(), firstMs,
                againMs, delay);
    EXPECT_EQ(again->text, first->text);
    EXPECT_TRUE(run_.RunUntil([&] { return again->state == CHint::kShown && !again->IsDead(); }, 50))
        << "closed before it was seen";
    EXPECT_GE(againMs, delay);
    EXPECT_LE(againMs, delay + 3 * LevelPlayer::kFrameMs);
  }

 private:
  GameRun run_;
  GamePlayer player_;
};

TEST(TooltipUnderABox, ClosesAsTheBoxOpensAndComesBackWhenThePointerReturns) {
  if (RanInARunOfItsOwn()) return;
  const BoxCase cases[] = {
      {"the pause box: the Menu button pressed under its tooltip", "paused", 0, kMenuButton, Opens::kMenuPressed,
       "paused"},
      {"the Replay Level box: level 1 given up under the wood's tooltip", "in_game_try_again", 0, kWood,
       Opens::kGivenUp, "replay_level"},
      {"the bonus level's statistics: its time given up under the Menu button's tooltip", "bonus_statistics_window",
       4, kMenuButton, Opens::kGivenUp, "bonus_statistics"},
      {"the level's statistics: level 1 won, the wood's tooltip up in its ending", "statistics_window", 0, kWood,
       Opens::kWon, "statistics"},
  };
  BoxesOverALevel game;
  ASSERT_TRUE(game.Start());
  for (const BoxCase& c : cases) game.Run(c);
}

}  // namespace
