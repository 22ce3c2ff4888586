#pragma once
// A player's saved game: the player block, and for a game saved inside a level the running
// level and the in-game screen's slow motion after it. The file is written to a temporary
// file that is renamed over the old one, so a crash leaves the old or the new file whole.
// It is read only once every block has been checked, so a damaged file changes nothing: it
// is set aside with the suffix ".bad", the player is told, and the game goes on as if there
// were no saved game.
#include <cstdint>
#include <string>
#include <vector>

class CPlayerInfo;
class CPlay;

// What the bytes of a saved game hold, found without touching the game.
struct SavedGameShape {
  bool sound = false;       // every block is whole and every value one the game can hold
  bool hasLevel = false;    // a level block and the screen's tail follow the player block
  std::int32_t level = -1;  // the player's level
  std::int32_t flags = 0;   // the player's flags (a level in progress among them)
  std::string fault;        // what was wrong, when not sound
};
// The shape of the saved game at path (not sound when it is missing or unreadable).
SavedGameShape SavedGameFileShape(const std::string& path);
// Walks the player block and, when bytes follow it, the level block and the screen's tail,
// checking every count, index, type id, rotation, grid position, bonus type, level, fire
// level and number against what the game allows, and that nothing follows the last block.
SavedGameShape CheckSavedGame(const std::vector<std::uint8_t>& bytes);

// The player block, then, with a screen whose level runs, the level block and the tail.
std::vector<std::uint8_t> SavedGameBytes(const CPlayerInfo& player, const CPlay* play);

// Writes Player (and, with inLevel, gPlay's running level) to path. False, reported on the
// console, when the file could not be written: the old file then stays as it was.
bool WriteSavedGame(const std::string& path, std::int32_t inLevel);

enum class SavedGameRead {
  kMissing,  // no file: nothing read
  kPlayer,   // the player block was read
  kLevel,    // the player block and the running level were read
  kRefused,  // damaged: nothing applied, the file set aside
};
// Reads path into Player and, with inLevel, into gPlay's level; that level must be the saved
// level, freshly built. A file that fails a check, that lacks the level part inLevel expects,
// or whose level is not the one running, prints "Wrong data!", goes aside as path + ".bad"
// and the player is told.
SavedGameRead ReadSavedGame(const std::string& path, std::int32_t inLevel);
