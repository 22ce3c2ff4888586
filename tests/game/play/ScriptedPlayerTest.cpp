// The campaign runs' scripted level player wins the first campaign level with what a player
// has: the in-game screen's mouse and keys, given through the input double one frame at a
// time. It plans an exact cover of what is still free with the level tool, takes the lane's
// pieces that have a place in it, turns them with the right button, SPACE or the wheel and
// lets go of them on their place; it burns pieces of no use in the fire, uses the animals,
// buys a pufferfish when stuck near the end and hurries the next piece on. The panel's and
// the fire's pictures are the shipped ones, so the buttons, the flame and the wood are
// where and as large as in the game.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "../campaign/CampaignPlayer.h"
#include "LevelWorld.h"
#include "framework/res/Manifest.h"
#include "framework/res/Res.h"
#include "game/foundation/Campaign.h"
#include "game/play/Bonus.h"
#include "game/play/ElementType.h"
#include "game/screens/InfoPanel.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

// Ten minutes of frames.
constexpr int kMostFrames = 60 * 50 * 10;

class ScriptedPlayer : public LevelWorld {
 protected:
  void SetUp() override {
    // The panel's and the fire's pictures are textures; the screen stays open for the test
    // program's later tests, as every test's that draws does.
    ASSERT_TRUE(OpenOffscreenScreen());
    LevelWorld::SetUp();
    CElementType::LoadData();
    UseLaneWidePictures();
    CCampaign::LoadData();
    CBonus::LoadData();  // the animals that pieces carry
    savedButtons_ = CInfoPanel::m_ButtonsInfo;
    savedImages_ = CInfoPanel::m_ImagesInfo;
    CInfoPanel::m_ButtonsInfo.clear();
    CInfoPanel::m_ImagesInfo.clear();
    CInfoPanel::LoadData();
    pictures_.emplace();
    AddRes("properties/res.xml");
    const fire_info& f = CFire::m_FireInfo;
    std::vector<std::string> ids = {f.image, f.imageOn, f.fireplaceImage, f.woodImage, f.woodLight, "IMAGE_FIREPLACE_GLOW"};
    for (int k = 0; k < CFire::kTopLevel; ++k) {
      ids.push_back(f.woodImages[static_cast<std::size_t>(k)]);
      ids.push_back(f.fireplaceImages[static_cast<std::size_t>(k)]);
    }
    for (const ButtonInfoPtr& b : CInfoPanel::m_ButtonsInfo)
      ids.insert(ids.end(), {b->image, b->over_image, b->press_image, b->off_image, b->front_image});
    for (std::string& id : ids) id = ResLower(id);
    for (const TResPtr& r : pictures_->manager().entries)
      if (std::find(ids.begin(), ids.end(), r->id) != ids.end()) r->Load();
  }
  void TearDown() override {
    pictures_.reset();
    LevelWorld::TearDown();
    CInfoPanel::m_ButtonsInfo = savedButtons_;
    CInfoPanel::m_ImagesInfo = savedImages_;
  }

 private:
  std::optional<ResSandbox> pictures_;  // inside the world's kept state
  std::vector<ButtonInfoPtr> savedButtons_;
  std::vector<ImageInfoPtr> savedImages_;
};

class ScriptedPlayerOnSeed : public ScriptedPlayer, public ::testing::WithParamInterface<std::uint32_t> {};

}  // namespace

TEST_P(ScriptedPlayerOnSeed, WinsTheFirstLevelWithTheMouseAlone) {
  random.Seed(GetParam());
  ShowScreen();
  Build(0);
  ASSERT_EQ(level->GetState(), CLevel::kPlaying);
  // The player looks at the screen before each poll of the input, as in the campaign runs;
  // the frames stop at the level's outcome (the screen would go on to its windows).
  LevelPlayer player(input);
  for (int frame = 0; frame < kMostFrames; ++frame) {
    const int s = level->GetState();
    if (s == CLevel::kWon || s == CLevel::kLost) break;
    player.Act();
    Frame();
  }
  const LevelRecord& r = player.record;
  std::string lane;
  for (const CPipelineElementPtr& w : level->pipeline->elements) lane += std::to_string(w->element->GetId()) + " ";
  EXPECT_EQ(level->GetState(), CLevel::kWon)
      << r.placed << " pieces placed, " << r.burnt << " burnt, " << r.smashed << " smashed, " << r.filled
      << " cells filled by pufferfish (" << r.bought << " bought), " << r.hurried << " hurried, "
      << level->grid->GetCompletePercents() << " complete, lane " << lane << ", pearls " << Player->GetPoints();
  EXPECT_EQ(r.refused, 0) << "a piece let go on its planned place stayed in hand";
  EXPECT_EQ(level->IsWinning(), 1);
  std::vector<int> seen;
  for (int s : states)  // danger comes and goes with the lane's fill
    if (s != CLevel::kDanger && (seen.empty() || seen.back() != s)) seen.push_back(s);
  EXPECT_EQ(seen, (std::vector<int>{CLevel::kPlaying, CLevel::kEnding, CLevel::kWon}));
  std::printf("seed %u: %d frames, %d picks, %d placed, %d burnt, %d smashed, %d filled, %d bought, %d hurried, "
              "%d solved again\n",
              GetParam(), r.frames, r.picks, r.placed, r.burnt, r.smashed, r.filled, r.bought, r.hurried, r.resolved);
}

INSTANTIATE_TEST_SUITE_P(SeedsOneToTwenty, ScriptedPlayerOnSeed, ::testing::Range(1u, 21u),
                         [](const ::testing::TestParamInfo<std::uint32_t>& seed) {
                           return "Seed" + std::to_string(seed.param);
                         });

// A player who never clicks: an ordinary level is lost once the lane is full, a bonus level
// once its time is up, which it ends with the level-complete sequence.
TEST_F(ScriptedPlayer, AnIdlePlayerLosesAnOrdinaryLevelAndRunsOutABonusLevelsTime) {
  int bonusLevel = -1;
  for (int n = 0; n < CCampaign::EnumLevels() && bonusLevel < 0; ++n)
    if (CCampaign::GetLevel(n)->bonus) bonusLevel = n;
  ASSERT_GE(bonusLevel, 0);
  for (int n : {0, bonusLevel}) {
    SCOPED_TRACE(n);
    Build(n);
    int frame = 0;
    for (; frame < 60 * 50 * 10 && level->GetState() != CLevel::kLost; ++frame) Frame();
    EXPECT_EQ(level->GetState(), CLevel::kLost) << frame << " frames, bonus time " << level->levelInfo->time;
    EXPECT_GT(frame, 50 * 10) << "not before ten seconds";
    EXPECT_EQ(level->IsWinning(), 0);
    std::vector<int> seen;
    for (int s : states)
      if (s != CLevel::kDanger && (seen.empty() || seen.back() != s)) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<int>{CLevel::kPlaying, CLevel::kEnding, CLevel::kLost}));
    if (n == bonusLevel) {
      EXPECT_LE(level->GetTimeLeft(), 0.0f);
      EXPECT_EQ(level->pipeline->IsFull(), 0);
    } else {
      EXPECT_EQ(level->pipeline->IsFull(), 1);
    }
    EXPECT_EQ(endingSeen, n == bonusLevel);
  }
}
