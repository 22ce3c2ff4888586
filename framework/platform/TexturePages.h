#pragma once
// Internal to the drawing layer: the GL textures that hold the pictures' frames. A page is
// one texture. A shared page holds many frames on shelves, each inside a one-texel copy of
// its own edge, so that filtering at any scale or rotation reads the frame's edge where a
// texture of its own would have clamped, never a neighbour. An own page holds one frame
// exactly. Drawing many frames from one page needs no texture switch between them.
#include <memory>
#include <vector>

#include "framework/platform/Graphics.h"
#include "framework/platform/Pixmap.h"

namespace gl_layer {

// Cells placed as low as they go, then as far left: the top line of what is placed so far is
// kept as a list of level segments (a skyline), so cells of any height pack closely even in
// the order they come.
class SkylinePacker {
 public:
  SkylinePacker(int width, int height) : width_(width), height_(height), skyline_{{0, 0, width}} {}
  // A place for a cell: its corner in (x, y); false when there is no room.
  bool Take(int width, int height, int& x, int& y);
  // The cell at (x, y) may be taken again (by a cell no larger).
  void Give(int x, int y, int width, int height);
  // The height the cells reach.
  int UsedHeight() const;
  // More room to the right and below; the cells taken stay where they are.
  void Grow(int width, int height);

 private:
  struct Segment {
    int x, y, width;
  };
  struct Cell {
    int x, y, width, height;
  };
  // The lowest y at which a cell of `width` can stand from segment i on; -1 when it passes
  // the right side.
  int Fit(std::size_t i, int width) const;
  int width_, height_;
  std::vector<Segment> skyline_;
  std::vector<Cell> free_;
};

class TexturePage {
 public:
  // A texture of width x height texels, made at once on the open screen.
  TexturePage(int width, int height, bool filtered, bool shared);
  ~TexturePage();
  TexturePage(const TexturePage&) = delete;
  TexturePage& operator=(const TexturePage&) = delete;

  unsigned Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Filtered() const { return filtered_; }
  bool Shared() const { return shared_; }
  int Frames() const { return frames_; }
  long long UsedTexels() const { return used_; }  // the frames' and their edges

  // A place for a frame of width x height: its corner in (x, y) (the edge copy lies around
  // it on a shared page). False when the page has no room.
  bool Take(int width, int height, int& x, int& y);
  void Give(int x, int y, int width, int height);
  // A larger texture in place of this one, every frame kept where it is; the GL name changes
  // and the texture names of `Track` are set to the new one.
  void Grow(int width, int height);
  void Track(unsigned* name);
  void Untrack(unsigned* name);
  // The frame's pixels at (x, y), with the copy of its edge on a shared page.
  void Write(int x, int y, const TPixmap& pixels);
  // The rectangle's pixels, read back from the texture alone.
  TPixmapPtr Read(int x, int y, int width, int height);

 private:
  unsigned name_ = 0;
  void* context_ = nullptr;  // the GL context the texture belongs to
  int width_, height_;
  bool filtered_, shared_;
  int frames_ = 0;
  long long used_ = 0;
  SkylinePacker packer_;
  std::vector<unsigned*> tracked_;
};
using TexturePagePtr = std::shared_ptr<TexturePage>;

// The pages alive now (the statistics walk them).
const std::vector<TexturePage*>& LivePages();

// The side a texture may have on this driver (kept to a size the software renderer handles
// well).
int MaxTextureSide();

// The edge a shared page keeps around each frame, and a cell's size with it.
constexpr int kEdge = 1;
inline int CellSide(int side) { return side + 2 * kEdge; }

}  // namespace gl_layer

// Images whose frames share texture pages. Members are plain pointers: an image leaves its
// group when it goes.
class TImageGroup {
 public:
  // 0: the members' pixels are all known when they join, and they go to a page sized for all
  // of them when the first is drawn. Otherwise each member is placed when first drawn, on a
  // page that starts as small as the frame and grows up to pageSide x pageSide.
  int pageSide = 0;
  std::vector<TImage*> members;
  std::vector<std::weak_ptr<gl_layer::TexturePage>> pages;
};
