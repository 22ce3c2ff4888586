// The sparkle of a bonus piece: its stars and pulses, their pauses, and how it dies once
// the animal is gone.
#include "game/scenery/BonusEffect.h"

#include "SceneryWorld.h"
#include "game/play/Bonus.h"

namespace {
class BonusEffectTest : public SceneryWorld {
 protected:
  // The random questions asked so far with exactly these bounds.
  int Asked(int low, int high) const {
    int n = 0;
    for (const auto& c : random.calls) n += c.integer && c.low == low && c.high == high ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST_F(BonusEffectTest, TwoStarsPerTriangleEachStartingOutOfStep) {
  for (int type : {0, 1}) {
    const auto e = CBonusEffect::Create(Piece(type));
    EXPECT_EQ(e->cellCount, type == 0 ? 1 : 3);
    EXPECT_EQ(e->stars.size(), type == 0 ? 2u : 6u);
  }
  EXPECT_EQ(Asked(0, 300), 8) << "every star's first pause is drawn from 0 to max_delay";
}

TEST_F(BonusEffectTest, PulsesAndStarsKeepTheirPauseBoundsAndNeverOverlap) {
  const CElementPtr piece = Piece(1);
  piece->bonus = CBonus::Create(piece.get(), 3);
  random.ScriptInts({0, 0, 0, 0, 0, 0});  // every star wants to start at once
  const auto e = CBonusEffect::Create(piece);
  random.ScriptInts({501, 0, 30, 30, 30});  // the longest pause and the brightest colour
  e->Update(16, *piece);
  ASSERT_NE(e->flash, nullptr) << "the first update starts a pulse";
  EXPECT_FLOAT_EQ(e->flashPause, 1501);
  EXPECT_EQ(e->flash->color->a, 45);
  EXPECT_EQ(e->flash->color->r, 255);
  EXPECT_FLOAT_EQ(e->flash->totalTime, 800);
  EXPECT_EQ(Asked(0, 501), 1) << "the pulse pause runs to max + 1";
  // Without the star picture a twinkle ends at once and draws its next pause.
  EXPECT_EQ(Asked(0, 251), 6) << "a star's pause runs from min to max + 1";
  for (const CStarPtr& s : e->stars) {
    EXPECT_GE(s->pause, 50);
    EXPECT_LE(s->pause, 301);
    EXPECT_GE(s->scale, 0.5f);
    EXPECT_LE(s->scale, 1.0f);
  }
  e->Update(1500, *piece);  // the pause has 1 ms left; the pulse ends in this update
  const auto first = e->flash;
  EXPECT_EQ(first->IsDead(), 1);
  e->Update(1, *piece);  // the pause has run out, but the finished pulse is still held
  EXPECT_EQ(Asked(0, 501), 1);
  EXPECT_EQ(e->flash, nullptr);
  e->Update(1, *piece);
  EXPECT_EQ(Asked(0, 501), 2);
  EXPECT_NE(e->flash, nullptr);
}

TEST_F(BonusEffectTest, OnceTheAnimalIsGoneItLetsTheTwinklesAndThePulseFinishThenDies) {
  const CElementPtr piece = Piece(1);
  piece->bonus = CBonus::Create(piece.get(), 3);
  const auto e = CBonusEffect::Create(piece);
  e->Update(16, *piece);
  ASSERT_NE(e->flash, nullptr);
  piece->bonus = CBonus::Create(piece.get(), 0);
  const std::size_t asked = random.calls.size();
  e->Update(10, *piece);
  EXPECT_EQ(e->IsDead(), 0) << "the pulse still runs";
  e->Update(1000, *piece);  // pauses and pulse run out in this update, after the check
  EXPECT_EQ(e->IsDead(), 0);
  e->Update(0, *piece);
  EXPECT_EQ(e->IsDead(), 1);
  EXPECT_EQ(random.calls.size(), asked) << "no star is placed and no pulse starts any more";
}
