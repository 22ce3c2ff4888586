/*
 * Checks how the resource manager reads the fixture manifest and acts on it. It checks that the
 * records are declared in document order and that declaring them loads nothing. It also checks
 * each record's attributes and defaults, and that loading every scope gives one progress callback
 * per record. Further tests cover unloading, which record wins when two share an id, and how an
 * unreadable manifest ends the program. Each test registers the fixture as an embedded file in
 * SetUp and works on a fresh ResSandbox.
 */
#include "framework/res/Manifest.h"

#include <gtest/gtest.h>

#include "framework/gfx/Font.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "support/EndCapture.h"
#include "support/FakeAudio.h"
#include "support/FakeNotice.h"
#include "support/ResSandbox.h"
#include "support/TempDir.h"
#include "tests/framework/gfx/FontFixtures.h"

namespace {

const char* const kManifest = "test/res/manifest.xml";

// Registers the manifest under an embedded name, so AddRes reads it like any embedded file. The
// ASSERT returns only from this helper if the file cannot be read.
void RegisterManifest() {
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(LoadBytes(std::string(VANTOREL_FIXTURES) + "/res/manifest.xml", bytes));
  RegisterEmbeddedFile(kManifest, std::move(bytes));
}

struct Declared {
  const char* kind;
  const char* id;
  const char* path;
  const char* scope;
};

// Tries the record kinds in this order and returns the first that matches; "?" never equals an
// expected kind.
const char* KindOf(const TRes& res) {
  if (dynamic_cast<const TResImage*>(&res)) return "image";
  if (dynamic_cast<const TResAnimImage*>(&res)) return "animimage";
  if (dynamic_cast<const TResFont*>(&res)) return "font";
  if (dynamic_cast<const TResImageFont*>(&res)) return "imagefont";
  if (dynamic_cast<const TResEffect*>(&res)) return "effect";
  if (dynamic_cast<const TResSound*>(&res)) return "sound";
  return "?";
}

// Every record of the fixture, in document order.
const Declared kDeclared[] = {
    {"image", "image_splash", "test/res/splash.png", "init"},
    {"image", "image_tile", "test/res/tile.png", "game"},
    {"image", "image_centred", "test/res/tile.png", "game"},
    {"image", "image_pointed", "test/res/tile.png", "game"},
    {"animimage", "anim_wave", "test/res/strip.png", "game"},
    {"animimage", "anim_plain", "test/res/strip.png", "game"},
    {"animimage", "anim_once", "test/res/strip.png", "game"},
    {"animimage", "anim_back", "test/res/strip.png", "game"},
    {"animimage", "anim_odd", "test/res/strip.png", "game"},
    {"image", "anim_kept_prefixes", "test/res/tile.png", "game"},
    {"sound", "sound_splash", "sound/splash.ogg", "game"},
    {"image", "tile", "tile.png", "general"},
    {"image", "image_tile", "test/res/other.png", "general"},
    {"font", "font_plain", "test/fonts/plain.txt", "general"},
    {"imagefont", "font_outline", "fonts/sans.ttf", "general"},
    {"imagefont", "font_big", "fonts/sans.ttf", "general"},
    {"effect", "effect_snow", "effects/snow.xml", "general"},
    {"sound", "music_0", "music/0.ogg", "general"},
    {"image", "", "test/res/tile.png", "general"},
    {"image", "no_scope", "test/res/tile.png", ""},
    {"image", "masked", "masks/colour.png", "masks"},
    {"image", "stray_quote", "masks/tile.png", "masks"},
};
// The records' scopes are lowercase, yet loading these names must load every record, so the tests
// rely on scope names being matched without regard to case. The empty name covers the record
// declared without a scope.
const char* const kScopes[] = {"Init", "Game", "General", "", "Masks"};

class Manifest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterManifest(); }

  template <class T>
  std::shared_ptr<T> Record(std::size_t index) {
    return std::dynamic_pointer_cast<T>(res.manager().entries.at(index));
  }

  ResSandbox res;
};

}  // namespace

// Declaring a record must not load it: every entry reports not Loaded.
TEST_F(Manifest, DeclaresEveryResourceInDocumentOrderAndLoadsNothing) {
  AddRes(kManifest);
  const auto& entries = res.manager().entries;
  ASSERT_EQ(entries.size(), std::size(kDeclared));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i);
    const TRes& r = *entries[i];
    EXPECT_STREQ(KindOf(r), kDeclared[i].kind);
    EXPECT_EQ(r.id, kDeclared[i].id);
    EXPECT_EQ(r.path, kDeclared[i].path);
    EXPECT_EQ(r.scope, kDeclared[i].scope);
    EXPECT_FALSE(r.Loaded());
  }
}

TEST_F(Manifest, AttributesAndTheirDefaults) {
  AddRes(kManifest);
  struct Handle {
    std::size_t index;
    int mid, x, y;
    const char* mask;
  };
  // Each row indexes kDeclared. Where no mask is declared, the expected mask is the image's folder
  // followed by "0": "test/res/tile.png" gives "test/res/0" and "tile.png" gives "0". Row 20
  // declares "masks/grey.png" explicitly.
  for (Handle h : {Handle{1, 0, 0, 0, "test/res/0"}, Handle{2, 1, 3, 4, "test/res/0"},
                   Handle{3, 0, 3, -2, "test/res/0"}, Handle{11, 0, 0, 0, "0"},
                   Handle{20, 0, 0, 0, "masks/grey.png"}, Handle{21, 0, 7, 0, "masks/0"}}) {
    SCOPED_TRACE(h.index);
    auto image = Record<TResImage>(h.index);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->midHandle, h.mid);
    EXPECT_EQ(image->handleX, h.x);
    EXPECT_EQ(image->handleY, h.y);
    EXPECT_EQ(image->maskPath, h.mask);
  }

  struct Strip {
    std::size_t index;
    int speed, mode;
    const char* delays;
    int mirror, mid, x, y;
  };
  // All five records cut the 12×2 strip into 3 frames of 4×2. An unset speed reads back as -1, and
  // the delay list is kept exactly as written, spaces included.
  for (Strip s : {Strip{4, 80, 3, "10, 145,30,40,50,60", 0, 0, 0, 0},
                  Strip{5, -1, 1, "", 0, 0, 0, 0}, Strip{6, 16, 2, "", 0, 0, 0, 0},
                  Strip{7, -1, 4, "", 0, 0, 1, 2}, Strip{8, -1, 0, "", 1, 1, 0, 0}}) {
    SCOPED_TRACE(s.index);
    auto strip = Record<TResAnimImage>(s.index);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->frames, 3);
    EXPECT_EQ(strip->width, 4);
    EXPECT_EQ(strip->height, 2);
    EXPECT_EQ(strip->animSpeed, s.speed);
    EXPECT_EQ(strip->animMode, s.mode);
    EXPECT_EQ(strip->perFrameDelay, s.delays);
    EXPECT_EQ(strip->mirror, s.mirror);
    EXPECT_EQ(strip->midHandle, s.mid);
    EXPECT_EQ(strip->handleX, s.x);
    EXPECT_EQ(strip->handleY, s.y);
  }

  EXPECT_EQ(Record<TResImageFont>(14)->size, 12);
  EXPECT_EQ(Record<TResImageFont>(15)->size, 30);
  EXPECT_EQ(Record<TResSound>(10)->loop, 0);
  EXPECT_EQ(Record<TResSound>(17)->loop, 1);
}

TEST_F(Manifest, EveryScopeLoadsWithOneCallbackPerRecordAndUnloads) {
  FakeAudio audio;
  RegisterFontFixtures();
  TResEffect::loader = [](const std::string&) { return StandInEffect(); };
  RegisterPng("test/res/splash.png", *CoordinatePixmap(8, 6));
  RegisterPng("test/res/tile.png", *CoordinatePixmap(4, 4));
  RegisterPng("tile.png", *CoordinatePixmap(4, 4));
  RegisterPng("test/res/other.png", *CoordinatePixmap(5, 5));
  RegisterPng("test/res/strip.png", *CoordinatePixmap(12, 2));
  RegisterPng("masks/tile.png", *CoordinatePixmap(3, 3));
  // Outline fonts and declared masks are read from beside the program.
  TempDir dir;
  std::vector<std::uint8_t> ttf;
  ASSERT_TRUE(LoadBytes("incbin::fonts/default.ttf", ttf));
  ASSERT_TRUE(CreateDir(dir.File("fonts")) && CreateDir(dir.File("masks")));
  ASSERT_TRUE(WriteFileAtomically(dir.File("fonts/sans.ttf"), std::string(ttf.begin(), ttf.end())));
  ASSERT_TRUE(SavePixmapPNG(*CoordinatePixmap(2, 2), dir.File("masks/colour.png")));
  ASSERT_TRUE(SavePixmapPNG(*CoordinatePixmap(2, 2), dir.File("masks/grey.png")));

  AddRes(kManifest);
  int calls = 0;
  float last = 0.0f;
  bool rising = true;
  // `rising` turns false for good once any value is not above the one before it, and the first
  // value must exceed 0.
  res.manager().progressCallback = [&](float p) {
    ++calls;
    rising = rising && p > last;
    last = p;
  };
  res.manager().ResetLoadingPanel();
  for (const char* scope : kScopes) res.manager().LoadingPanelAddScope(scope);
  // Outline fonts and masks are read relative to the working folder, so the temporary folder is
  // current while the scopes load.
  InFolder(dir.Path(), [&] {
    for (const char* scope : kScopes) res.manager().LoadScope(scope);
  });
  TResEffect::loader = nullptr;

  // There are 22 records and 22 callbacks, the last at 100. Two sound records mean two loads in
  // the fake audio, and nothing is printed.
  EXPECT_EQ(calls, static_cast<int>(std::size(kDeclared)));
  EXPECT_TRUE(rising);
  EXPECT_NEAR(last, 100.0f, 1e-3);
  for (const TResPtr& r : res.manager().entries) EXPECT_TRUE(r->Loaded()) << r->id;
  EXPECT_TRUE(res.manager().GetFont("FONT_PLAIN"));
  EXPECT_TRUE(res.manager().GetImageFont("font_outline"));
  EXPECT_TRUE(res.manager().GetEffect("effect_snow"));
  EXPECT_EQ(res.manager().GetImage("anim_wave")->FrameCount(), 3);
  EXPECT_EQ(audio.loads.size(), 2u);
  EXPECT_TRUE(res.printed.empty());

  for (const char* scope : kScopes) res.manager().UnLoadScope(scope);
  // Unloading keeps every record declared; it only drops what was loaded.
  for (const TResPtr& r : res.manager().entries) EXPECT_FALSE(r->Loaded()) << r->id;
  EXPECT_EQ(res.manager().entries.size(), std::size(kDeclared));
}

// Two images share one id in different scopes. While only "general" is loaded, the lookup finds
// the 5-wide picture. Once "game" is loaded, the record declared first wins and gives 4.
TEST_F(Manifest, TheFirstLoadedRecordOfAnIdWins) {
  RegisterPng("test/res/tile.png", *CoordinatePixmap(4, 4));
  RegisterPng("test/res/other.png", *CoordinatePixmap(5, 5));
  res.manager().ResLoadImage("test/res/tile.png", "IMAGE_TILE", "game", 0, 0, 0, "test/res/0");
  res.manager().ResLoadImage("test/res/other.png", "IMAGE_TILE", "general", 0, 0, 0, "test/res/0");
  res.manager().LoadScope("general");
  EXPECT_EQ(res.manager().GetImage("image_tile")->width, 5);
  res.manager().LoadScope("game");  // declared first: found first
  EXPECT_EQ(res.manager().GetImage("image_tile")->width, 4);

  // The manifest read again while both are loaded adds no second IMAGE_TILE.
  AddRes(kManifest);
  int tiles = 0;
  for (const TResPtr& r : res.manager().entries) tiles += r->id == "image_tile";
  // The manifest's two image_tile records were not added, so only the two declared above remain.
  // Unloading "game" then makes the lookup fall back to the 5-wide picture.
  EXPECT_EQ(tiles, 2);
  res.manager().UnLoadScope("game");
  EXPECT_EQ(res.manager().GetImage("image_tile")->width, 5);
}

TEST_F(Manifest, AManifestThatCannotBeReadEndsTheProgram) {
  FakeNotice notice;
  EndCapture end;
  // EndCapture turns the program's end into its exit code, 1 here. FakeNotice catches the notice
  // text instead of showing a message box.
  EXPECT_EQ(end.Run([] { AddRes("test/res/no_such_manifest.xml"); }), 1);
  EXPECT_EQ(notice.Texts(), (std::vector<std::string>{"test/res/no_such_manifest.xml not found"}));
}
