/*
 * Keeps the drawing layer's GL textures as pages: a skyline packer finds each frame a cell, and a
 * page holds one texture, its packer, its frame and texel counts, and the texture name slots that
 * follow it. Take and Give reserve and release cells; on a shared page they add a kEdge border
 * around each frame, which Write fills with copies of the frame's outer texels. Grow replaces the
 * texture with a larger one and copies the old texels over, either through a read framebuffer or,
 * without framebuffer objects, by reading the texels back to memory. Every page enters a registry
 * when made and leaves it when destroyed. The GL texture is deleted only while the context it was
 * made in is still current.
 */
#include "framework/platform/TexturePages.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "framework/platform/GlLayer.h"

namespace gl_layer {

// A freed cell is reused whole and is never split, so the skyline stays as it is. Otherwise the
// segment giving the lowest y wins, and the leftmost one wins a tie. Example on a 64-wide skyline
// {0,0,64}: a 16x8 cell goes to (0,0), which leaves {0,8,16},{16,0,48}; a 32x4 cell then fits at y
// 8 from segment 0 but at y 0 from segment 1, so it goes to (16,0).
bool SkylinePacker::Take(int width, int height, int& x, int& y) {
  if (width <= 0 || height <= 0 || width > width_ || height > height_) return false;
  // A freed cell first: the smallest that holds this one.
  auto freed = free_.end();
  for (auto c = free_.begin(); c != free_.end(); ++c)
    if (c->width >= width && c->height >= height &&
        (freed == free_.end() || c->width * c->height < freed->width * freed->height))
      freed = c;
  if (freed != free_.end()) {
    x = freed->x;
    y = freed->y;
    free_.erase(freed);
    return true;
  }
  std::size_t best = skyline_.size();
  int bestY = 0;
  for (std::size_t i = 0; i < skyline_.size(); ++i) {
    // A negative result means the cell would pass the right side, so this start is skipped.
    const int at = Fit(i, width);
    if (at < 0 || at + height > height_) continue;
    if (best == skyline_.size() || at < bestY) {
      best = i;
      bestY = at;
    }
  }
  if (best == skyline_.size()) return false;
  x = skyline_[best].x;
  y = bestY;
  // The new segment over the cell; the segments it covers shrink or go.
  const int right = x + width;
  const Segment top{x, y + height, width};
  bool placed = false;
  std::vector<Segment> next;
  next.reserve(skyline_.size() + 2);
  // The segments stay sorted by x. The new top goes in once, before the first segment that reaches
  // past x; a segment that juts out past the right edge of the cell keeps only the part beyond
  // that edge.
  for (const Segment& s : skyline_) {
    const int end = s.x + s.width;
    if (end <= x) {
      next.push_back(s);
      continue;
    }
    if (!placed) {
      next.push_back(top);
      placed = true;
    }
    if (s.x >= right) next.push_back(s);
    else if (end > right) next.push_back({right, s.y, end - right});
  }
  // Neighbours at one level become one segment.
  skyline_.clear();
  // Adjacent segments at the same height are merged here, so the list does not grow with every
  // placement.
  for (const Segment& s : next) {
    if (!skyline_.empty() && skyline_.back().y == s.y) skyline_.back().width += s.width;
    else skyline_.push_back(s);
  }
  return true;
}

int SkylinePacker::Fit(std::size_t i, int width) const {
  // Segments always cover 0..width_ with no gap, so once this check passes the loop below reaches
  // the needed width before running out of segments.
  if (skyline_[i].x + width > width_) return -1;
  int y = 0, left = width;
  for (std::size_t j = i; left > 0; ++j) {
    y = std::max(y, skyline_[j].y);
    left -= skyline_[j].width;
  }
  return y;
}

void SkylinePacker::Give(int x, int y, int width, int height) {
  free_.push_back({x, y, width, height});
}

int SkylinePacker::UsedHeight() const {
  int top = 0;
  for (const Segment& s : skyline_) top = std::max(top, s.y);
  return top;
}

void SkylinePacker::Grow(int width, int height) {
  if (width > width_) {
    // The new strip to the right is empty, at y 0. It widens the last segment if that segment is
    // also at 0; otherwise it becomes a new segment.
    if (skyline_.back().y == 0) skyline_.back().width += width - width_;
    else skyline_.push_back({width_, 0, width - width_});
  }
  width_ = std::max(width, width_);
  height_ = std::max(height, height_);
}

namespace {

std::vector<TexturePage*>& Pages() {
  // Allocated once and never destroyed, so a page destroyed during program exit can still remove
  // itself from the list.
  static auto* pages = new std::vector<TexturePage*>;
  return *pages;
}

// The frame with a copy of its outermost texels around it.
TPixmapPtr WithEdge(const TPixmap& pixels) {
  const int w = pixels.Width(), h = pixels.Height();
  TPixmapPtr out = TPixmap::CreateUnfilled(w + 2 * kEdge, h + 2 * kEdge);
  for (int y = 0; y < out->Height(); ++y) {
    // Rows above and below the frame repeat its first and last rows, and the loop below repeats
    // the first and last columns. A 2x2 frame becomes 4x4, with its four corners copied outward.
    const int from = std::clamp(y - kEdge, 0, h - 1);
    const std::uint32_t* in = pixels.Pixels() + static_cast<std::size_t>(from) * pixels.Pitch();
    std::uint32_t* row = out->Pixels() + static_cast<std::size_t>(y) * out->Pitch();
    std::copy_n(in, w, row + kEdge);
    for (int e = 0; e < kEdge; ++e) {
      row[e] = in[0];
      row[kEdge + w + e] = in[w - 1];
    }
  }
  return out;
}

void Upload(int x, int y, const TPixmap& pixels) {
  // The row length is the pitch in pixels, so padded rows upload correctly; it is reset to 0 so
  // later uploads assume tightly packed rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, pixels.Pitch());
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, pixels.Width(), pixels.Height(), GL_BGRA,
                  GL_UNSIGNED_INT_8_8_8_8_REV, pixels.Pixels());
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

}  // namespace

const std::vector<TexturePage*>& LivePages() { return Pages(); }

int MaxTextureSide() {
  static void* askedOf = nullptr;
  static int side = 0;
  // The answer is cached per GL context and asked again once the screen has a different context.
  if (askedOf != TheScreen().context) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    side = std::clamp<int>(most, 64, 2048);
    askedOf = TheScreen().context;
  }
  return side;
}

namespace {

// A new texture of width x height, its texels not set yet, bound.
unsigned MakeTexture(int width, int height, bool filtered) {
  GLuint name = 0;
  glGenTextures(1, &name);
  BindForWork(name);
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A null data pointer only allocates storage; the texels stay unset until Write or Grow fills
  // them.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA,
               GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  return name;
}

void DeleteTexture(unsigned texture) {
  Flush();  // quads waiting may still read it
  ForgetBoundTexture(texture);
  GLuint name = texture;
  glDeleteTextures(1, &name);
}

// A framebuffer that reads the texture, bound for reading (the drawing target is bound again
// by BindTarget).
GLuint ReaderOf(const FramebufferCalls& fb, unsigned texture) {
  // Flush comes before the read framebuffer is bound. The caller deletes the framebuffer and calls
  // BindTarget afterwards.
  Flush();
  GLuint reader = 0;
  fb.genFramebuffers(1, &reader);
  fb.bindFramebuffer(GL_READ_FRAMEBUFFER, reader);
  fb.framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  return reader;
}

// Every texel of the texture, row by row (for drivers without framebuffer objects).
std::vector<std::uint32_t> AllTexels(unsigned texture, int width, int height) {
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(width) * height);
  BindForWork(texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, texels.data());
  return texels;
}

}  // namespace

TexturePage::TexturePage(int width, int height, bool filtered, bool shared)
    : context_(TheScreen().context),
      width_(width),
      height_(height),
      filtered_(filtered),
      shared_(shared),
      packer_(width, height) {
  // MakeTexture leaves the new texture bound.
  name_ = MakeTexture(width, height, filtered);
  Pages().push_back(this);
}

TexturePage::~TexturePage() {
  Pages().erase(std::find(Pages().begin(), Pages().end(), this));
  // Without its context the name is gone already.
  if (ScreenOpen() && TheScreen().context == context_) DeleteTexture(name_);
}

void TexturePage::Grow(int width, int height) {
  width = std::max(width, width_);
  height = std::max(height, height_);
  if (width == width_ && height == height_) return;
  const unsigned old = name_;
  // The new texture is bound, so the copy below writes into it from the old one, read at (0,0).
  // width_ and height_ still hold the old size at this point, which is exactly the extent copied.
  name_ = MakeTexture(width, height, filtered_);
  if (const FramebufferCalls* fb = Framebuffers()) {
    const GLuint reader = ReaderOf(*fb, old);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width_, height_);
    fb->deleteFramebuffers(1, &reader);
    BindTarget();
  } else {
    const std::vector<std::uint32_t> texels = AllTexels(old, width_, height_);
    BindForWork(name_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                    texels.data());
  }
  // The old texture is deleted only after its texels are copied. The packer then gains the new
  // room, and every tracked slot gets the new name.
  DeleteTexture(old);
  width_ = width;
  height_ = height;
  packer_.Grow(width, height);
  for (unsigned* tracked : tracked_) *tracked = name_;
}

void TexturePage::Track(unsigned* name) {
  tracked_.push_back(name);
  *name = name_;
}

void TexturePage::Untrack(unsigned* name) { std::erase(tracked_, name); }

bool TexturePage::Take(int width, int height, int& x, int& y) {
  // The cell grows by kEdge on each side. Example on a shared page: a 30x20 frame takes a 32x22
  // cell at (0,0), gets corner (1,1), and adds 704 to used_.
  const int edge = shared_ ? kEdge : 0;
  if (!packer_.Take(width + 2 * edge, height + 2 * edge, x, y)) return false;
  x += edge;
  y += edge;
  ++frames_;
  used_ += static_cast<long long>(width + 2 * edge) * (height + 2 * edge);
  return true;
}

// Takes the corner and size that Take handed out, and reverses its edge offset and its counts.
void TexturePage::Give(int x, int y, int width, int height) {
  const int edge = shared_ ? kEdge : 0;
  packer_.Give(x - edge, y - edge, width + 2 * edge, height + 2 * edge);
  --frames_;
  used_ -= static_cast<long long>(width + 2 * edge) * (height + 2 * edge);
}

void TexturePage::Write(int x, int y, const TPixmap& pixels) {
  if (pixels.Width() <= 0 || pixels.Height() <= 0) return;
  BindForWork(name_);
  // The frame with its border goes one texel up and left of the corner, so it fills the whole
  // cell.
  if (shared_) Upload(x - kEdge, y - kEdge, *WithEdge(pixels));
  else Upload(x, y, pixels);
}

TPixmapPtr TexturePage::Read(int x, int y, int width, int height) {
  TPixmapPtr pixels = TPixmap::CreateUnfilled(width, height);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  const FramebufferCalls* fb = Framebuffers();
  // The whole texture is read directly. A smaller rectangle goes through a framebuffer, or,
  // without one, through a full readback that is then cut down row by row.
  if (x == 0 && y == 0 && width == width_ && height == height_) {
    BindForWork(name_);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels->Pixels());
  } else if (fb) {
    // Only the rectangle, through a framebuffer over the texture.
    const GLuint reader = ReaderOf(*fb, name_);
    glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels->Pixels());
    fb->deleteFramebuffers(1, &reader);
    BindTarget();
  } else {
    const std::vector<std::uint32_t> whole = AllTexels(name_, width_, height_);
    for (int row = 0; row < height; ++row)
      std::copy_n(whole.data() + static_cast<std::size_t>(y + row) * width_ + x, width,
                  pixels->Pixels() + static_cast<std::size_t>(row) * pixels->Pitch());
  }
  return pixels;
}

}  // namespace gl_layer
