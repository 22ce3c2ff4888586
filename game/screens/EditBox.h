#pragma once
// The single-line name field of the profile windows. Not a widget: its window creates it,
// sets its frame and first text, calls Update once a frame and Draw from its own Draw, and
// reads `text` when the player confirms. It polls the keyboard once a frame and maps keys
// to the characters of a US layout (shift and the apostrophe key give an apostrophe too).
// Enter and Escape are left to the window.
#include <cstdint>
#include <string>

class TEditBox {
 public:
  TEditBox();
  virtual ~TEditBox() = default;

  std::int32_t x = 0;  // in the window's own coordinates
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::string text;
  std::int32_t cursorOn = 1;   // the "_" after the text shows
  std::int64_t lastBlink = 0;  // clock reading at the last blink
  std::int32_t maxLength = 20;

  // A white-rimmed blue field with the text; ownerX, ownerY: the window's screen corner.
  virtual void Draw(int ownerX, int ownerY);
  // Polls the keys hit since the last frame: letters, then digits, then punctuation, then
  // space, then backspace, each at most once a frame.
  virtual void Update();

 private:
  void Add(char c);
};
