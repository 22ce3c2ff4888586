/*
 * Builds and draws the picture of the level's pattern. Generate finds the pattern's bounding box
 * and sizes a picture with 20 pixels of margin left and right and 35 above and below. It draws
 * each pattern triangle, plus an edge sprite on each side whose neighbour is not pattern, and
 * turns that drawing's alpha into a white halo by box sums. A fresh picture then takes the halo
 * and gets the triangles drawn again over it. Draw places it at pos with the fade's alpha, which
 * Fade starts and Update counts down.
 */
#include "game/play/GridImage.h"

#include <algorithm>
#include <map>
#include <vector>

#include "framework/gfx/ImageUtil.h"
#include "game/foundation/ResourceBinding.h"

namespace {
// A neighbour outside the 40 x 20 board is not pattern.
bool IsPattern(const GridCells& cells, int c, int r) {
  if (c < 0 || c >= kGridColumns || r < 0 || r >= kGridRows) return false;
  return cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)].pattern != 0;
}

// The pattern's pieces drawn onto one picture's pixels, each piece's pixels read once: the
// picture's texture is read back and uploaded once, not once per triangle.
class Canvas {
 public:
  // The target's pixels stay locked for the canvas's lifetime and the destructor unlocks them;
  // copying is deleted so that unlock happens once.
  explicit Canvas(const TImagePtr& image) : image_(image), pixels_(image ? LockImage(image, 0) : nullptr) {}
  ~Canvas() {
    if (pixels_) UnlockImage(image_, 0);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void Put(const TImagePtr& source, int x, int y) {
    if (!pixels_ || !source) return;
    // Each source is read once and kept by its address, so repeated sprites reuse the same pixels.
    TPixmapPtr& piece = pieces_[source.get()];
    if (!piece) {
      piece = LockImage(source, 0);
      UnlockImage(source, 0);
    }
    if (piece) DrawToPixmap(*pixels_, *piece, x, y);
  }

 private:
  TImagePtr image_;
  TPixmapPtr pixels_;
  std::map<const TImage*, TPixmapPtr> pieces_;
};
}  // namespace

void CGridImage::Fade(std::int32_t ms) {
  // Draw's alpha is fadeLeft over fadeTotal: Fade(500) gives 0.5 after 250 ms of steps and 0 from
  // then on; a total of 0 means no fade.
  fadeTotal = static_cast<float>(ms);
  fadeLeft = static_cast<float>(ms);
}

void CGridImage::GenerateImage(const GridCells& cells, const TVector2& offset) {
  Canvas canvas(image);
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      if (!IsPattern(cells, c, r)) continue;
      const int x = TruncInt(offset.x + static_cast<float>(c * 20));
      const int y = TruncInt(offset.y + static_cast<float>(r * 35));
      // Same parity as the grid's cells: up when c + r is even.
      const bool up = ((c + r) & 1) == 0;
      canvas.Put(up ? IMAGE_GRID_TRI_UP : IMAGE_GRID_TRI_DOWN, x, y);
      // The slanted sides border cells c - 1 and c + 1; the flat side borders row r + 1 for an up
      // triangle, whose base is at the bottom, and row r - 1 for a down one.
      if (!IsPattern(cells, c - 1, r)) canvas.Put(up ? IMAGE_GRID_TRI_EDGE03 : IMAGE_GRID_TRI_EDGE06, x, y);
      if (!IsPattern(cells, c + 1, r)) canvas.Put(up ? IMAGE_GRID_TRI_EDGE02 : IMAGE_GRID_TRI_EDGE05, x, y);
      if (up) {
        if (!IsPattern(cells, c, r + 1)) canvas.Put(IMAGE_GRID_TRI_EDGE01, x, y);
      } else {
        if (!IsPattern(cells, c, r - 1)) canvas.Put(IMAGE_GRID_TRI_EDGE04, x, y);
      }
    }
  }
}

TPixmapPtr HaloOf(const TPixmap& drawing) {
  const int w = drawing.Width(), h = drawing.Height();
  TPixmapPtr halo = TPixmap::Create(w, h);
  // Summed alpha over the rectangle (0, 0) .. (x - 1, y - 1).
  std::vector<std::int64_t> sum(static_cast<std::size_t>((w + 1) * (h + 1)), 0);
  auto at = [&](int x, int y) -> std::int64_t& { return sum[static_cast<std::size_t>(y * (w + 1) + x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      at(x + 1, y + 1) = (drawing.ReadPixel(x, y) >> 24) + at(x, y + 1) + at(x + 1, y) - at(x, y);
  const int rad = CGridImage::kHaloRadius;
  // Only pixels at least the radius from every edge get a box; the outer band keeps whatever the
  // new pixmap holds.
  for (int x = rad; x <= w - rad - 1; ++x) {
    for (int y = rad; y <= h - rad - 1; ++y) {
      const std::int64_t s = at(x + rad + 1, y + rad + 1) - at(x - rad, y + rad + 1) - at(x + rad + 1, y - rad) +
                             at(x - rad, y - rad);
      // The box sum is divided by the fixed 441 and scaled by 1.5, capped at 255: 200 opaque
      // pixels sum to 51000 and give an alpha of 173.
      const int a = std::min(255, TruncInt(static_cast<double>(s) / 441.0 * 1.5));
      halo->WritePixel(x, y, ARGB(a, 255, 255, 255));
    }
  }
  return halo;
}

void CGridImage::Generate(const GridCells& cells, const TVector2& offset) {
  int minCol = kGridColumns, minRow = kGridRows, maxCol = 0, maxRow = 0;
  bool any = false;
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      if (!IsPattern(cells, c, r)) continue;
      any = true;
      minCol = std::min(minCol, c);
      minRow = std::min(minRow, r);
      maxCol = std::max(maxCol, c);
      maxRow = std::max(maxRow, r);
    }
  }
  // A pattern without cells has nothing to show.
  if (!any) {
    image = nullptr;
    return;
  }
  // Example: a pattern in columns 5..14 and rows 2..7 gives 260 by 280 pixels placed at the offset
  // plus (80, 35), with cell (5, 2) drawn at local (20, 35).
  const int width = (maxCol - minCol + 1 + 3) * 20;
  const int height = (maxRow - minRow + 1 + 2) * 35;
  image = CreateImage(width, height, 1);
  pos = Vector2(offset.x - 20 + static_cast<float>(minCol * 20), offset.y - 35 + static_cast<float>(minRow * 35));
  const TVector2 local{static_cast<float>(20 - minCol * 20), static_cast<float>(35 - minRow * 35)};
  GenerateImage(cells, local);
  // This first drawing only supplies the halo's alpha; a failed lock gives an empty halo.
  TPixmapPtr drawing = LockImage(image, 0);
  TPixmapPtr halo = drawing ? HaloOf(*drawing) : TPixmap::Create(width, height);
  UnlockImage(image, 0);
  image = CreateImage(width, height, 1);
  SetImageFrame(image, 0, halo);
  GenerateImage(cells, local);
}

void CGridImage::Draw() {
  if (!image) return;
  if (fadeTotal != 0) SetAlpha(std::clamp(fadeLeft / fadeTotal, 0.0f, 1.0f));
  // The handle at the top-left makes pos the picture's top-left corner.
  SetImageHandle(image, 0, 0);
  DrawImage(image, pos->x, pos->y, 0);
  // Full alpha is restored for whatever draws next.
  if (fadeTotal != 0) SetAlpha(1);
}

void CGridImage::Update(float step) {
  if (fadeTotal != 0) fadeLeft = std::max(0.0f, fadeLeft - step);
}
