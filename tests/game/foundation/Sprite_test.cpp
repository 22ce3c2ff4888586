/*
 * Tests the sprite class: which frame its clock picks, how a play-once run ends, flag arithmetic,
 * scaled dimensions, alpha clamping, randomised start times, copying, and drawing. Logic tests
 * need no screen: Strip builds an animation instance by hand and SpriteOver wraps it in a sprite
 * whose other fields keep their defaults. Drawing tests draw into an offscreen screen, grab it and
 * read single pixels and the box of lit pixels. A drawing test's alpha, scale or rotation would
 * leak into the next test, so the drawing fixture resets that state on teardown.
 */
#include "game/foundation/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteStrips.h"
#include "support/FakeRandom.h"
#include "support/OffscreenScreen.h"
#include "support/ResSandbox.h"

namespace {

constexpr int HOLD = CImage::FLAG_HOLD;
constexpr int CENTRED = CImage::FLAG_CENTRED;

// The instance may be null; several tests use that to check what a sprite without one reports or
// draws.
CImagePtr SpriteOver(const TAnimImagePtr& anim) {
  auto sprite = std::make_shared<CImage>();
  sprite->anim = anim;
  return sprite;
}

}  // namespace

TEST(Sprite, TheClockChoosesTheFrameUnlessHeld) {
  struct Case {
    const char* name;
    int mode;
    int animated;
    int flags;
    float time;
    int frame;
  };
  // Four frames of 100 ms: the cycle of 400 is spread over 401.
  const Case cases[] = {
      {"start", TAnimImage::MODE_LOOP, 1, 0, 0, 0},
      {"second_frame", TAnimImage::MODE_LOOP, 1, 0, 150, 1},
      {"clock_cut_to_whole_ms", TAnimImage::MODE_LOOP, 1, 0, 300.9f, 2},
      {"last_frame", TAnimImage::MODE_LOOP, 1, 0, 399, 3},
      {"next_cycle", TAnimImage::MODE_LOOP, 1, 0, 550, 1},
      {"held", TAnimImage::MODE_LOOP, 1, HOLD, 250, 0},
      {"centring_does_not_hold", TAnimImage::MODE_LOOP, 1, CENTRED, 250, 2},
      {"still_image", TAnimImage::MODE_LOOP, 0, 0, 250, 0},
      {"once_past_its_end_rests_on_the_last", TAnimImage::MODE_ONCE, 1, 0, 900, 3},
  };
  // Each case starts from a fresh 4 x 100 ms strip; overriding animated to 0 makes the still-image
  // case show frame 0 whatever its clock says.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAnimImagePtr anim = Strip(4, 100, c.mode);
    anim->animated = c.animated;
    CImagePtr sprite = SpriteOver(anim);
    sprite->flags = c.flags;
    sprite->time = c.time;
    EXPECT_EQ(sprite->GetCurrentFrame(), c.frame);
  }
  // With no instance there is no frame, and -1 is reported instead.
  EXPECT_EQ(SpriteOver(nullptr)->GetCurrentFrame(), -1);
}

TEST(Sprite, OnceRunsEndOnFrameZeroWithTheHoldSet) {
  struct Step {
    float delta;
    float time;  // after the step
    int flags;
    int playOnce;
  };
  struct Case {
    const char* name;
    int mode;
    int flagsBefore;
    bool playOnce;  // PlayAnimationOnce before the steps
    std::vector<Step> steps;
  };
  // Strips of 4 x 100 ms.
  const Case cases[] = {
      {"once_strip_restarts_its_clock_at_every_end",
       TAnimImage::MODE_ONCE,
       0,
       false,
       {{250, 250, 0, 0}, {150, 0, HOLD, 0}, {399, 399, HOLD, 0}, {1, 0, HOLD, 0}}},
      {"loop_strip_runs_on",
       TAnimImage::MODE_LOOP,
       0,
       false,
       {{250, 250, 0, 0}, {500, 750, 0, 0}}},
      // The hold was set: PlayAnimationOnce clears it and the run animates.
      {"play_once_from_the_hold",
       TAnimImage::MODE_LOOP,
       HOLD,
       true,
       {{300, 300, 0, 1}, {100, 0, HOLD, 0}, {500, 500, HOLD, 0}}},
      // The hold was clear: the toggle sets it, so the whole run shows frame 0.
      {"play_once_without_the_hold_toggles_it_on",
       TAnimImage::MODE_LOOP,
       0,
       true,
       {{300, 300, HOLD, 1}, {100, 0, HOLD, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CImagePtr sprite = SpriteOver(Strip(4, 100, c.mode));
    sprite->flags = c.flagsBefore;
    // The clock is set nonzero first, so the check that PlayAnimationOnce zeroes it has something
    // to catch.
    if (c.playOnce) {
      sprite->time = 77;
      sprite->PlayAnimationOnce();
      EXPECT_EQ(sprite->time, 0);
      EXPECT_EQ(sprite->IsAnimatingOnce(), 1);
    }
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      // Update adds the delta to the clock. For the once strip, 250 + 150 reaches the 400 ms end:
      // the clock goes back to 0 and the hold is set, yet 399 more still runs the clock, and 1
      // more reaches the end again. The loop strip just sums to 750.
      sprite->Update(c.steps[i].delta);
      EXPECT_EQ(sprite->time, c.steps[i].time);
      EXPECT_EQ(sprite->flags, c.steps[i].flags);
      EXPECT_EQ(sprite->IsAnimatingOnce(), c.steps[i].playOnce);
    }
  }
}

TEST(Sprite, FlagsAddAndToggle) {
  struct Case {
    const char* op;
    int before, bits, after;
  };
  const Case cases[] = {
      {"add", 0, HOLD, HOLD},        {"add", HOLD, HOLD, HOLD},
      {"add", CENTRED, HOLD, 20},    {"rem", HOLD, HOLD, 0},
      {"rem", 0, HOLD, HOLD},  // a clear bit is turned on, not left clear
      {"rem", 20, CENTRED, HOLD},    {"set", 20, 1, 1},
  };
  // The cases show AddFlags ORs, RemFlags XORs and SetFlags replaces: CENTRED | HOLD gives 20, 20
  // less CENTRED leaves HOLD, and removing a clear HOLD turns it on.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.op << " " << c.before << " " << c.bits);
    CImage sprite;
    sprite.flags = c.before;
    if (std::string(c.op) == "add") sprite.AddFlags(c.bits);
    else if (std::string(c.op) == "rem") sprite.RemFlags(c.bits);
    else sprite.SetFlags(c.bits);
    EXPECT_EQ(sprite.GetFlags(), c.after);
  }
}

TEST(Sprite, DimensionsFollowScaleAndFrameSize) {
  CImage empty;
  EXPECT_EQ(empty.dimensions->x, 0);  // the new, empty instance has no size
  EXPECT_EQ(empty.dimensions->y, 0);

  struct Case {
    int width, height;
    float scale;
    float x, y;
  };
  // Frame size times scale, truncated: 40 x 0.33 = 13.2 gives 13, 30 x 0.33 = 9.9 gives 9, 7 x 0.5
  // = 3.5 gives 3.
  const Case cases[] = {{40, 30, 1.5f, 60, 45}, {40, 30, 0.33f, 13, 9}, {40, 30, 1, 40, 30},
                        {7, 3, 0.5f, 3, 1},     {40, 30, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " * " << c.scale);
    CImage sprite;
    sprite.SetImage(Strip(1, 100, TAnimImage::MODE_LOOP, nullptr, c.width, c.height));
    sprite.SetScal(c.scale);
    EXPECT_EQ(sprite.dimensions->x, c.x);
    EXPECT_EQ(sprite.dimensions->y, c.y);
    EXPECT_EQ(sprite.GetScale(), c.scale);
  }

  // The same scale again does not recompute; GetDimensions always does, in the same vector.
  CImage sprite;
  sprite.SetImage(Strip(1, 100, TAnimImage::MODE_LOOP, nullptr, 40, 30));
  sprite.SetScale2(1.5f);
  TVector2Ptr dims = sprite.dimensions;
  // The width changes behind the sprite's back, so only a recompute can show the new value:
  // SetScal with the same 1.5 keeps 60, while GetDimensions gives 10 x 1.5 = 15.
  sprite.anim->width = 10;
  sprite.SetScal(1.5f);
  EXPECT_EQ(dims->x, 60);
  EXPECT_EQ(sprite.GetDimensions(), dims);
  EXPECT_EQ(dims->x, 15);

  // Clearing the instance leaves a 1 x 1 size and no frames.
  sprite.SetImage(nullptr);
  EXPECT_EQ(dims->x, 1);
  EXPECT_EQ(dims->y, 1);
  EXPECT_EQ(sprite.GetFrameNumber(), 0);
  EXPECT_EQ(sprite.GetImage(), nullptr);
}

TEST(Sprite, AlphaIsClampedTo0To255) {
  const std::pair<int, int> cases[] = {{-5, 0}, {0, 0}, {128, 128}, {255, 255}, {300, 255}};
  for (auto [given, kept] : cases) {
    CImage sprite;
    // SetAlpha_ clamps into 0 to 255, so -5 keeps 0 and 300 keeps 255.
    sprite.SetAlpha_(given);
    EXPECT_EQ(sprite.GetAlpha(), kept) << given;
  }
}

TEST(Sprite, RandomizeTimeSpreadsOverOneCycle) {
  FakeRandom random;
  // Ten frames of 100 ms make a 1000 ms cycle; the scripted draws 0, 0.25 and 0.9999 should give
  // 0, 250 and about 999.9.
  random.ScriptFloats({0.0, 0.25, 0.9999});
  CImagePtr sprite = SpriteOver(Strip(10, 100, TAnimImage::MODE_LOOP));
  std::vector<float> times;
  for (int i = 0; i < 3; ++i) {
    sprite->RandomizeTime();
    times.push_back(sprite->time);
  }
  EXPECT_EQ(times[0], 0);
  EXPECT_EQ(times[1], 250);
  EXPECT_GE(times[2], 999);
  EXPECT_LT(times[2], 1000);
  // One float draw over 0 to 1 per call, so a script of three values is used up exactly.
  ASSERT_EQ(random.calls.size(), 3u);
  EXPECT_FALSE(random.calls[0].integer);
  EXPECT_EQ(random.calls[0].low, 0.0);
  EXPECT_EQ(random.calls[0].high, 1.0);

  // Without an instance nothing changes and nothing is drawn.
  CImagePtr bare = SpriteOver(nullptr);
  // A sprite without an instance must keep its clock and draw no random number.
  bare->time = 42;
  bare->RandomizeTime();
  EXPECT_EQ(bare->time, 42);
  EXPECT_EQ(random.calls.size(), 3u);
}

TEST(Sprite, CopySharesTheInstanceAndPositionButNotTheRun) {
  auto source = SpriteOver(Strip(4, 100, TAnimImage::MODE_LOOP));
  source->SetPos(5, 6);
  source->SetSize(10, 20);
  source->alpha = 99;
  source->flags = HOLD;
  source->scale = 2;
  source->time = 123;
  source->imageId = "IMAGE_X";
  source->PlayAnimationOnce();
  // PlayAnimationOnce zeroed the clock; it is set again so the copy of a nonzero time is checked.
  source->time = 123;

  // The copy shares the instance and the position object, takes alpha, flags, scale, time and id,
  // but starts with no play-once run.
  CImagePtr copy = CImage::Copy(source);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->anim, source->anim);
  EXPECT_EQ(copy->GetPos(), source->GetPos());
  EXPECT_EQ(copy->GetSize(), source->GetSize());
  EXPECT_EQ(copy->alpha, 99);
  EXPECT_EQ(copy->flags, 0);  // PlayAnimationOnce toggled the hold off
  EXPECT_EQ(copy->scale, 2);
  EXPECT_EQ(copy->time, 123);
  EXPECT_EQ(copy->imageId, "IMAGE_X");
  EXPECT_EQ(copy->playOnce, 0);

  // Moving the copy moves the source too, because both hold one position vector.
  copy->SetX(50);
  EXPECT_EQ(source->pos->x, 50);  // one position object
  copy->SetY(60);
  EXPECT_EQ(source->GetPos()->y, 60);
  EXPECT_EQ(CImage::Copy(nullptr), nullptr);
}

TEST(Sprite, SizeIsMadeOnceAndKept) {
  CImage sprite;
  // No size vector exists until SetSize; later calls write into the same one, so held pointers see
  // the new values.
  EXPECT_EQ(sprite.GetSize(), nullptr);
  sprite.SetSize(3, 4);
  TVector2Ptr size = sprite.GetSize();
  ASSERT_TRUE(size);
  sprite.SetSize(7, 8);
  EXPECT_EQ(sprite.GetSize(), size);
  EXPECT_EQ(size->x, 7);
  EXPECT_EQ(size->y, 8);
}

TEST(Sprite, SetImageStringSwapsOnlyThePicture) {
  ResSandbox res;
  res.LoadedImage("IMAGE_PIC", 8, 6);
  // SetImageString looks the id up through this static manager; it is reset at the end so later
  // tests do not see this sandbox.
  CImage::m_ResMan = ResManager;
  CImagePtr sprite = SpriteOver(Strip(3, 100, TAnimImage::MODE_LOOP, nullptr, 40, 30));
  sprite->SetScal(2);
  // The lookup accepts the lower-case id and finds IMAGE_PIC, while the id is kept as given.
  sprite->SetImageString("image_pic");
  EXPECT_EQ(sprite->GetImage(), ResManager->GetImage("IMAGE_PIC"));
  EXPECT_EQ(sprite->GetImageId(), "image_pic");
  // The frame count and frame size are the instance's own, so they stay.
  EXPECT_EQ(sprite->GetFrameNumber(), 3);
  // 40 x 30 frames at scale 2: the instance's own frame size still decides, not the 8 x 6 picture.
  EXPECT_EQ(sprite->dimensions->x, 80);
  EXPECT_EQ(sprite->dimensions->y, 60);

  // Setting an instance directly drops the resource id and reports UNKNOWN ID.
  sprite->SetImage(Strip(2, 100, TAnimImage::MODE_LOOP));
  EXPECT_EQ(sprite->GetImageId(), "UNKNOWN ID");
  CImage::m_ResMan.reset();
}

// ---- Drawing ---------------------------------------------------------------------------------

namespace {

class SpriteDrawTest : public OffscreenScreenTest {
 protected:
  // Draw calls change the shared alpha, scale and rotation, so each test leaves them as it found
  // them.
  void TearDown() override { ResetDrawingState(); }

  // 10 x 10 frames: red, green, blue.
  TAnimImagePtr ColourStrip() {
    return Strip(3, 100, TAnimImage::MODE_LOOP,
                 StripImage({0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}, 10, 10), 10, 10);
  }
};

// White drawn at some alpha over black: a grey near alpha * 255.
std::uint32_t Grey(int level) {
  // Packs one level into all three channels: 128 gives 0x808080.
  const auto l = static_cast<std::uint32_t>(level);
  return l << 16 | l << 8 | l;
}

}  // namespace

TEST_F(SpriteDrawTest, DrawShowsTheFrameTheClockChooses) {
  struct Case {
    const char* name;
    float time;
    int flags;
    std::uint32_t rgb;
  };
  // At 100 ms a frame, 150 picks green and 299 blue; the hold keeps red whatever the clock.
  const Case cases[] = {{"first", 0, 0, 0xFF0000},
                        {"second", 150, 0, 0x00FF00},
                        {"third", 299, 0, 0x0000FF},
                        {"held", 150, HOLD, 0xFF0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cls();
    CImagePtr sprite = SpriteOver(ColourStrip());
    sprite->time = c.time;
    sprite->flags = c.flags;
    sprite->Draw(100, 100);
    Grab();
    EXPECT_EQ(Pixel(105, 105), c.rgb);
    // A 10 x 10 frame drawn at 100, 100 lights 100 to 109 in both directions.
    EXPECT_EQ(LitBox(), (PixelBox{100, 100, 109, 109}));
  }
}

TEST_F(SpriteDrawTest, AlphaAndScaleOfTheSpriteOrOfTheCaller) {
  struct Case {
    const char* name;
    float callerAlpha;
    int spriteAlpha;
    float callerScale;
    float spriteScale;
    int grey;
    PixelBox box;
  };
  // An alpha of 255 or a scale of 1 on the sprite means "take the caller's"; any other value
  // replaces it, so scale 3 over a caller's 2 lights 30 pixels, 100 to 129.
  const Case cases[] = {
      {"opaque_sprite_uses_the_callers_alpha", 0.5f, 255, 1, 1, 128, {100, 100, 109, 109}},
      {"own_alpha_whatever_the_caller_set", 0.5f, 128, 1, 1, 128, {100, 100, 109, 109}},
      {"own_alpha_over_an_opaque_caller", 1.0f, 64, 1, 1, 64, {100, 100, 109, 109}},
      {"scale_1_uses_the_callers_scale", 1.0f, 255, 2, 1, 255, {100, 100, 119, 119}},
      {"own_scale_whatever_the_caller_set", 1.0f, 255, 2, 3, 255, {100, 100, 129, 129}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case sets the caller's alpha and scale, so each starts from the reset state.
    ResetDrawingState();
    Cls();
    CImagePtr sprite = SpriteOver(Strip(1, 100, TAnimImage::MODE_LOOP,
                                        SolidImage(10, 10, 0xFFFFFFFFu), 10, 10));
    sprite->alpha = c.spriteAlpha;
    sprite->scale = c.spriteScale;
    SetAlpha(c.callerAlpha);
    SetScale(c.callerScale, c.callerScale);
    sprite->Draw(100, 100);
    // The caller's state is back.
    EXPECT_EQ(GetAlpha(), c.callerAlpha);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_EQ(sx, c.callerScale);
    Grab();
    // Blending may round a channel by one or two, hence the slack.
    EXPECT_TRUE(NearRgb(Pixel(105, 105), Grey(c.grey)));
    EXPECT_EQ(LitBox(), c.box);
  }
}

TEST_F(SpriteDrawTest, AlphaZeroDrawsNothing) {
  CImagePtr sprite = SpriteOver(ColourStrip());
  // Alpha 0 must stop both Draw and DrawFrame, and a null instance must draw nothing either.
  sprite->SetAlpha_(0);
  sprite->Draw(100, 100);
  sprite->DrawFrame(100, 100, 1);
  SpriteOver(nullptr)->Draw(100, 100);
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << LitBox();
}

TEST_F(SpriteDrawTest, CentredSpritesMoveTheSharedImageHandle) {
  TAnimImagePtr anim = ColourStrip();
  CImagePtr centred = SpriteOver(anim);
  centred->AddFlags(CENTRED);
  // Frame 2 is blue; centring puts the 10 x 10 frame around the point, lighting 95 to 104.
  centred->DrawFrame(100, 100, 2);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{95, 95, 104, 104}));
  EXPECT_EQ(Pixel(100, 100), 0x0000FFu);

  // Another sprite of the same image, not centred itself, now draws centred too.
  Cls();
  // A second instance over the same image, not flagged centred, still draws centred: the handle
  // moved on the shared image.
  CImagePtr other = SpriteOver(Strip(3, 100, TAnimImage::MODE_LOOP, anim->image, 10, 10));
  other->Draw(200, 200);
  Grab();
  EXPECT_EQ(LitBox(), (PixelBox{195, 195, 204, 204}));
}

TEST_F(SpriteDrawTest, DrawRotatedWithAlpha) {
  // 20 x 10, handle at the top-left corner: a quarter turn clockwise puts it left of and
  // below the drawing point.
  CImagePtr sprite = SpriteOver(
      Strip(1, 100, TAnimImage::MODE_LOOP, SolidImage(20, 10, 0xFFFFFFFFu), 20, 10));
  sprite->SetAlpha_(128);
  sprite->scale = 3;          // not applied when rotated
  sprite->flags = CENTRED;    // nor is the centring
  SetAlpha(0.75f);
  sprite->DrawRotated(300, 200, 90, -1, -1);
  EXPECT_EQ(GetRotation(), 0);
  EXPECT_EQ(GetAlpha(), 0.75f);
  Grab();
  // The 20 x 10 picture turned a quarter is 10 wide and 20 tall, to the left of and below 300,
  // 200.
  EXPECT_EQ(LitBox(), (PixelBox{290, 200, 299, 219}));
  // The sprite's 128 replaces the caller's 0.75 while drawing, and the caller's 0.75 is back
  // afterwards.
  EXPECT_TRUE(NearRgb(Pixel(295, 210), Grey(128)));
}

TEST_F(SpriteDrawTest, DrawRotatedAtAngleZeroShowsFrameZeroWithTheCallersState) {
  struct Case {
    int angle;
    std::uint32_t rgb;
  };
  // The clock selects the green frame; angle 0 ignores it and the sprite's alpha.
  const Case cases[] = {{0, 0xFF0000}, {1, 0x00FF00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Cls();
    CImagePtr sprite = SpriteOver(ColourStrip());
    sprite->time = 150;
    // At angle 0 a sprite alpha of 10 would give a near-black pixel if used; a pure red pixel
    // shows it is ignored.
    sprite->SetAlpha_(c.angle == 0 ? 10 : 255);
    sprite->DrawRotated(100, 100, c.angle, -1, -1);
    Grab();
    EXPECT_EQ(Pixel(104, 105), c.rgb);
  }
  // Both angles leave the shared rotation back at 0.
  EXPECT_EQ(GetRotation(), 0);
}
