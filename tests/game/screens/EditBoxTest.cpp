/*
 * Checks the edit box's key handling, its 20-character limit, the cursor blink and its drawing
 * against the dialog world's scripted input and clock. Each Frame queues keys, polls the input and
 * then updates the box, so all keys typed in one Frame reach the box together. Within a frame,
 * characters come out in the box's polling order, not in typing order: keys 49 then 65 give "a1".
 */
#include "game/screens/EditBox.h"

#include <functional>
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "framework/platform/Input.h"

namespace {

class EditBoxTest : public DialogWorld {
 protected:
  // One frame: the keys reach the input, then the box polls.
  void Frame(const std::function<void()>& keys) {
    keys();
    input.Poll();
    box.Update();
  }
  void Type(std::initializer_list<int> keys) {
    Frame([&] {
      for (int k : keys) input.TypeKey(k);
    });
  }
  TEditBox box;
};

constexpr int kShift = 160, kBackspace = 8, kEnter = 13;

TEST_F(EditBoxTest, KeysMapToTheirCharactersInPollingOrder) {
  struct Case {
    const char* what;
    bool shift;
    std::vector<int> keys;  // hit within one frame, in this order
    std::string text;
  } cases[] = {
      {"letters before digits", false, {49, 65}, "a1"},
      {"punctuation after digits, space last", false, {32, 189, 50, 90}, "z2- "},
      {"shifted letters, digits and the apostrophe", true, {222, 49, 66}, "B!'"},
      {"the keypad as the digit row", false, {97, 105, 96}, "190"},
      {"shifted keypad", true, {97}, "!"},
      {"every punctuation key", false, {219, 221, 191, 226, 188, 190, 186, 222, 189},
       "[]/\\,.;'-"},
      {"every shifted punctuation key", true, {219, 221, 191, 226, 188, 190, 186, 222, 189},
       "{}?|<>:'_"},
      {"keys without a character", false, {187, 192, 107, 20}, ""},
      {"a key twice in a frame counts once", false, {65, 65}, "a"},
      {"caps lock is not consulted", false, {20, 65}, "a"},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty text; the shift release and the extra poll below also clear
    // that case's keys before the next case.
    box.text.clear();
    Frame([&] {
      if (c.shift) input.PressKey(kShift);
      for (int k : c.keys) input.TypeKey(k);
    });
    EXPECT_EQ(box.text, c.text) << c.what;
    input.ReleaseKey(kShift);
    input.Poll();
  }
}

TEST_F(EditBoxTest, TwentyCharactersAtMostAndBackspaceMakesRoom) {
  box.text = std::string(20, 'x');
  // At 20 characters every one of these four keys is dropped, including the space and the
  // punctuation key.
  Type({65, 32, 49, 189});
  EXPECT_EQ(box.text, std::string(20, 'x'));
  Type({kBackspace});
  EXPECT_EQ(box.text, std::string(19, 'x'));
  // After one backspace leaves 19 characters, exactly one more fits.
  Type({66});
  EXPECT_EQ(box.text, std::string(19, 'x') + "b");
  box.text.clear();
  Type({kBackspace});
  EXPECT_EQ(box.text, "");
}

TEST_F(EditBoxTest, BackspaceForgetsTheOtherKeysOfItsFrame) {
  box.text = "ab";
  Type({kBackspace, kEnter, 27});
  EXPECT_EQ(box.text, "a");
  EXPECT_EQ(KeyHit(kEnter), 0);
  EXPECT_EQ(KeyHit(27), 0);
  // A shift held through the backspace counts as released afterwards.
  Frame([&] {
    input.PressKey(kShift);
    input.TypeKey(kBackspace);
  });
  // Trace: "ab" lost its "b" above, the backspace with shift took the "a", so the text is empty,
  // and 67 comes out lowercase because no shift carried over.
  Type({67});
  EXPECT_EQ(box.text, "c");
}

TEST_F(EditBoxTest, AKeypadDigitWaitsWhenTheRowDigitWasHit) {
  // The row digit 49 and the keypad digit 97 in one frame give only "1"; the keypad "1" arrives in
  // the next frame, even with no keys typed.
  Type({49, 97});
  EXPECT_EQ(box.text, "1");
  Type({});
  EXPECT_EQ(box.text, "11");
}

TEST_F(EditBoxTest, TheCursorBlinksEveryHalfSecondOfDrawing) {
  TEditBox fresh;
  std::vector<int> shown;
  // The cumulative times are 0, 400, 600, 800, 1200 and 1400 ms, so the cursor is on during 0–499,
  // off during 500–999 and on again from 1000.
  for (int step : {0, 400, 200, 200, 400, 200}) {
    clock.Advance(step);
    fresh.Draw(100, 100);
    shown.push_back(fresh.cursorOn);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 0, 0, 1, 1}));
}

TEST_F(EditBoxTest, DrawsAWhiteRimmedBlueFieldWithTheText) {
  TEditBox field;
  field.x = 40;
  field.y = 130;
  field.width = 370;
  field.height = 39;
  field.text = "Anna";
  field.Draw(0, 0);
  Grab();
  // The white corners sit at (x, y) and at (x + width − 1, y + height − 1) = (409, 168); inside
  // the rim the field is the blue 0x4286BD.
  ExpectPixels({{40, 130, 0xFFFFFF}, {409, 168, 0xFFFFFF}, {41, 131, 0x4286BD}, {400, 160, 0x4286BD}});
  int letters = 0;
  // More than 20 non-blue pixels in the interior's left part show that the text was drawn.
  for (int y = 131; y < 168; ++y)
    for (int x = 41; x < 120; ++x) letters += Pixel(x, y) != 0x4286BD;
  EXPECT_GT(letters, 20);
}

}  // namespace
