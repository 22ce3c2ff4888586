/*
 * Checks that a label draws its text once at its own top-left corner, neither clipped by its size
 * nor moved by the scale, and falls back to the current font and colour when its own are null.
 * Also checks that an image widget takes its image's size and is never returned by a hit test.
 * FixtureFont records each draw and paints solid glyph boxes.
 */
#include "framework/widgets/Label.h"

#include <gtest/gtest.h>

#include "FixtureFont.h"
#include "framework/core/Values.h"
#include "framework/widgets/ImageWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "support/OffscreenScreen.h"

namespace {

class LabelTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    gWidgetManager = std::make_shared<TWidgetmanager>();
  }
  void TearDown() override { gWidgetManager.reset(); }

  std::shared_ptr<FixtureFont> font = std::make_shared<FixtureFont>();
};

TEST_F(LabelTest, DrawsOneLineInScreenCoordinates) {
  auto label = std::make_shared<TLabel>();
  EXPECT_EQ(label->clip, 0);
  label->text = "hello world";
  label->font = font;
  label->Resize(50, 60, 10, 10);  // the size does not clip it
  gWidgetManager->AddWidget(label);
  SetScale(2, 2);
  gWidgetManager->Draw();
  Grab();
  ASSERT_EQ(font->drawn.size(), 1u);
  EXPECT_EQ(font->drawn[0].text, "hello world");
  EXPECT_EQ(font->drawn[0].x, 50);
  EXPECT_EQ(font->drawn[0].y, 60);
  EXPECT_EQ(Pixel(50, 60), 0xC8C8C8u);
  // "hello world" is ten glyphs of 7 and one blank of 4, so 74 wide from x 50 to 123 and 10 high;
  // 120,69 lies inside the text but far past the 10 by 10 rectangle.
  EXPECT_EQ(Pixel(120, 69), 0xC8C8C8u) << "far outside its own rectangle";

  // Without a font of its own it draws in the current one, without a colour in the
  // current colour.
  label->font = nullptr;
  label->color = nullptr;
  auto other = std::make_shared<FixtureFont>();
  SetImageFont(other);
  SetColor(10, 20, 30);
  Cls();
  gWidgetManager->Draw();
  Grab();
  ASSERT_EQ(other->drawn.size(), 1u);
  EXPECT_EQ(Pixel(50, 60), 0x0A141Eu);
}

TEST_F(LabelTest, ImageWidgetSitsAtItsCornerAndTakesNoMouse) {
  TImagePtr red = SolidImage(20, 10, 0xFFFF0000u);
  auto kept = CreateImageWidget(red, 30, 40, 2);
  EXPECT_EQ(gWidgetManager->Count(), 0) << "only add = 1 adds";
  auto shown = CreateImageWidget(red, 30, 40, 1);
  ASSERT_EQ(gWidgetManager->Count(), 1);
  EXPECT_EQ(shown->width, 20);
  EXPECT_EQ(shown->height, 10);
  EXPECT_EQ(gWidgetManager->WidgetAt(35, 45), nullptr);
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(30, 40), 0xFF0000u);
  EXPECT_EQ(Pixel(49, 49), 0xFF0000u);
  EXPECT_EQ(Pixel(50, 45), 0u);
  EXPECT_EQ(Pixel(29, 45), 0u);
}

}  // namespace
