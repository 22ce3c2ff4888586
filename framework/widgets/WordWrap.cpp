#include "framework/widgets/WordWrap.h"

#include <string>

#include "framework/platform/Graphics.h"

namespace {

constexpr char kReturn = 13;

float CharWidth(char c) { return TextWidth(std::string(1, c)); }

bool Printable(char c) { return static_cast<unsigned char>(c) >= 32; }

}  // namespace

int WriteWordWrapped(int width, const std::string& source, float x, float y, int center,
                     int draw) {
  std::string text;
  text.reserve(source.size() + 1);
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
      text += kReturn;
      ++i;
    } else {
      text += source[i];
    }
  }
  text += ' ';

  if (center) x += static_cast<float>(width / 2);
  const int lineHeight = static_cast<int>(TextHeight("X"));
  int total = lineHeight;

  // Breaking pass. Positions count from 1 as in the layout rules: pos ends the previous
  // word (0 at the start), text[p - 1] is the character at position p.
  const std::size_t n = text.size();
  std::size_t pos = 0;
  float lineW = 0;  // width of the current line so far
  float doneW = 0;  // width the line had when its last complete word ended
  while (text.find(' ', pos) != std::string::npos) {
    const std::size_t end = text.find(' ', pos) + 1;
    bool returned = false;
    for (std::size_t i = pos + 1; i <= end; ++i) {
      const char c = text[i - 1];
      if (c == kReturn) {
        total += lineHeight;
        lineW = 0;
        doneW = 0;
        pos = i;
        returned = true;
        break;
      }
      const float cw = CharWidth(c);
      if (Printable(c)) lineW += cw;
      if (lineW + cw >= static_cast<float>(width) && doneW > 0) {
        // The blank that ended the previous word starts a new line; the moved word is
        // measured again from its second character.
        text[pos - 1] = kReturn;
        total += lineHeight;
        lineW = 0;
        doneW = 0;
        i = pos + 1;  // the loop's ++i goes on at pos + 2
      }
    }
    if (returned) continue;
    pos = end;
    doneW = lineW;
  }

  // Drawing pass: every line now ends with a carriage return.
  text[n - 1] = kReturn;
  const float sx = static_cast<float>(static_cast<int>(x));
  float sy = static_cast<float>(static_cast<int>(y));
  std::size_t start = 0;
  while (start < n) {
    const std::size_t stop = text.find(kReturn, start);
    float lx = sx;
    if (center) {
      for (std::size_t i = start; i < stop; ++i) {
        if (Printable(text[i])) lx = static_cast<float>(static_cast<int>(lx - 0.5f * CharWidth(text[i])));
      }
    }
    for (std::size_t i = start; i < stop; ++i) {
      if (!Printable(text[i])) continue;
      if (draw) DrawText(std::string(1, text[i]), lx, sy);
      lx += CharWidth(text[i]);
    }
    sy += static_cast<float>(lineHeight);
    start = stop + 1;
  }
  return total;
}
