#include <gtest/gtest.h>

#include "framework/platform/Input.h"
#include "support/FakeInput.h"

TEST(Input, AClickBetweenTwoPollsReadsAsHeldForOnePoll) {
  FakeInput input;
  input.ClickMouse(1);
  EXPECT_FALSE(MouseDown(1));  // nothing arrives before the poll
  input.Poll();
  EXPECT_TRUE(MouseDown(1));
  EXPECT_EQ(MouseHit(1), 1);
  EXPECT_EQ(MouseHit(1), 0);
  input.Poll();
  EXPECT_FALSE(MouseDown(1));
}
