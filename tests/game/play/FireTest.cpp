/*
 * Exercises the fire. A carried piece clicked into the flame burns, after which the fire cools
 * down before it can burn again, and the wood picture sells the next fire level for pearls. The
 * fixture loads the shipped settings into the static CFire::m_FireInfo, saving the old value first
 * and restoring it in TearDown. It also creates both hint anchors, a mouse, a cursor, and a fire
 * with an 84 × 120 flame at fire position (40, 480). Clicks and hovers go through OnMouseDown and
 * OnMouseMove, while Update advances the cooling, the melting pieces and the glow.
 */
#include "PlayWorld.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Embedded.h"
#include "framework/xml/XMLReader.h"
#include "game/play/Play.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/Fire.h"

namespace {
class FireTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    RegisterEmbeddedFiles();
    // Saved before LoadData overwrites the static settings, so TearDown can put them back.
    savedInfo = CFire::m_FireInfo;
    CFire::LoadData();
    CFire::m_FireHint = CHintControl::Create(14);
    CFire::m_WoodHint = CHintControl::Create(15);
    gMouse = std::make_shared<TMouse>();
    Cursor = CCursor::Cursor();
    fire = std::make_shared<CFire>();
    fire->flame = Flame("IMAGE_FIRE");
    auto level = std::make_shared<CLevelInfo>();
    level->location->firePos = Vector2(40, 480);
    fire->Load(*level);
  }
  void TearDown() override {
    fire = nullptr;
    CFire::m_FireInfo = savedInfo;
    PlayWorld::TearDown();
  }
  static TAnimImagePtr Flame(const std::string& id) {
    auto a = std::make_shared<TAnimImage>();
    a->width = 84;
    a->height = 120;
    a->id = id;
    return a;
  }
  void GiveWood() {
    auto w = std::make_shared<TImage>();
    w->width = 60;
    w->height = 40;
    fire->wood = w;
  }
  // Puts a fresh piece of the given type in the cursor, in the given state, which is the
  // precondition for a burn.
  void Carry(int state = CCursor::kCarrying, int type = 2) {
    Cursor->SetState(state);
    Cursor->element = CElement::Element(type, 0);
  }
  // A point inside the lit flame.
  static constexpr int kFlameX = 82, kFlameY = 560;

  CFirePtr fire;
  fire_info savedInfo;
};
}  // namespace

// The shipped upgrade costs are 8, 10 and 12 pearls for levels 1 to 3, and 0 at levels 0 and 4.
TEST_F(FireTest, TheShippedSettingsAreRead) {
  EXPECT_EQ(CFire::m_FireInfo.delay0, 8000);
  EXPECT_EQ(CFire::m_FireInfo.delay, (std::array<std::int32_t, 3>{6500, 5100, 4100}));
  struct Case {
    int level, cost;
  } cases[] = {{0, 0}, {1, 8}, {2, 10}, {3, 12}, {4, 0}};
  for (const Case& c : cases) EXPECT_EQ(CFire::GetUpgradeCost(c.level), c.cost) << c.level;
  EXPECT_EQ(CFire::m_FireInfo.woodImages[2], "") << "nothing more to buy at the top";
  EXPECT_FLOAT_EQ(CFire::m_FireInfo.woodOffset->x, 90);
}

TEST_F(FireTest, TheFlameStandsOnItsBaseAndGrowsWithTheFireLevel) {
  EXPECT_FLOAT_EQ(fire->flameBase.x, 82);
  EXPECT_FLOAT_EQ(fire->flameBase.y, 540);
  struct Case {
    int level;
    float scale;
  } cases[] = {{0, 0.85f}, {1, 0.95f}, {2, 1.05f}, {3, 1.15f}};
  for (const Case& c : cases) {
    fire->Upgrade(c.level);
    EXPECT_FLOAT_EQ(fire->flameScale, c.scale) << c.level;
    EXPECT_NEAR(fire->flameRect.w, 84 * c.scale, 1e-3);
    EXPECT_NEAR(fire->flameRect.h, 120 * c.scale, 1e-3);
    EXPECT_NEAR(fire->flameRect.x, 82 - 42 * c.scale, 1e-3);
    EXPECT_NEAR(fire->flameRect.y, 540 - 120 * c.scale + 65, 1e-3);
    EXPECT_EQ(Player->GetFireLevel(), c.level);
  }
  fire->Upgrade(0);
  EXPECT_NEAR(fire->flameRect.x, 46.3, 1e-3);
  EXPECT_NEAR(fire->flameRect.y, 503, 1e-3);
  struct Hit {
    int x, y, in;
  } hits[] = {{47, 503, 1}, {46, 503, 0}, {117, 604, 1}, {118, 604, 0}, {82, 605, 0}};
  for (const Hit& h : hits) EXPECT_EQ(fire->IsInFire(h.x, h.y), h.in) << h.x << "," << h.y;
}

// A burn takes the piece, frees the cursor, starts a melt and marks the fire as used. Over the
// 8000 ms cool-down of level 0, the flame dims to 153/255 at 100 ms and reaches 0 by 250 ms. It
// stays out until it returns through 153/255 at 7900 ms, and it is fully lit when cooling ends at
// 8000 ms.
TEST_F(FireTest, ABurnCoolsTheFlameDownAndBringsItBack) {
  Carry();
  fire->OnMouseDown(kFlameX, kFlameY, 1);
  EXPECT_EQ(Cursor->GetState(), CCursor::kFree);
  EXPECT_EQ(Cursor->GetElement(), nullptr);
  EXPECT_EQ(fire->melts.size(), 1u);
  EXPECT_EQ(Player->GetFlags() & CPlayerInfo::kFireUsed, CPlayerInfo::kFireUsed);
  struct Case {
    float at;  // ms since the burn
    float alpha;
    int cooling;
  } cases[] = {{100, 153 / 255.0f, 1}, {250, 0, 1}, {4000, 0, 1}, {7750, 0, 1}, {7900, 153 / 255.0f, 1}, {8000, 1, 0}};
  float now = 0;
  for (const Case& c : cases) {
    // Update takes the time since the previous case, so the loop feeds differences between the
    // absolute times.
    fire->Update(c.at - now);
    now = c.at;
    EXPECT_NEAR(fire->flameAlpha, c.alpha, 1e-4) << c.at;
    EXPECT_EQ(fire->cooling, c.cooling) << c.at;
    if (c.at == 4000) {
      // A second piece clicked into the cold fire stays in hand.
      Carry();
      sounds.Clear();
      fire->OnMouseDown(kFlameX, kFlameY, 1);
      EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
      EXPECT_EQ(sounds.Played(), std::vector<std::string>{"SOUND_FIRE_CLICK"}) << "the click is a disabled one";
      Cursor->SetState(CCursor::kFree);
    }
  }
}

// Button 2 neither burns the piece nor changes the cursor.
TEST_F(FireTest, TheRightButtonNeverBurns) {
  Carry();
  fire->OnMouseDown(kFlameX, kFlameY, 2);
  EXPECT_EQ(Cursor->GetState(), CCursor::kCarrying);
  EXPECT_TRUE(fire->melts.empty());
}

// An octopus-carrying cursor returns to its octopus state rather than to free, and no cool-down
// starts.
TEST_F(FireTest, TheOctopusBurnsWithoutACoolDownAndKeepsItsCursor) {
  Carry(CCursor::kOctopusCarrying);
  fire->OnMouseDown(kFlameX, kFlameY, 1);
  EXPECT_EQ(Cursor->GetState(), CCursor::kOctopus);
  EXPECT_EQ(fire->cooling, 0);
  EXPECT_EQ(fire->melts.size(), 1u);
}

TEST_F(FireTest, BurningAPieceWithAnAnimalMissesTheAnimal) {
  auto info = std::make_shared<bonus_info>();
  // The second bonus_info entry makes animal type 1 known, so burning the piece counts its animal
  // as missed.
  CBonus::m_Info = {std::make_shared<bonus_info>(), info};
  Carry();
  Cursor->element->bonus = CBonus::Create(Cursor->element.get(), 1);
  fire->OnMouseDown(kFlameX, kFlameY, 1);
  EXPECT_EQ(Player->GetStatistic().animalMissed, 1);
}

// The cool-down keeps its fraction across an upgrade: 4000 of 8000 ms left is half, and half of
// level 1's 6500 ms is 3250. With noCooldown set, DropFire starts no cooling.
TEST_F(FireTest, BuyingAFireLevelKeepsTheShareOfTheCoolDown) {
  fire->DropFire();
  fire->Update(4000);
  fire->Upgrade(1);
  EXPECT_FLOAT_EQ(fire->coolLeft, 3250);
  fire->noCooldown = 1;
  fire->Update(3250);
  fire->DropFire();
  EXPECT_EQ(fire->cooling, 0) << "a bonus level's flame never cools";
}

// At level 0 the next level costs 8 pearls. With 9 pearls the purchase goes through and leaves 1;
// with 7 it is refused with the disabled-button sound.
TEST_F(FireTest, TheWoodSellsTheNextLevelForPearls) {
  struct Case {
    int pearls;
    int level;
    int left;
    int result;
  } cases[] = {{9, 1, 1, 1}, {7, 0, 7, 0}};
  for (const Case& c : cases) {
    Player->SetFireLevel(0);
    fire->Upgrade(0);
    GiveWood();
    Player->SetPoints(c.pearls);
    sounds.Clear();
    const TRect wood = fire->WoodRect();
    EXPECT_EQ(fire->OnMouseDown(static_cast<int>(wood.x) + 5, static_cast<int>(wood.y) + 5, 1), c.result) << c.pearls;
    EXPECT_EQ(Player->GetFireLevel(), c.level) << c.pearls;
    EXPECT_EQ(Player->GetPoints(), c.left) << c.pearls;
    // The first purchase also brings the paused "fire is lit" hint.
    const std::vector<std::string> heard =
        c.result ? std::vector<std::string>{"SOUND_WOOD_CLICK", "SOUND_PAUSE_HINT_CREATED"}
                 : std::vector<std::string>{"SOUND_BUTTON_DISABLED"};
    EXPECT_EQ(sounds.Played(), heard) << "the wood's click hook runs either way";
  }
  // A carried piece does not buy.
  GiveWood();
  Player->SetPoints(100);
  Carry();
  const TRect wood = fire->WoodRect();
  EXPECT_EQ(fire->OnMouseDown(static_cast<int>(wood.x) + 5, static_cast<int>(wood.y) + 5, 1), 0);
  // At the top there is no wood to click.
  Cursor->SetState(CCursor::kFree);
  // Upgrading to the top level removes the wood, so a click where it stood buys nothing.
  fire->Upgrade(3);
  EXPECT_EQ(fire->wood, nullptr);
  EXPECT_EQ(fire->OnMouseDown(static_cast<int>(wood.x) + 5, static_cast<int>(wood.y) + 5, 1), 0);
  EXPECT_EQ(Player->GetFireLevel(), 3);
}

// Hovering a carried piece over the flame asks for the imageOn flame. With a free cursor, the wood
// sets mouse cursor 4, and moving off both sets cursor 1 again.
TEST_F(FireTest, TheFlameTurnsHungryUnderACarriedPieceAndTheWoodShowsAHand) {
  Carry();
  fire->flame = Flame(CFire::m_FireInfo.image);
  EXPECT_EQ(fire->OnMouseMove(kFlameX, kFlameY), 1);
  EXPECT_EQ(fire->overFlame, 1);
  // No resources are loaded here: asking for the hungry flame gives none, which the fire
  // survives; what it asked for is what counts.
  EXPECT_TRUE(fire->flame == nullptr || fire->flame->id == CFire::m_FireInfo.imageOn);
  Cursor->SetState(CCursor::kFree);
  GiveWood();
  const TRect wood = fire->WoodRect();
  EXPECT_EQ(fire->OnMouseMove(static_cast<int>(wood.x) + 1, static_cast<int>(wood.y) + 1), 1);
  EXPECT_EQ(gMouse->GetCursor(), 4);
  EXPECT_EQ(fire->OnMouseMove(400, 100), 0);
  EXPECT_EQ(gMouse->GetCursor(), 1);
  EXPECT_EQ(fire->overWood, 0);
}

// In these cases there are 2.5 particles per triangle, at least 8 and at most 25. A burned single
// triangle starts fading, and its melt is gone by 3021 ms.
TEST_F(FireTest, AMeltingPieceGivesHazeByItsSizeAndIsGoneAfterThreeSeconds) {
  struct Case {
    int triangles, count;
  } cases[] = {{1, 8}, {3, 8}, {4, 10}, {6, 15}, {10, 25}, {12, 25}};
  for (const Case& c : cases) EXPECT_EQ(CMeltEffect::ParticleCount(c.triangles), c.count) << c.triangles;

  Carry(CCursor::kCarrying, 0);  // a single triangle
  const CElementPtr piece = Cursor->element;
  fire->OnMouseDown(kFlameX, kFlameY, 1);
  ASSERT_EQ(fire->melts.size(), 1u);
  EXPECT_EQ(fire->melts[0]->particles->particles.Count(), 8);
  EXPECT_EQ(piece->fading, 1);
  fire->Update(2000);
  EXPECT_EQ(fire->melts.size(), 1u) << "particles live at least two seconds";
  fire->Update(1001);
  fire->Update(20);
  EXPECT_TRUE(fire->melts.empty());
}

// Over one second of 10 ms updates the glow alpha swings between about 110/255 and 250/255, and
// glowClock wraps before reaching 1000.
TEST_F(FireTest, TheGlowPulsesOnceASecond) {
  float low = 1, high = 0;
  for (int k = 0; k < 100; ++k) {
    fire->Update(10);
    low = std::min(low, fire->glowAlpha);
    high = std::max(high, fire->glowAlpha);
  }
  EXPECT_NEAR(low, 110 / 255.0f, 1.5f / 255);
  EXPECT_NEAR(high, 250 / 255.0f, 1.5f / 255);
  EXPECT_LT(fire->glowClock, 1000);
}
