#pragma once
// The 2D drawing layer on OpenGL 2.1 (immediate mode). All drawing is in logical
// pixels of the 1024 x 768 screen; the drawing state below applies to every draw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Pixmap.h"

// ---- Screen ---------------------------------------------------------------------------
// Opens the screen: windowed 1024 x 768, or full screen (1024 x 768 at 85 Hz, then at any
// rate, then the desktop size with the picture scaled and letterboxed). Returns false when
// no mode could be set; `fullScreenResult` tells what was really opened.
bool Graphics(int width, int height, bool fullScreen);
bool GraphicsOpen();
bool GraphicsIsFullScreen();
// Closes the screen: the textures go back to pixels, then the context and the window go.
void CloseGraphics();
// Closes the screen as the process ends: the textures and the quads not drawn yet go without
// being read back or drawn, the images keep no pixels. Nothing may draw after it.
void CloseGraphicsAtEnd();
// Closes the screen and stops the video system, the GL driver unloaded, as before the first
// screen opened. Tests use it: a loaded driver keeps worker threads that a child forked
// later does not have, so the child's drawing would wait for them forever.
void EndGraphics();
bool GraphicsStarted();  // the video system runs (a screen has been opened since the start)
int GraphicsWidth();   // logical
int GraphicsHeight();
void Cls();            // clears to black
void Flip();           // presents, synchronised to the display where possible
void FlipNoWait();     // presents at once, neither synchronised nor paced
// For frames drawn outside the main loop (loading): presents at once, unsynchronised, unless a
// frame was shown less than one display refresh ago, or less than four times as long ago as
// presenting it took; then the frame is held back (the display could not show it, or showing
// it would slow the loading). FlipHeldFrame presents a frame held back, if any, so the last
// one drawn reaches the screen.
void FlipAtDisplayRate();
void FlipHeldFrame();
void PollSystem();     // reads the system's events (same as Input().Poll())
// Reads the back buffer (logical pixels) before Flip. Tests use it.
TPixmapPtr GrabScreen();
// A copy of the whole picture drawn so far (before Flip), which DrawScreenCopy puts back
// exactly, no drawing state applied, much faster than drawing it again: for frames that
// differ from one another only in a small part. KeepScreenCopy is false when the driver
// cannot keep one; DrawScreenCopy is false without a copy for the open screen (closing or
// resizing the screen loses it). The copy costs one screen of memory until dropped.
bool KeepScreenCopy();
bool DrawScreenCopy();
// Puts back only the copy's part under the logical rectangle, when the back buffer still
// shows the copy everywhere else (a swap that keeps the back buffer, or one that hands back
// an earlier frame drawn over the copy the same way): checked on sample rows outside the
// rectangle. False, drawing nothing, when it does not (then DrawScreenCopy puts back all).
bool DrawScreenCopyPart(int x, int y, int width, int height);
void DropScreenCopy();

// ---- Drawing state --------------------------------------------------------------------
enum { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };

void SetBlend(int mode);
int GetBlend();
void SetAlpha(float alpha);
float GetAlpha();
void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Screen pixels, not moved by the origin; all drawing is clipped to it. A size of 0 or
// less draws nothing. The getter returns exactly what was set.
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetScale(float x, float y);
void GetScale(float& x, float& y);
void SetRotation(float degrees);
float GetRotation();
// The layer's global handle (applies to rectangles, text and textured polygons).
void SetHandle(float x, float y);
void GetHandle(float& x, float& y);
// Resets the whole state: blend ALPHABLEND, alpha 1, white, origin 0, full viewport,
// scale 1, rotation 0, handle 0, default font.
void ResetDrawingState();

// ---- Images ---------------------------------------------------------------------------
enum { IMAGE_DEFAULT_FLAGS = -1, FILTEREDIMAGE = 2 };

class TImage;
using TImagePtr = std::shared_ptr<TImage>;
// Images whose small frames share GL textures (see CreateImageGroup).
class TImageGroup;
using TImageGroupPtr = std::shared_ptr<TImageGroup>;
namespace gl_layer {
class TexturePage;
}

class TImage {
 public:
  TImage();
  TImage(const TImage&) = delete;  // frames own GL textures
  TImage& operator=(const TImage&) = delete;
  virtual ~TImage();
  int width = 0, height = 0;
  float handleX = 0, handleY = 0;  // the image point placed at the drawing position
  int flags = 0;
  int FrameCount() const { return static_cast<int>(frames_.size()); }

  // Internal to the drawing layer.
  // A picture file whose frames are decoded on first use (every frame cut from it at once).
  struct File {
    std::string path;
    bool mirrored = false;  // each cell flipped left to right
  };
  struct Frame {
    unsigned texture = 0;       // GL name of the texture holding the frame, 0 until uploaded
    std::shared_ptr<gl_layer::TexturePage> page;  // that texture, often shared with others
    int pageX = 0, pageY = 0;   // the frame's corner in it
    bool opaque = false;        // every pixel in the texture is opaque
    TPixmapPtr pending;         // pixels waiting for upload (or locked)
    bool locked = false;        // between LockImage and UnlockImage
    std::shared_ptr<const File> file;  // not decoded yet: the cell at (cellX, cellY) of it
    int cellX = 0, cellY = 0;
  };
  std::vector<Frame>& Frames() { return frames_; }
  TImageGroupPtr group;  // null: the image's own frames share among themselves

 private:
  std::vector<Frame> frames_;
};

// Loaders return null when the path cannot be opened or decoded. A file's pixels are decoded
// when a frame is first drawn or locked (its header alone gives the size); a file that turns
// out damaged then gives transparent frames.
TImagePtr LoadImage(const std::string& path, int flags = IMAGE_DEFAULT_FLAGS);
TImagePtr LoadImage(const TPixmapPtr& pixmap, int flags = IMAGE_DEFAULT_FLAGS);
// A strip of `count` cells of cellWidth x cellHeight, read left to right, top to bottom,
// starting at cell `first`.
TImagePtr LoadAnimImage(const std::string& path, int cellWidth, int cellHeight, int first,
                        int count, int flags = IMAGE_DEFAULT_FLAGS);
TImagePtr LoadAnimImage(const TPixmapPtr& pixmap, int cellWidth, int cellHeight, int first,
                        int count, int flags = IMAGE_DEFAULT_FLAGS);
// As LoadAnimImage, each cell mirrored left to right.
TImagePtr LoadMirroredAnimImage(const std::string& path, int cellWidth, int cellHeight, int first,
                                int count, int flags = IMAGE_DEFAULT_FLAGS);
TImagePtr CreateImage(int width, int height, int frames = 1, int flags = IMAGE_DEFAULT_FLAGS);

int ImageWidth(const TImagePtr& image);
int ImageHeight(const TImagePtr& image);
void SetImageHandle(const TImagePtr& image, float x, float y);
void MidHandleImage(const TImagePtr& image);
// Draws frame `frame` with its handle at (x, y) + origin, with scale, rotation, colour,
// alpha and blend mode of the drawing state.
void DrawImage(const TImagePtr& image, float x, float y, int frame = 0);
// As DrawImage, stretched to width x height (before the drawing scale).
void DrawImageRect(const TImagePtr& image, float x, float y, float width, float height,
                   int frame = 0);
// Tiles the frame over the whole viewport, the grid anchored at (x, y) + origin.
void TileImage(const TImagePtr& image, float x = 0, float y = 0, int frame = 0);
// Lock yields the frame's pixels; writes show once unlocked.
TPixmapPtr LockImage(const TImagePtr& image, int frame = 0);
void UnlockImage(const TImagePtr& image, int frame = 0);
// Replaces a frame's pixels (the pixmap must have the image's size; it is copied).
void SetImageFrame(const TImagePtr& image, int frame, const TPixmapPtr& pixmap);

// ---- Shared textures -------------------------------------------------------------------
// Pictures drawn together share GL textures, so that drawing one after another needs no
// texture switch: a font's glyphs, the small pictures of one resource scope. Without a group
// the frames of one image share a texture; large frames keep textures of their own. A frame
// still behaves as its own image in every call above.
// pageSide 0: the members' pixels are known when they join (glyphs cut from a sheet); they
// all go to one texture, sized to hold them, when the first is drawn. Otherwise members go to
// textures of pageSide x pageSide texels (and larger ones as the group grows) as they are
// first drawn.
TImageGroupPtr CreateImageGroup(int pageSide = 0);
// The image's frames go to the group's textures from now on (a frame uploaded already moves
// when next drawn). A null group takes the image out of its group.
void JoinImageGroup(const TImagePtr& image, const TImageGroupPtr& group);

// ---- OpenGL access (textured polygons) ---------------------------------------------------
bool IsOpenGLDriver();  // true while the OpenGL screen is open
unsigned ImageFrameTexture(const TImagePtr& image, int frame);  // uploads on demand
// Where the frame lies in the texture ImageFrameTexture names: the frame's texture
// coordinates 0..1 are u0..u1 across and v0..v1 down that texture.
void ImageFrameTexCoords(const TImagePtr& image, int frame, float& u0, float& v0, float& u1,
                         float& v1);
// Binds through the layer's record of the last bound texture, for raw GL drawing after it:
// the layer's quads drawn so far go to GL first.
void BindTexture(unsigned texture);
// The pictures' GL textures alive now: how many, and their bytes (4 a texel), a texture
// shared by many frames counted once. For the benchmarks that watch memory.
struct TextureStats {
  std::size_t count = 0;
  std::size_t bytes = 0;
};
TextureStats LiveTextureStats();

// ---- Rectangles ------------------------------------------------------------------------
void DrawRect(float x, float y, float width, float height);
void DrawLine(float x1, float y1, float x2, float y2);

// ---- Image fonts -----------------------------------------------------------------------
class TImageGlyph {
 public:
  virtual ~TImageGlyph() = default;
  virtual float Advance() const = 0;
};
using TImageGlyphPtr = std::shared_ptr<TImageGlyph>;

// A font the draw-text and text-measuring calls reach. The bitmap fonts override these.
class TImageFont {
 public:
  virtual ~TImageFont() = default;
  virtual int Style() const { return 0; }
  virtual int Height() const = 0;
  virtual int CountGlyphs() const = 0;
  virtual int CharToGlyph(int code) const = 0;          // -1 when none
  virtual TImageGlyphPtr LoadGlyph(int index) const = 0;  // null when none
  // (x, y) already include the origin and the global handle; (ix, iy, jx, jy) is the
  // drawing transform (scale and rotation).
  virtual void Draw(const std::string& text, float x, float y, float ix, float iy, float jx,
                    float jy) = 0;
};
using TImageFontPtr = std::shared_ptr<TImageFont>;

enum { SMOOTHFONT = 4 };
// An outline font through FreeType ("incbin::fonts/x.ttf" or a disk path). Null on failure.
TImageFontPtr LoadImageFont(const std::string& path, int size, int style = SMOOTHFONT);
// The built-in font used when no font is set.
TImageFontPtr DefaultImageFont();
void SetImageFont(const TImageFontPtr& font);  // null = the default font
TImageFontPtr GetImageFont();                  // the font last set (null = default)

void DrawText(const std::string& text, float x, float y);
float TextWidth(const std::string& text);
float TextHeight(const std::string& text);
