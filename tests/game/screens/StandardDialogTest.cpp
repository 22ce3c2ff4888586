/*
 * Checks the standard dialog built from a layout id: its size, place and button rows, which button
 * each answer and key goes to, the click sound, its removal from the widget manager and what it
 * draws. The fixture opens boxes through the dialog world, works out the height a box should fit,
 * and clicks a button's middle through the scripted input, which takes effect only on later
 * frames.
 */
#include "game/screens/StandardDialog.h"

#include <cstdlib>
#include <string>

#include "DialogWorld.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"

namespace {

class StandardDialog : public DialogWorld {
 protected:
  // The box of that id on the screen, as openers show it.
  std::shared_ptr<CStandardDialog> Open(const std::string& id) {
    auto d = CStandardDialog::Create(id, 0);
    AddDialog(d);
    return d;
  }
  // The height that fits the box's title and text and its button rows.
  static int Fitted(CStandardDialog& d) {
    // The left and right buttons share one row, so only the left's height counts. "continue" gets
    // its text height plus 48 for the center row and 48 for the left/right row.
    int h = d.GetPreferredHeight(d.width);
    if (d.centerButton) h += d.centerButton->height;
    if (d.leftButton) h += d.leftButton->height;
    return h;
  }
  void Click(const std::shared_ptr<TDialogButton>& b, int button = 1) {
    input.MoveMouse(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2);
    input.ClickMouse(button);
  }
};

TEST_F(StandardDialog, ButtonRowsFitTheBoxAndItsText) {
  constexpr int kButton = 48;
  struct Row {
    int x, width, fromBottom;  // fromBottom: the fitted height minus the offset; 0 = none
  };
  // The rows span from 25 in on each side. In the 400-wide "exit_game", 25+175 reaches the right
  // button at 200, and 200+175 ends at 375. The left row of "continue" sits 118−70 = 48 above its
  // center row, one button high.
  struct Case {
    const char* id;
    int width;
    Row left, right, center;
  } cases[] = {
      {"exit_game", 400, {25, 175, 70}, {200, 175, 70}, {0, 0, 0}},
      {"in_game_try_again", 453, {25, 181, 70}, {206, 222, 70}, {0, 0, 0}},
      {"continue", 400, {25, 175, 118}, {200, 175, 118}, {25, 350, 70}},
      {"bonus_level_description", 460, {0, 0, 0}, {0, 0, 0}, {25, 410, 70}},
  };
  ASSERT_EQ(ImageHeight(IMAGE_GUI_STANDARDBUTTON), kButton);
  for (const Case& c : cases) {
    auto d = CStandardDialog::Create(c.id, 0);
    const int h = Fitted(*d);
    EXPECT_EQ(d->width, c.width) << c.id;
    EXPECT_EQ(d->height, h) << c.id;
    // Centred on 512,384, so the 400-wide "exit_game" box starts at x 312.
    EXPECT_EQ(d->x, 512 - c.width / 2) << c.id;
    EXPECT_EQ(d->y, 384 - h / 2) << c.id;
    const std::pair<const Row*, std::shared_ptr<TDialogButton>> rows[] = {
        {&c.left, d->leftButton}, {&c.right, d->rightButton}, {&c.center, d->centerButton}};
    for (const auto& [row, button] : rows) {
      if (row->fromBottom == 0) {
        EXPECT_EQ(button, nullptr) << c.id;
        continue;
      }
      ASSERT_NE(button, nullptr) << c.id;
      EXPECT_EQ(button->relX, row->x) << c.id;
      EXPECT_EQ(button->width, row->width) << c.id;
      EXPECT_EQ(button->height, kButton) << c.id;
      EXPECT_EQ(button->relY, h - row->fromBottom) << c.id;
    }
    // Buttons listed center, left, right; the texts from the layout file.
    EXPECT_FALSE(d->title.empty() && d->text.empty()) << c.id;
    EXPECT_EQ(d->children.front(), d->centerButton ? d->centerButton : d->leftButton) << c.id;
  }
  auto cont = CStandardDialog::Create("continue", 0);
  EXPECT_EQ(cont->enterButton, cont->rightButton);
  EXPECT_EQ(cont->escapeButton, cont->centerButton);
  EXPECT_EQ(cont->rightButton->blink, 1);
  EXPECT_EQ(cont->leftButton->blink, 0);
  EXPECT_EQ(cont->margins->x, 50);
  EXPECT_EQ(cont->margins->h, 22);
}

TEST_F(StandardDialog, ABalanceOfNothingGivesTheRightButtonTheWholeRow) {
  auto d = CStandardDialog::Create("exit_game", 0);
  // A left width of 0 hands its share to the right button, which starts where the left one does
  // and takes the whole 350 of the row (175+175).
  d->SetLeftButtonWidth(0);
  EXPECT_EQ(d->leftButton->width, 0);
  EXPECT_EQ(d->rightButton->x, d->leftButton->x);
  EXPECT_EQ(d->rightButton->width, 350);
}

TEST_F(StandardDialog, ALongerTextGrowsTheBoxCentredWithItsButtonsBelow) {
  auto d = CStandardDialog::Create("continue", 0);
  const int before = d->height;
  // Four copies of the text, joined by blanks, wrap onto more lines, and SetPreferredHeight then
  // refits the box.
  d->text = d->text + " " + d->text + " " + d->text + " " + d->text;
  d->SetPreferredHeight();
  const int h = Fitted(*d);
  EXPECT_GT(h, before);
  EXPECT_EQ(d->height, h);
  EXPECT_EQ(d->y, 384 - h / 2);
  // The rows keep their distances from the bottom, 70 and 118, whatever the height, and the left
  // button's screen y follows the box's new y.
  EXPECT_EQ(d->centerButton->relY, h - 70);
  EXPECT_EQ(d->leftButton->relY, h - 118);
  EXPECT_EQ(d->leftButton->y, d->y + h - 118);
}

TEST_F(StandardDialog, AClickedButtonIsTheAnswerAndTheBoxLeaves) {
  struct Case {
    const char* id;
    int answer;
    int mouseButton;
  } cases[] = {{"exit_game", 1, 1}, {"exit_game", 0, 1}, {"continue", 2, 1},
               {"continue", 1, 2}, {"profile_conflict", 2, 3}};
  for (const Case& c : cases) {
    const int listed = gWidgetManager->Count();
    auto d = Open(c.id);
    // The answer is the button's index here: 0 left, 1 right, 2 center, as DePress numbers them.
    const std::shared_ptr<TDialogButton> buttons[] = {d->leftButton, d->rightButton, d->centerButton};
    Click(buttons[c.answer], c.mouseButton);
    // Read before Wait, because the click only sounds while Wait runs the frames, so exactly one
    // more must be heard. Mouse buttons 2 and 3 answer just as 1 does.
    const int clicks = Played(SOUND_BUTTON_CLICK);
    EXPECT_EQ(Wait(d), c.answer) << c.id;
    EXPECT_EQ(Played(SOUND_BUTTON_CLICK), clicks + 1) << c.id;
    // Nothing of the box is left; only the test's watchdog stays behind.
    EXPECT_EQ(gWidgetManager->Count(), listed + 1) << c.id;
    for (const auto& w : gWidgetManager->Widgets()) {
      EXPECT_NE(w, d);
      for (const auto& b : buttons) EXPECT_NE(w, b);
    }
    EXPECT_EQ(gWidgetManager->modal, nullptr);
  }
}

TEST_F(StandardDialog, KeysAnswerNothing) {
  auto d = Open("continue");
  // Enter and Escape are typed although the "continue" box names buttons for them, and Wait with a
  // limit of 10 must still end with no answer.
  input.TypeKey(13);
  input.TypeKey(27);
  EXPECT_EQ(Wait(d, 10), kNoAnswer);
}

TEST_F(StandardDialog, EveryPressClicksAndOnlyItsButtonsAnswer) {
  auto d = CStandardDialog::Create("exit_game", 0);
  // A press of a button the box lacks still plays the click but leaves the result at -1.
  d->DePress(2);  // no center button here
  EXPECT_EQ(d->result, -1);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 1);
  d->DePress(0);
  EXPECT_EQ(d->result, 0);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 2);
}

TEST_F(StandardDialog, RemoveOnPressTakesItOffAtThePress) {
  // A second argument of 1 takes the box off at the press: the dialog and its two buttons, three
  // widgets, all leave without any frame being run.
  auto d = CStandardDialog::Create("exit_game", 1);
  AddDialog(d);
  EXPECT_EQ(gWidgetManager->Count(), 3);
  d->DePress(1);
  EXPECT_EQ(d->result, 1);
  EXPECT_EQ(gWidgetManager->Count(), 0);
}

TEST_F(StandardDialog, DrawsItsFrameTitleTextAndButtons) {
  auto d = Open("exit_game");
  Frames(1);  // update and draw once
  gWidgetManager->Draw();
  Grab();
  const PixelBox box = LitBox();
  const int x0 = static_cast<int>(d->x), y0 = static_cast<int>(d->y);
  EXPECT_NEAR(box.left, x0, 4);
  EXPECT_NEAR(box.top, y0, 4);
  EXPECT_NEAR(box.right, x0 + d->width - 1, 4);
  EXPECT_NEAR(box.bottom, y0 + d->height - 1, 4);
  // Letters on the plain inside of the frame: the title in its band, the body text below.
  const std::uint32_t plain = Pixel(x0 + 30, y0 + d->height / 2);
  // A pixel counts as ink when its three channels together differ by more than 60 from the plain
  // sample taken 30 pixels in, at mid-height.
  auto inked = [plain](std::uint32_t p) {
    int diff = 0;
    for (int shift : {0, 8, 16})
      diff += std::abs(static_cast<int>((p >> shift) & 255) - static_cast<int>((plain >> shift) & 255));
    return diff > 60;
  };
  auto count = [&](int top, int bottom) {
    int n = 0;
    // Columns from 50 in to 45 short of the right side, so the frame's rim is not counted.
    for (int y = top; y < bottom; ++y)
      for (int x = x0 + 50; x < x0 + d->width - 45; ++x) n += inked(Pixel(x, y));
    return n;
  };
  // The title band runs from the frame's top tile down one header-font height, and the body text
  // fills the rest down to the buttons.
  const int titleTop = y0 + d->tileHeight;
  const int textTop = titleTop + FONT_HEADER->GetHeight();
  EXPECT_GT(count(titleTop, textTop), 50);
  EXPECT_GT(count(textTop, static_cast<int>(d->leftButton->y)), 100);
  // The rows just above the buttons stay plain.
  EXPECT_EQ(count(static_cast<int>(d->leftButton->y) - 4, static_cast<int>(d->leftButton->y) - 1), 0);
  // The buttons stand on the frame, drawn from the standard button's strip.
  const int by = static_cast<int>(d->rightButton->y) + 24;
  // 24 is half the 48-pixel button height, so this samples the right button's middle row, 20
  // pixels in.
  EXPECT_NE(Pixel(static_cast<int>(d->rightButton->x) + 20, by), Pixel(x0 + 30, y0 + d->height / 2));
}

}  // namespace
