// Every record of the resource manifest names embedded content that loads, and the
// interface art has the sizes the screens are laid out by.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Manifest.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GifLoader.h"
#include "framework/gfx/MaskedImage.h"
#include "framework/platform/Audio.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Pixmap.h"

namespace {

class Manifest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGIFLoader();
    records = ReadManifest();
    ASSERT_FALSE(records.empty()) << "properties/res.xml holds no records";
  }

  TPixmapPtr Picture(const std::string& id) {
    const ManifestRecord* r = FindRecord(records, id);
    return r ? LoadPixmap("incbin::" + r->path) : nullptr;
  }

  std::vector<ManifestRecord> records;
};

// The sheet a font description names (its LayerSetImage line), or "" when it names none.
std::string SheetName(const EmbeddedFile& description) {
  std::string text(reinterpret_cast<const char*>(description.data), description.size);
  auto at = text.find("LayerSetImage");
  if (at == std::string::npos) return "";
  auto open = text.find('\'', at), close = text.find('\'', open + 1);
  if (open == std::string::npos || close == std::string::npos) return "";
  return text.substr(open + 1, close - open - 1);
}

void CheckFont(const ManifestRecord& r, const EmbeddedFile& description) {
  std::string sheet = SheetName(description);
  ASSERT_FALSE(sheet.empty()) << r.id << ": " << r.path << " names no glyph sheet";
  std::string dir = r.path.substr(0, r.path.find_last_of('/') + 1);
  std::string colour = "incbin::" + Lower(dir + sheet + ".gif");
  std::string mask = "incbin::" + Lower(dir + "_" + sheet + ".gif");
  TPixmapPtr maskPixmap = LoadPixmap(mask);
  ASSERT_NE(maskPixmap, nullptr) << r.id << ": mask sheet " << mask << " does not load";
  if (FindEmbeddedFile(Lower(dir + sheet + ".gif"))) {
    TPixmapPtr colourPixmap = LoadPixmap(colour);
    ASSERT_NE(colourPixmap, nullptr) << r.id << ": glyph sheet " << colour << " does not load";
    EXPECT_EQ(colourPixmap->Width(), maskPixmap->Width()) << r.id;
    EXPECT_EQ(colourPixmap->Height(), maskPixmap->Height()) << r.id;
  }
  EXPECT_NE(LoadMaskedPixmap(colour, mask), nullptr) << r.id;
}

}  // namespace

TEST_F(Manifest, EveryRecordNamesEmbeddedContentThatLoads) {
  for (const ManifestRecord& r : records) {
    SCOPED_TRACE(r.scope + " " + r.id + " " + r.path);
    const EmbeddedFile* file = FindEmbeddedFile(r.path);
    if (r.kind == "image" || r.kind == "animimage" || r.kind == "font" || r.kind == "sound") {
      ASSERT_NE(file, nullptr) << "not in the embedded store";
    }
    if (r.kind == "image") {
      TPixmapPtr p = LoadPixmap("incbin::" + r.path);
      ASSERT_NE(p, nullptr) << "does not decode";
      EXPECT_GT(p->Width() * p->Height(), 0);
    } else if (r.kind == "animimage") {
      TPixmapPtr p = LoadPixmap("incbin::" + r.path);
      ASSERT_NE(p, nullptr) << "does not decode";
      ASSERT_GT(r.width, 0);
      ASSERT_GT(r.height, 0);
      ASSERT_GT(r.frames, 0);
      // Cells are read left to right, top to bottom.
      EXPECT_GE((p->Width() / r.width) * (p->Height() / r.height), r.frames)
          << r.frames << " frames of " << r.width << " x " << r.height << " do not fit "
          << p->Width() << " x " << p->Height();
    } else if (r.kind == "font") {
      CheckFont(r, *file);
    } else if (r.kind == "sound") {
      EXPECT_NE(LoadSound("incbin::" + r.path), nullptr) << "does not decode";
    } else {
      ADD_FAILURE() << "the game ships no record of kind " << r.kind;
    }
  }
}

TEST_F(Manifest, IdsAreUniqueAndScopesAreTheGames) {
  const std::set<std::string> scopes = {"init",      "mainmenu",  "game",      "general",
                                        "music",     "sound",     "location1", "location2",
                                        "location3", "location4", "location5", "location6"};
  std::set<std::string> seen;
  for (const ManifestRecord& r : records) {
    EXPECT_TRUE(seen.insert(Lower(r.id)).second) << r.id << " is declared twice";
    EXPECT_TRUE(scopes.count(Lower(r.scope))) << r.id << " is in the unknown scope " << r.scope;
  }
  // The loading screen is all that loads before the loading screen shows.
  std::vector<std::string> init;
  for (const ManifestRecord& r : records)
    if (Lower(r.scope) == "init") init.push_back(r.id);
  EXPECT_EQ(init, (std::vector<std::string>{"IMAGE_GUI_LOADING_BACK", "IMAGE_GUI_LOADING_PROGRESS"}));
}

TEST_F(Manifest, InterfaceArtHasTheSizesTheScreensUse) {
  struct Size {
    const char* id;
    int width, height;  // 0: any
  };
  // Sizes the screens and dialogs place things by.
  const Size sizes[] = {
      {"IMAGE_GUI_LOADING_BACK", 1024, 768},   // the whole screen
      {"IMAGE_GUI_LOADING_PROGRESS", 342, 59},  // drawn at x 331, revealed by the progress
      {"IMAGE_GUI_STANDARDBUTTON", 0, 48},      // dialog buttons are as tall as this
  };
  for (const Size& s : sizes) {
    TPixmapPtr p = Picture(s.id);
    ASSERT_NE(p, nullptr) << s.id;
    if (s.width) {
      EXPECT_EQ(p->Width(), s.width) << s.id;
    }
    if (s.height) {
      EXPECT_EQ(p->Height(), s.height) << s.id;
    }
  }

  // Three-frame strips are cut into three equal frames; the frame into 3 x 3 cells.
  for (const char* id : {"IMAGE_GUI_STANDARDBUTTON", "IMAGE_GUI_STANDARDBUTTON_OVER",
                         "IMAGE_GUI_STANDARDBUTTON_PRESS", "IMAGE_GUI_STANDARDBUTTON_OFF",
                         "IMAGE_GUI_SCROLL_BUTTON", "IMAGE_GUI_SCROLL_BUTTON_OVER",
                         "IMAGE_GUI_SCROLL_BUTTON_PRESS", "IMAGE_GUI_SLIDER", "IMAGE_GUI_FRAME"}) {
    TPixmapPtr p = Picture(id);
    ASSERT_NE(p, nullptr) << id;
    EXPECT_EQ(p->Width() % 3, 0) << id << " is " << p->Width() << " wide";
  }
  TPixmapPtr frame = Picture("IMAGE_GUI_FRAME");
  EXPECT_EQ(frame->Height() % 3, 0);

  // The looks of one control are drawn over each other: one size for all of them.
  const std::vector<std::vector<std::string>> families = {
      {"IMAGE_GUI_BUTTON", "IMAGE_GUI_BUTTON_OVER", "IMAGE_GUI_BUTTON_PRESS", "IMAGE_GUI_BUTTON_OFF"},
      {"IMAGE_GUI_PLUS", "IMAGE_GUI_PLUS_OVER", "IMAGE_GUI_PLUS_PRESS", "IMAGE_GUI_PLUS_OFF"},
      {"IMAGE_GUI_SIMPLEBUTTON", "IMAGE_GUI_SIMPLEBUTTON_OVER", "IMAGE_GUI_SIMPLEBUTTON_PRESS",
       "IMAGE_GUI_SIMPLEBUTTON_OFF"},
      {"IMAGE_GUI_STANDARDBUTTON", "IMAGE_GUI_STANDARDBUTTON_OVER", "IMAGE_GUI_STANDARDBUTTON_PRESS",
       "IMAGE_GUI_STANDARDBUTTON_OFF"},
      {"IMAGE_GUI_SCROLL_BUTTON", "IMAGE_GUI_SCROLL_BUTTON_OVER", "IMAGE_GUI_SCROLL_BUTTON_PRESS"},
      {"IMAGE_GUI_SCROLL_ARROWUP", "IMAGE_GUI_SCROLL_ARROWUP_OVER", "IMAGE_GUI_SCROLL_ARROWUP_PRESS",
       "IMAGE_GUI_SCROLL_ARROWDOWN", "IMAGE_GUI_SCROLL_ARROWDOWN_OVER",
       "IMAGE_GUI_SCROLL_ARROWDOWN_PRESS"},
      {"IMAGE_GUI_CHECKBOX", "IMAGE_GUI_CHECKBOX_CHECKED"},
      {"IMAGE_GUI_CURSOR_NORMAL", "IMAGE_GUI_CURSOR_TEXT", "IMAGE_GUI_CURSOR_DRAG",
       "IMAGE_GUI_CURSOR_HAND"},
  };
  for (const auto& family : families) {
    TPixmapPtr first = Picture(family.front());
    ASSERT_NE(first, nullptr) << family.front();
    for (const std::string& id : family) {
      TPixmapPtr p = Picture(id);
      ASSERT_NE(p, nullptr) << id;
      EXPECT_EQ(p->Width(), first->Width()) << id << " and " << family.front();
      EXPECT_EQ(p->Height(), first->Height()) << id << " and " << family.front();
    }
  }

  // The slider is as tall as its track and clipped to it; the thumb is drawn centred
  // 3 pixels above the middle, so it must fit that band.
  TPixmapPtr track = Picture("IMAGE_GUI_SLIDER"), thumb = Picture("IMAGE_GUI_SLIDERER");
  ASSERT_NE(track, nullptr);
  ASSERT_NE(thumb, nullptr);
  EXPECT_GE(track->Height(), thumb->Height());
  EXPECT_LE(thumb->Height() / 2, track->Height() / 2 - 3);
  // The thumb's centre stands 23 pixels in from either end of the track.
  EXPECT_LE(thumb->Width() / 2, 23);
}

// The pictures the game turns round as they go (the creatures as they swim, the birds as
// they fly, the animals on the panel's use buttons, a hint's arrow on the balloon's left
// side): each has its "_MIRROR" strip in its own scope, of its size and frames, holding its
// every frame turned round, so that turning it looks up nothing in vain.
TEST_F(Manifest, EveryPictureTheGameTurnsRoundHasItsTurnedStrip) {
  std::vector<std::string> turned = {"IMAGE_GUI_PUFFERFISH", "IMAGE_GUI_SNAIL",       "IMAGE_GUI_HAMMERFISH",
                                     "IMAGE_GUI_OCTOPUS",    "IMAGE_GUI_HINTS_ARROW", "IMAGE_GUI_HINTS_ARROWUP"};
  const std::string suffix = "_MIRROR";
  for (const ManifestRecord& r : records) {
    const bool creature = r.path.rfind("images/animals/", 0) == 0 || r.path.rfind("images/birds/", 0) == 0;
    const bool mirrorItself = r.id.size() > suffix.size() && r.id.substr(r.id.size() - suffix.size()) == suffix;
    if (creature && r.kind == "animimage" && !mirrorItself) turned.push_back(r.id);
  }
  EXPECT_GE(turned.size(), 22u) << "the creatures are not where the manifest is looked at";
  for (const std::string& id : turned) {
    SCOPED_TRACE(id);
    const ManifestRecord* original = FindRecord(records, id);
    ASSERT_NE(original, nullptr);
    const ManifestRecord* mirrored = FindRecord(records, id + suffix);
    ASSERT_NE(mirrored, nullptr) << "nothing to turn it round with";
    EXPECT_EQ(mirrored->kind, "animimage") << "a turned picture is taken from strips only";
    EXPECT_EQ(mirrored->scope, original->scope);
    const TPixmapPtr picture = LoadPixmap("incbin::" + original->path);
    ASSERT_NE(picture, nullptr);
    const bool strip = original->kind == "animimage";
    const int w = strip ? original->width : picture->Width(), h = strip ? original->height : picture->Height();
    const int frames = strip ? original->frames : 1;
    EXPECT_EQ(mirrored->width, w);
    EXPECT_EQ(mirrored->height, h);
    EXPECT_EQ(mirrored->frames, frames);
    if (mirrored->mirror) {
      EXPECT_EQ(mirrored->path, original->path) << "turned round as it loads, from the same picture";
      continue;
    }
    const TPixmapPtr turnedPicture = LoadPixmap("incbin::" + mirrored->path);
    ASSERT_NE(turnedPicture, nullptr);
    int differing = 0;
    for (int f = 0; f < frames; ++f)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          differing += turnedPicture->ReadPixel(f * w + x, y) != picture->ReadPixel(f * w + w - 1 - x, y);
    EXPECT_EQ(differing, 0) << "pixels that are not the picture's turned round";
  }
}

// A bonus button's stock count, which the panel writes 5 pixels in from the button's left
// edge with its base line 37 down, stands on the button's light face, clear of its rim.
TEST_F(Manifest, TheStockCountStandsOnTheBonusButtonsFace) {
  const ManifestRecord* fontRecord = FindRecord(records, "FONT_DEFAULT");
  ASSERT_NE(fontRecord, nullptr);
  const TFontPtr font = TFont::LoadFont(fontRecord->path);
  const int left = 5, right = left + font->StringWidth("00"), base = 37, top = base - 13;
  for (const char* id : {"IMAGE_GUI_BUTTON", "IMAGE_GUI_BUTTON_OVER", "IMAGE_GUI_BUTTON_PRESS", "IMAGE_GUI_BUTTON_OFF"}) {
    SCOPED_TRACE(id);
    const TPixmapPtr button = Picture(id);
    ASSERT_NE(button, nullptr);
    constexpr int kClear = 2;
    for (int y = top - kClear; y <= base + kClear; ++y)
      for (int x = left - kClear; x <= right + kClear; ++x) {
        const std::uint32_t p = button->ReadPixel(x, y);
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        ASSERT_EQ(p >> 24, 255u) << "the count runs off the button at " << x << ", " << y;
        ASSERT_GE(std::min({r, g, b}), 180) << "the count stands on the rim at " << x << ", " << y;
      }
  }
}
