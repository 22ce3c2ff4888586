/*
 * Checks message labels. Creation centres one on x by integer half width with its top at y, and
 * Update moves y by speed times the step and adds the step to age. Only a draw past the lifetime
 * removes it from the manager, its colour fades toward the end colour by truncated age, and its
 * text is drawn centred inside it.
 */
#include "framework/widgets/MessageLabel.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/widgets/WidgetManager.h"
#include "ScreenWithManager.h"

namespace {

TEST(MessageLabelTest, CreateCentresOnXByTheIntegerHalfWidth) {
  struct Case {
    int x, y, width, left;
  };
  // Left is x minus width / 2 in integers: 51 at 100 gives 100 - 25 = 75, as does 50; 7 at 10
  // gives 10 - 3 = 7; widths of 1 and 0 leave x unchanged.
  const std::vector<Case> cases = {{100, 40, 51, 75}, {100, 40, 50, 75}, {10, -5, 7, 7},
                                   {0, 0, 1, 0},      {3, 0, 0, 3}};
  TImageFontPtr font = DefaultImageFont();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    TMessageLabelPtr label = CreateMessageLabel("Hi", c.x, c.y, c.width, 30, font, -2, 50);
    EXPECT_EQ(label->x, c.left);
    EXPECT_EQ(label->y, c.y) << "the top edge stands at y";
    EXPECT_EQ(label->width, c.width);
    EXPECT_EQ(label->height, 30);
    EXPECT_EQ(label->text, "Hi");
    EXPECT_EQ(label->font, font);
    EXPECT_EQ(label->speed, -2);
    EXPECT_EQ(label->lifetime, 50);
    EXPECT_EQ(label->age, 0);
    EXPECT_EQ(label->hitTest, 0) << "the mouse never picks a message";
  }
}

TEST(MessageLabelTest, UpdateMovesBySpeedTimesStepAndAges) {
  struct Case {
    float speed;
    std::vector<float> steps;
    float y, age;
  };
  // From y 100: speed -2 over a step of 3 gives 94; 1.5 over two steps of 2 gives 106 and age 4;
  // speed 0 or a step of 0 leave y at 100.
  const std::vector<Case> cases = {
      {-2, {3}, 94, 3}, {1.5f, {2, 2}, 106, 4}, {0, {13.4f}, 100, 13.4f}, {-1, {0}, 100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    TMessageLabelPtr label = CreateMessageLabel("x", 100, 100, 20, 10, nullptr, c.speed, 100);
    for (float step : c.steps) label->Update(step);
    EXPECT_FLOAT_EQ(label->y, c.y);
    EXPECT_FLOAT_EQ(label->age, c.age);
  }
}

using MessageLabelDrawTest = ScreenWithManagerTest;

TEST_F(MessageLabelDrawTest, RemovesItselfOnTheFirstDrawPastItsLifetime) {
  TMessageLabelPtr label = CreateMessageLabel("Bonus", 512, 300, 200, 40, nullptr, 0, 10);
  gWidgetManager->AddWidget(label);
  // Age 10 equals the lifetime of 10, so the next draw keeps it.
  label->Update(10);
  gWidgetManager->Draw();
  EXPECT_EQ(gWidgetManager->Count(), 1) << "an age equal to the lifetime stays";
  label->Update(0.5f);
  EXPECT_EQ(gWidgetManager->Count(), 1) << "only a draw removes it";
  gWidgetManager->Draw();
  EXPECT_EQ(gWidgetManager->Count(), 0);
}

TEST_F(MessageLabelDrawTest, ColourFadesOverTheLifetime) {
  TMessageLabelPtr label = CreateMessageLabel("Bonus", 512, 300, 200, 40, nullptr, 0, 10);
  label->color = ColorRGB(200, 0, 100);
  label->color->EndColor(0, 100, 100, 0);
  label->Update(5.9f);  // truncated to 5 of 10
  SetBlend(SOLIDBLEND);
  label->Draw();
  int r, g, b;
  GetColor(r, g, b);
  // Age 5 of 10 is halfway: red goes from 200 to 100, green from 0 to 50, blue stays at 100.
  EXPECT_EQ(r, 100);
  EXPECT_EQ(g, 50);
  EXPECT_EQ(b, 100);
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  EXPECT_EQ(GetImageFont(), nullptr) << "the label's own font, here the default";
}

TEST_F(MessageLabelDrawTest, TextIsDrawnCentredInsideTheLabel) {
  TMessageLabelPtr label =
      CreateMessageLabel("Bonus", 512, 300, 200, 40, DefaultImageFont(), 0, 10);
  gWidgetManager->AddWidget(label);
  gWidgetManager->Draw();
  Grab();
  int first = -1, last = -1;
  for (int y = 290; y < 350; ++y)
    for (int x = 400; x < 624; ++x) {
      if (Pixel(x, y) == 0) continue;
      // The label spans x 412 to 611 (512 minus half of 200) and y 300 to 339; every lit pixel in
      // the wider scan must fall inside.
      EXPECT_TRUE(x >= 412 && x < 612 && y >= 300 && y < 340) << x << "," << y;
      if (first < 0 || x < first) first = x;
      last = std::max(last, x);
    }
  ASSERT_GE(first, 0) << "the text is drawn";
  EXPECT_NEAR((first - 412) - (611 - last), 0, 4) << "as much room left as right";
}

}  // namespace
