/*
 * Checks a saved game's bytes field by field before any of them are loaded, then reads or writes
 * the file. Walk reads little-endian 32-bit words and records only the first failed check, with
 * its byte offset; after a failure every read yields 0 and adds nothing. The Check functions
 * follow the written order: first the player block as CPlayerInfo::Save writes it, then, if bytes
 * remain, the level part, which ends in the screen's tail as CPlay::Save writes it. ReadSavedGame
 * loads a file only when the check passes and the file fits the level now running; otherwise it
 * renames the file aside. WriteSavedGame builds the same bytes in memory.
 */
#include "game/play/SavedGame.h"

#include <cmath>
#include <cstring>

#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/HomeFolder.h"
#include "game/scenery/BirdController.h"
#include "game/play/Element.h"
#include "game/play/ElementType.h"
#include "game/play/Fire.h"
#include "game/play/Grid.h"
#include "game/play/Level.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"

namespace {

// Bounds of the lists, far above what a game ever holds and far below what would hurt.
constexpr std::int32_t kMostPearlLevels = 10000;
constexpr std::int32_t kMostCustomKeys = 100000;
constexpr std::int32_t kMostGridPieces = kGridColumns * kGridRows;
constexpr std::int32_t kMostGridPearls = kGridColumns * kGridRows;
constexpr std::int32_t kMostLanePieces = 4 * CPipeline::kSpaces;
constexpr std::int32_t kMostBirds = 64;
constexpr std::int32_t kBonusTypes = 8;  // 0 none, 1..6 the animals, 7 a goldy fish
// Every number read as a float: positions, speeds, timers. A NaN or a huge value would
// turn into undefined whole numbers on the way to the screen.
constexpr float kLargestFloat = 1e9f;
constexpr float kLargestPosition = 1e5f;

// Reads little-endian Int32 and Float32 from the bytes; the first failed check stops it.
class Walk {
 public:
  // Holds a reference to the bytes, so the vector must outlive the Walk.
  explicit Walk(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  bool ok() const { return fault_.empty(); }
  const std::string& fault() const { return fault_; }
  std::size_t Left() const { return bytes_.size() - at_; }
  bool Fail(const std::string& why) {
    // Only the first fault is kept, with the offset taken after the word was read, e.g. "level 99
    // out of range at byte 20".
    if (fault_.empty()) fault_ = why + " at byte " + std::to_string(at_);
    return false;
  }

  std::int32_t Int() {
    std::uint32_t bits = 0;
    // After a fault or a short file the value is 0 and the position stays put.
    if (!Take(bits)) return 0;
    return static_cast<std::int32_t>(bits);
  }
  float Float() {
    std::uint32_t bits = 0;
    if (!Take(bits)) return 0;
    float v;
    // Copies the bits into a float instead of converting the integer's value.
    std::memcpy(&v, &bits, sizeof v);
    return v;
  }

  // An Int in [lo, hi].
  std::int32_t Int(std::int32_t lo, std::int32_t hi, const char* what) {
    const std::int32_t v = Int();
    // The range test runs only while no fault is set, so a short read's 0 is not reported a second
    // time.
    if (ok() && (v < lo || v > hi)) Fail(std::string(what) + " " + std::to_string(v) + " out of range");
    return v;
  }
  std::int32_t Flag(const char* what) { return Int(0, 1, what); }
  std::int32_t Count(std::int32_t most, std::int32_t recordBytes, const char* what) {
    const std::int32_t n = Int(0, most, what);
    // A count is also refused when its records could not fit in the bytes left: 3 records of 4
    // bytes need 12. This keeps a huge count from driving a long loop.
    if (ok() && static_cast<std::size_t>(n) * static_cast<std::size_t>(recordBytes) > Left())
      Fail(std::string(what) + " runs past the end");
    return ok() ? n : 0;
  }
  float Float(float lo, float hi, const char* what) {
    const float v = Float();
    // Written as a negation so that NaN, for which every comparison is false, fails too.
    if (ok() && !(std::isfinite(v) && v >= lo && v <= hi)) Fail(std::string(what) + " out of range");
    return v;
  }
  float Number(const char* what) { return Float(-kLargestFloat, kLargestFloat, what); }
  // Reads x then y; both are checked and the values dropped.
  void Position(const char* what) {
    Float(-kLargestPosition, kLargestPosition, what);
    Float(-kLargestPosition, kLargestPosition, what);
  }
  void Skip(std::size_t n) {
    if (n > Left()) {
      Fail("short file");
      return;
    }
    at_ += n;
  }

 private:
  bool Take(std::uint32_t& bits) {
    if (!ok()) return false;
    if (Left() < 4) return Fail("short file");
    // Least significant byte first, whatever the host's byte order.
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[at_ + i]) << (8 * i);
    at_ += 4;
    return true;
  }

  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
  std::string fault_;
};

std::int32_t LastLevel() { return CCampaign::EnumLevels() - 1; }
// Type ids run from 0 to size-1; an empty type list makes this -1, so every piece type is refused.
std::int32_t LastType() { return static_cast<std::int32_t>(CElementType::m_Elements.size()) - 1; }

void CheckBonusTable(Walk& w) {
  for (int i = 0; i < kPlayerBonusSlots; ++i) w.Int(0, INT32_MAX, "bonus count");
}

void CheckPlayer(Walk& w, SavedGameShape& shape) {
  // The marker is read without a range and compared exactly; a file that is not a saved game stops
  // here.
  if (w.Int() != CPlayerInfo::kMarker) {
    w.Fail("not a saved game (marker)");
    return;
  }
  w.Int(0, INT32_MAX, "levels lost in a row");
  w.Int(0, INT32_MAX, "losses in a row");
  // Flags take any value; they and the level go into the shape for the caller.
  shape.flags = w.Int();
  shape.level = w.Int(0, LastLevel(), "level");
  w.Int(0, LastLevel(), "level lost last");
  w.Int(0, CFire::kTopLevel, "fire level");
  w.Int(0, INT32_MAX, "pearls");
  // The score is not bounded, since AddScore lets it fall below zero.
  w.Int();  // score
  CheckBonusTable(w);
  for (int i = 0; i < kPlayerBonusSlots; ++i) w.Flag("bonus used");
  w.Flag("bonus level");
  w.Int(0, LastLevel(), "start level");
  w.Int(0, INT32_MAX, "wins in a row");
  w.Flag("in the high scores");
  w.Int(0, CPipeline::kSpaces, "free spaces");
  w.Int(0, kMostLanePieces, "floating pieces");
  // The level-start snapshot.
  w.Int(0, CFire::kTopLevel, "snapshot fire level");
  w.Int();  // score
  w.Int(0, LastLevel(), "snapshot level");
  w.Flag("snapshot bonus level");
  w.Int(0, INT32_MAX, "snapshot pearls");
  w.Int(0, CPipeline::kSpaces, "snapshot free spaces");
  w.Int(0, kMostLanePieces, "snapshot floating pieces");
  CheckBonusTable(w);
  // The pearl levels.
  w.Int();
  const std::int32_t pearls = w.Count(kMostPearlLevels, 4, "pearl levels");
  for (std::int32_t i = 0; i < pearls; ++i) w.Int(0, LastLevel(), "pearl level");
  // The level's statistics.
  w.Int();  // score
  w.Int(0, INT32_MAX, "statistics pearls");
  w.Float(0, kLargestFloat, "statistics time");
  w.Int(0, INT32_MAX, "animals released");
  w.Flag("animal missed");
  w.Flag("bonus used");
  w.Flag("feedback");
  const std::int32_t keys = w.Count(kMostCustomKeys, 4, "hint keys");
  // Hint keys may be any integer, so they are stepped over, 4 bytes each.
  w.Skip(4 * static_cast<std::size_t>(keys));
}

// A piece record; its type id, or -1 when it failed.
std::int32_t CheckPiece(Walk& w) {
  const std::int32_t type = w.Int(0, LastType(), "piece type");
  w.Int(0, kBonusTypes - 1, "bonus type");
  w.Position("piece position");
  w.Int(0, 5, "rotation");
  w.Float(0, 1, "alpha");
  w.Flag("fading");
  w.Int(0, INT32_MAX, "fade time");
  w.Number("fade left");
  w.Flag("rotating");
  w.Number("rotation left");
  w.Number("angle");
  w.Int(-1, 1, "rotation direction");
  w.Number("tremble angle");
  w.Flag("moving");
  w.Position("velocity");
  w.Position("target");
  w.Flag("trembling");
  w.Number("tremble period");
  w.Number("tremble left");
  // Callers that need the type, such as CheckLane, get -1 once anything in the record has failed.
  return w.ok() ? type : -1;
}

void CheckGrid(Walk& w) {
  constexpr std::int32_t box = CElement::grid_size - 1;
  w.Float(0, 1, "completion");
  const std::int32_t n = w.Count(kMostGridPieces, grid_element::kRecordBytes, "grid pieces");
  for (std::int32_t i = 0; i < n && w.ok(); ++i) {
    w.Int(-box, kGridColumns - 1, "piece column");
    w.Int(-box, kGridRows - 1, "piece row");
    CheckPiece(w);
  }
  w.Number("blink timer");
  const std::int32_t m = w.Count(kMostGridPearls, grid_pearl::kRecordBytes, "grid pearls");
  for (std::int32_t i = 0; i < m && w.ok(); ++i) {
    w.Int(0, kGridColumns - 1, "pearl column");
    w.Int(0, kGridRows - 1, "pearl row");
    w.Float(0, 1, "pearl threshold");
    w.Flag("pearl shown");
    w.Position("pearl position");
    w.Number("pearl life");
    w.Flag("pearl gone");
  }
  w.Flag("grid full");
  // One flag follows per cell, kGridColumns times kGridRows of them.
  for (int i = 0; i < kGridColumns * kGridRows; ++i) w.Flag("cell free");
}

void CheckLane(Walk& w) {
  // The six words after the piece record (fall speed, gravity, water flag, space, rest position,
  // put-back flag) make up 24 bytes.
  constexpr std::int32_t kFloatingRecordBytes = CElement::kRecordBytes + 24;
  constexpr std::int32_t spaces = CPipeline::kSpaces;
  const std::int32_t n = w.Count(kMostLanePieces, kFloatingRecordBytes, "lane pieces");
  // The spaces each floating piece holds: from its first space, as many as it is wide.
  std::vector<std::pair<std::int32_t, std::int32_t>> spans;
  for (std::int32_t i = 0; i < n && w.ok(); ++i) {
    const std::int32_t type = CheckPiece(w);
    w.Number("fall speed");
    w.Number("gravity");
    w.Flag("in the water");
    const std::int32_t first = w.Int(-1, spaces - 1, "space");
    w.Number("rest position");
    w.Flag("put back");
    // Returns before the width lookup, which indexes the type list with the checked type.
    if (!w.ok()) return;
    const std::int32_t width = CElementType::m_Elements[static_cast<std::size_t>(type)]->GetElementSize();
    // A piece two spaces wide that starts at the last space would need one space beyond the lane.
    if (first >= 0 && first + width > spaces) w.Fail("piece reaches past the lane");
    // A space of -1 means the piece is not placed, so it holds nothing.
    spans.emplace_back(first, first < 0 ? 0 : width);
  }
  const std::int32_t t = w.Count(kMostLanePieces, CElement::kRecordBytes, "train pieces");
  for (std::int32_t i = 0; i < t && w.ok(); ++i) CheckPiece(w);
  // A held space names a floating piece that lies over it; a free one names none.
  for (std::int32_t k = 0; k < spaces && w.ok(); ++k) {
    const std::int32_t free = w.Flag("space free");
    // With no floating pieces the range is -1..-1, so every space must be free.
    const std::int32_t holder = w.Int(-1, n - 1, "lane index");
    if (!w.ok()) return;
    if (free != (holder < 0 ? 1 : 0)) {
      w.Fail("space and holder disagree");
    } else if (holder >= 0) {
      const auto& [from, width] = spans[static_cast<std::size_t>(holder)];
      // A piece at space 3 that is two wide holds spaces 3 and 4; a holder entry at space 5 that
      // points to it fails.
      if (k < from || k >= from + width) w.Fail("space held by a piece elsewhere");
    }
  }
  w.Flag("lane nearly full");
  w.Int(0, spaces, "free spaces");
  w.Flag("lane faded");
  w.Flag("lane full");
}

void CheckGenerator(Walk& w, std::int32_t level) {
  w.Flag("generator on");
  w.Number("drop speed");
  w.Number("drop gravity");
  w.Number("drop interval");
  // Accepts -1 as well as any type id.
  w.Int(-1, LastType(), "last type");
  w.Int();  // spare chances
  w.Int(0, INT32_MAX, "repeats");
  w.Flag("last drop failed");
  w.Number("reserved");
  w.Number("countdown");
  w.Flag("generator bonus level");
  // The generator knows its level as the number before it.
  w.Int(level - 1, level - 1, "generator level");
}

void CheckBirds(Walk& w) {
  // Type, position, velocity, gone flag, hint time and hint flag come to 32 bytes, since each
  // vector takes two words.
  constexpr std::int32_t kBirdRecordBytes = 32;
  // Less than a second gathers between frames toward the next bird; more would roll for ever.
  const float timer = w.Float(0, 1000, "bird timer");
  // Float accepts 1000 itself, so that value is refused here to keep the span [0, 1000).
  if (w.ok() && timer >= 1000) w.Fail("bird timer out of range");
  w.Float(0, 1, "birds stopped");
  const std::int32_t b = w.Count(kMostBirds, kBirdRecordBytes, "birds");
  const auto types = static_cast<std::int32_t>(CBirdController::m_BirdInfo.size());
  for (std::int32_t i = 0; i < b && w.ok(); ++i) {
    w.Int(0, types - 1, "bird type");
    w.Position("bird position");
    w.Position("bird velocity");
    w.Flag("bird gone");
    w.Number("bird hint time");
    w.Flag("bird hint raised");
  }
}

void CheckLevel(Walk& w, std::int32_t level) {
  CheckGrid(w);
  CheckLane(w);
  CheckGenerator(w, level);
  CheckBirds(w);
  // Any state between kWon and kPlaying passes except 5.
  const std::int32_t state = w.Int(CLevel::kWon, CLevel::kPlaying, "level state");
  if (w.ok() && state == 5) w.Fail("level state 5");
  w.Number("time left");
  w.Flag("started");
  w.Flag("winning");
  w.Int(0, 2, "tension band");
  // The screen's tail.
  w.Int();
  w.Float(0, kLargestFloat, "slow motion left");
  w.Number("slow motion end");
  w.Float(0, 1, "slow motion factor");
  // Checked even though CPlay::Load reads and discards it.
  w.Flag("paused");
  w.Float(0, kLargestFloat, "snail cool-down");
}

std::string Describe(const std::string& path) { return "The saved game " + path; }

void SetAside(const std::string& path, const std::string& fault) {
  PrintError("Wrong data!");
  PrintError(Describe(path) + " is damaged (" + fault + ").");
  const std::string aside = path + ".bad";
  // The file is renamed only when user files can be saved and the rename works; only then does the
  // notice name the .bad file.
  const bool kept = UserFilesCanBeSaved() && RenameFile(path, aside);
  Notify(Describe(path) + " was damaged and could not be continued; the game goes on without it." +
             (kept ? " The damaged file was kept as " + aside + "." : ""),
         false);
}

}  // namespace

SavedGameShape CheckSavedGame(const std::vector<std::uint8_t>& bytes) {
  SavedGameShape shape;
  Walk w(bytes);
  CheckPlayer(w, shape);
  // A file that ends with the player block is a map save; any further bytes must make exactly one
  // level part.
  if (w.ok() && w.Left() > 0) {
    shape.hasLevel = true;
    CheckLevel(w, shape.level);
    if (w.ok() && w.Left() > 0) w.Fail("bytes after the last block");
  }
  shape.sound = w.ok();
  shape.fault = w.fault();
  return shape;
}

SavedGameShape SavedGameFileShape(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FileType(path) != FILETYPE_FILE || !LoadBytes(path, bytes))
    return SavedGameShape{false, false, -1, 0, "missing"};
  return CheckSavedGame(bytes);
}

std::vector<std::uint8_t> SavedGameBytes(const CPlayerInfo& player, const CPlay* play) {
  TStreamPtr out = CreateMemoryStream();
  // Little-endian, to match what Walk expects on reading.
  out->littleEndian = true;
  player.Save(*out, play ? 1 : 0);
  // The level part is appended only when the screen has a level.
  if (play && play->GetLevel()) play->Save(*out);
  return MemoryStreamBytes(out);
}

bool WriteSavedGame(const std::string& path, std::int32_t inLevel) {
  if (!Player) return false;
  // A nonzero inLevel adds the level part only while gPlay exists; otherwise only the player block
  // is written.
  const std::vector<std::uint8_t> bytes = SavedGameBytes(*Player, inLevel && gPlay ? gPlay.get() : nullptr);
  // Nothing is written when user files cannot be saved; either failure prints an error and returns
  // false.
  if (!UserFilesCanBeSaved() || !WriteFileAtomically(path, std::string(bytes.begin(), bytes.end()))) {
    PrintError(Describe(path) + " could not be written; the game was not saved.");
    return false;
  }
  return true;
}

SavedGameRead ReadSavedGame(const std::string& path, std::int32_t inLevel) {
  std::vector<std::uint8_t> bytes;
  // Without a Player there is nothing to load into, so this counts as missing.
  if (!Player) return SavedGameRead::kMissing;
  if (FileType(path) != FILETYPE_FILE || !LoadBytes(path, bytes)) return SavedGameRead::kMissing;
  SavedGameShape shape = CheckSavedGame(bytes);
  const bool withLevel = inLevel != 0;
  const CLevelPtr level = gPlay ? gPlay->GetLevel() : nullptr;
  // A game saved in a level holds that level's part; read as a map save it would quietly
  // start the level again from its beginning.
  if (shape.sound && withLevel && !shape.hasLevel)
    shape = SavedGameShape{false, false, shape.level, shape.flags, "the level part is missing"};
  // The level part goes into the level it was saved in, built afresh for it.
  if (shape.sound && withLevel && (!level || level->GetNumber() != shape.level))
    shape = SavedGameShape{false, true, shape.level, shape.flags, "saved in another level than the one started"};
  // Both refusals above keep the level and flags they found, and both end in SetAside here.
  if (!shape.sound) {
    SetAside(path, shape.fault);
    return SavedGameRead::kRefused;
  }
  TStreamPtr in = CreateMemoryStream(std::move(bytes));
  in->littleEndian = true;
  // The return value is ignored, because CheckSavedGame has already passed these bytes.
  Player->Load(*in, inLevel);
  // A map read stops after the player block and leaves any level part unread.
  if (!withLevel) return SavedGameRead::kPlayer;
  // gPlay is non-null here, because the level check above found a level through it.
  gPlay->Load(*in);
  return SavedGameRead::kLevel;
}
