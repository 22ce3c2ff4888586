/*
 * Checks the level-end window and the bonus level's window: when medals are awarded and sounded,
 * how pearls and time left turn into score, the high-score entry, when OK takes a press, time
 * formatting, dragging and what is drawn. The fixture adds the campaign, the statistics and record
 * constants, a current profile "Anna" and an empty local record table. Tests that loop over cases
 * call SetUp again, so each case starts from that state. Run steps a window in fixed frames and
 * collects the sounds cued in each one.
 */
#include "game/screens/StatisticsWindow.h"

#include <map>
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Sprite.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/BonusStatisticsWindow.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/RecordTable.h"

namespace {

class StatisticsWorld : public DialogWorld {
 protected:
  static void SetUpTestSuite() {
    DialogWorld::SetUpTestSuite();
    CCampaign::LoadData();
  }
  void SetUp() override {
    DialogWorld::SetUp();
    // They read the world's constants, in place for the test.
    Statistics::StatIniter();
    CRecord::Constants();
    ProfileManager = std::make_shared<CProfileManager>();
    ProfileManager->CreateProfile("Anna", 1);
    anna = ProfileManager->GetCurrentProfile();
    RecordTable = std::make_shared<CRecordTable>();
    RecordTable->ClearLocal();
  }
  // The index of the campaign's last level, the only one where the crown is given and pearls are
  // counted into the score.
  static int LastLevel() { return CCampaign::EnumLevels() - 1; }

  // Updates the window in fixed steps until `ms` have passed and notes when each sound was
  // first cued, and again (ms since the window opened).
  template <class Window>
  std::map<const TSound*, std::vector<int>> Run(Window& w, int ms, int step) {
    std::map<const TSound*, std::vector<int>> heard;
    // Channels already present before this call are skipped. In each frame, entries past the count
    // seen so far are taken as new cues, so new channels are expected to come after older ones in
    // iteration order.
    std::size_t seen = audio.channels.size();
    for (int t = step; t <= ms; t += step) {
      w.Update(static_cast<float>(step));
      for (auto it = audio.channels.begin(); it != audio.channels.end(); ++it) {
        if (std::distance(audio.channels.begin(), it) < static_cast<long>(seen)) continue;
        // A time is the frame's end in ms since this call started, so the first 10 ms frame
        // reports 10.
        heard[it->second.sound.get()].push_back(t);
      }
      seen = audio.channels.size();
    }
    return heard;
  }

  CProfilePtr anna;
};

using Heard = std::map<const TSound*, std::vector<int>>;

TEST_F(StatisticsWorld, MedalsBrightenOnTheirTimelineAfterThePause) {
  const TSound* sun = SOUND_MEDAL1.get();
  const TSound* star = SOUND_MEDAL2.get();
  const TSound* fish = SOUND_MEDAL3.get();
  struct Case {
    const char* what;
    int feedback, bonusUsed, animalMissed;
    int owned;
    bool last;
    int bitsAfter;
    Heard heard;
  } cases[] = {
      // A medal sounds in the first frame after its delay and fade have run out.
      {"all three earned", 0, 0, 0, 0, false, 7, {{sun, {790}}, {star, {1070}}, {fish, {1350}}}},
      {"a bonus was used", 0, 1, 0, 0, false, 5, {{sun, {790}}, {fish, {1070}}}},
      {"snowstorm and a lost animal", 1, 0, 1, 0, false, 2, {{star, {790}}}},
      {"all held already", 0, 0, 0, 7, false, 7, {}},
      {"star held already", 0, 0, 0, 2, false, 7, {{sun, {790}}, {fish, {1070}}}},
      {"last level: the crown after them", 0, 0, 0, 0, true, 7,
       {{sun, {790, 2130}}, {star, {1070}}, {fish, {1350}}}},
  };
  // The medal bits, as the cases show them, are 1 sun, 2 star and 4 fish. "a bonus was used" ends
  // with 5, losing the star, and "owned" holds the bits the profile had before.
  for (const Case& c : cases) {
    SetUp();
    const int level = c.last ? LastLevel() : 4;
    anna->AddMedals(level, c.owned);
    StatisticInfo& s = Player->GetStatistic();
    s.feedback = c.feedback;
    s.bonusUsed = c.bonusUsed;
    s.animalMissed = c.animalMissed;
    auto w = CStatisticWindow::Create(level);
    AddDialog(w);
    ASSERT_NE(w->okButton, nullptr);
    // The award falls in the frame that ends at 700 ms. Before it nothing sounds, OK is disabled
    // and the profile keeps only what it held.
    const Heard before = Run(*w, 690, 10);
    EXPECT_TRUE(before.empty()) << c.what;
    EXPECT_EQ(w->okButton->disabled, 1) << c.what;
    EXPECT_EQ(anna->GetMedals(level), c.owned) << c.what;
    Heard heard = Run(*w, 10, 10);  // the award step, at 700 ms
    EXPECT_EQ(w->awarded, 1) << c.what;
    EXPECT_EQ(w->okButton->disabled, 0) << c.what;
    EXPECT_EQ(anna->GetMedals(level), c.bitsAfter) << c.what;
    EXPECT_EQ(anna->HasCrown(), c.last ? 1 : 0) << c.what;
    // Times from here count from 700 ms, hence the shift. The first new medal sounds at 790 and
    // each next one 280 ms later (1070, 1350). A medal held already takes no slot, and the last
    // level's crown cues the sun's sound again at 2130.
    Heard later = Run(*w, 2000, 10);
    for (auto& [sound, times] : later)
      for (int t : times) heard[sound].push_back(700 + t);
    EXPECT_EQ(heard, c.heard) << c.what;
  }
}

TEST_F(StatisticsWorld, TheLastLevelCountsThePearlsIntoTheScoreFirst) {
  Player->AddPoints(5);
  Player->AddScore(100, 0);
  auto w = CStatisticWindow::Create(LastLevel());
  AddDialog(w);
  // On the last level the pearls are counted first, so 700 ms pass without the award.
  Run(*w, 700, 10);
  EXPECT_EQ(w->awarded, 0);
  const Heard heard = Run(*w, 600, 10);
  EXPECT_EQ(Player->GetPoints(), 0);
  // Each pearl is worth 200 more than the one before, starting from 1000: five give
  // 1000+1200+1400+1600+1800 = 7000 on top of the 100.
  EXPECT_EQ(Player->GetScore(), 100 + 1000 + 1200 + 1400 + 1600 + 1800);
  ASSERT_EQ(heard.count(SOUND_COUNT.get()), 1u);
  EXPECT_EQ(heard.at(SOUND_COUNT.get()).size(), 5u);
  EXPECT_EQ(w->awarded, 1);
  EXPECT_EQ(anna->HasCrown(), 1);
  // The level's own numbers stay as they were when the window opened.
  EXPECT_EQ(w->levelScore, 100);
  EXPECT_EQ(Player->GetStatistic().points, 5);
}

TEST_F(StatisticsWorld, ALongFrameCountsNoMorePearlsThanHeld) {
  Player->AddPoints(3);
  auto w = CStatisticWindow::Create(LastLevel());
  AddDialog(w);
  w->Update(700);
  // A single 60-second frame counts all three pearls (3600 points) but cues the count sound only
  // once.
  w->Update(60000);
  EXPECT_EQ(Player->GetPoints(), 0);
  EXPECT_EQ(Player->GetScore(), 1000 + 1200 + 1400);
  EXPECT_EQ(Played(SOUND_COUNT), 1);
}

TEST_F(StatisticsWorld, PearlsBeforeTheLastLevelStayPearls) {
  Player->AddPoints(5);
  auto w = CStatisticWindow::Create(LastLevel() - 1);
  AddDialog(w);
  Run(*w, 1000, 10);
  // Before the last level the five pearls stay with the player and add nothing to the score, yet
  // the award still comes within the second.
  EXPECT_EQ(Player->GetPoints(), 5);
  EXPECT_EQ(Player->GetScore(), 0);
  EXPECT_EQ(w->awarded, 1);
}

TEST_F(StatisticsWorld, TheTotalEntersTheHighScoresOnceAndMarksThePlayer) {
  struct Case {
    int score;
    int newRecord;
  } cases[] = {{0, 0}, {2500, 1}};
  for (const Case& c : cases) {
    SetUp();
    Player->AddScore(c.score, 0);
    anna->AddMedals(1, 4);
    auto w = CStatisticWindow::Create(1);
    AddDialog(w);
    Run(*w, 2000, 50);
    EXPECT_EQ(w->newRecord, c.newRecord) << c.score;
    EXPECT_EQ(Player->IsInHighscore(), c.newRecord) << c.score;
    // A score of 0 makes no entry and leaves the last place at -1. 2500 takes the first row, place
    // 1, above the row named "Player".
    EXPECT_EQ(RecordTable->GetLastRecordPlace(), c.newRecord ? 1 : -1) << c.score;
    if (c.newRecord) {
      EXPECT_EQ(RecordTable->local[0]->name, "Anna");
      EXPECT_EQ(RecordTable->local[0]->suns, 1);
      EXPECT_EQ(RecordTable->local[0]->stars, 1);  // won in this level
      EXPECT_EQ(RecordTable->local[1]->name, "Player");
    }
  }
}

TEST_F(StatisticsWorld, OkTakesPressesOnlyOnceTheAwardsAreMade) {
  auto w = CStatisticWindow::Create(2);
  AddDialog(w);
  auto press = [&] {
    w->okButton->mouseOver = 1;
    w->okButton->MouseUp(1);
  };
  // At 300 ms the awards are not yet made and the press is ignored. By 700 ms they are, and the
  // press gives result 1. Unlike the bonus window's OK, this one plays no click.
  Run(*w, 300, 10);
  press();
  EXPECT_EQ(w->result, -1);
  Run(*w, 400, 10);
  press();
  EXPECT_EQ(w->result, 1);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 0);
}

TEST_F(StatisticsWorld, TimesReadAsMinutesAndSeconds) {
  // Seconds are cut, not rounded: 65432 ms is 65 s, "1:05", and 9999 ms reads "0:09".
  EXPECT_EQ(Statistics::FormatTime(65432), "1:05");
  EXPECT_EQ(Statistics::FormatTime(600000), "10:00");
  EXPECT_EQ(Statistics::FormatTime(9999), "0:09");
  EXPECT_EQ(Statistics::FormatTime(0), "0:00");
}

TEST_F(StatisticsWorld, AClickOnAMedalDoesNotDragTheWindow) {
  auto w = CStatisticWindow::Create(2);
  AddDialog(w);
  const CImagePtr sun = w->medals[0]->image;
  // 5 pixels into the sun medal's image, set against a press 30 in and 200 down on the window's
  // body.
  const int sx = static_cast<int>(w->x + sun->GetPos()->x) + 5;
  const int sy = static_cast<int>(w->y + sun->GetPos()->y) + 5;
  struct Case {
    int x, y;
    int drags;
  } cases[] = {{sx, sy, 0}, {static_cast<int>(w->x) + 30, static_cast<int>(w->y) + 200, 1}};
  for (const Case& c : cases) {
    w->dragging = 0;
    input.MoveMouse(c.x, c.y);
    input.PressMouse(1);
    input.Poll();
    w->MouseDown(1);
    EXPECT_EQ(w->dragging, c.drags) << c.x << "," << c.y;
    input.ReleaseMouse(1);
    input.Poll();
  }
}

// ---- The bonus level's window ------------------------------------------------------------

TEST_F(StatisticsWorld, AWonBonusLevelPaysAtOnceAndTheLevelScoreLeavesItOut) {
  Player->AddScore(300, 0);
  // The first argument tells a won level (1) from a lost one (0), and the second is the time left
  // in ms. A won level pays 1000 points and one pearl at creation, while levelScore keeps the 300
  // from before.
  auto w = CBonusStatisticWindow::Create(1, 0);
  EXPECT_EQ(w->levelScore, 300);
  EXPECT_EQ(Player->GetScore(), 1300);
  EXPECT_EQ(Player->GetPoints(), 1);
  EXPECT_EQ(Player->GetStatistic().points, 1);
  auto lost = CBonusStatisticWindow::Create(0, 0);
  EXPECT_EQ(Player->GetScore(), 1300);
}

TEST_F(StatisticsWorld, TheTimeLeftCountsDownToTheSameScoreAtAnyFrameRate) {
  // The stored factor lies just below 0.01: 30 s are worth 299 points, however the frames
  // cut them.
  for (int step : {1, 7, 10, 16, 25, 100}) {
    SetUp();
    const int counts = Played(SOUND_COUNT);
    auto w = CBonusStatisticWindow::Create(0, 30000);
    AddDialog(w);
    int frames = 0;
    // The pause passes first, in frames of the same step, and only the frames after it are
    // counted.
    for (int t = 0; t < Statistics::g_PauseTime; t += step) w->Update(static_cast<float>(step));
    while (w->timeLeft > 0 && frames < 100000) {
      w->Update(static_cast<float>(step));
      ++frames;
    }
    EXPECT_EQ(w->timeLeft, 0) << step;
    EXPECT_EQ(Player->GetScore(), 299) << step;
    // 30000 ms counted down 40 times as fast lasts 750 ms, give or take one frame, whatever the
    // step.
    EXPECT_NEAR(frames * step, 750, step) << step;
    EXPECT_EQ(Played(SOUND_COUNT) - counts, 7) << step;
    // On the frame that reaches zero OK stays disabled. The next frame enables it and enters the
    // 299 into the high scores.
    EXPECT_EQ(w->okButton->disabled, 1) << step;
    w->Update(static_cast<float>(step));
    EXPECT_EQ(w->okButton->disabled, 0) << step;
    EXPECT_EQ(w->newRecord, 1) << step;
    EXPECT_EQ(RecordTable->local[0]->score, 299) << step;
  }
}

TEST_F(StatisticsWorld, OneFrameOfASecondPaysNineAndATenthOfASecondNothing) {
  struct Case {
    float step;  // counts down 40 times as much bonus time
    int frames;
    std::vector<int> scores;  // after each frame
  } cases[] = {
      {25, 1, {9}},
      {2.5f, 1, {0}},
      {2.5f, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SetUp();
    auto w = CBonusStatisticWindow::Create(0, 1000);
    AddDialog(w);
    // One millisecond short of the pause, so the first stepped frame crosses its end.
    w->Update(static_cast<float>(Statistics::g_PauseTime - 1));
    std::vector<int> scores;
    for (int i = 0; i < c.frames; ++i) {
      w->Update(c.step);
      scores.push_back(Player->GetScore());
    }
    // A 25 ms frame counts down 1000 ms and pays 9, while a 2.5 ms frame counts down 100 ms and
    // pays nothing. Ten of those still reach 9, one point at a time, so no fraction is lost
    // between frames.
    EXPECT_EQ(scores, c.scores) << c.step;
  }
}

TEST_F(StatisticsWorld, NoTimeLeftEndsRightAfterThePauseAndOkClicks) {
  Player->AddScore(800, 0);
  auto w = CBonusStatisticWindow::Create(0, 0);
  AddDialog(w);
  // With no time left, OK is enabled in the frame that ends the pause, and 10 ms earlier it is
  // still disabled.
  w->Update(static_cast<float>(Statistics::g_PauseTime - 10));
  EXPECT_EQ(w->okButton->disabled, 1);
  w->Update(10);
  EXPECT_EQ(w->okButton->disabled, 0);
  EXPECT_EQ(w->newRecord, 1);
  EXPECT_EQ(Player->IsInHighscore(), 1);
  EXPECT_EQ(Statistics::FormatTime(static_cast<float>(w->timeLeft)), "0:00");
  w->okButton->mouseOver = 1;
  w->okButton->MouseUp(1);
  EXPECT_EQ(w->result, 1);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 1);
}

TEST_F(StatisticsWorld, TheWindowsDrawTheirNumbersOnTheFrame) {
  Player->AddScore(4321, 0);
  auto w = CStatisticWindow::Create(3);
  AddDialog(w);
  w->Update(800);
  gWidgetManager->Draw();
  Grab();
  // The frame fills the window; the numbers stand at their places on its plain inside.
  const std::uint32_t plain = Pixel(static_cast<int>(w->x) + 30, static_cast<int>(w->y) + 110);
  // Counts pixels unlike the plain sample in a band 30 rows down from an anchor, between the given
  // offsets to its left and right.
  auto inked = [&](const TVector2Ptr& anchor, int left, int right) {
    const int ax = static_cast<int>(w->x + anchor->x), ay = static_cast<int>(w->y + anchor->y);
    int n = 0;
    for (int y = ay; y < ay + 30; ++y)
      for (int x = ax + left; x < ax + right; ++x) n += Pixel(x, y) != plain;
    return n;
  };
  // The score spreads to both sides of its anchor, while the time lies only to the left of its
  // own.
  EXPECT_GT(inked(Statistics::g_ScorePos, -40, 40), 30);
  EXPECT_GT(inked(Statistics::g_TimePos, -40, 0), 30);
  EXPECT_EQ(inked(Statistics::g_TimePos, 10, 40), 0);  // right-aligned: nothing past the anchor
  const PixelBox box = LitBox();
  EXPECT_NEAR(box.left, w->x, 4);
  EXPECT_NEAR(box.right, w->x + w->width - 1, 4);
}

}  // namespace
