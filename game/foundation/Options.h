#pragma once
// The player's settings: full screen or a window, the effect and music volumes and the
// game's own mouse cursor (kept by gMouse). They are read from options.dat in the per-user
// folder at start-up and written back by the orderly shutdown.
//
// options.dat: 16 bytes, little-endian: Int32 full screen (1 = full screen), Float32 sound
// volume, Float32 music volume, Int32 custom cursor (1 = the game draws its cursor).
#include <cstdint>
#include <string>
#include <vector>

class TOptions {
 public:
  static int FullScreen;      // 1 full screen, anything else a window
  static float SoundVolume;   // 0..1
  static float MusicVolume;   // 0..1

  // Closes the screen and opens it again at 1024 x 768, full screen or windowed; a mode
  // that cannot be had gives the previous one back and says so. True when the screen is
  // open in the mode asked for.
  static bool SetFullScreen();
  static bool SetWindowed();
  // Writes the options (the cursor flag from gMouse). A write that fails leaves the old
  // file and the player is told, as for every file of the per-user folder.
  static void Save();
  // Reads the options and applies them (music volume to gMusic, cursor flag to gMouse). A
  // missing file is written with the defaults first; a short or unreadable one is moved
  // aside as "options.dat.bad" (the player is told) and replaced with the defaults; values
  // out of range are corrected and the file rewritten.
  static void Load();
  static void WriteDefault();
};

// The file's 16 bytes for these values.
std::vector<std::uint8_t> OptionsFileBytes(std::int32_t fullScreen, float soundVolume,
                                           float musicVolume, std::int32_t customCursor);
