#include "framework/platform/TexturePages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/GlLayer.h"
#include "framework/platform/Graphics.h"
#include "support/OffscreenScreen.h"

namespace {

// ---- Packing ----------------------------------------------------------------------------

struct Cell {
  int x, y, w, h;
  bool Overlaps(const Cell& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

TEST(SkylinePacker, CellsStayInsideApartAndFreedCellsAreTakenAgain) {
  gl_layer::SkylinePacker packer(100, 60);
  std::vector<Cell> taken;
  const int sizes[][2] = {{30, 20}, {30, 10}, {50, 20}, {10, 10}, {100, 15},
                          {20, 25}, {40, 5},  {45, 12}, {5, 5},   {60, 8}};
  for (const auto& s : sizes) {
    Cell c{0, 0, s[0], s[1]};
    if (!packer.Take(c.w, c.h, c.x, c.y)) continue;
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    EXPECT_LE(c.x + c.w, 100);
    EXPECT_LE(c.y + c.h, 60);
    for (const Cell& other : taken) EXPECT_FALSE(c.Overlaps(other)) << c.x << ", " << c.y;
    taken.push_back(c);
  }
  EXPECT_GE(taken.size(), 7u);
  EXPECT_LE(packer.UsedHeight(), 60);

  int x = 0, y = 0;
  EXPECT_FALSE(packer.Take(101, 1, x, y)) << "wider than the page";
  // Grown, the page holds more, to the right and below.
  packer.Grow(140, 80);
  ASSERT_TRUE(packer.Take(40, 60, x, y));
  EXPECT_GE(x, 100);
  taken.push_back({x, y, 40, 60});
  ASSERT_TRUE(packer.Take(140, 20, x, y));
  EXPECT_GE(y, 60);
  taken.push_back({x, y, 140, 20});
  EXPECT_FALSE(packer.Take(1, 81, x, y)) << "taller than the page";
  while (packer.Take(10, 10, x, y)) {
    for (const Cell& other : taken) ASSERT_FALSE((Cell{x, y, 10, 10}.Overlaps(other)));
    taken.push_back({x, y, 10, 10});
  }
  for (const Cell& c : taken) EXPECT_LE(c.x + c.w, 140);
  // A freed cell holds a cell no larger, at its own place.
  const Cell freed = taken.front();
  packer.Give(freed.x, freed.y, freed.w, freed.h);
  EXPECT_FALSE(packer.Take(freed.w + 1, freed.h, x, y));
  ASSERT_TRUE(packer.Take(freed.w - 3, freed.h, x, y));
  EXPECT_EQ(x, freed.x);
  EXPECT_EQ(y, freed.y);
}

// Frames of mixed sizes in the order they come fill a texture closely (less waste, less
// memory: the software renderer keeps every texel of a texture).
TEST(SkylinePacker, MixedCellsInTheirOwnOrderFillMostOfTheHeightTheyTake) {
  gl_layer::SkylinePacker packer(256, 4096);
  std::uint32_t s = 12345;
  long long area = 0;
  for (int i = 0; i < 120; ++i) {
    s = s * 1664525u + 1013904223u;
    const int w = 4 + static_cast<int>(s >> 8) % 60, h = 4 + static_cast<int>(s >> 20) % 40;
    int x = 0, y = 0;
    ASSERT_TRUE(packer.Take(w, h, x, y));
    area += static_cast<long long>(w) * h;
  }
  EXPECT_GE(static_cast<double>(area) / (256.0 * packer.UsedHeight()), 0.75);
}

// ---- Drawing from shared textures ---------------------------------------------------------

// Pixels of every colour and opacity, the same for the same seed.
TPixmapPtr Noise(int width, int height, std::uint32_t seed) {
  TPixmapPtr pixels = TPixmap::Create(width, height);
  std::uint32_t s = seed * 2654435761u + 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      s = s * 1664525u + 1013904223u;
      pixels->WritePixel(x, y, s | 0x30000000u);
    }
  return pixels;
}

// The same pictures twice: once as the drawing layer shares them, once each frame an image of
// its own with a texture of its own.
struct Pictures {
  std::vector<TImagePtr> shared;   // drawn frame by frame
  std::vector<int> frames;         // the frame of shared[i] that own[i] holds
  std::vector<TImagePtr> own;
};

void AddOwn(Pictures& p, const TImagePtr& image, int frame, const TPixmapPtr& pixels, int flags) {
  p.shared.push_back(image);
  p.frames.push_back(frame);
  p.own.push_back(LoadImage(pixels, flags));
}

// A strip's frames share a texture of their own.
Pictures Strip(int flags) {
  Pictures p;
  TPixmapPtr sheet = Noise(13 * 3, 9 * 2, 7);
  TImagePtr strip = LoadAnimImage(sheet, 13, 9, 0, 6, flags);
  for (int f = 0; f < 6; ++f)
    AddOwn(p, strip, f, sheet->Window((f % 3) * 13, (f / 3) * 9, 13, 9), flags);
  return p;
}

// Pictures of several sizes in a group, placed together or piece by piece (pages small
// enough that they take more than one).
Pictures Group(int pageSide) {
  Pictures p;
  const TImageGroupPtr group = CreateImageGroup(pageSide);
  const int sizes[][2] = {{7, 12}, {20, 9}, {11, 11}, {3, 17}, {25, 14}, {9, 4}, {16, 16}};
  std::uint32_t seed = 11;
  for (const auto& s : sizes) {
    TPixmapPtr pixels = Noise(s[0], s[1], seed++);
    TImagePtr image = LoadImage(pixels);
    JoinImageGroup(image, group);
    AddOwn(p, image, 0, pixels, IMAGE_DEFAULT_FLAGS);
  }
  return p;
}

struct Kind {
  const char* name;
  std::function<Pictures()> make;
};

const Kind kKinds[] = {
    {"frames of a strip, filtered", [] { return Strip(FILTEREDIMAGE); }},
    {"frames of a strip, unfiltered", [] { return Strip(0); }},
    {"pictures placed together", [] { return Group(0); }},
    {"pictures placed as drawn", [] { return Group(64); }},
};

class SharedTextures : public OffscreenScreenTest {
 protected:
  TPixmapPtr Drawn(const std::function<void()>& draw) {
    Cls();
    draw();
    return GrabScreen();
  }
};

// As the game draws: at its place, between pixels, scaled up and down, stretched, turned.
struct Placing {
  const char* name;
  float scaleX, scaleY, rotation;
  float offset;  // added to every position
  bool exact;    // see DrawnAlike
};

class SharedTexturesPlaced : public SharedTextures,
                             public ::testing::WithParamInterface<Placing> {};

TEST_P(SharedTexturesPlaced, DrawExactlyAsTexturesOfTheirOwn) {
  const Placing& placing = GetParam();
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Pictures p = kind.make();
    const auto draw = [&](bool shared) {
      SetScale(placing.scaleX, placing.scaleY);
      SetRotation(placing.rotation);
      for (std::size_t i = 0; i < p.own.size(); ++i) {
        const TImagePtr& image = shared ? p.shared[i] : p.own[i];
        MidHandleImage(image);
        DrawImage(image, 60.0f + 70.0f * static_cast<float>(i) + placing.offset,
                  100.0f + 3.0f * static_cast<float>(i) + placing.offset,
                  shared ? p.frames[i] : 0);
      }
    };
    const TPixmapPtr own = Drawn([&] { draw(false); });
    const TPixmapPtr shared = Drawn([&] { draw(true); });
    EXPECT_TRUE(DrawnAlike(*shared, *own, placing.exact));
  }
}

INSTANTIATE_TEST_SUITE_P(
    AsTheGameDraws, SharedTexturesPlaced,
    ::testing::Values(Placing{"AtScaleOne", 1, 1, 0, 0, true},
                      Placing{"BetweenPixels", 1, 1, 0, 0.37f, false},
                      Placing{"ScaledUp", 2.5f, 2.5f, 0, 0.2f, false},
                      Placing{"ScaledDown", 0.6f, 0.6f, 0, 0, false},
                      Placing{"Stretched", 1.7f, 0.8f, 0, 0.5f, false},
                      Placing{"Turned", 1, 1, 30, 0, false},
                      Placing{"TurnedAQuarter", 1, 1, 90, 0, false},
                      Placing{"TurnedAndScaled", 1.4f, 1.4f, 217, 0.25f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SharedTextures, StretchedAndTiledFramesDrawExactlyAsTexturesOfTheirOwn) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const Pictures p = kind.make();
    const auto draw = [&](bool shared) {
      for (std::size_t i = 0; i < p.own.size(); ++i) {
        const TImagePtr& image = shared ? p.shared[i] : p.own[i];
        const int frame = shared ? p.frames[i] : 0;
        const float x = 40.0f + 90.0f * static_cast<float>(i);
        DrawImageRect(image, x + 0.3f, 50.5f, 61, 23, frame);
        SetViewport(static_cast<int>(x), 200, 80, 70);
        TileImage(image, x + 0.5f, 200.25f, frame);
        SetViewport(0, 0, 1024, 768);
      }
    };
    const TPixmapPtr own = Drawn([&] { draw(false); });
    const TPixmapPtr shared = Drawn([&] { draw(true); });
    EXPECT_TRUE(DrawnAlike(*shared, *own, false));
  }
}

// Locking one frame reads back its own pixels; writing it, through the lock or by replacing
// the frame, changes no other frame of the texture, drawn at any scale.
TEST_F(SharedTextures, ChangingOneFrameChangesNoOther) {
  const struct {
    const char* name;
    bool lock;  // else SetImageFrame
  } ways[] = {{"locked and written", true}, {"replaced", false}};
  for (const Kind& kind : kKinds) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
      const Pictures p = kind.make();
      const std::size_t changed = 2;
      const auto draw = [&] {
        for (float scale : {1.0f, 3.0f}) {
          SetScale(scale, scale);
          for (std::size_t i = 0; i < p.shared.size(); ++i)
            DrawImage(p.shared[i], 20.0f + 80.0f * static_cast<float>(i), scale * 60.0f,
                      p.frames[i]);
        }
        SetScale(1, 1);
      };
      const TPixmapPtr before = Drawn(draw);
      const TImagePtr& image = p.shared[changed];
      const int frame = p.frames[changed];
      const TPixmapPtr blue = TPixmap::Create(image->width, image->height);
      for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x) blue->WritePixel(x, y, 0xFF0000FFu);
      if (way.lock) {
        const TPixmapPtr pixels = LockImage(image, frame);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(Compare(*pixels, *LockImage(p.own[changed], 0)).pixels, 0)
            << "the lock reads the frame's own pixels";
        UnlockImage(p.own[changed], 0);
        for (int y = 0; y < image->height; ++y)
          for (int x = 0; x < image->width; ++x) pixels->WritePixel(x, y, 0xFF0000FFu);
        UnlockImage(image, frame);
      } else {
        SetImageFrame(image, frame, blue);
      }
      const TPixmapPtr after = Drawn(draw);
      // Every pixel outside the changed frame's two places is as before.
      for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
          const int left = 20 + 80 * static_cast<int>(changed);
          const bool inChanged =
              (x >= left - 1 && x <= left + image->width && y >= 59 && y <= 60 + image->height) ||
              (x >= left - 1 && x <= left + 3 * image->width && y >= 179 &&
               y <= 180 + 3 * image->height);
          if (!inChanged && before->ReadPixel(x, y) != after->ReadPixel(x, y)) {
            ADD_FAILURE() << "changed at (" << x << ", " << y << ")";
            return;
          }
        }
      // The changed frame is blue to its edges, scaled too: its old edge is gone.
      const int left = 20 + 80 * static_cast<int>(changed);
      for (const auto& [x, y] : {std::pair{left, 60}, {left + image->width - 1, 60 + image->height - 1},
                                 {left, 180}, {left + 3 * image->width - 1, 180 + 3 * image->height - 1}})
        EXPECT_EQ(after->ReadPixel(x, y), 0xFF0000FFu) << x << ", " << y;
    }
  }
}

// Small pictures of a group share textures; large ones, and frames that cannot fit a page,
// keep their own. The statistics count a shared texture once, at its real size.
TEST_F(SharedTextures, SmallPicturesShareTexturesCountedOnceAtTheirSize) {
  const TextureStats before = LiveTextureStats();
  const TImageGroupPtr group = CreateImageGroup(64);
  std::vector<TImagePtr> small, large;
  for (int i = 0; i < 3; ++i) {
    small.push_back(SolidImage(10, 12, 0xFF102030u, FILTEREDIMAGE));
    JoinImageGroup(small.back(), group);
  }
  large.push_back(SolidImage(300, 260, 0xFF405060u, FILTEREDIMAGE));  // a backdrop's size
  large.push_back(SolidImage(100, 60, 0xFF405060u, FILTEREDIMAGE));   // more than a page's side
  TImagePtr unfiltered = SolidImage(10, 12, 0xFF102030u);  // keeps a texture of its own
  JoinImageGroup(unfiltered, group);
  DrawImage(unfiltered, 0, 0);
  for (const TImagePtr& image : large) JoinImageGroup(image, group);
  for (const TImagePtr& image : small) DrawImage(image, 0, 0);
  for (const TImagePtr& image : large) DrawImage(image, 0, 0);
  const unsigned page = ImageFrameTexture(small[0], 0);
  for (const TImagePtr& image : small) EXPECT_EQ(ImageFrameTexture(image, 0), page);
  EXPECT_NE(ImageFrameTexture(large[0], 0), page);
  EXPECT_NE(ImageFrameTexture(large[0], 0), ImageFrameTexture(large[1], 0));
  EXPECT_NE(ImageFrameTexture(unfiltered, 0), page);

  TImagePtr strip = LoadAnimImage(TPixmap::Create(40, 10), 10, 10, 0, 4);
  DrawImage(strip, 0, 0, 1);
  for (int f = 1; f < 4; ++f) EXPECT_EQ(ImageFrameTexture(strip, f), ImageFrameTexture(strip, 0));

  const auto bytes = [](const TImagePtr& image) {
    const auto& page = *image->Frames()[0].page;
    return 4u * static_cast<std::size_t>(page.Width()) * page.Height();
  };
  const TextureStats with = LiveTextureStats();
  EXPECT_EQ(with.count, before.count + 5);
  EXPECT_EQ(with.bytes, before.bytes + bytes(small[0]) + 4u * 300 * 260 + 4u * 100 * 60 +
                            4u * 10 * 12 + bytes(strip));
  EXPECT_GE(bytes(strip), 4u * 4 * 12 * 12) << "each frame has its edge";

  strip.reset();
  small.clear();
  const TextureStats after = LiveTextureStats();
  EXPECT_EQ(after.count, before.count + 3) << "a texture goes with its last frame";
}

// A group's texture grows as its pictures are first drawn; the frames on it stay where they
// are and keep their pixels.
TEST_F(SharedTextures, AGrowingTextureKeepsItsFrames) {
  const TImageGroupPtr group = CreateImageGroup(128);
  std::vector<TPixmapPtr> pixels;
  std::vector<TImagePtr> images;
  for (std::uint32_t i = 0; i < 12; ++i) {
    pixels.push_back(Noise(20, 20, 40 + i));
    images.push_back(LoadImage(pixels.back()));
    JoinImageGroup(images.back(), group);
  }
  const auto draw = [&] {
    for (std::size_t i = 0; i < images.size(); ++i)
      DrawImage(images[i], 30.0f * static_cast<float>(i), 40);
  };
  DrawImage(images[0], 0, 40);
  const int firstWidth = images[0]->Frames()[0].page->Width();
  const TPixmapPtr grown = Drawn(draw);
  const auto& page = *images[0]->Frames()[0].page;
  EXPECT_GT(page.Width() * page.Height(), firstWidth * firstWidth);
  for (const TImagePtr& image : images)
    EXPECT_EQ(ImageFrameTexture(image, 0), ImageFrameTexture(images[0], 0));
  EXPECT_EQ(Compare(*Drawn(draw), *grown).pixels, 0);
  const TPixmapPtr locked = LockImage(images[0]);
  EXPECT_EQ(Compare(*locked, *pixels[0]).pixels, 0);
  UnlockImage(images[0]);
}

// An image joining a group keeps its pixels; so do shared textures while the screen is closed.
TEST_F(SharedTextures, FramesKeepTheirPixelsMovingAndWhileTheScreenIsClosed) {
  std::vector<Pictures> all;
  for (const Kind& kind : kKinds) all.push_back(kind.make());
  const auto draw = [&] {
    for (std::size_t k = 0; k < all.size(); ++k)
      for (std::size_t i = 0; i < all[k].shared.size(); ++i)
        DrawImage(all[k].shared[i], 20.0f + 40.0f * static_cast<float>(i),
                  30.0f + 40.0f * static_cast<float>(k), all[k].frames[i]);
  };
  const TPixmapPtr before = Drawn(draw);

  const TImageGroupPtr other = CreateImageGroup(0);
  JoinImageGroup(all[2].shared[0], other);  // drawn already: moves
  JoinImageGroup(all[3].shared[1], nullptr);
  EXPECT_EQ(Compare(*Drawn(draw), *before).pixels, 0) << "moved";

  CloseGraphics();
  ASSERT_TRUE(OpenOffscreenScreen());
  ResetDrawingState();
  EXPECT_EQ(Compare(*Drawn(draw), *before).pixels, 0) << "after the screen was closed";
}

}  // namespace
