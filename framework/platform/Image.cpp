// Images: frames of equal size, each kept once, in a GL texture that it mostly shares with
// other frames (see TexturePages.h). A picture file is decoded when one of its frames is
// first drawn or locked, so pictures never shown cost neither the decoding nor the memory. A
// frame's pixels go to its texture when it is first drawn and are then dropped; a locked
// frame holds its pixels until it is unlocked, and the textures go back to pixels while the
// screen is closed.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"
#include "framework/platform/TexturePages.h"

namespace {

using gl_layer::TexturePage;
using gl_layer::TexturePagePtr;

// Every live image, so their textures survive the screen closing. Never destroyed: images
// held by globals may go after it at exit.
std::unordered_set<TImage*>& LiveImages() {
  static auto* images = new std::unordered_set<TImage*>;
  return *images;
}

int ResolveFlags(int flags) { return flags == IMAGE_DEFAULT_FLAGS ? FILTEREDIMAGE : flags; }

bool Filtered(const TImage& image) { return (image.flags & FILTEREDIMAGE) != 0; }

TImage::Frame* FrameOf(const TImagePtr& image, int frame) {
  if (!image || frame < 0 || frame >= image->FrameCount()) return nullptr;
  return &image->Frames()[static_cast<std::size_t>(frame)];
}

// A copy of exactly the image's size (a pixmap of another size is cut or padded).
TPixmapPtr FitCopy(const TPixmap& pixmap, int width, int height) {
  if (pixmap.Width() == width && pixmap.Height() == height) return pixmap.Copy();
  TPixmapPtr copy = TPixmap::Create(width, height);
  for (int y = 0; y < std::min(height, pixmap.Height()); ++y)
    for (int x = 0; x < std::min(width, pixmap.Width()); ++x)
      copy->WritePixel(x, y, pixmap.ReadPixel(x, y));
  return copy;
}

// ---- Frames on texture pages ------------------------------------------------------------

// Frames of a group placed piece by piece share pages only up to this many texels: larger
// ones (backdrops, big pieces) would crowd the pages and keep textures of their own.
constexpr long long kSharedArea = 256 * 256;
// The largest page a group placed piece by piece grows to.
constexpr int kLargestGroupPage = 1024;

// An image's frames stay where they are in memory once made, so a page may keep track of
// their texture names.
void PutOnPage(TImage::Frame& frame, const TexturePagePtr& page, int x, int y) {
  frame.page = page;
  frame.pageX = x;
  frame.pageY = y;
  page->Track(&frame.texture);
}

void LeavePage(const TImage& image, TImage::Frame& frame) {
  if (!frame.page) return;
  frame.page->Give(frame.pageX, frame.pageY, image.width, image.height);
  frame.page->Untrack(&frame.texture);
  frame.page.reset();
  frame.texture = 0;
}

bool AllOpaque(const TPixmap& pixels) {
  for (int y = 0; y < pixels.Height(); ++y) {
    const std::uint32_t* row = pixels.Pixels() + static_cast<std::size_t>(y) * pixels.Pitch();
    if (!std::all_of(row, row + pixels.Width(), [](std::uint32_t p) { return p >> 24 == 255; }))
      return false;
  }
  return true;
}

// The pixels go to the frame's place in its texture.
void Write(TImage::Frame& frame, const TPixmap& pixels) {
  frame.page->Write(frame.pageX, frame.pageY, pixels);
  frame.opaque = AllOpaque(pixels);
}

TPixmapPtr ReadBack(const TImage& image, const TImage::Frame& frame) {
  return frame.page->Read(frame.pageX, frame.pageY, image.width, image.height);
}

void OwnPage(const TImage& image, TImage::Frame& frame) {
  auto page = std::make_shared<TexturePage>(image.width, image.height, Filtered(image), false);
  int x = 0, y = 0;
  page->Take(image.width, image.height, x, y);
  PutOnPage(frame, page, x, y);
}

struct Waiting {
  TImage* image;
  TImage::Frame* frame;
};

// New shared pages sized to hold the frames (as few pages as the largest side allows), the
// tallest frames first so that they pack tight; of a few widths, the one that wastes least.
void PlaceTogether(std::vector<Waiting> waiting) {
  std::stable_sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) {
    return a.image->height != b.image->height ? a.image->height > b.image->height
                                              : a.image->width > b.image->width;
  });
  const int most = gl_layer::MaxTextureSide();
  const auto cell = [](const Waiting& w, bool across) {
    return gl_layer::CellSide(across ? w.image->width : w.image->height);
  };
  // How many frames from `next` on fit a page of the width, and the height they take.
  const auto trial = [&](std::size_t next, int width, int& height) {
    gl_layer::SkylinePacker packer(width, most);
    std::size_t fits = next;
    for (int x = 0, y = 0; fits < waiting.size() &&
                           packer.Take(cell(waiting[fits], true), cell(waiting[fits], false), x, y);)
      ++fits;
    height = packer.UsedHeight();
    return fits;
  };
  std::size_t next = 0;
  while (next < waiting.size()) {
    long long area = 0;
    int widest = 0;
    for (std::size_t i = next; i < waiting.size(); ++i) {
      area += static_cast<long long>(cell(waiting[i], true)) * cell(waiting[i], false);
      widest = std::max(widest, cell(waiting[i], true));
    }
    const double side = std::sqrt(static_cast<double>(area));
    int width = most, height = 0;
    std::size_t fits = trial(next, most, height);
    for (const double stretch : {1.0, 1.15, 1.3, 1.5, 2.0}) {
      const int w = std::min(most, std::max(widest, static_cast<int>(std::ceil(side * stretch))));
      int h = 0;
      if (trial(next, w, h) == waiting.size() && fits == waiting.size() &&
          static_cast<long long>(w) * h < static_cast<long long>(width) * height) {
        width = w;
        height = h;
      }
    }
    fits = trial(next, width, height);
    if (fits == next) {  // larger than any page
      OwnPage(*waiting[next].image, *waiting[next].frame);
      ++next;
      continue;
    }
    auto page = std::make_shared<TexturePage>(width, height, true, true);
    for (; next < fits; ++next) {
      const Waiting& w = waiting[next];
      int x = 0, y = 0;
      page->Take(w.image->width, w.image->height, x, y);
      PutOnPage(*w.frame, page, x, y);
    }
  }
}

int PowerOfTwoAtLeast(int side) {
  int power = 32;
  while (power < side) power *= 2;
  return power;
}

// A place on one of the group's pages: the last page grows (its shorter side doubled) while
// it has no room, up to the group's largest; then a new page starts at the frame's size.
void PlaceInGroup(TImageGroup& group, TImage& image, TImage::Frame& frame) {
  std::erase_if(group.pages, [](const std::weak_ptr<TexturePage>& p) { return p.expired(); });
  const int most = std::min({gl_layer::MaxTextureSide(), kLargestGroupPage, group.pageSide});
  const int cellWidth = gl_layer::CellSide(image.width);
  const int cellHeight = gl_layer::CellSide(image.height);
  if (cellWidth > most || cellHeight > most) {
    OwnPage(image, frame);
    return;
  }
  int x = 0, y = 0;
  const auto put = [&](const TexturePagePtr& page) {
    if (!page->Take(image.width, image.height, x, y)) return false;
    PutOnPage(frame, page, x, y);
    return true;
  };
  for (const auto& weak : group.pages)
    if (put(weak.lock())) return;
  if (!group.pages.empty()) {
    const TexturePagePtr last = group.pages.back().lock();
    while (last->Width() < most || last->Height() < most) {
      int w = last->Width(), h = last->Height();
      if (h >= most || (w < most && w < h)) w = std::min(most, 2 * w);
      else h = std::min(most, 2 * h);
      last->Grow(w, h);
      if (put(last)) return;
    }
  }
  auto page = std::make_shared<TexturePage>(std::min(most, PowerOfTwoAtLeast(cellWidth)),
                                            std::min(most, PowerOfTwoAtLeast(cellHeight)), true,
                                            true);
  group.pages.push_back(page);
  put(page);
}

bool Waits(const TImage::Frame& frame) { return !frame.page && frame.pending; }

std::vector<Waiting> WaitingFrames(TImage& image) {
  std::vector<Waiting> waiting;
  for (TImage::Frame& frame : image.Frames())
    if (Waits(frame)) waiting.push_back({&image, &frame});
  return waiting;
}

// Every frame of the image whose pixels wait for a texture gets a place, and with it, in a
// group placed all at once, every other member's waiting frame; then their pixels go to the
// textures and are dropped, a locked frame's kept. Unfiltered pictures keep textures of
// their own: a nearest texel exactly between two is picked by rounding, which a texture
// coordinate inside a larger texture rounds differently.
void PlaceWaiting(TImage& image) {
  std::vector<Waiting> placed;
  TImageGroup* group = image.group.get();
  if (group && group->pageSide == 0 && Filtered(image)) {
    for (TImage* member : group->members) {
      if (!Filtered(*member)) continue;
      const auto some = WaitingFrames(*member);
      placed.insert(placed.end(), some.begin(), some.end());
    }
    PlaceTogether(placed);
  } else {
    placed = WaitingFrames(image);
    const bool small = static_cast<long long>(image.width) * image.height <= kSharedArea;
    if (!Filtered(image)) {
      for (const Waiting& w : placed) OwnPage(image, *w.frame);
    } else if (group && small) {
      for (const Waiting& w : placed) PlaceInGroup(*group, image, *w.frame);
    } else if (!group && image.FrameCount() > 1) {
      PlaceTogether(placed);
    } else {
      for (const Waiting& w : placed) OwnPage(image, *w.frame);
    }
  }
  for (const Waiting& w : placed) {
    Write(*w.frame, *w.frame->pending);
    if (!w.frame->locked) w.frame->pending.reset();
  }
}

// A new frame from `pixels` (exactly the image's size, any pitch), kept as pending pixels
// (copied unless `owned`) until it is first drawn.
void AddFrame(TImage& image, const TPixmapPtr& pixels, bool owned) {
  TImage::Frame frame;
  frame.pending = owned ? pixels : pixels->Copy();
  image.Frames().push_back(std::move(frame));
}

// Decodes the file behind `which`, and with it every other frame of the image cut from that
// file. While the screen is open they all go straight to their textures (a strip's frames
// are drawn one after another), so the decoded file is dropped at once; a locked frame keeps
// its cell as the lock's pixels.
void DecodeFileFrames(TImage& image, TImage::Frame& which) {
  const std::shared_ptr<const TImage::File> file = which.file;
  const TPixmapPtr decoded = LoadPixmap(file->path);
  if (!decoded) PrintError("Damaged picture " + file->path);
  for (TImage::Frame& frame : image.Frames()) {
    if (frame.file != file) continue;
    frame.file.reset();
    TPixmapPtr cell = decoded ? decoded->Window(frame.cellX, frame.cellY, image.width,
                                                image.height)
                              : TPixmap::Create(image.width, image.height);
    if (cell->Width() != image.width || cell->Height() != image.height)
      cell = FitCopy(*cell, image.width, image.height);
    if (file->mirrored) cell = cell->XFlip();
    frame.pending = std::move(cell);
  }
  if (gl_layer::ScreenOpen()) PlaceWaiting(image);
}

void DecodeIfDeferred(TImage& image, TImage::Frame& frame) {
  if (frame.file) DecodeFileFrames(image, frame);
}

TImagePtr NewImage(int width, int height, int flags) {
  auto image = std::make_shared<TImage>();
  image->width = width;
  image->height = height;
  image->flags = ResolveFlags(flags);
  return image;
}

}  // namespace

TImage::TImage() { LiveImages().insert(this); }

TImage::~TImage() {
  LiveImages().erase(this);
  if (group) std::erase(group->members, this);
  // A page goes (and its texture with it) when its last frame does.
  for (Frame& frame : frames_) LeavePage(*this, frame);
}

namespace gl_layer {

void ReleaseAllTextures(bool keepPixels) {
  // Quads waiting are drawn while their textures stand, or dropped with them at the end.
  if (keepPixels) Flush();
  else ForgetAllBindings();
  for (TImage* image : LiveImages()) {
    for (TImage::Frame& frame : image->Frames()) {
      if (!frame.page) continue;
      if (keepPixels && !frame.pending) frame.pending = ReadBack(*image, frame);
      LeavePage(*image, frame);
    }
  }
  ForgetAllBindings();
}

FrameTexture TextureOfFrame(const TImagePtr& image, int frame) {
  FrameTexture found;
  found.texture = ImageFrameTexture(image, frame);
  if (found.texture == 0) return found;
  const TImage::Frame& f = image->Frames()[static_cast<std::size_t>(frame)];
  const float width = static_cast<float>(f.page->Width());
  const float height = static_cast<float>(f.page->Height());
  found.u0 = static_cast<float>(f.pageX) / width;
  found.v0 = static_cast<float>(f.pageY) / height;
  found.u1 = static_cast<float>(f.pageX + image->width) / width;
  found.v1 = static_cast<float>(f.pageY + image->height) / height;
  found.opaque = f.opaque;
  return found;
}

}  // namespace gl_layer

TextureStats LiveTextureStats() {
  TextureStats stats;
  for (const gl_layer::TexturePage* page : gl_layer::LivePages()) {
    ++stats.count;
    stats.bytes += static_cast<std::size_t>(page->Width()) * page->Height() * 4;
  }
  return stats;
}

TImageGroupPtr CreateImageGroup(int pageSide) {
  auto group = std::make_shared<TImageGroup>();
  group->pageSide = std::max(pageSide, 0);
  return group;
}

void JoinImageGroup(const TImagePtr& image, const TImageGroupPtr& group) {
  if (!image || image->group == group) return;
  if (image->group) std::erase(image->group->members, image.get());
  // Frames uploaded already wait again, to be placed with the group's.
  for (TImage::Frame& frame : image->Frames()) {
    if (!frame.page) continue;
    if (!frame.pending) frame.pending = ReadBack(*image, frame);
    LeavePage(*image, frame);
  }
  image->group = group;
  if (group) group->members.push_back(image.get());
}

namespace {

// `owned`: the pixmap is the loader's own (decoded from a file), so it need not be copied.
TImagePtr ImageOfPixmap(const TPixmapPtr& pixmap, int flags, bool owned) {
  if (!pixmap || pixmap->Width() <= 0 || pixmap->Height() <= 0) return nullptr;
  TImagePtr image = NewImage(pixmap->Width(), pixmap->Height(), flags);
  AddFrame(*image, pixmap, owned);
  return image;
}

// The top-left corners of cells first .. first + count - 1 of a width x height sheet, read
// left to right, top to bottom; empty when they do not all fit.
std::vector<std::pair<int, int>> CellCorners(int width, int height, int cellWidth,
                                             int cellHeight, int first, int count) {
  if (cellWidth <= 0 || cellHeight <= 0 || first < 0 || count <= 0) return {};
  const int across = width / cellWidth;
  const long long cells = static_cast<long long>(across) * (height / cellHeight);
  if (static_cast<long long>(first) + count > cells) return {};
  std::vector<std::pair<int, int>> corners;
  for (int cell = first; cell < first + count; ++cell)
    corners.emplace_back((cell % across) * cellWidth, (cell / across) * cellHeight);
  return corners;
}

TImagePtr AnimImageOfPixmap(const TPixmapPtr& pixmap, int cellWidth, int cellHeight, int first,
                            int count, int flags, bool owned, bool mirrored = false) {
  if (!pixmap) return nullptr;
  const auto corners =
      CellCorners(pixmap->Width(), pixmap->Height(), cellWidth, cellHeight, first, count);
  if (corners.empty()) return nullptr;
  TImagePtr image = NewImage(cellWidth, cellHeight, flags);
  // An owned strip's cells stay windows into it while they wait for their textures.
  for (const auto& [x, y] : corners) {
    TPixmapPtr cell = pixmap->Window(x, y, cellWidth, cellHeight);
    if (mirrored) AddFrame(*image, cell->XFlip(), true);
    else AddFrame(*image, cell, owned);
  }
  return image;
}

// Cells of the file at `path` (of the given size), decoded on first use; null when the
// cells do not fit in it.
TImagePtr DeferredImage(const std::string& path, int width, int height, int cellWidth,
                        int cellHeight, int first, int count, int flags, bool mirrored) {
  const auto corners = CellCorners(width, height, cellWidth, cellHeight, first, count);
  if (corners.empty()) return nullptr;
  TImagePtr image = NewImage(cellWidth, cellHeight, flags);
  auto file = std::make_shared<TImage::File>();
  file->path = path;
  file->mirrored = mirrored;
  for (const auto& [x, y] : corners) {
    TImage::Frame frame;
    frame.file = file;
    frame.cellX = x;
    frame.cellY = y;
    image->Frames().push_back(std::move(frame));
  }
  return image;
}

TImagePtr StripOfFile(const std::string& path, int cellWidth, int cellHeight, int first,
                      int count, int flags, bool mirrored) {
  int width = 0, height = 0;
  if (ReadPixmapSize(path, width, height))
    return DeferredImage(path, width, height, cellWidth, cellHeight, first, count, flags,
                         mirrored);
  // A format whose size needs the whole file is decoded now.
  return AnimImageOfPixmap(LoadPixmap(path), cellWidth, cellHeight, first, count, flags, true,
                           mirrored);
}

}  // namespace

TImagePtr LoadImage(const TPixmapPtr& pixmap, int flags) {
  return ImageOfPixmap(pixmap, flags, false);
}

TImagePtr LoadImage(const std::string& path, int flags) {
  int width = 0, height = 0;
  if (ReadPixmapSize(path, width, height))
    return DeferredImage(path, width, height, width, height, 0, 1, flags, false);
  return ImageOfPixmap(LoadPixmap(path), flags, true);
}

TImagePtr LoadAnimImage(const TPixmapPtr& pixmap, int cellWidth, int cellHeight, int first,
                        int count, int flags) {
  return AnimImageOfPixmap(pixmap, cellWidth, cellHeight, first, count, flags, false);
}

TImagePtr LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first,
                        int count, int flags) {
  return StripOfFile(path, cellWidth, cellHeight, first, count, flags, false);
}

TImagePtr LoadMirroredAnimImage(const std::string& path, int cellWidth, int cellHeight,
                                int first, int count, int flags) {
  return StripOfFile(path, cellWidth, cellHeight, first, count, flags, true);
}

TImagePtr CreateImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  TImagePtr image = NewImage(width, height, flags);
  // Every frame starts transparent black. With the screen open they all go to their
  // textures at once from one blank pixmap; without it each needs pixels of its own.
  TPixmapPtr blank = TPixmap::Create(width, height);
  for (int i = 0; i < frames; ++i) AddFrame(*image, blank, i == 0 || gl_layer::ScreenOpen());
  if (gl_layer::ScreenOpen()) PlaceWaiting(*image);
  return image;
}

int ImageWidth(const TImagePtr& image) { return image ? image->width : 0; }
int ImageHeight(const TImagePtr& image) { return image ? image->height : 0; }

void SetImageHandle(const TImagePtr& image, float x, float y) {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

void MidHandleImage(const TImagePtr& image) {
  if (image) SetImageHandle(image, image->width * 0.5f, image->height * 0.5f);
}

unsigned ImageFrameTexture(const TImagePtr& image, int frame) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f || !gl_layer::ScreenOpen()) return 0;
  DecodeIfDeferred(*image, *f);
  if (Waits(*f)) PlaceWaiting(*image);
  return f->texture;
}

void ImageFrameTexCoords(const TImagePtr& image, int frame, float& u0, float& v0, float& u1,
                         float& v1) {
  const gl_layer::FrameTexture found = gl_layer::TextureOfFrame(image, frame);
  u0 = found.u0;
  v0 = found.v0;
  u1 = found.u1;
  v1 = found.v1;
}

TPixmapPtr LockImage(const TImagePtr& image, int frame) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f) return nullptr;
  f->locked = true;  // a frame decoded now keeps its pixels as the lock's
  DecodeIfDeferred(*image, *f);
  if (!f->pending) {
    f->pending = f->page && gl_layer::ScreenOpen() ? ReadBack(*image, *f)
                                                   : TPixmap::Create(image->width, image->height);
  }
  return f->pending;
}

void UnlockImage(const TImagePtr& image, int frame) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f) return;
  f->locked = false;
  if (f->pending && f->page && gl_layer::ScreenOpen()) {
    Write(*f, *f->pending);
    f->pending.reset();
  }
}

void SetImageFrame(const TImagePtr& image, int frame, const TPixmapPtr& pixmap) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f || !pixmap) return;
  f->file.reset();  // the new pixels replace the file's
  const bool fits = pixmap->Width() == image->width && pixmap->Height() == image->height;
  if (f->locked && f->pending) {
    // The holder of the lock sees the new pixels; they show when it unlocks.
    const TPixmapPtr pixels = fits ? pixmap : FitCopy(*pixmap, image->width, image->height);
    for (int y = 0; y < image->height; ++y)
      std::copy_n(pixels->Pixels() + static_cast<std::size_t>(y) * pixels->Pitch(), image->width,
                  f->pending->Pixels() + static_cast<std::size_t>(y) * f->pending->Pitch());
  } else if (gl_layer::ScreenOpen() && (f->page || !image->group || image->group->pageSide != 0)) {
    // Uploaded from the caller's pixels as they are: no copy is kept.
    const TPixmapPtr pixels = fits ? pixmap : FitCopy(*pixmap, image->width, image->height);
    if (f->page) {
      Write(*f, *pixels);
      f->pending.reset();
    } else {
      f->pending = pixels;
      PlaceWaiting(*image);
    }
  } else {
    // Without a screen, or to be placed with the rest of its group when first drawn.
    f->pending = FitCopy(*pixmap, image->width, image->height);
  }
}

// ---- Drawing --------------------------------------------------------------------------

namespace {

void DrawFrameAt(const TImagePtr& image, int frame, float x0, float y0, float x1, float y1,
                 const gl_layer::Transform& transform, float x, float y) {
  if (!image || !gl_layer::CanDraw()) return;
  const gl_layer::FrameTexture t = gl_layer::TextureOfFrame(image, frame);
  if (t.texture == 0) return;
  gl_layer::UseTexture(t.texture, t.opaque);
  gl_layer::EmitQuad(x0, y0, x1, y1, t.u0, t.v0, t.u1, t.v1, transform, x, y);
}

}  // namespace

void DrawImage(const TImagePtr& image, float x, float y, int frame) {
  if (!image) return;
  float ox, oy;
  GetOrigin(ox, oy);
  DrawFrameAt(image, frame, -image->handleX, -image->handleY, image->width - image->handleX,
              image->height - image->handleY, gl_layer::CurrentTransform(), x + ox, y + oy);
}

void DrawImageRect(const TImagePtr& image, float x, float y, float width, float height,
                   int frame) {
  if (!image || image->width <= 0 || image->height <= 0) return;
  float ox, oy;
  GetOrigin(ox, oy);
  // The handle keeps its place relative to the stretched picture.
  const float hx = image->handleX * width / image->width;
  const float hy = image->handleY * height / image->height;
  DrawFrameAt(image, frame, -hx, -hy, width - hx, height - hy, gl_layer::CurrentTransform(),
              x + ox, y + oy);
}

void TileImage(const TImagePtr& image, float x, float y, int frame) {
  if (!image || image->width <= 0 || image->height <= 0 || !gl_layer::CanDraw()) return;
  const gl_layer::FrameTexture t = gl_layer::TextureOfFrame(image, frame);
  if (t.texture == 0) return;
  float ox, oy;
  GetOrigin(ox, oy);
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  // The tile through the anchor sets the grid; start at the grid line at or before the
  // viewport's corner. Tiles are drawn at their own size, without scale or rotation.
  const float anchorX = x + ox - image->handleX, anchorY = y + oy - image->handleY;
  const float startX = anchorX + std::floor((vx - anchorX) / w) * w;
  const float startY = anchorY + std::floor((vy - anchorY) / h) * h;
  gl_layer::UseTexture(t.texture, t.opaque);
  const gl_layer::Transform identity;
  for (float ty = startY; ty < static_cast<float>(vy) + vh; ty += h)
    for (float tx = startX; tx < static_cast<float>(vx) + vw; tx += w)
      gl_layer::EmitQuad(0, 0, w, h, t.u0, t.v0, t.u1, t.v1, identity, tx, ty);
}
