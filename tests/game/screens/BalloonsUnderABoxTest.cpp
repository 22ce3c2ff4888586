// A box freezes what is listed under it, so a balloon that does not pause the game would
// stay beside it, dimmed, until the box closes: the box closes it as it opens, and its first
// frame shows the screen under the balloon again. A pausing balloon goes by its own rules,
// and a balloon made over the box (as the statistics window's medals make theirs) stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ScreensWorld.h"
#include "framework/platform/Graphics.h"
#include "framework/widgets/WidgetManager.h"
#include "game/hints/Hint.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/StandardDialog.h"

namespace {

class BalloonsUnderABox : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    CHint::SetTextFont("FONT_DEFAULT");
    input.answerAll = false;  // the boxes stay open; a click would close the balloons
  }
  void TearDown() override {
    CHint::m_TextFont = nullptr;
    ScreensWorld::TearDown();
  }
  TPixmapPtr DrawNow() {
    Cls();
    gWidgetManager->Draw();
    Grab();
    return shot;
  }
};

TEST_F(BalloonsUnderABox, CloseAsTheBoxOpensExceptPausingOnesAndThoseMadeOverIt) {
  const struct {
    const char* what;
    std::function<std::shared_ptr<TDialog>()> open;
  } boxes[] = {
      {"the pause box", [] { return CPauseDialog::Create(1, "paused"); }},
      {"a standard dialog", [] { return CStandardDialog::Create("exit_game", 0); }},
  };
  for (const auto& c : boxes) {
    SCOPED_TRACE(c.what);
    gWidgetManager = std::make_shared<TWidgetmanager>();
    const TPixmapPtr empty = DrawNow();
    const auto pausing = CHint::Create(900, 80, 200, 70, "A hint that pauses the game.", 1, 150, 0, 0);
    pausing->visible = 0;  // its darkening would stand over every picture here
    const auto tooltip = CHint::Create(60, 740, 220, 80, "A tooltip beside the box.", 0, 150, 5000, 1);
    Frames(10);
    ASSERT_EQ(tooltip->state, CHint::kShown);
    const int left = static_cast<int>(tooltip->boxX), top = static_cast<int>(tooltip->boxY);
    // The pixels of the tooltip's box that differ between two frames.
    const auto changed = [&](const TPixmapPtr& a, const TPixmapPtr& b) {
      int n = 0;
      for (int y = top; y < top + tooltip->BoxHeight(); ++y)
        for (int x = left; x < left + tooltip->BoxWidth(); ++x) n += a->ReadPixel(x, y) != b->ReadPixel(x, y) ? 1 : 0;
      return n;
    };
    ASSERT_GT(changed(DrawNow(), empty), tooltip->BoxWidth() * tooltip->BoxHeight() / 2) << "the tooltip shows";

    const auto box = c.open();
    AddDialog(box);
    // The box's first frame, against the same frame drawn with the balloons hidden.
    const TPixmapPtr first = DrawNow();
    const auto listed = gWidgetManager->Widgets();
    for (const TWidgetPtr& w : listed)
      if (std::dynamic_pointer_cast<CHint>(w)) w->visible = 0;
    EXPECT_EQ(changed(DrawNow(), first), 0) << "the tooltip is drawn under the box";
    EXPECT_EQ(tooltip->IsDead(), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), tooltip), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), pausing), 1);
    EXPECT_EQ(pausing->IsDead(), 0);

    const auto overBox = CHint::Create(500, 300, 200, 70, "A balloon over the box.", 0, 150, 5000, 1);
    Frames(3);
    gWidgetManager->RemoveWidget(box);
    Frames(1);
    EXPECT_EQ(overBox->IsDead(), 0);
    EXPECT_EQ(overBox->onScreen, 1);
  }
}

}  // namespace
