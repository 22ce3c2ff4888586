/*
 * Checks the value types and helpers: float vectors whose length is truncated to an int, integer
 * rectangles, points and colours, the drawing-colour TColor with its fade steps, and the random
 * helpers. Colour tests share global drawing state, so ColourTest resets it around each test.
 * FakeRandom feeds scripted numbers to the random helpers and records the range of each draw.
 */
#include "framework/core/Values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"
#include "support/FakeRandom.h"

namespace {

// Length and squared length are truncated to int, and Normalize divides by that truncated length.
// For (1.5, 2) the length 2.5 becomes 2, so x becomes 0.75 and the squared length 6.25 becomes 6.
// A length that truncates to 0 leaves the vector unchanged.
TEST(Values, VectorLengthIsTruncated) {
  const struct {
    float x, y;
    int magnitude, squared;
    float nx, ny;  // after Normalize
  } cases[] = {
      {3, 4, 5, 25, 0.6f, 0.8f},
      {0.6f, 0.8f, 1, 1, 0.6f, 0.8f},
      {0.3f, 0.4f, 0, 0, 0.3f, 0.4f},  // length truncates to 0: Normalize leaves it alone
      {1.5f, 2.0f, 2, 6, 0.75f, 1.0f},  // divided by 2, not by 2.5
      {1.5f, 1.5f, 2, 4, 0.75f, 0.75f},
      {-6, 8, 10, 100, -0.6f, 0.8f},
      {0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    TVector2Ptr v = Vector2(c.x, c.y);
    EXPECT_EQ(v->Magnitude(), c.magnitude);
    EXPECT_EQ(v->MagnitudeSquared(), c.squared);
    v->Normalize();
    EXPECT_FLOAT_EQ(v->x, c.nx);
    EXPECT_FLOAT_EQ(v->y, c.ny);
  }
}

// The coordinates are truncated before turning: (0.9, 5.7) becomes (0, 5), and a 90-degree turn
// gives (-5, 0). With y pointing down, +90 turns right into down, so (10, 0) becomes (0, 10).
TEST(Values, RotateTruncatesFirstAndTurnsClockwiseOnScreen) {
  const struct {
    float x, y, degrees, rx, ry;
  } cases[] = {
      {0.9f, 5.7f, 90, -5, 0},
      {-2.7f, 0, 180, 2, 0},
      {10, 0, 90, 0, 10},  // right turns to down
      {3, 4, 0, 3, 4},
      {3.99f, -4.99f, 360, 3, -4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " by " << c.degrees);
    TVector2Ptr v = Vector2(c.x, c.y);
    TVector2* same = v.get();
    RotateVector(v, c.degrees);
    // RotateVector must change the object it was given, not point the handle at a new one.
    EXPECT_EQ(v.get(), same) << "changed in place";
    EXPECT_NEAR(v->x, c.rx, 1e-5);
    EXPECT_NEAR(v->y, c.ry, 1e-5);
  }
  // An empty pointer is accepted; the test only requires that the call returns.
  RotateVector(TVector2Ptr(), 90);  // nothing to turn
}

// TruncInt saturates at the int limits instead of overflowing, and NaN gives 0. Magnitude goes
// through the same cap, so 3e19 gives INT_MAX.
TEST(Values, TruncationStopsAtTheIntegerRange) {
  EXPECT_EQ(TruncInt(-2.9), -2);
  EXPECT_EQ(TruncInt(2.9), 2);
  EXPECT_EQ(TruncInt(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncInt(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncInt(std::nan("")), 0);
  EXPECT_EQ(Vector2(3e19f, 0)->Magnitude(), std::numeric_limits<int>::max());
}

TEST(Values, VectorsSaveAsTwoFloatsInTheStreamsOrder) {
  TStreamPtr s = LittleEndianStream(CreateMemoryStream());
  WriteVector2(*s, *Vector2(1.0f, -2.0f));
  EXPECT_EQ(MemoryStreamBytes(s), (std::vector<std::uint8_t>{0, 0, 0x80, 0x3F, 0, 0, 0, 0xC0}));
  s->Seek(0);
  TVector2Ptr v = Vector2(7, 7);
  // A second handle to the same vector, to prove that ReadVector2 fills the existing object
  // instead of replacing it.
  TVector2Ptr alias = v;
  ReadVector2(*s, *v);
  EXPECT_EQ(alias->x, 1.0f) << "the existing vector is filled in";
  EXPECT_EQ(alias->y, -2.0f);

  // A plain memory stream stores the same float with its bytes in the reverse order of the
  // little-endian one above.
  TStreamPtr big = CreateMemoryStream();
  WriteVector2(*big, *Vector2(1.0f, 0));
  EXPECT_EQ(MemoryStreamBytes(big), (std::vector<std::uint8_t>{0x3F, 0x80, 0, 0, 0, 0, 0, 0}));
}

TEST(Values, DistanceIsEuclidean) {
  EXPECT_FLOAT_EQ(dist(1, 1, 4, 5), 5);
  EXPECT_FLOAT_EQ(dist(-1, 0, -1, 0), 0);
}

// The rectangle covers x up to but not including x + w, and the same for y. Rect(0.5, 0, 1, 1)
// therefore holds x = 1 but not x = 0.
TEST(Values, RectangleContainsItsLeftAndTopEdgesOnly) {
  TRectPtr r = Rect(10, 10, 5, 5);
  const struct {
    int x, y;
    bool inside;
  } cases[] = {{10, 10, true}, {14, 14, true}, {15, 10, false}, {10, 15, false}, {9, 12, false}, {12, 9, false}};
  for (const auto& c : cases) EXPECT_EQ(r->Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
  EXPECT_TRUE(Rect(0.5f, 0, 1, 1)->Contains(1, 0)) << "fractional edges";
  EXPECT_FALSE(Rect(0.5f, 0, 1, 1)->Contains(0, 0));
}

// Edges that only meet count as apart: a rectangle starting at x = 10 does not overlap one that
// spans 0 to 10.
TEST(Values, RectanglesThatOnlyTouchDoNotIntersect) {
  TRectPtr a = Rect(0, 0, 10, 10);
  const struct {
    float x, y, w, h;
    bool intersects;
  } cases[] = {
      {10, 0, 5, 5, false}, {-5, 0, 5, 5, false}, {0, 10, 5, 5, false}, {0, -5, 5, 5, false},
      {9, 9, 5, 5, true},   {2, 2, 1, 1, true},   {-5, -5, 30, 30, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(a->Intersects(*Rect(c.x, c.y, c.w, c.h)), c.intersects) << c.x << ", " << c.y;
  }
}

TEST(Values, IntegerRectanglesPointsAndColours) {
  CRectPtr r = CRect::Create(1, 2, 3, 4);
  r->Offset(10, -20);
  // Offset moves the position by (10, -20) and leaves the size alone.
  EXPECT_EQ(std::tie(r->x, r->y, r->w, r->h), std::make_tuple(11, -18, 3, 4));
  CPointPtr p = CPoint::Create(-3, 9);
  EXPECT_EQ(std::tie(p->x, p->y), std::make_tuple(-3, 9));

  CColor white;
  EXPECT_EQ(std::tie(white.r, white.g, white.b, white.a), std::make_tuple(255, 255, 255, 255));
  CColorPtr c = CColor::Create(300, -1, 3, 4);  // nothing clamps a CColor
  CColorPtr copy = CColor::Copy(c);
  // Copy returns a new object, so changing the copy must leave the original's channels as they
  // were.
  ASSERT_NE(copy, c);
  copy->r = 0;
  EXPECT_EQ(std::tie(c->r, c->g, c->b, c->a), std::make_tuple(300, -1, 3, 4));
  EXPECT_EQ(CColor::Copy(nullptr), nullptr);
}

// Reads back the red channel of the current drawing colour, which is global state.
int DrawnRed() {
  int r, g, b;
  GetColor(r, g, b);
  return r;
}

// Colour and alpha are global drawing state, so each test starts and ends from the reset state so
// that one test cannot affect the next.
class ColourTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetDrawingState(); }
  void TearDown() override { ResetDrawingState(); }
};

// Set clamps each channel to 0..254 and also writes the clamped values back into the TColor. So
// 300 becomes 254 and -5 becomes 0, and even pure white draws as 254.
TEST_F(ColourTest, SetClampsChannelsTo254AndKeepsTheClampedValues) {
  TColorPtr c = TColor::Create(300, -5, 100);
  c->Set();
  EXPECT_EQ(std::tie(c->r, c->g, c->b), std::make_tuple(254, 0, 100));
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(254, 0, 100));

  ColorRGB(255, 255, 255)->Set();
  GetColor(r, g, b);
  EXPECT_EQ(std::tie(r, g, b), std::make_tuple(254, 254, 254)) << "white draws as 254";
}

// Only ColorRGBA changes the drawing alpha; the other two leave the 0.3 set just before. ColorRGBA
// also records its values as the start colour, while TColor::Create leaves the start at 0 and
// useAlpha off.
TEST_F(ColourTest, OnlyColoursWithAlphaSetTheDrawingAlpha) {
  const struct {
    const char* name;
    TColorPtr colour;
    float alphaAfter;
  } cases[] = {
      {"TColor::Create", TColor::Create(1, 2, 3), 0.3f},
      {"ColorRGB", ColorRGB(1, 2, 3), 0.3f},
      {"ColorRGBA", ColorRGBA(1, 2, 3, 0.75f), 0.75f},
  };
  for (const auto& c : cases) {
    SetAlpha(0.3f);
    c.colour->Set();
    EXPECT_FLOAT_EQ(GetAlpha(), c.alphaAfter) << c.name;
  }
  TColorPtr rgba = ColorRGBA(10, 20, 30, 0.5f);
  EXPECT_EQ(std::tie(rgba->startR, rgba->startG, rgba->startB), std::make_tuple(10, 20, 30));
  EXPECT_EQ(rgba->startAlpha, 0.5f);
  TColorPtr plain = TColor::Create(10, 20, 30);
  EXPECT_EQ(std::tie(plain->startR, plain->useAlpha), std::make_tuple(0, 0));
}

// SetCalcColor moves from start to end by step/steps of the distance, truncating that change
// before adding it. From 255 to 0 at 1/2 the change is trunc(-255/2) = -127, which gives 128. From
// 100 to 0 at 4/3 it is 100 - 133 = -33, which Set raises to 0.
TEST_F(ColourTest, FadeStepsAreTruncatedIntegerSteps) {
  const struct {
    int start, end, step, steps, red;
  } cases[] = {
      {0, 255, 1, 3, 85},
      {255, 0, 1, 2, 128},
      {0, 255, 3, 3, 254},  // the end colour, clamped by Set
      {100, 0, 4, 3, 0},    // past the end: clamped below
      {10, 20, -1, 2, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " to " << c.end << ", " << c.step << "/" << c.steps);
    TColorPtr colour = TColor::Create(0, 0, 0);
    colour->StartColor(c.start, 0, 0, 0.0f);
    colour->EndColor(c.end, 0, 0, 1.0f);
    colour->SetCalcColor(c.step, c.steps);
    EXPECT_EQ(colour->r, c.red);
    EXPECT_EQ(DrawnRed(), c.red);
  }

  TColorPtr fade = TColor::Create(7, 7, 7);
  fade->StartColor(0, 10, 20, 0.0f);
  fade->EndColor(100, 110, 120, 1.0f);
  EXPECT_EQ(std::tie(fade->endR, fade->endG, fade->endB), std::make_tuple(100, 110, 120));
  // With useAlpha on, alpha fades as well: from 0 to 1 at 1/4 it becomes 0.25, and that becomes
  // the drawing alpha. Each channel moves by a quarter of 100, so 0, 10, 20 become 25, 35, 45.
  fade->useAlpha = 1;
  fade->SetCalcColor(1, 4);
  EXPECT_EQ(std::tie(fade->r, fade->g, fade->b), std::make_tuple(25, 35, 45));
  EXPECT_FLOAT_EQ(fade->alpha, 0.25f);
  EXPECT_FLOAT_EQ(GetAlpha(), 0.25f);

  SetColor(1, 2, 3);
  // Zero steps changes neither the colour's fields nor the drawing colour, which stays at the 1,
  // 2, 3 set just before.
  fade->SetCalcColor(2, 0);  // no steps: nothing at all
  EXPECT_EQ(std::tie(fade->r, fade->g), std::make_tuple(25, 35));
  EXPECT_EQ(DrawnRed(), 1);
}

TEST_F(ColourTest, SetNewColorSetColorVAndCColorSet) {
  TColorPtr c = ColorRGB(1, 2, 3);
  // SetNewColor changes only the current colour; the start colour stays at the 1 given to
  // ColorRGB.
  c->SetNewColor(40, 50, 60);
  EXPECT_EQ(std::tie(c->r, c->startR), std::make_tuple(40, 1));
  SetColorV(c);
  EXPECT_EQ(DrawnRed(), 40);
  // A null colour leaves the drawing colour as it was.
  SetColorV(nullptr);
  EXPECT_EQ(DrawnRed(), 40);

  CColor::Create(9, 8, 7, 128)->Set();
  EXPECT_EQ(DrawnRed(), 9);
  // A CColor alpha of 128 is on a 0..255 scale and becomes 128/255 ≈ 0.502 as drawing alpha.
  EXPECT_NEAR(GetAlpha(), 0.502, 0.001);
}

TEST(Values, ProgramWideColours) {
  // The program-wide colours: ambient is full white and shadow a grey with useAlpha off.
  EXPECT_EQ(std::tie(AmbientColor->r, AmbientColor->g, AmbientColor->b), std::make_tuple(255, 255, 255));
  EXPECT_EQ(std::tie(ShadowColor->r, ShadowColor->g, ShadowColor->b), std::make_tuple(60, 60, 60));
  EXPECT_EQ(ShadowColor->useAlpha, 0);
}

// Each helper first draws from 0 to the first bound. If that gives 0 it returns 0 without a second
// draw; otherwise it draws from 0 to the second bound. The script 0, 3, 7 therefore makes three
// calls: (0, 5), then (0, 5) and (0, 9).
TEST(Values, RandomHelpersDrawTheSecondNumberOnlyAfterANonZeroFirst) {
  FakeRandom random;
  random.ScriptInts({0, 3, 7});
  EXPECT_EQ(Rand2(5, 9), 0);
  EXPECT_EQ(Rand2(5, 9), 7);
  ASSERT_EQ(random.calls.size(), 3u);
  EXPECT_EQ(std::tie(random.calls[0].low, random.calls[0].high), std::make_tuple(0.0, 5.0));
  EXPECT_EQ(std::tie(random.calls[2].low, random.calls[2].high), std::make_tuple(0.0, 9.0));

  random.ScriptFloats({0.0, 0.1, 2.5});
  EXPECT_EQ(Rnd2(1, 4), 0.0f);
  EXPECT_EQ(Rnd2(1, 4), 2.5f);

  FakeRandom seeded(7);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Rand2(0, 100), 0);
  EXPECT_EQ(dtRand(), 0);
  EXPECT_EQ(dtRnd(1.5f, 2), 0);
}

}  // namespace
