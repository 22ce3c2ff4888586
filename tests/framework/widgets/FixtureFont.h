#pragma once
// A small font for layout tests: every glyph is a solid box as wide as its advance and as
// high as the font. It records each text it is asked to draw, and paints the boxes when a
// screen is open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Graphics.h"

class FixtureFont : public TImageFont {
 public:
  struct Drawn {
    std::string text;
    float x, y;
  };

  // Letters and digits 7 wide, the blank 4, 'W' 8, the tab 20; line feed and
  // carriage return have no glyph.
  FixtureFont() {
    for (int c = 33; c < 127; ++c) widths[c] = 7;
    widths[' '] = 4;
    widths['W'] = 8;
    widths['\t'] = 20;
  }

  int Height() const override { return height; }
  int CountGlyphs() const override { return static_cast<int>(widths.size()); }
  int CharToGlyph(int code) const override { return widths.count(code) ? code : -1; }
  TImageGlyphPtr LoadGlyph(int index) const override {
    auto found = widths.find(index);
    if (found == widths.end()) return nullptr;
    return std::make_shared<Glyph>(static_cast<float>(found->second));
  }
  void Draw(const std::string& text, float x, float y, float, float, float, float) override {
    drawn.push_back({text, x, y});
    if (!GraphicsOpen()) return;
    // (x, y) already holds the origin: paint in screen coordinates.
    float ox, oy;
    GetOrigin(ox, oy);
    SetOrigin(0, 0);
    float pen = x;
    for (unsigned char c : text) {
      auto found = widths.find(c);
      if (found == widths.end()) continue;
      DrawRect(pen, y, static_cast<float>(found->second), static_cast<float>(height));
      pen += static_cast<float>(found->second);
    }
    SetOrigin(ox, oy);
  }

  // The drawn texts joined into lines by their y, in drawing order.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    float lastY = 0;
    for (const Drawn& d : drawn) {
      if (lines.empty() || d.y != lastY) lines.emplace_back();
      lines.back() += d.text;
      lastY = d.y;
    }
    return lines;
  }

  std::map<int, int> widths;
  int height = 10;
  std::vector<Drawn> drawn;

 private:
  class Glyph : public TImageGlyph {
   public:
    explicit Glyph(float advance) : advance_(advance) {}
    float Advance() const override { return advance_; }

   private:
    float advance_;
  };
};
