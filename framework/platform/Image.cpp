// Images: frames of equal size, each kept once, in its own GL texture. A picture file is
// decoded when one of its frames is first drawn or locked, so pictures never shown cost
// neither the decoding nor the memory. A frame's pixels go to its texture when it is first
// drawn and are then dropped; a locked frame holds its pixels until it is unlocked, and the
// textures go back to pixels while the screen is closed.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/System.h"

namespace {

// Every live image, so their textures survive the screen closing. Never destroyed: images
// held by globals may go after it at exit.
std::unordered_set<TImage*>& LiveImages() {
  static auto* images = new std::unordered_set<TImage*>;
  return *images;
}

int ResolveFlags(int flags) { return flags == IMAGE_DEFAULT_FLAGS ? FILTEREDIMAGE : flags; }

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

void Upload(const TImage& image, TImage::Frame& frame, const TPixmap& pixels) {
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.Pitch());
  if (frame.texture == 0) {
    GLuint name = 0;
    glGenTextures(1, &name);
    frame.texture = name;
    BindTexture(frame.texture);
    const GLint filter = (image.flags & FILTEREDIMAGE) ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels.Pixels());
  } else {
    BindTexture(frame.texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels.Pixels());
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

TPixmapPtr ReadBack(const TImage& image, const TImage::Frame& frame) {
  TPixmapPtr pixels = TPixmap::Create(image.width, image.height);
  BindTexture(frame.texture);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels->Pixels());
  return pixels;
}

// A new frame from `pixels` (exactly the image's size, any pitch), kept as pending pixels
// (copied unless `owned`) until it is first drawn.
void AddFrame(TImage& image, const TPixmapPtr& pixels, bool owned) {
  TImage::Frame frame;
  frame.pending = owned ? pixels : pixels->Copy();
  image.Frames().push_back(std::move(frame));
}

// Decodes the file behind `which`, and with it every other frame of the image cut from that
// file. While the screen is open the others go straight to their textures (a strip's frames
// are drawn one after another), so the decoded file is dropped once `which` is uploaded.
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
    if (&frame != &which && gl_layer::ScreenOpen()) Upload(image, frame, *cell);
    else frame.pending = std::move(cell);
  }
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
  if (!gl_layer::ScreenOpen()) return;
  for (Frame& frame : frames_) {
    if (frame.texture == 0) continue;
    gl_layer::ForgetBoundTexture(frame.texture);
    GLuint name = frame.texture;
    glDeleteTextures(1, &name);
  }
}

namespace gl_layer {

void ReleaseAllTextures() {
  for (TImage* image : LiveImages()) {
    for (TImage::Frame& frame : image->Frames()) {
      if (frame.texture == 0) continue;
      if (!frame.pending) frame.pending = ReadBack(*image, frame);
      GLuint name = frame.texture;
      glDeleteTextures(1, &name);
      frame.texture = 0;
    }
  }
  ForgetAllBindings();
}

}  // namespace gl_layer

TextureStats LiveTextureStats() {
  TextureStats stats;
  for (TImage* image : LiveImages()) {
    for (const TImage::Frame& frame : image->Frames()) {
      if (frame.texture == 0) continue;
      ++stats.count;
      stats.bytes += static_cast<std::size_t>(image->width) * image->height * 4;
    }
  }
  return stats;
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
  // Every frame starts transparent black. With the screen open they all start from one
  // blank pixmap at once; without it each needs pixels of its own.
  TPixmapPtr blank = TPixmap::Create(width, height);
  for (int i = 0; i < frames; ++i) {
    if (gl_layer::ScreenOpen()) {
      TImage::Frame frame;
      Upload(*image, frame, *blank);
      image->Frames().push_back(std::move(frame));
    } else {
      AddFrame(*image, blank, i == 0);
    }
  }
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
  if (f->texture == 0 && f->pending) {
    Upload(*image, *f, *f->pending);
    // A locked frame keeps its pixmap: the holder may still write and unlock.
    if (!f->locked) f->pending.reset();
  }
  return f->texture;
}

TPixmapPtr LockImage(const TImagePtr& image, int frame) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f) return nullptr;
  DecodeIfDeferred(*image, *f);
  if (!f->pending) {
    f->pending = f->texture != 0 && gl_layer::ScreenOpen()
                     ? ReadBack(*image, *f)
                     : TPixmap::Create(image->width, image->height);
  }
  f->locked = true;
  return f->pending;
}

void UnlockImage(const TImagePtr& image, int frame) {
  TImage::Frame* f = FrameOf(image, frame);
  if (!f) return;
  f->locked = false;
  if (f->pending && f->texture != 0 && gl_layer::ScreenOpen()) {
    Upload(*image, *f, *f->pending);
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
  } else if (gl_layer::ScreenOpen()) {
    // Uploaded from the caller's pixels as they are: no copy is kept.
    Upload(*image, *f, fits ? *pixmap : *FitCopy(*pixmap, image->width, image->height));
    f->pending.reset();
  } else {
    f->pending = FitCopy(*pixmap, image->width, image->height);
  }
}

// ---- Drawing --------------------------------------------------------------------------

namespace {

void DrawFrameAt(const TImagePtr& image, int frame, float x0, float y0, float x1, float y1,
                 const gl_layer::Transform& transform, float x, float y) {
  if (!image || !gl_layer::CanDraw()) return;
  const unsigned texture = ImageFrameTexture(image, frame);
  if (texture == 0) return;
  gl_layer::UseTexture(texture);
  gl_layer::EmitQuad(x0, y0, x1, y1, 0, 0, 1, 1, transform, x, y);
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
  const unsigned texture = ImageFrameTexture(image, frame);
  if (texture == 0) return;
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
  gl_layer::UseTexture(texture);
  const gl_layer::Transform identity;
  for (float ty = startY; ty < static_cast<float>(vy) + vh; ty += h)
    for (float tx = startX; tx < static_cast<float>(vx) + vw; tx += w)
      gl_layer::EmitQuad(0, 0, w, h, 0, 0, 1, 1, identity, tx, ty);
}
