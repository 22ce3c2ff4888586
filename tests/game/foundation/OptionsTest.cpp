/*
 * Tests how the player options are read, corrected, saved and applied, all inside a temporary home
 * folder. Load accepts files of 16 bytes or more, corrects out-of-range values and then rewrites
 * the file with what it applied. A file of 0, 3 or 15 bytes, or a folder in its place, is renamed
 * with ".bad", replaced by the defaults and reported once as a notice. Save reports a failure on
 * the console and as a notice. The last tests cover the volume thresholds for music and effects,
 * and the order of steps when a sound or a piece of music starts.
 */
#include "game/foundation/Options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "TempHome.h"
#include "framework/audio/MusicInterface.h"
#include "framework/core/Startup.h"
#include "framework/gfx/Cursor.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/HomeFolder.h"
#include "support/FakeAudio.h"
#include "support/FakeInput.h"
#include "support/FakeNotice.h"
#include "support/FileSizeLimit.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The exact contents expected after the defaults have been written. Tests compare whole files
// against this, so any change to the saved layout or to a default value must be made here too.
const Bytes kDefaultFile = {0x01, 0, 0, 0, 0x33, 0x33, 0x33, 0x3F,
                            0x33, 0x33, 0x33, 0x3F, 0x01, 0, 0, 0};

// The result of LoadBytes is not looked at; tests only compare the returned vector with an
// expected one.
Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  LoadBytes(path, bytes);
  return bytes;
}

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
// failed write.
void WriteBytes(const std::string& path, const Bytes& bytes) {
  ASSERT_TRUE(WriteFileAtomically(path, std::string(bytes.begin(), bytes.end())));
}

class OptionsTest : public ::testing::Test {
 protected:
  // The framework is started before the user folder is prepared. The folder must then be writable,
  // or the success paths would quietly test failures. Each option is set to a value unlike its
  // default (1, 0.7, 0.7, cursor 1), so a test can see that Load set it.
  void SetUp() override {
    Framework::FrameWork();
    PrepareUserFolder();
    ASSERT_TRUE(UserFilesCanBeSaved());
    TOptions::FullScreen = 0;
    TOptions::SoundVolume = 0;
    TOptions::MusicVolume = 0;
    gMouse->SetMouseCustom(0);
  }
  // home gives the user folder that tests inspect. input, audio and notice record pointer
  // visibility, played channels and player notices.
  TempHome home;
  FakeInput input;
  FakeAudio audio;
  FakeNotice notice;
};

// A first start counts as normal: the defaults reach the music global volume and the mouse, the
// pointer is hidden, and no notice is shown.
TEST_F(OptionsTest, AMissingFileIsWrittenWithTheDefaultsAndApplied) {
  TOptions::Load();
  EXPECT_EQ(FileBytes(OptionsFileName), kDefaultFile);
  EXPECT_EQ(TOptions::FullScreen, 1);
  EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.7f);
  EXPECT_FLOAT_EQ(TOptions::MusicVolume, 0.7f);
  EXPECT_FLOAT_EQ(gMusic->globalVolume, 0.7f);
  EXPECT_EQ(gMouse->GetMouseCustom(), 1);
  EXPECT_TRUE(input.PointerHidden());
  EXPECT_TRUE(notice.notices.empty());
}

TEST_F(OptionsTest, FileContentsReadAsThePlayerExpects) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    Bytes file;
    int fullScreen;
    float sound, music;
    int cursor;
    bool rewritten;  // the file then holds the values as applied
  };
  // A valid file, even one with an extra trailing byte, is kept byte for byte. A FullScreen of 7
  // reads as 0 and a cursor of -3 reads as 1. Volumes clamp to 0..1, with each infinity going to
  // the bound of its sign, and NaN falls back to 0.7. Every corrected case is rewritten.
  const Case cases[] = {
      {"saved windowed", OptionsFileBytes(0, 0.2f, 1.0f, 0), 0, 0.2f, 1.0f, 0, false},
      {"silent", OptionsFileBytes(1, 0.0f, 0.0f, 1), 1, 0.0f, 0.0f, 1, false},
      {"longer than 16 bytes", [] { Bytes b = OptionsFileBytes(0, 0.5f, 0.25f, 1); b.push_back(9); return b; }(),
       0, 0.5f, 0.25f, 1, false},
      {"full screen other than 1", OptionsFileBytes(7, 0.5f, 0.5f, 1), 0, 0.5f, 0.5f, 1, true},
      {"cursor other than 0 or 1", OptionsFileBytes(1, 0.5f, 0.5f, -3), 1, 0.5f, 0.5f, 1, true},
      {"volumes out of range", OptionsFileBytes(1, -0.5f, 3.0f, 1), 1, 0.0f, 1.0f, 1, true},
      {"infinite volumes", OptionsFileBytes(1, inf, -inf, 1), 1, 1.0f, 0.0f, 1, true},
      {"NaN volumes", OptionsFileBytes(0, nan, nan, 0), 0, 0.7f, 0.7f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(OptionsFileName, c.file);
    TOptions::Load();
    EXPECT_EQ(TOptions::FullScreen, c.fullScreen);
    EXPECT_FLOAT_EQ(TOptions::SoundVolume, c.sound);
    EXPECT_FLOAT_EQ(TOptions::MusicVolume, c.music);
    EXPECT_EQ(gMouse->GetMouseCustom(), c.cursor);
    // OptionsFileBytes builds the 16-byte layout from the four values, so a rewritten file must
    // hold exactly the applied values.
    EXPECT_EQ(FileBytes(OptionsFileName),
              c.rewritten ? OptionsFileBytes(c.fullScreen, c.sound, c.music, c.cursor) : c.file);
    // A file that can be corrected is never set aside.
    EXPECT_EQ(FileType(OptionsFileName + ".bad"), FILETYPE_NONE);
  }
  // Correcting values is silent; only damage or failed writes tell the player.
  EXPECT_TRUE(notice.notices.empty());
}

TEST_F(OptionsTest, ADamagedFileIsSetAsideAndReplacedWithTheDefaults) {
  const Bytes cases[] = {{}, {1, 0, 0}, Bytes(15, 0x42)};
  for (const Bytes& damaged : cases) {
    SCOPED_TRACE(damaged.size());
    // Cleared on every pass so that each size is checked against its own single notice and its own
    // set-aside copy.
    notice.notices.clear();
    DeleteFile(OptionsFileName + ".bad");
    WriteBytes(OptionsFileName, damaged);
    TOptions::Load();
    EXPECT_EQ(TOptions::FullScreen, 1);
    EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.7f);
    EXPECT_FLOAT_EQ(TOptions::MusicVolume, 0.7f);
    EXPECT_EQ(gMouse->GetMouseCustom(), 1);
    EXPECT_EQ(FileBytes(OptionsFileName), kDefaultFile);
    EXPECT_EQ(FileType(OptionsFileName + ".bad"), FILETYPE_FILE);
    // The set-aside copy keeps the damaged bytes unchanged, including the empty file.
    EXPECT_EQ(FileBytes(OptionsFileName + ".bad"), damaged);
    EXPECT_EQ(notice.notices.size(), 1u);
  }
}

TEST_F(OptionsTest, AFolderInPlaceOfTheFileIsSetAsideToo) {
  // The folder is moved aside whole, so ".bad" is then a folder and the defaults can be written in
  // its place.
  ASSERT_TRUE(CreateDir(OptionsFileName));
  TOptions::Load();
  EXPECT_EQ(FileBytes(OptionsFileName), kDefaultFile);
  EXPECT_EQ(FileType(OptionsFileName + ".bad"), FILETYPE_DIR);
  EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.7f);
}

TEST_F(OptionsTest, SaveWritesWhatIsSetAndTheCursorFromTheMouse) {
  TOptions::FullScreen = 0;
  TOptions::SoundVolume = 0.2f;
  TOptions::MusicVolume = 1.0f;
  gMouse->SetMouseCustom(0);
  // The cursor is taken from gMouse at save time, not from a stored option.
  TOptions::Save();
  EXPECT_EQ(FileBytes(OptionsFileName), OptionsFileBytes(0, 0.2f, 1.0f, 0));
  // Read back as the next start reads it: windowed, effects at 0.2, music at 1.0, pointer shown.
  TOptions::SoundVolume = TOptions::MusicVolume = 0.5f;
  gMouse->SetMouseCustom(1);
  TOptions::Load();
  EXPECT_EQ(TOptions::FullScreen, 0);
  EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.2f);
  EXPECT_FLOAT_EQ(TOptions::MusicVolume, 1.0f);
  EXPECT_EQ(gMouse->GetMouseCustom(), 0);
  // Cursor 0 means the system pointer stays visible.
  EXPECT_FALSE(input.PointerHidden());
}

TEST_F(OptionsTest, AFailedSaveIsReportedAndChangesNothing) {
  // A folder standing in the file's place cannot be written over.
  ASSERT_TRUE(CreateDir(OptionsFileName));
  std::vector<std::string> printed;
  // Console lines are caught only around Save, and the handler is removed before any assertion can
  // return early.
  SetPrintHandler([&](const std::string& line) { printed.push_back(line); });
  TOptions::SoundVolume = 0.1f;
  TOptions::Save();
  SetPrintHandler(nullptr);
  EXPECT_EQ(FileType(OptionsFileName), FILETYPE_DIR);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_NE(printed[0].find("could not be saved"), std::string::npos);
  // The player is told as for the profiles and the saved games.
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "The options could not be saved to " + OptionsFileName + ".");
  EXPECT_FALSE(notice.notices[0].serious);
}

// The limit holds only inside the block, so writing the defaults fails during Load. The values
// still apply, no partial file is left behind, and exactly one notice is given.
TEST_F(OptionsTest, AFirstStartThatCannotWriteTheDefaultsRunsWithThemAndTellsOnce) {
  {
    FileSizeLimit limit;
    ASSERT_TRUE(limit.Set());
    TOptions::Load();
  }
  EXPECT_EQ(TOptions::FullScreen, 1);
  EXPECT_FLOAT_EQ(TOptions::SoundVolume, 0.7f);
  EXPECT_EQ(gMouse->GetMouseCustom(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(home.UserFolder())) << "no file, no half of one";
  ASSERT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(notice.notices[0].text, "The options could not be saved to " + OptionsFileName + ".");
}

TEST_F(OptionsTest, WithoutAHomeFolderTheDefaultsApplyAndNothingIsWritten) {
  // The value is copied into a std::string before setenv, which may change the memory getenv
  // returned. HOME is put back right after PrepareUserFolder so that only the user folder it
  // produced stays missing.
  const std::string saved = std::getenv("HOME");
  ::setenv("HOME", "", 1);
  PrepareUserFolder();
  ::setenv("HOME", saved.c_str(), 1);
  // Notices from SetUp's folder preparation are dropped so that only Load and Save are judged.
  notice.notices.clear();
  TOptions::Load();
  TOptions::Save();
  EXPECT_EQ(TOptions::FullScreen, 1);
  EXPECT_FLOAT_EQ(TOptions::MusicVolume, 0.7f);
  EXPECT_EQ(gMouse->GetMouseCustom(), 1);
  EXPECT_TRUE(std::filesystem::is_empty(home.UserFolder()));  // made by SetUp, left empty
  EXPECT_TRUE(notice.notices.empty());
}

TEST_F(OptionsTest, MusicVolumeBelowTheThresholdIsSilenceButKeptAsSet) {
  struct Case {
    float set, toMusic;
  };
  // Music under 0.05 reaches the music player as 0, while the option and the getter keep the value
  // as set. For example, 0.04 gives 0 but 0.05 passes through.
  for (const Case& c : {Case{0.04f, 0.0f}, Case{0.05f, 0.05f}, Case{0.0f, 0.0f}, Case{0.8f, 0.8f}}) {
    SetMusicVolume(c.set);
    EXPECT_FLOAT_EQ(TOptions::MusicVolume, c.set);
    EXPECT_FLOAT_EQ(GetMusicVolume(), c.set);
    EXPECT_FLOAT_EQ(gMusic->globalVolume, c.toMusic) << c.set;
  }
}

TEST_F(OptionsTest, EffectsPlayAtTheEffectVolumeFromTheThresholdOn) {
  TSoundPtr sound = audio.LoadSound("incbin::sound/test.ogg", false);
  ASSERT_NE(sound, nullptr);
  struct Case {
    float volume;
    bool plays;
  };
  // Effects play from 0.05 upward, so 0.049 is already silent. The channels are cleared per case
  // so that Playing lists only this case's sound.
  for (const Case& c : {Case{0.05f, true}, Case{0.049f, false}, Case{0.0f, false}, Case{1.0f, true}}) {
    SCOPED_TRACE(c.volume);
    audio.channels.clear();
    SetSfxVolume(c.volume);
    EXPECT_FLOAT_EQ(GetSfxVolume(), c.volume);
    PlayGameSound(sound);
    const std::vector<int> playing = audio.Playing();
    ASSERT_EQ(playing.size(), c.plays ? 1u : 0u);
    if (c.plays) {
      // The channel is given exactly one volume: the effect volume, set once.
      EXPECT_EQ(audio.channels[playing[0]].volumes, std::vector<float>{c.volume});
    }
  }
  audio.channels.clear();
  // A null sound opens no channel.
  PlayGameSound(nullptr);
  EXPECT_TRUE(audio.channels.empty());
}

// An effect gets its volume before it is heard.
class VolumeOrderAudio : public FakeAudio {
 public:
  // Notes whether a volume arrives on a channel that has already been resumed, which would mean
  // the effect was heard at the wrong loudness first.
  void SetChannelVolume(int channel, float volume) override {
    heardBeforeVolume = heardBeforeVolume || channels[channel].resumed;
    FakeAudio::SetChannelVolume(channel, volume);
  }
  bool heardBeforeVolume = false;
};

TEST_F(OptionsTest, AnEffectIsQuietenedBeforeItIsHeard) {
  VolumeOrderAudio order;
  SetSfxVolume(0.3f);
  PlayGameSound(order.LoadSound("incbin::sound/test.ogg", false));
  EXPECT_EQ(order.Playing().size(), 1u);
  EXPECT_FALSE(order.heardBeforeVolume);
}

// Starting new music stops the old channel and moves MusicChannel to the new one. Passing null
// afterwards leaves that music playing as the only channel.
TEST_F(OptionsTest, GameMusicTakesThePlaceOfWhatPlayedBefore) {
  TSoundPtr first = audio.LoadSound("incbin::music/a.ogg", true);
  TSoundPtr second = audio.LoadSound("incbin::music/b.ogg", true);
  PlayGameMusic(first);
  const int before = TGameSound::MusicChannel;
  PlayGameMusic(second);
  EXPECT_TRUE(audio.channels[before].stopped);
  EXPECT_EQ(audio.Playing(), std::vector<int>{TGameSound::MusicChannel});
  EXPECT_EQ(audio.PathOn(TGameSound::MusicChannel), "incbin::music/b.ogg");
  PlayGameMusic(nullptr);
  EXPECT_EQ(audio.Playing(), std::vector<int>{TGameSound::MusicChannel});
}

}  // namespace
