/*
 * Tests that PushGraphicsState saves the drawing state and PopGraphicsState restores the most
 * recent save. The state covers blend, rotation, scale, alpha, colour, viewport, origin and image
 * font; the global handle is not part of it. Snapshot reads every getter, and Parts ties together
 * all of them except the handle, so that whole states can be compared in one check. The fixture
 * resets the drawing state before and after each test and fails a test that leaves pushes
 * unmatched.
 */
#include "framework/gfx/GraphicsState.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A font that does nothing, used only so that each saved state holds a font with an identity of
// its own.
class StubFont : public TImageFont {
 public:
  int Height() const override { return 10; }
  int CountGlyphs() const override { return 0; }
  int CharToGlyph(int) const override { return -1; }
  TImageGlyphPtr LoadGlyph(int) const override { return nullptr; }
  void Draw(const std::string&, float, float, float, float, float, float) override {}
};

// Everything the graphics state covers, and the handle, which it does not.
struct Snapshot {
  int blend;
  float rotation, scaleX, scaleY, alpha;
  int r, g, b, vx, vy, vw, vh;
  float ox, oy;
  TImageFontPtr font;
  float hx, hy;

  static Snapshot Take() {
    Snapshot s{};
    s.blend = GetBlend();
    s.rotation = GetRotation();
    GetScale(s.scaleX, s.scaleY);
    s.alpha = GetAlpha();
    GetColor(s.r, s.g, s.b);
    GetViewport(s.vx, s.vy, s.vw, s.vh);
    GetOrigin(s.ox, s.oy);
    s.font = GetImageFont();
    GetHandle(s.hx, s.hy);
    return s;
  }
  // The handle fields hx and hy are left out because a pop does not restore them.
  auto Parts() const {
    return std::tie(blend, rotation, scaleX, scaleY, alpha, r, g, b, vx, vy, vw, vh, ox, oy, font);
  }
};

// A drawing state with every part away from the defaults.
void SetEverything(int seed, const TImageFontPtr& font) {
  // seed % 5 + 1 keeps the blend in 1 to 5, and different seeds give different states.
  SetBlend(seed % 5 + 1);
  SetRotation(10.5f * seed);
  SetScale(0.5f * seed, 2.0f + seed);
  SetAlpha(0.1f * seed);
  SetColor(seed, 2 * seed, 3 * seed);
  SetViewport(seed, seed + 1, 100 + seed, 50 - seed);
  SetOrigin(1.25f * seed, -3.5f * seed);
  SetImageFont(font);
  SetHandle(7.0f * seed, 8.0f);
}

class GraphicsStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDrawingState(); }
  void TearDown() override {
    // Clear runs even after a failure, so a leftover state cannot leak into the next test.
    EXPECT_TRUE(GraphicsStates.IsEmpty()) << "pushes and pops balance";
    GraphicsStates.Clear();
    ResetDrawingState();
  }
};

TEST_F(GraphicsStateTest, PopRestoresTheEightPartsButNotTheHandle) {
  auto outerFont = std::make_shared<StubFont>();
  SetEverything(3, outerFont);
  Snapshot before = Snapshot::Take();
  PushGraphicsState();
  SetEverything(4, std::make_shared<StubFont>());
  PopGraphicsState();
  Snapshot after = Snapshot::Take();
  EXPECT_EQ(after.Parts(), before.Parts());
  // Seed 3 sets the width to 100 + 3 = 103.
  EXPECT_EQ(after.vw, 103) << "the viewport comes back as the integers read";
  // The inner call with seed 4 set the handle to 7 * 4 = 28, and the pop leaves it there.
  EXPECT_EQ(after.hx, 28.0f) << "the global handle is not part of the state";
}

TEST_F(GraphicsStateTest, NestedPushesRestoreInnerStateFirst) {
  SetEverything(1, nullptr);
  Snapshot outer = Snapshot::Take();
  PushGraphicsState();
  SetEverything(2, std::make_shared<StubFont>());
  Snapshot inner = Snapshot::Take();
  PushGraphicsState();
  SetEverything(3, std::make_shared<StubFont>());
  PopGraphicsState();
  EXPECT_EQ(Snapshot::Take().Parts(), inner.Parts());
  PopGraphicsState();
  EXPECT_EQ(Snapshot::Take().Parts(), outer.Parts());
}

TEST_F(GraphicsStateTest, PopWithNothingPushedChangesNothing) {
  SetEverything(2, std::make_shared<StubFont>());
  Snapshot before = Snapshot::Take();
  // A pop on an empty stack must leave everything as it is.
  PopGraphicsState();
  EXPECT_EQ(Snapshot::Take().Parts(), before.Parts());
}

TEST_F(GraphicsStateTest, TheDefaultFontComesBackAndAPushedFontIsKeptAlive) {
  ASSERT_EQ(GetImageFont(), nullptr);
  PushGraphicsState();
  SetImageFont(std::make_shared<StubFont>());
  PopGraphicsState();
  EXPECT_EQ(GetImageFont(), nullptr) << "the default font again";

  auto font = std::make_shared<StubFont>();
  std::weak_ptr<TImageFont> watched = font;
  SetImageFont(font);
  PushGraphicsState();
  // After this the saved state is the only owner of the font, which the expiry check relies on.
  font.reset();
  SetImageFont(nullptr);
  EXPECT_FALSE(watched.expired()) << "the saved state holds its font";
  PopGraphicsState();
  EXPECT_EQ(GetImageFont(), watched.lock());
}

}  // namespace
