// The birds block of a saved game: its exact bytes, the round trip, and damaged blocks,
// which are refused whole so the level starts fresh instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "LocationWorld.h"
#include "framework/platform/Stream.h"
#include "game/hints/Hints.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/BirdController.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Two birds, little-endian, 12 + 2 x 32 bytes.
const Bytes kTwoBirds = {
    0x00, 0x00, 0x7A, 0x43,  // spawn timer 250.0
    0x00, 0x00, 0x00, 0x00,  // disabled 0.0
    0x02, 0x00, 0x00, 0x00,  // two birds
    // type 0 at (100, 150) flying (250, 12.5), alive, hint in 400 ms
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0x16, 0x43, 0x00, 0x00, 0x7A, 0x43,
    0x00, 0x00, 0x48, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x43, 0x00, 0x00, 0x00, 0x00,
    // type 1 at (700, 80) flying (-100, -2), dead, hint already called at -5 ms
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2F, 0x44, 0x00, 0x00, 0xA0, 0x42, 0x00, 0x00, 0xC8, 0xC2,
    0x00, 0x00, 0x00, 0xC0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0xC0, 0x01, 0x00, 0x00, 0x00,
};
// The second bird's type field starts after the 12-byte head (timer, disabled flag, count) and one
// 32-byte record. Its position lies 4 bytes in, its velocity 12 and its hint time 24.
constexpr std::size_t kTypeOfSecond = 12 + 32;

TStreamPtr LittleEndian(const Bytes& bytes) {
  TStreamPtr s = CreateMemoryStream(bytes);
  // The flag makes the stream read and write the block in the byte order that kTwoBirds is written
  // in.
  s->littleEndian = true;
  return s;
}

// Both helpers overwrite the 4 bytes at the given offset in place, keeping the block's length.
void PutFloat(Bytes& bytes, std::size_t at, float v) { std::memcpy(&bytes[at], &v, 4); }
void PutInt(Bytes& bytes, std::size_t at, std::int32_t v) { std::memcpy(&bytes[at], &v, 4); }

class BirdsSaveTest : public LocationWorld {
 protected:
  void SetUp() override {
    LocationWorld::SetUp();
    UseBirds(
        "<animals><bird image=\"IMAGE_BIRD01\" miny=\"100\" maxy=\"200\" deltay=\"100\" speed=\"250\" score=\"100\"/>"
        "<bird image=\"IMAGE_BIRD02\" miny=\"50\" maxy=\"250\" deltay=\"50\" speed=\"100\" score=\"50\"/></animals>");
  }
  // Saves into an empty stream, so the returned bytes are exactly the controller's block.
  static Bytes Saved(const CBirdController& c) {
    TStreamPtr s = LittleEndian({});
    c.Save(*s);
    return MemoryStreamBytes(s);
  }
};

TEST_F(BirdsSaveTest, TwoBirdsMakeTheExactBlockAndComeBackAsSaved) {
  CBirdController saved;
  saved.spawnTimer = 250;
  // The last argument is the bird type; the score passed here is not part of the saved record.
  saved.birds.push_back(CBird::Create("IMAGE_BIRD01", Vector2(100, 150), Vector2(250, 12.5f), 100, nullptr, 0));
  saved.birds[0]->hintTimer = 400;
  saved.birds.push_back(CBird::Create("IMAGE_BIRD02", Vector2(700, 80), Vector2(-100, -2), 50, nullptr, 1));
  saved.birds[1]->dead = 1;
  saved.birds[1]->hintTimer = -5;
  saved.birds[1]->hintFired = 1;
  EXPECT_EQ(Saved(saved), kTwoBirds);

  // The first-bird hint writes into the player's state, so a player must exist before the update
  // at the end of the test.
  Player = std::make_shared<CPlayerInfo>();  // the first-bird rule notes its call here
  CBirdController loaded;
  // Preset to 1 so the check below shows that Load takes the flag from the block, which holds 0.0.
  loaded.disabled = 1;
  ASSERT_TRUE(loaded.Load(*LittleEndian(kTwoBirds)));
  EXPECT_EQ(loaded.disabled, 0);
  EXPECT_FLOAT_EQ(loaded.spawnTimer, 250);
  ASSERT_EQ(loaded.birds.size(), 2u);
  const CBird& second = *loaded.birds[1];
  EXPECT_EQ(second.type, 1);
  EXPECT_EQ(second.GetScore(), 50) << "the score comes from the type";
  EXPECT_EQ((std::vector<float>{second.pos->x, second.pos->y, second.velocity->x, second.velocity->y}),
            (std::vector<float>{700, 80, -100, -2}));
  // The facing is not stored; it follows from the sign of the restored x velocity.
  EXPECT_EQ(second.GetImage()->mirrored, 1) << "flying left";
  EXPECT_EQ(loaded.birds[0]->GetImage()->mirrored, 0);
  EXPECT_EQ(second.hint->GetId(), CBird::kHintId);
  // Saving the loaded controller must reproduce the original bytes exactly.
  EXPECT_EQ(Saved(loaded), kTwoBirds);

  // The dead bird leaves at the next update; the live one calls its hint 400 ms later, the
  // restored one whose call was made never calls again.
  loaded.Update(400);
  ASSERT_EQ(loaded.birds.size(), 1u);
  EXPECT_EQ(Player->IsInCustomData(TLuaHint::event_is_first_bird), 1);
  Player = nullptr;
}

TEST_F(BirdsSaveTest, ADisabledBlockBringsItsBirdsBackButMakesNoNewOnes) {
  Bytes bytes = kTwoBirds;
  // Offset 4 is the disabled field; any nonzero float there loads as disabled.
  PutFloat(bytes, 4, 1.0f);
  CBirdController loaded;
  ASSERT_TRUE(loaded.Load(*LittleEndian(bytes)));
  EXPECT_EQ(loaded.disabled, 1);
  EXPECT_EQ(loaded.birds.size(), 2u);
  EXPECT_EQ(loaded.AddBird(0), nullptr);
}

TEST_F(BirdsSaveTest, ADamagedBlockIsRefusedWholeAndChangesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* why;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"a bird type beyond the table", [](Bytes& b) { PutInt(b, kTypeOfSecond, 2); }},
      {"a negative bird type", [](Bytes& b) { PutInt(b, kTypeOfSecond, -1); }},
      {"a negative count", [](Bytes& b) { PutInt(b, 8, -1); }},
      {"an absurd count", [](Bytes& b) { PutInt(b, 8, 1000000); }},
      {"more birds than bytes", [](Bytes& b) { PutInt(b, 8, 3); }},
      {"cut inside a record", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"cut inside the head", [](Bytes& b) { b.resize(10); }},
      {"an endless timer", [inf](Bytes& b) { PutFloat(b, 0, inf); }},
      {"a timer that is no number", [nan](Bytes& b) { PutFloat(b, 0, nan); }},
      {"a timer far behind", [](Bytes& b) { PutFloat(b, 0, -5000); }},
      {"a timer beyond a second", [](Bytes& b) { PutFloat(b, 0, 1e30f); }},
      {"a position that is no number", [nan](Bytes& b) { PutFloat(b, kTypeOfSecond + 4, nan); }},
      {"an endless velocity", [inf](Bytes& b) { PutFloat(b, kTypeOfSecond + 12, -inf); }},
      {"a hint time that is no number", [nan](Bytes& b) { PutFloat(b, kTypeOfSecond + 24, nan); }},
  };
  // Each case starts from an undamaged copy and a controller that already holds one bird and a
  // spawn timer of 123. A refused Load must leave both exactly as they were.
  for (const auto& c : cases) {
    Bytes bytes = kTwoBirds;
    c.damage(bytes);
    CBirdController controller;
    controller.spawnTimer = 123;
    // Draws for AddBird: the height offset, the aim offset and the side (1, from the left).
    random.ScriptInts({0, 0, 1});
    CBirdPtr before = controller.AddBird(0);
    EXPECT_FALSE(controller.Load(*LittleEndian(bytes))) << c.why;
    EXPECT_EQ(controller.birds, std::vector<CBirdPtr>{before}) << c.why;
    EXPECT_FLOAT_EQ(controller.spawnTimer, 123) << c.why;
    controller.Update(1000);  // and it goes on as before
  }
}

}  // namespace
