#include "game/screens/EditBox.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/platform/System.h"
#include "game/foundation/ResourceBinding.h"

namespace {

constexpr int kShiftLeft = 160, kShiftRight = 161, kSpace = 32, kBackspace = 8;
constexpr int kBlinkMs = 500;

struct Punctuation {
  int key;
  char plain;
  char shifted;
};
// In polling order. The key left of Z on keyboards that have it gives the backslash; the
// apostrophe key gives an apostrophe with or without shift.
constexpr Punctuation kPunctuation[] = {
    {219, '[', '{'}, {221, ']', '}'}, {191, '/', '?'},  {226, '\\', '|'}, {188, ',', '<'},
    {190, '.', '>'}, {186, ';', ':'}, {222, '\'', '\''}, {189, '-', '_'},
};
// Digits 1 to 9 and then 0, with their shifted symbols.
constexpr char kDigits[] = "1234567890";
constexpr char kDigitsShifted[] = "!@#$%^&*()";

bool Hit(int key) { return KeyHit(key) > 0; }

// The digit row first; the keypad only when the row's key was not hit.
bool DigitHit(int digit) {
  if (Hit(48 + digit)) return true;
  return Hit(96 + digit);
}

}  // namespace

TEditBox::TEditBox() : lastBlink(Millisecs()) {}

void TEditBox::Add(char c) {
  if (static_cast<std::int32_t>(text.size()) < maxLength) text += c;
}

void TEditBox::Update() {
  const bool shift = KeyDown(kShiftLeft) || KeyDown(kShiftRight);
  for (int key = 65; key <= 90; ++key) {
    if (Hit(key)) Add(static_cast<char>(shift ? key : key - 65 + 'a'));
  }
  for (int i = 0; i < 10; ++i) {
    const int digit = (i + 1) % 10;
    if (DigitHit(digit)) Add(shift ? kDigitsShifted[i] : kDigits[i]);
  }
  for (const Punctuation& p : kPunctuation) {
    if (Hit(p.key)) Add(shift ? p.shifted : p.plain);
  }
  if (Hit(kSpace)) Add(' ');
  if (Hit(kBackspace)) {
    // Everything not yet polled goes, Enter and Escape of this frame included.
    FlushKeys();
    if (!text.empty()) text.pop_back();
  }
}

void TEditBox::Draw(int ownerX, int ownerY) {
  PushGraphicsState();
  SetColor(255, 255, 255);
  DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
           static_cast<float>(height));
  SetColor(66, 134, 189);
  DrawRect(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(width - 2),
           static_cast<float>(height - 2));
  SetOrigin(0, 0);
  SetColor(255, 255, 255);
  SetImageFont(FONT_DEFAULT);
  const std::int64_t now = Millisecs();
  if (now - lastBlink > kBlinkMs) {
    cursorOn = cursorOn ? 0 : 1;
    lastBlink = now;
  }
  const int fontHeight = FONT_DEFAULT ? FONT_DEFAULT->Height() : 0;
  DrawText(cursorOn ? text + "_" : text, static_cast<float>(x + ownerX + 7),
           static_cast<float>(y + ownerY + fontHeight));
  PopGraphicsState();
}
