/*
 * Exercises the resource manager, which keeps declared records in entries with lower-cased path,
 * id and scope, and loads or releases them one scope at a time. ResSandbox supplies a fresh
 * manager and collects printed messages, while FakeAudio records sound loads and can be told a
 * path is missing. The ResLoad calls only add records, LoadScope creates the objects, getters look
 * up by id and kind, and UnLoadScope drops them. Progress reporting, handles, strip cutting,
 * masks, fonts and effects each have their own test, and a file that yields nothing is expected to
 * end the program with a notice.
 */
#include "framework/res/ResManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/gfx/Font.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "support/EndCapture.h"
#include "support/FakeAudio.h"
#include "support/FakeNotice.h"
#include "support/ResSandbox.h"
#include "support/TempDir.h"

namespace {


// Each test gets its own sandboxed manager and fake audio device, built before the test and
// destroyed after it.
class ResManagerTest : public ::testing::Test {
 protected:
  ResSandbox res;
  FakeAudio audio;
};

}  // namespace

// Path, id and scope are lower-cased when declared, so later lookups in any casing meet. A miss
// prints "Not found" followed by the lower-cased id.
TEST_F(ResManagerTest, IdsAndScopesIgnoreCase) {
  RegisterPng("images/restest/button.png", *CoordinatePixmap(4, 3));
  res.manager().ResLoadImage("Images/ResTest/Button.PNG", "IMAGE_GUI_Button", "MainMenu", 0, 0, 0,
                             "images/0");
  // entries.back() is the record just declared.
  const TRes& record = *res.manager().entries.back();
  EXPECT_EQ(record.path, "images/restest/button.png");
  EXPECT_EQ(record.id, "image_gui_button");
  EXPECT_EQ(record.scope, "mainmenu");
  res.manager().LoadScope("MAINMENU");
  TImagePtr image = res.manager().GetImage("image_gui_button");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 4);
  for (const char* id : {"IMAGE_GUI_BUTTON", "Image_Gui_Button"})
    EXPECT_EQ(res.manager().GetImage(id), image);
  // Hits print nothing; only the miss below adds a message.
  EXPECT_TRUE(res.printed.empty());

  EXPECT_FALSE(res.manager().GetImage("IMAGE_Missing"));
  EXPECT_EQ(res.printed, (std::vector<std::string>{"Not found image_missing"}));
}

// Two records may share an id while neither is loaded. The getter is expected to answer with the
// first loaded record in entries: b while only "second" is loaded, a once "first" also loads, and
// b again after "first" unloads.
TEST_F(ResManagerTest, TheFirstLoadedRecordOfAnIdWins) {
  res.manager().ResLoadSound("sound/a.ogg", "SOUND_X", 0, "first");
  res.manager().ResLoadSound("sound/b.ogg", "sound_x", 0, "second");
  ASSERT_EQ(res.manager().entries.size(), 2u);  // nothing loaded yet: both are kept

  res.manager().LoadScope("second");
  auto path = [](const TSoundPtr& s) { return std::static_pointer_cast<FakeSound>(s)->path; };
  // The sound is asked for under its declared path with the incbin:: prefix.
  EXPECT_EQ(path(res.manager().GetSound("SOUND_X")), "incbin::sound/b.ogg");
  res.manager().LoadScope("first");
  EXPECT_EQ(path(res.manager().GetSound("SOUND_X")), "incbin::sound/a.ogg");
  res.manager().UnLoadScope("first");
  EXPECT_EQ(path(res.manager().GetSound("SOUND_X")), "incbin::sound/b.ogg");
  EXPECT_EQ(res.manager().GetRes("sound_x")->scope, "second");

  // Declared again while loaded: dropped.
  res.manager().ResLoadSound("sound/c.ogg", "Sound_X", 0, "third");
  EXPECT_EQ(res.manager().entries.size(), 2u);
  res.manager().UnLoadScope("second");
  // Once no record of the id is loaded, the same declaration is kept.
  res.manager().ResLoadSound("sound/c.ogg", "Sound_X", 0, "third");
  EXPECT_EQ(res.manager().entries.size(), 3u);
}

// Announcing the five scopes sums their record counts into total, 100 + 91 + 50 + 49 + 14 = 304.
// Each loaded record then raises progress by 100 / 304 and calls progressCallback before that
// record's load.
TEST_F(ResManagerTest, ProgressRunsOnceFromZeroToAHundredOverTheAnnouncedScopes) {
  const char* scopes[] = {"MainMenu", "Game", "General", "Sound", "Music"};
  const int sizes[] = {100, 91, 50, 49, 14};  // 304 records
  for (int s = 0; s < 5; ++s)
    for (int i = 0; i < sizes[s]; ++i)
      res.manager().ResLoadSound("sound/s.ogg", std::string(scopes[s]) + std::to_string(i), 0,
                                 scopes[s]);
  // A record in an unannounced scope neither counts toward total nor loads here.
  res.manager().ResLoadSound("sound/s.ogg", "not_announced", 0, "Other");

  std::vector<float> calls;
  std::vector<std::size_t> loadsAtCall;
  res.manager().progressCallback = [&](float p) {
    calls.push_back(p);
    loadsAtCall.push_back(audio.loads.size());
  };
  res.manager().ResetLoadingPanel();
  for (const char* scope : scopes) res.manager().LoadingPanelAddScope(scope);
  EXPECT_EQ(res.manager().total, 304);
  // The loading order differs from the announcing order; progress depends only on how many records
  // have loaded.
  for (const char* scope : {"Sound", "Music", "MainMenu", "Game", "General"})
    res.manager().LoadScope(scope);

  ASSERT_EQ(calls.size(), 304u);
  float expected = 0.0f;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // This accumulates in the same way, rounding to float after each addition, so exact equality
    // holds; the first call expects 100 / 304, about 0.329.
    expected = static_cast<float>(expected + 100.0 / 304);
    ASSERT_EQ(calls[i], expected) << i;
    ASSERT_EQ(loadsAtCall[i], i) << "called before its record loads";
  }
  // Rounding over 304 additions leaves the last value within 1e-3 of 100.
  EXPECT_NEAR(calls.back(), 100.0f, 1e-3);

  // Announcing a scope twice counts it twice; a new panel starts from 0.
  res.manager().ResetLoadingPanel();
  EXPECT_EQ(res.manager().progress, 0.0f);
  res.manager().LoadingPanelAddScope("music");
  // Scope names match in any case: music's 14 records counted twice give 28, and an unknown scope
  // adds 0.
  res.manager().LoadingPanelAddScope("MUSIC");
  EXPECT_EQ(res.manager().total, 28);
  res.manager().LoadingPanelAddScope("nothing");
  EXPECT_EQ(res.manager().total, 28);
}

// With no panel announced, both records still load and progress ends up infinite. A scope with no
// records does nothing on load or unload.
TEST_F(ResManagerTest, WithoutATotalAScopeStillLoads) {
  RegisterPng("images/restest/init.png", *CoordinatePixmap(2, 2));
  res.manager().ResLoadImage("images/restest/init.png", "IMAGE_INIT", "Init", 0, 0, 0, "images/0");
  res.manager().ResLoadSound("sound/init.ogg", "SOUND_INIT", 0, "Init");
  res.manager().LoadScope("Init");
  EXPECT_TRUE(res.manager().GetImage("image_init"));
  EXPECT_TRUE(res.manager().GetSound("sound_init"));
  EXPECT_TRUE(std::isinf(res.manager().progress));
  res.manager().LoadScope("no such scope");  // nothing to load
  res.manager().UnLoadScope("no such scope");
}

// Records whose data is set by hand count as loaded. A getter returns data only when the record
// holds its own kind, and for another kind it returns null without printing. A bitmap font answers
// both GetFont and GetImageFont.
TEST_F(ResManagerTest, TypedGettersAnswerOnlyForTheirKind) {
  res.LoadedImage("an_image", 2, 2);
  auto font = std::make_shared<TFont>();
  res.manager().ResLoadFont("fonts/16.txt", "FONT_A", "test");
  // data is assigned directly, so no file is read for these paths.
  res.manager().entries.back()->data = font;
  TEffectPtr effect = StandInEffect();
  res.manager().ResLoadEffect("effects/a.xml", "EFFECT_A", "test");
  res.manager().entries.back()->data = effect;
  res.manager().ResLoadSound("sound/a.ogg", "SOUND_A", 0, "s");
  res.manager().LoadScope("s");

  TResManager& m = res.manager();
  EXPECT_TRUE(m.GetImage("an_image"));
  EXPECT_FALSE(m.GetSound("an_image"));
  EXPECT_FALSE(m.GetFont("an_image"));
  EXPECT_FALSE(m.GetImageFont("an_image"));
  EXPECT_EQ(m.GetFont("font_a"), font);
  EXPECT_EQ(m.GetImageFont("font_a"), font);  // a bitmap font is an image font
  EXPECT_FALSE(m.GetImage("font_a"));
  EXPECT_EQ(m.GetEffect("effect_a"), effect);
  EXPECT_FALSE(m.GetEffect("sound_a"));
  EXPECT_TRUE(m.GetSound("sound_a"));
  EXPECT_TRUE(res.printed.empty()) << "a record of another kind is no missing record";
}

// Loading an already loaded scope again builds new image objects but leaves the sound alone, which
// FakeAudio loaded only once.
TEST_F(ResManagerTest, ReloadingAScopeMakesNewImagesButKeepsSounds) {
  RegisterPng("images/restest/again.png", *CoordinatePixmap(3, 3));
  res.manager().ResLoadImage("images/restest/again.png", "IMG", "s", 0, 0, 0, "images/0");
  res.manager().ResLoadSound("sound/again.ogg", "SND", 0, "s");
  res.manager().LoadScope("s");
  TImagePtr image = res.manager().GetImage("img");
  TSoundPtr sound = res.manager().GetSound("snd");
  res.manager().LoadScope("s");
  EXPECT_NE(res.manager().GetImage("img"), image);
  EXPECT_EQ(res.manager().GetSound("snd"), sound);
  EXPECT_EQ(audio.loads.size(), 1u);

  // A fetched object outlives the unload.
  res.manager().UnLoadScope("s");
  EXPECT_FALSE(res.manager().entries[0]->Loaded());
  // The test's own shared pointer keeps the image alive after the record lets go of it.
  EXPECT_EQ(image->width, 3);
}

// A sound the audio layer cannot open leaves its record unloaded and prints nothing at load time;
// the message comes later from the getter's miss.
TEST_F(ResManagerTest, AMissingSoundStaysUnloadedQuietly) {
  audio.missing.insert("incbin::sound/gone.ogg");
  res.manager().ResLoadSound("sound/gone.ogg", "SOUND_GONE", 1, "s");
  res.manager().ResLoadSound("sound/loop.ogg", "SOUND_LOOP", 1, "s");
  res.manager().LoadScope("s");
  EXPECT_TRUE(res.printed.empty());
  EXPECT_FALSE(res.manager().entries[0]->Loaded());
  ASSERT_EQ(audio.loads.size(), 2u);
  // The loop argument 1 reaches the audio load as its loop flag.
  EXPECT_TRUE(audio.loads[1].loop);
  EXPECT_FALSE(res.manager().GetSound("sound_gone"));
  EXPECT_EQ(res.printed, (std::vector<std::string>{"Not found sound_gone"}));
}

// An image, strip, image font or effect whose file cannot be found posts one notice naming the
// lower-cased path, then ends the program with code 1, which EndCapture catches.
TEST_F(ResManagerTest, AFileThatYieldsNothingEndsTheProgramWithANotice) {
  FakeNotice notice;
  EndCapture end;
  struct Case {
    const char* kind;
    std::function<void(TResManager&)> declare;
  };
  const Case cases[] = {
      {"image", [](TResManager& m) { m.ResLoadImage("Images/None.png", "a", "s", 0, 0, 0, "images/0"); }},
      {"strip", [](TResManager& m) {
         m.ResLoadAnimImage("images/none.png", "a", 4, 4, 2, 10, 0, "s", 0, 0, 1, "", 0);
       }},
      {"image font", [](TResManager& m) { m.ResLoadImageFont("images/none.png", "a", "s", 12); }},
      {"effect", [](TResManager& m) { m.ResLoadEffect("images/none.png", "a", "s"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh sandbox for each case, so records from earlier cases do not share the id "a".
    ResSandbox fresh;
    c.declare(fresh.manager());
    // Cleared after declaring, so only notices from loading are counted.
    notice.notices.clear();
    EXPECT_EQ(end.Run([&] { fresh.manager().LoadScope("s"); }), 1);
    ASSERT_EQ(notice.notices.size(), 1u);
    EXPECT_EQ(notice.notices[0].text, "images/none.png not found");
  }
}

// TResEffect::loader is the hook effect records load through, and it receives the path
// lower-cased. It is set back to null before the checks, so a failing expectation cannot leave it
// set for later tests.
TEST_F(ResManagerTest, EffectsLoadThroughTheParticleEnginesReader) {
  TEffectPtr effect = StandInEffect();
  std::vector<std::string> asked;
  TResEffect::loader = [&](const std::string& path) {
    asked.push_back(path);
    return effect;
  };
  res.manager().ResLoadEffect("Effects/Snow.xml", "EFFECT_SNOW", "s");
  res.manager().LoadScope("s");
  TResEffect::loader = nullptr;
  EXPECT_EQ(asked, (std::vector<std::string>{"effects/snow.xml"}));
  EXPECT_EQ(res.manager().GetEffect("effect_snow"), effect);
}

// The third argument chooses the handle: 1 centres it on the 10 x 6 picture at (5, 3), and 0 uses
// the given point (3, 4). The strip of two 5 x 6 frames takes its handle from its own pair, (2,
// 1).
TEST_F(ResManagerTest, ImageHandlesAsDeclared) {
  RegisterPng("images/restest/handle.png", *CoordinatePixmap(10, 6));
  res.manager().ResLoadImage("images/restest/handle.png", "MID", "s", 1, 3, 4, "images/0");
  res.manager().ResLoadImage("images/restest/handle.png", "POINT", "s", 0, 3, 4, "images/0");
  res.manager().ResLoadAnimImage("images/restest/handle.png", "STRIP", 5, 6, 2, 10, 0, "s", 2, 1,
                                 1, "", 0);
  res.manager().LoadScope("s");
  TImagePtr mid = res.manager().GetImage("mid");
  EXPECT_FLOAT_EQ(mid->handleX, 5.0f);
  EXPECT_FLOAT_EQ(mid->handleY, 3.0f);
  TImagePtr point = res.manager().GetImage("point");
  EXPECT_FLOAT_EQ(point->handleX, 3.0f);
  EXPECT_FLOAT_EQ(point->handleY, 4.0f);
  TImagePtr strip = res.manager().GetImage("strip");
  EXPECT_EQ(strip->FrameCount(), 2);
  EXPECT_FLOAT_EQ(strip->handleX, 2.0f);
  EXPECT_FLOAT_EQ(strip->handleY, 1.0f);
}

// A 9 x 2 picture is cut left to right into three 3 x 2 frames. With the last argument 1, each
// frame is flipped horizontally, so source pixel (3f + x, y) lands at (x, y) in the plain frame
// and at (2 - x, y) in the mirrored one.
TEST_F(ResManagerTest, StripsAreCutIntoFramesAndMirroredWhenAsked) {
  RegisterPng("images/restest/strip.png", *CoordinatePixmap(9, 2));
  res.manager().ResLoadAnimImage("images/restest/strip.png", "PLAIN", 3, 2, 3, 10, 0, "s", 0, 0, 1,
                                 "", 0);
  res.manager().ResLoadAnimImage("images/restest/strip.png", "MIRRORED", 3, 2, 3, 10, 0, "s", 0, 0,
                                 1, "", 1);
  res.manager().LoadScope("s");
  TImagePtr plain = res.manager().GetImage("plain");
  TImagePtr mirrored = res.manager().GetImage("mirrored");
  ASSERT_EQ(plain->FrameCount(), 3);
  ASSERT_EQ(mirrored->FrameCount(), 3);
  for (int f = 0; f < 3; ++f) {
    TPixmapPtr a = LockImage(plain, f);
    TPixmapPtr b = LockImage(mirrored, f);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        const std::uint32_t source = CoordinatePixmap(9, 2)->ReadPixel(3 * f + x, y);
        EXPECT_EQ(a->ReadPixel(x, y), source);
        EXPECT_EQ(b->ReadPixel(2 - x, y), source);
      }
    UnlockImage(plain, f);
    UnlockImage(mirrored, f);
  }
}

// A mask supplies the alpha: either a file named like the image with _ before the extension, or
// the mask path given as the last argument. The mask pixel 0x808080 gives alpha 0x80 and 0x000040
// gives 0x40, over the unchanged colour 0x336699.
TEST_F(ResManagerTest, MasksOnDiskGiveImagesTheirAlpha) {
  TempDir dir;
  ASSERT_TRUE(CreateDir(dir.File("images")));
  TPixmapPtr colour = TPixmap::Create(2, 1);
  colour->WritePixel(0, 0, 0xFF336699u);
  colour->WritePixel(1, 0, 0xFF336699u);
  TPixmapPtr mask = TPixmap::Create(2, 1);
  mask->WritePixel(0, 0, 0xFF808080u);
  mask->WritePixel(1, 0, 0xFF000040u);
  for (const char* name : {"images/masked.png", "images/colour.png"})
    ASSERT_TRUE(SavePixmapPNG(*colour, dir.File(name)));
  for (const char* name : {"images/masked_.png", "images/grey.png"})
    ASSERT_TRUE(SavePixmapPNG(*mask, dir.File(name)));
  RegisterPng("images/masked.png", *colour);  // the embedded copy is opaque

  res.manager().ResLoadImage("images/masked.png", "COMPANION", "s", 0, 0, 0, "images/0");
  res.manager().ResLoadImage("images/colour.png", "DECLARED", "s", 0, 0, 0, "images/grey.png");
  // InFolder makes the temporary folder the working directory, so the relative mask paths resolve
  // there.
  InFolder(dir.Path(), [&] { res.manager().LoadScope("s"); });
  for (const char* id : {"companion", "declared"}) {
    SCOPED_TRACE(id);
    TImagePtr image = res.manager().GetImage(id);
    ASSERT_TRUE(image);
    EXPECT_EQ(LockImage(image, 0)->ReadPixel(0, 0), 0x80336699u);
    EXPECT_EQ(LockImage(image, 0)->ReadPixel(1, 0), 0x40336699u);
  }
  // Where no companion lies beside it, the embedded picture loads as it is.
  res.manager().UnLoadScope("s");
  res.manager().ResLoadImage("images/masked.png", "PLAIN", "u", 0, 0, 0, "images/0");
  res.manager().LoadScope("u");
  EXPECT_EQ(LockImage(res.manager().GetImage("plain"), 0)->ReadPixel(1, 0), 0xFF336699u);
}

// The embedded default font is copied to disk, and a mixed-case path still finds it. The same file
// loaded at 40 must come out more than twice as tall as at 12.
TEST_F(ResManagerTest, OutlineFontsLoadFromDiskAtTheirSize) {
  TempDir dir;
  std::vector<std::uint8_t> ttf;
  ASSERT_TRUE(LoadBytes("incbin::fonts/default.ttf", ttf));
  ASSERT_TRUE(CreateDir(dir.File("fonts")));
  ASSERT_TRUE(WriteFileAtomically(dir.File("fonts/sans.ttf"), std::string(ttf.begin(), ttf.end())));
  InFolder(dir.Path(), [&] {
    res.manager().ResLoadImageFont("Fonts/Sans.TTF", "FONT_SMALL", "s", 12);
    res.manager().ResLoadImageFont("fonts/sans.ttf", "FONT_BIG", "s", 40);
    res.manager().LoadScope("s");
  });
  TImageFontPtr small = res.manager().GetImageFont("font_small");
  TImageFontPtr big = res.manager().GetImageFont("font_big");
  ASSERT_TRUE(small && big);
  EXPECT_GT(big->Height(), 2 * small->Height());
  EXPECT_FALSE(res.manager().GetFont("font_small"));  // not a bitmap font
}
