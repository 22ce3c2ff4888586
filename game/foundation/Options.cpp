/*
 * Reads, checks, applies and writes the 16-byte options file. Load chooses among the defaults,
 * setting a damaged file aside and correcting out-of-range values, and every outcome goes through
 * Apply, which fills TOptions and hands the music volume and cursor flag on. Every write goes
 * through WriteOptions, which does nothing when the per-user folder cannot take files. Load relies
 * on OptionsFileName as PrepareUserFolder sets it; an empty name gives the defaults with no file
 * at all.
 */
#include "game/foundation/Options.h"

#include <cmath>
#include <cstring>

#include "framework/gfx/Cursor.h"
#include "framework/platform/Files.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/HomeFolder.h"

int TOptions::FullScreen = 0;
float TOptions::SoundVolume = 0.0f;
float TOptions::MusicVolume = 0.0f;

namespace {

constexpr std::int32_t kDefaultFullScreen = 1;
constexpr float kDefaultVolume = 0.7f;
constexpr std::int32_t kDefaultCursor = 1;
constexpr std::size_t kFileSize = 16;

// Little-endian, low byte first, whatever the host order. GetBits reads the same layout back and
// needs four bytes from at.
void PutInt(std::vector<std::uint8_t>& out, std::uint32_t bits) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

std::uint32_t GetBits(const std::vector<std::uint8_t>& in, std::size_t at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
  return bits;
}

float BitsToFloat(std::uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// NaN gives the default; anything else is held to 0..1.
float SaneVolume(float v) {
  // Example: 1.5 gives 1, -0.2 gives 0 and NaN gives 0.7.
  if (std::isnan(v)) return kDefaultVolume;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void WriteOptions(std::int32_t fullScreen, float sfx, float music, std::int32_t cursor) {
  // Silently nothing when saving is off; PrepareUserFolder has already told the player.
  if (!UserFilesCanBeSaved() || OptionsFileName.empty()) return;
  const std::vector<std::uint8_t> bytes = OptionsFileBytes(fullScreen, sfx, music, cursor);
  if (!WriteFileAtomically(OptionsFileName, std::string(bytes.begin(), bytes.end())))
    Notify("The options could not be saved to " + OptionsFileName + ".", false);
}

void Apply(std::int32_t fullScreen, float sfx, float music, std::int32_t cursor) {
  TOptions::FullScreen = fullScreen;
  TOptions::SoundVolume = sfx;
  // Only the music volume goes through GameSound, which gives gMusic 0 below 0.05. Without gMouse
  // the cursor flag is dropped.
  SetMusicVolume(music);
  if (gMouse) gMouse->SetMouseCustom(cursor);
}

// A file that cannot be used goes aside so the player can still look at it.
void SetAside(const std::string& path) {
  const std::string aside = path + ".bad";
  // The rename is tried only when saving is possible, and the message names the .bad file only
  // when the rename succeeded.
  const bool kept = UserFilesCanBeSaved() && RenameFile(path, aside);
  const std::string text = "The options file " + path +
                           " was damaged; the game starts with the default options." +
                           (kept ? " The damaged file was kept as " + aside + "." : "");
  Notify(text, false);
}

bool OpenScreen(bool fullScreen) {
  const bool wasOpen = GraphicsOpen();
  const bool wasFullScreen = GraphicsIsFullScreen();
  bool open = Graphics(1024, 768, fullScreen);
  // Example: with a window open, full screen is asked for and refused. The window is reopened, and
  // the result is false because the mode differs from the one asked for.
  if (!open && wasOpen) {
    PrintError("The screen mode could not be changed; going back to the previous one.");
    open = Graphics(1024, 768, wasFullScreen);
  }
  if (!open) return false;
  SetBlend(ALPHABLEND);
  return GraphicsIsFullScreen() == fullScreen;
}

}  // namespace

std::vector<std::uint8_t> OptionsFileBytes(std::int32_t fullScreen, float soundVolume,
                                           float musicVolume, std::int32_t customCursor) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFileSize);
  std::uint32_t bits;
  PutInt(bytes, static_cast<std::uint32_t>(fullScreen));
  std::memcpy(&bits, &soundVolume, sizeof bits);
  PutInt(bytes, bits);
  std::memcpy(&bits, &musicVolume, sizeof bits);
  PutInt(bytes, bits);
  PutInt(bytes, static_cast<std::uint32_t>(customCursor));
  return bytes;
}

bool TOptions::SetFullScreen() { return OpenScreen(true); }
bool TOptions::SetWindowed() { return OpenScreen(false); }

void TOptions::Save() {
  WriteOptions(FullScreen, SoundVolume, MusicVolume, gMouse ? gMouse->GetMouseCustom() : 1);
}

void TOptions::WriteDefault() {
  WriteOptions(kDefaultFullScreen, kDefaultVolume, kDefaultVolume, kDefaultCursor);
}

void TOptions::Load() {
  const std::string& path = OptionsFileName;
  if (path.empty()) {
    Apply(kDefaultFullScreen, kDefaultVolume, kDefaultVolume, kDefaultCursor);
    return;
  }
  // A first start writes the defaults once, told once when that fails.
  const bool firstStart = FileType(path) == FILETYPE_NONE;
  if (firstStart) WriteDefault();
  std::vector<std::uint8_t> bytes;
  // A file shorter than 16 bytes, or one that cannot be read, is set aside. The size check also
  // keeps GetBits within bounds below.
  if (FileType(path) != FILETYPE_NONE && (!LoadBytes(path, bytes) || bytes.size() < kFileSize)) {
    SetAside(path);
    bytes.clear();
  }
  if (bytes.size() < kFileSize) {
    // Nothing readable: the defaults, and a fresh file with them.
    Apply(kDefaultFullScreen, kDefaultVolume, kDefaultVolume, kDefaultCursor);
    // After SetAside has moved a damaged file away, the file is missing again and the defaults are
    // written. On a first start that write was already tried at the top, so a failure is told only
    // once.
    if (!firstStart && FileType(path) == FILETYPE_NONE) WriteDefault();
    return;
  }
  const auto readFullScreen = static_cast<std::int32_t>(GetBits(bytes, 0));
  const float readSfx = BitsToFloat(GetBits(bytes, 4));
  const float readMusic = BitsToFloat(GetBits(bytes, 8));
  const auto readCursor = static_cast<std::int32_t>(GetBits(bytes, 12));
  // Full screen only for 1, as the screen is opened; the cursor flag is on for any non-zero.
  const std::int32_t fullScreen = readFullScreen == 1 ? 1 : 0;
  const float sfx = SaneVolume(readSfx);
  const float music = SaneVolume(readMusic);
  const std::int32_t cursor = readCursor != 0 ? 1 : 0;
  Apply(fullScreen, sfx, music, cursor);
  // Floats are compared by bit pattern. A full-screen value of 2 becoming 0, or a volume of 1.5
  // held to 1, gets the file rewritten with the corrected values.
  const bool corrected = fullScreen != readFullScreen || cursor != readCursor ||
                         std::memcmp(&sfx, &readSfx, sizeof sfx) != 0 ||
                         std::memcmp(&music, &readMusic, sizeof music) != 0;
  if (corrected) WriteOptions(fullScreen, sfx, music, cursor);
}
