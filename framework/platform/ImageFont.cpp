// Image fonts: text drawing and measuring through the current font's hooks, and outline
// fonts rendered by FreeType into one small image per glyph, made on first use; a font's
// glyphs share textures.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"

namespace {

constexpr int kDefaultFontSize = 14;
// A font's glyphs share a texture that grows as they are first drawn, up to this side.
constexpr int kGlyphPageSide = 1024;
const char* const kDefaultFontPath = "incbin::fonts/default.ttf";

FT_Library FreeType() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Init_FreeType(&made) != 0) made = nullptr;
    return made;
  }();
  return library;
}

class OutlineGlyph : public TImageGlyph {
 public:
  float Advance() const override { return advance; }
  float advance = 0;
  int left = 0, top = 0;  // bitmap corner relative to the pen on the base line
  TImagePtr image;        // null for blank glyphs
};

class OutlineFont : public TImageFont {
 public:
  ~OutlineFont() override {
    if (face_) FT_Done_Face(face_);
  }

  bool Open(std::vector<std::uint8_t> bytes, int size, int style) {
    bytes_ = std::move(bytes);
    style_ = style;
    if (!FreeType() || bytes_.empty()) return false;
    if (FT_New_Memory_Face(FreeType(), bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0,
                           &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) != 0) return false;
    glyphImages_ = CreateImageGroup(kGlyphPageSide);
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascent_ = static_cast<int>((metrics.ascender + 63) >> 6);
    height_ = ascent_ + static_cast<int>((-metrics.descender + 63) >> 6);
    return true;
  }

  int Style() const override { return style_; }
  int Height() const override { return height_; }
  int CountGlyphs() const override { return static_cast<int>(face_->num_glyphs); }

  int CharToGlyph(int code) const override {
    if (code < 0) return -1;
    const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
    return index == 0 ? -1 : static_cast<int>(index);
  }

  TImageGlyphPtr LoadGlyph(int index) const override {
    if (index < 0 || index >= face_->num_glyphs) return nullptr;
    auto found = glyphs_.find(index);
    if (found != glyphs_.end()) return found->second;
    TImageGlyphPtr glyph = Render(index);
    glyphs_[index] = glyph;
    return glyph;
  }

  // (x, y) is the top left of the line; each glyph sits on the base line `ascent` below.
  void Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
            float jy) override {
    const gl_layer::Transform transform{ix, iy, jx, jy};
    float pen = 0;
    for (unsigned char c : text) {
      const int index = CharToGlyph(c);
      if (index < 0) continue;
      auto glyph = std::static_pointer_cast<OutlineGlyph>(LoadGlyph(index));
      if (!glyph) continue;
      if (glyph->image && gl_layer::CanDraw()) {
        const gl_layer::FrameTexture t = gl_layer::TextureOfFrame(glyph->image, 0);
        if (t.texture != 0) {
          gl_layer::UseTexture(t.texture, t.opaque);
          const float x0 = pen + glyph->left, y0 = static_cast<float>(ascent_ - glyph->top);
          gl_layer::EmitQuad(x0, y0, x0 + glyph->image->width, y0 + glyph->image->height, t.u0,
                             t.v0, t.u1, t.v1, transform, x, y);
        }
      }
      pen += glyph->advance;
    }
  }

 private:
  TImageGlyphPtr Render(int index) const {
    const bool smooth = (style_ & SMOOTHFONT) != 0;
    const FT_Int32 load = FT_LOAD_RENDER | (smooth ? FT_LOAD_TARGET_NORMAL
                                                   : FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
    if (FT_Load_Glyph(face_, static_cast<FT_UInt>(index), load) != 0) return nullptr;
    const FT_GlyphSlot slot = face_->glyph;
    auto glyph = std::make_shared<OutlineGlyph>();
    glyph->advance = static_cast<float>(std::lround(slot->advance.x / 64.0));
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    const FT_Bitmap& bitmap = slot->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w > 0 && h > 0) {
      // White pixels whose alpha is the coverage; the drawing colour tints them.
      TPixmapPtr pixels = TPixmap::Create(w, h);
      for (int row = 0; row < h; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int col = 0; col < w; ++col) {
          unsigned coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                  ? ((line[col >> 3] >> (7 - (col & 7))) & 1) * 255u
                                  : line[col];
          pixels->WritePixel(col, row, coverage << 24 | 0x00FFFFFFu);
        }
      }
      glyph->image = LoadImage(pixels);
      JoinImageGroup(glyph->image, glyphImages_);
    }
    return glyph;
  }

  std::vector<std::uint8_t> bytes_;  // FreeType reads the face from these
  FT_Face face_ = nullptr;
  int style_ = 0;
  int ascent_ = 0, height_ = 0;
  TImageGroupPtr glyphImages_;
  mutable std::unordered_map<int, TImageGlyphPtr> glyphs_;
};

TImageFontPtr CurrentFont() {
  TImageFontPtr font = GetImageFont();
  return font ? font : DefaultImageFont();
}

}  // namespace

TImageFontPtr LoadImageFont(const std::string& path, int size, int style) {
  if (size <= 0) return nullptr;
  std::vector<std::uint8_t> bytes;
  if (!LoadBytes(path, bytes)) return nullptr;
  auto font = std::make_shared<OutlineFont>();
  if (!font->Open(std::move(bytes), size, style)) return nullptr;
  return font;
}

TImageFontPtr DefaultImageFont() {
  // Kept for the whole run (never destroyed, so no texture outlives the screen at exit).
  // Tried again while missing: the embedded files may not be registered yet.
  static auto* font = new TImageFontPtr;
  if (!*font) *font = LoadImageFont(kDefaultFontPath, kDefaultFontSize);
  return *font;
}

void DrawText(const std::string& text, float x, float y) {
  TImageFontPtr font = CurrentFont();
  if (!font) return;
  float ox, oy, hx, hy;
  GetOrigin(ox, oy);
  GetHandle(hx, hy);
  const gl_layer::Transform t = gl_layer::CurrentTransform();
  // The handle point of the text goes to the drawing position.
  font->Draw(text, x + ox - (hx * t.ix + hy * t.iy), y + oy - (hx * t.jx + hy * t.jy), t.ix, t.iy,
             t.jx, t.jy);
}

float TextWidth(const std::string& text) {
  TImageFontPtr font = CurrentFont();
  if (!font) return 0;
  float width = 0;
  for (unsigned char c : text) {
    const int index = font->CharToGlyph(c);
    if (index < 0) continue;
    if (TImageGlyphPtr glyph = font->LoadGlyph(index)) width += glyph->Advance();
  }
  return width;
}

float TextHeight(const std::string& text) {
  TImageFontPtr font = CurrentFont();
  return font ? static_cast<float>(font->Height()) : 0.0f;
}
