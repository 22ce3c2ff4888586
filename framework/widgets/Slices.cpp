/*
 * Cuts a source image into equal frames, and draws nine-slice panels and three-frame strips at any
 * size. Each piece is clipped with a viewport. Corners and caps are drawn relative to the current
 * origin. Tiled pieces are drawn after the origin is set to zero, so their coordinates are screen
 * ones.
 */
#include "framework/widgets/Slices.h"

#include "framework/gfx/GraphicsState.h"

namespace {

int Trunc(float v) { return static_cast<int>(v); }

}  // namespace

TImagePtr CutImage(const TImagePtr& source, int columns, int rows) {
  // Example: a 100 x 60 source cut 3 x 3 gives 33 x 20 frames, leaving its last column of pixels
  // unused.
  const int fw = ImageWidth(source) / columns;
  const int fh = ImageHeight(source) / rows;
  TPixmapPtr pixels = LockImage(source, 0);
  TImagePtr cut = CreateImage(fw, fh, columns * rows);
  // If the source cannot be locked, no frame is copied and the image is returned as created.
  if (pixels) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        // The frame index is row * columns + column, which for 3 x 3 gives the nine-slice order
        // 0..8.
        SetImageFrame(cut, columns * r + c, pixels->Window(c * fw, r * fh, fw, fh));
      }
    }
  }
  UnlockImage(source, 0);
  return cut;
}

void DrawNineSlice(const TImagePtr& frames, float x, float y, int w, int h) {
  if (!frames) return;
  const int tw = ImageWidth(frames);
  const int th = ImageHeight(frames);
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  float ox, oy;
  GetOrigin(ox, oy);

  // Corners: a panel narrower than three frames cuts them to half its size, from inside.
  int cw = tw;
  int ch = th;
  // Example: frames 20 wide on a panel 50 wide: 60 > 50, so each corner is clipped to 25 pixels.
  if (3 * tw > w) cw = w / 2;
  if (3 * th > h) ch = h / 2;
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  SetViewport(Trunc(x), Trunc(y), cw, ch);
  DrawImage(frames, 0, 0, 0);
  SetViewport(Trunc(x), Trunc(y + fh - ch), cw, ch);
  // The bottom and right corners sit a whole frame in from the far edge, so a shrunken viewport
  // clips off their inner part.
  DrawImage(frames, 0, fh - th, 6);
  SetViewport(Trunc(x + fw - cw), Trunc(y + fh - ch), cw, ch);
  DrawImage(frames, fw - tw, fh - th, 8);
  SetViewport(Trunc(x + fw - cw), Trunc(y), cw, ch);
  DrawImage(frames, fw - tw, 0, 2);

  // Edges and centre use the whole frame size, tiled from the panel's top-left corner
  // (the right edge from its own column, the bottom edge from its own row).
  cw = tw;
  ch = th;
  // From here on, positions are screen coordinates.
  SetOrigin(0, 0);
  SetViewport(Trunc(x), Trunc(y + ch), cw, h - 2 * ch);
  // Tiles are anchored at the panel's top-left, so each band starts one frame in, on a tile
  // boundary.
  TileImage(frames, x, y, 3);
  SetViewport(Trunc(x - cw + fw), Trunc(y + ch), cw, h - 2 * ch);
  TileImage(frames, x - cw + fw, y, 5);
  SetViewport(Trunc(x + cw), Trunc(y), w - 2 * cw, ch);
  TileImage(frames, x, y, 1);
  SetViewport(Trunc(x + cw), Trunc(y + fh - ch), w - 2 * cw, ch);
  TileImage(frames, x, y + fh - ch, 7);
  SetViewport(Trunc(x + cw), Trunc(y + ch), w - 2 * cw, h - 2 * ch);
  TileImage(frames, x, y, 4);

  SetViewport(vx, vy, vw, vh);
  SetOrigin(ox, oy);
}

void DrawThreeSlice(const TImagePtr& strip, float x, float y, int width, int height) {
  if (!strip) return;
  const int cw = ImageWidth(strip);
  // Example: caps 10 wide on a strip 100 wide put the right cap at 90, and the middle is tiled
  // over 10 to 90.
  DrawImage(strip, 0, 0, 0);
  DrawImage(strip, static_cast<float>(width - cw), 0, 2);
  PushGraphicsState();
  SetOrigin(0, 0);
  SetViewport(Trunc(x + cw), Trunc(y), width - 2 * cw, height);
  TileImage(strip, x + cw, y, 1);
  PopGraphicsState();
}
