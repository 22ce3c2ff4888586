// Drawn for real: the lights of an effect on a piece, and a title that drops in and out.
#include <gtest/gtest.h>

#include "framework/gfx/GifLoader.h"
#include "framework/gfx/ImageUtil.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"
#include "game/hints/Hints.h"
#include "game/play/Element.h"
#include "game/scenery/LightEffects.h"
#include "game/scenery/TextDropEffect.h"
#include "support/FakeRandom.h"
#include "support/LightStrip.h"
#include "support/OffscreenScreen.h"

namespace {
class EffectDrawingTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    HintContainer = std::make_shared<CHintContainer>();
    auto type = std::make_shared<CElementType>();
    type->positions = 1;
    type->grids[0][0][0] = 1;
    type->gridCenters[0] = Vector2(20, 24);
    type->imageCenter = Vector2(20, 24);
    for (auto& o : type->offsets) o = Vector2(0, 0);
    type->lightImage = LightStrip();
    CElementType::m_Elements = {type};
  }
  void TearDown() override { CElementType::m_Elements.clear(); }

  // The piece at (300, 300) with no picture of its own: only the effect's light shows.
  static CElementPtr LitPiece() {
    CElementPtr piece = CElement::Element(0, 0);
    piece->image = nullptr;
    piece->SetPos(TVector2{300, 300});
    return piece;
  }
  void ExpectNear(std::uint32_t rgb, std::uint32_t want, const char* why) const {
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>(rgb >> shift & 0xFF), static_cast<int>(want >> shift & 0xFF), 2) << why;
  }

  FakeRandom random{3};
};
}  // namespace

TEST_F(EffectDrawingTest, ABlinksLightShinesFromWhereItStandsOnItsOrbit) {
  // A quarter into a clockwise blink the light stands straight above the piece: frame 6,
  // (120, 0, 80), at the blink's peak alpha of 128.
  CElementPtr piece = LitPiece();
  random.ScriptInts({2});
  piece->Blink(600);
  piece->Update(150);
  Cls();
  piece->Draw();
  Grab();
  ExpectNear(Pixel(300, 300), 0x3C0028, "frame 6 at alpha 128");
  EXPECT_EQ(Pixel(300 + 30, 300), 0u) << "only the piece's light picture is lit";
}

TEST_F(EffectDrawingTest, TheInsertionRingFlaresUpAndFadesAway) {
  CElementPtr piece = LitPiece();
  piece->OnInsert(1);
  const struct {
    float step;
    bool lit;
  } frames[] = {{100, true}, {100, true}, {200, false}};
  std::uint32_t half = 0;
  for (const auto& f : frames) {
    piece->Update(f.step);
    Cls();
    piece->Draw();
    Grab();
    const std::uint32_t p = Pixel(300, 300);
    EXPECT_EQ(p != 0, f.lit) << std::hex << p;
    const auto sum = [](std::uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
    if (half == 0) {
      half = p;
    } else if (f.lit) {
      EXPECT_GT(sum(p), sum(half)) << "brighter at its peak than halfway up";
    }
  }
  EXPECT_TRUE(piece->effects.empty()) << "the dead ring left with the drawing";
}

TEST_F(EffectDrawingTest, ATitleDropsInToItsLineAndOutBelowTheScreen) {
  RegisterEmbeddedFiles();
  InitGIFLoader();  // the glyph sheets are GIFs
  const TFontPtr font = TFont::LoadFont("fonts/48.txt");
  const int h = font->GetHeight();
  const int w = font->StringWidth("Ice");
  const auto title = CTextDropEffect::TextDropEffect(font);
  title->Start("Ice", TVector2{400, static_cast<float>(-h)}, 300, CColor::Create(255, 255, 255, 255), 50, 700, 50);
  title->Update(0);
  Cls();
  title->Draw();
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << "waiting above the screen: " << LitBox();
  for (int k = 0; k < 50; ++k) title->Update(20);  // 1000 ms: every letter has landed
  Cls();
  title->Draw();
  Grab();
  const PixelBox box = LitBox();
  ASSERT_FALSE(box.Empty());
  // Soft glyph edges may reach a few pixels past the advances.
  EXPECT_GE(box.left, 400 - w / 2 - 4);
  EXPECT_LE(box.right, 400 + w / 2 + 4);
  EXPECT_GT(box.right - box.left, w / 2) << "the whole word is there";
  EXPECT_GE(box.top, 300 - h - 4);
  EXPECT_LE(box.bottom, 300 + h + 4);
  title->Stop(50, 700, 50);
  for (int k = 0; k < 50; ++k) title->Update(20);
  Cls();
  title->Draw();
  Grab();
  EXPECT_TRUE(LitBox().Empty()) << "gone below the screen: " << LitBox();
}
