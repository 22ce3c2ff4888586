#include "game/screens/Profiles.h"
#include "game/play/SavedGame.h"

#include <algorithm>

#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/HomeFolder.h"
#include "game/play/Play.h"
#include "game/screens/ProfileDialogs.h"
#include "game/screens/RecordTable.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/SavedGameName.h"

std::string CProfileManager::DataFilePath;
std::string CProfileManager::DataFileName;
CProfileManagerPtr ProfileManager;

namespace {

// Bytes of a profile record besides its name.
constexpr std::size_t kRecordFixedBytes = 4 + 1 + 1 + 4 * CProfile::kStoredMedals + 4 * 4;
// Bytes of a high-score row besides its name.
constexpr std::size_t kRowFixedBytes = 8 * 4;

void Tell(const std::string& text) { Notify(text, false); }

// Every change to what "saves.dat" holds writes it at once.
void ProfilesChanged() {
  if (ProfileManager) ProfileManager->SaveProfiles();
}

TStreamPtr LittleEndianMemory(std::vector<std::uint8_t> bytes = {}) {
  TStreamPtr stream = CreateMemoryStream(std::move(bytes));
  stream->littleEndian = true;
  return stream;
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// A reader over the file's bytes that never reads past the end: the first short read
// marks it failed and everything after gives 0.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool ok = true;
  std::size_t at = 0;

  bool Has(std::size_t n) {
    if (ok && bytes_.size() - at < n) ok = false;
    return ok;
  }
  std::uint8_t Byte() { return Has(1) ? bytes_[at++] : 0; }
  std::int32_t Int() {
    if (!Has(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at++]) << (8 * i);
    return static_cast<std::int32_t>(v);
  }
  std::string Text(std::size_t n) {
    if (!Has(n)) return {};
    std::string s(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes_.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
    return s;
  }
  void Skip(std::size_t n) {
    if (Has(n)) at += n;
  }
  bool AtEnd() const { return at == bytes_.size(); }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

bool CountOk(std::int32_t n) { return n >= 0 && n <= CProfileManager::kMaxCount; }

}  // namespace

// ---- TGameData ------------------------------------------------------------------------------

void TGameData::Save(TStream& s, bool isCurrent) const {
  const CProfile& p = *profile;
  s.WriteByte(static_cast<int>(p.name.size() & 0xFF));
  s.WriteString(p.name);
  s.WriteInt(p.maxLevel);
  s.WriteByte(isCurrent ? 1 : 0);
  s.WriteByte(p.showHints & 0xFF);
  for (int i = 0; i < CProfile::kStoredMedals; ++i) s.WriteInt(p.medals[i]);
  s.WriteInt(p.crown);
  s.WriteInt(p.savedGame);
  s.WriteInt(savedLevel);
  s.WriteInt(inLevel);
}

void TGameData::ClearSave() {
  profile->savedGame = 0;
  savedLevel = 0;
  inLevel = 0;
}

// ---- CProfile -------------------------------------------------------------------------------

CProfilePtr CProfile::Create(const std::string& name) {
  auto p = std::make_shared<CProfile>();
  p->name = name;
  p->saveFileNum = -1;
  return p;
}

std::string CProfile::SavedGamePath() const {
  return CProfileManager::DataFilePath + SavedGameFileName(name);
}

bool CProfile::SetName(const std::string& newName) {
  const std::string from = SavedGamePath();
  const std::string to = CProfileManager::DataFilePath + SavedGameFileName(newName);
  if (from != to && FileType(from) == FILETYPE_FILE) {
    const bool taken = FileType(to) != FILETYPE_NONE;
    if (taken || !RenameFile(from, to)) {
      Tell("The profile \"" + name + "\" keeps its name: its saved game could not be moved to " + to +
           (taken ? ", where another file stands." : "."));
      return false;
    }
  }
  name = newName;
  ProfilesChanged();
  return true;
}

void CProfile::SetSavedGame(std::int32_t flag) {
  if (savedGame == flag) return;
  savedGame = flag;
  // A new game's saved game starts with it: an older game's file is never continued as
  // this one.
  if (flag != 0 && ProfileManager && ProfileManager->GetCurrentProfile().get() == this && SaveGame(0)) return;
  ProfilesChanged();
}

void CProfile::SetShowHints(std::int32_t flag) {
  if (showHints == flag) return;
  showHints = flag;
  ProfilesChanged();
}

std::int32_t CProfile::GetMedals(std::int32_t level) const {
  if (level < 0 || level >= kMedalSlots) return 0;
  return medals[static_cast<std::size_t>(level)];
}

void CProfile::AddMedals(std::int32_t level, std::int32_t bits) {
  if (level < 0 || level >= kMedalSlots) return;
  std::int32_t& mask = medals[static_cast<std::size_t>(level)];
  if ((mask | bits) == mask) return;
  mask |= bits;
  ProfilesChanged();
}

void CProfile::AddCrown() {
  if (crown == 1) return;
  crown = 1;
  ProfilesChanged();
}

void CProfile::LevelReached(std::int32_t level) {
  if (level <= maxLevel) return;
  maxLevel = level;
  ProfilesChanged();
}

bool CProfile::SaveGame(std::int32_t inLevel) {
  Print("Save game");
  const std::string path = SavedGamePath();
  if (!UserFilesCanBeSaved() || CProfileManager::DataFilePath.empty()) return false;
  if (!WriteSavedGame(path, inLevel)) {
    Tell("The game of \"" + name + "\" could not be saved to " + path + ". The last saved game is kept.");
    return false;
  }
  // The profile's record says what the new file holds; it is written right after it.
  gameData.savedLevel = Player ? Player->GetLevel() : 0;
  gameData.inLevel = inLevel;
  ProfilesChanged();
  return true;
}

void CProfile::LoadGame(std::int32_t withLevel, std::int32_t restart) {
  Print("Load game");
  if (restart != 0) {
    // The saved game is written before the record of it here: a game ended between the two
    // leaves the record one save behind, and the file says where the game stands. A file
    // whose player was inside a level without its level part is damaged, which the level
    // start finds and tells.
    const SavedGameShape shape = SavedGameFileShape(SavedGamePath());
    if (shape.sound && (shape.hasLevel || !(shape.flags & CPlayerInfo::kLevelInProgress))) {
      gameData.savedLevel = shape.level;
      gameData.inLevel = shape.hasLevel ? 1 : 0;
    }
    withLevel = gameData.inLevel;
    if (withLevel == 0) gameData.savedLevel -= 1;
    if (Player) Player->SetLevel(gameData.savedLevel);
    return;
  }
  if (pendingLoad == 0) return;
  pendingLoad = 0;
  // A damaged file is set aside and the player told by the reader; the level starts afresh.
  ReadSavedGame(SavedGamePath(), withLevel);
}

void CProfile::LoadPlayerData() {
  Print("LoadPlayerData");
  ReadSavedGame(SavedGamePath(), 0);
}

void CProfile::ClearSave() {
  pendingLoad = 0;  // a new game has nothing to read back
  Player = std::make_shared<CPlayerInfo>();
  LoadPlayerData();
  Player->ClearSave();
  const bool changed = savedGame != 0 || gameData.savedLevel != 0 || gameData.inLevel != 0;
  gameData.ClearSave();
  if (changed) ProfilesChanged();
}

// ---- CProfileManager ------------------------------------------------------------------------

CProfileManager::CProfileManager() {
  DataFilePath = GAME_DATA_PATH;
  DataFileName = DataFilePath.empty() ? std::string() : DataFilePath + "saves.dat";
}

CProfilePtr CProfileManager::GetProfile(std::int32_t i) const {
  if (i < 0 || i >= EnumProfiles()) return nullptr;
  return profiles[static_cast<std::size_t>(i)];
}

CProfilePtr CProfileManager::GetProfile2(const std::string& name) const {
  auto it = std::find_if(profiles.begin(), profiles.end(), [&](const CProfilePtr& p) { return p->name == name; });
  return it == profiles.end() ? nullptr : *it;
}

void CProfileManager::CreateProfile(const std::string& name, std::int32_t makeCurrent) {
  profiles.push_back(CProfile::Create(name));
  if (makeCurrent != 0) {
    SetCurrentProfile(name);  // writes the file
  } else {
    SaveProfiles();
  }
}

void CProfileManager::SetCurrentProfile(const std::string& name) {
  CProfilePtr p = GetProfile2(name);
  if (!p) return;
  current = p;
  Player = std::make_shared<CPlayerInfo>();
  SaveProfiles();
}

void CProfileManager::DeleteProfile(const std::string& name) {
  CProfilePtr p = GetProfile2(name);
  if (!p) return;
  const std::string path = p->SavedGamePath();
  if (FileType(path) == FILETYPE_FILE && !DeleteFile(path))
    Tell("The saved game " + path + " of the deleted profile \"" + name + "\" could not be removed.");
  if (current && current->name == p->name) current = nullptr;
  profiles.erase(std::find(profiles.begin(), profiles.end(), p));
  SaveProfiles();
}

void CProfileManager::SaveCurrentProfileGame(int inLevel) {
  // A continued game not read yet is whole in its file; the player in memory is not it.
  if (current && current->pendingLoad == 0) current->SaveGame(inLevel);
}

void CProfileManager::LoadCurrentProfileGame(std::int32_t withLevel, std::int32_t restart) {
  if (current) current->LoadGame(withLevel, restart);
}

void CProfileManager::LevelReached(std::int32_t level) {
  if (current) current->LevelReached(level);
}

std::vector<std::uint8_t> CProfileManager::ProfilesFileBytes() const {
  TStreamPtr stream = LittleEndianMemory();
  if (RecordTable) {
    RecordTable->Save(*stream);
  } else {
    stream->WriteInt(0);
  }
  stream->WriteInt(EnumProfiles());
  for (const CProfilePtr& p : profiles) p->gameData.Save(*stream, p == current);
  return MemoryStreamBytes(stream);
}

void CProfileManager::SaveProfiles() { WriteProfiles(); }

bool CProfileManager::WriteProfiles() {
  // Without a per-user folder the player was told at start-up that nothing is kept.
  if (DataFileName.empty() || !UserFilesCanBeSaved()) return false;
  if (keepOldFile_) {
    // Said once: every change of the session would otherwise ask the same again.
    if (!toldKeepOldFile_)
      Tell("The profiles are not saved: " + DataFileName +
           " could not be read and is kept as it is. Move it away to save again.");
    toldKeepOldFile_ = true;
    return false;
  }
  if (!WriteFileAtomically(DataFileName, AsText(ProfilesFileBytes()))) {
    Tell("The profiles and high scores could not be saved to " + DataFileName + ".");
    return false;
  }
  return true;
}

void CProfileManager::SetAside(const std::string& why) {
  const std::string aside = DataFileName + ".bad";
  const bool kept = UserFilesCanBeSaved() && RenameFile(DataFileName, aside);
  if (!kept) keepOldFile_ = true;
  Tell("The profile file " + DataFileName + " " + why + "; the game starts without profiles. " +
       (kept ? "The old file was kept as " + aside + "."
             : "The old file stays where it is and will not be written over."));
}

void CProfileManager::LoadProfiles() {
  profiles.clear();
  current = nullptr;
  const int type = DataFileName.empty() ? FILETYPE_NONE : FileType(DataFileName);
  if (type != FILETYPE_NONE) {
    std::vector<std::uint8_t> bytes;
    ProfilesFile file;
    if (type != FILETYPE_FILE || !LoadBytes(DataFileName, bytes)) {
      SetAside("could not be read");
    } else if (!ParseProfilesFile(bytes, file)) {
      SetAside("is damaged");
    } else {
      // Checked whole; now the high-score table reads its block and the profiles go in.
      TStreamPtr stream = LittleEndianMemory(std::move(bytes));
      if (RecordTable) RecordTable->Load(*stream);
      profiles = file.profiles;
      const std::int32_t chosen = file.currentIndex >= 0 ? file.currentIndex : 0;
      if (!profiles.empty()) {
        current = profiles[static_cast<std::size_t>(chosen)];
        Player = std::make_shared<CPlayerInfo>();
      }
    }
  }
  if (profiles.empty()) AskForFirstProfile();
}

void CProfileManager::AskForFirstProfile() { ShowFirstProfileWindow(); }

// ---- Reading the file -----------------------------------------------------------------------

bool ParseProfilesFile(const std::vector<std::uint8_t>& bytes, ProfilesFile& out) {
  out = ProfilesFile();
  ByteReader r(bytes);
  const std::int32_t rows = r.Int();
  // The table never holds more rows than it shows; more means the file is damaged.
  if (!r.ok || !CountOk(rows) || rows > CRecordTable::kRows) return false;
  for (std::int32_t i = 0; i < rows && r.ok; ++i) r.Skip(r.Byte() + kRowFixedBytes);
  out.recordBlockSize = r.at;
  const std::int32_t count = r.Int();
  if (!r.ok || !CountOk(count)) return false;
  // Every record needs its fixed bytes; a count the file cannot hold stops here.
  if (static_cast<std::size_t>(count) > (bytes.size() - r.at) / (kRecordFixedBytes + 1)) return false;
  std::vector<CProfilePtr> profiles;
  std::int32_t currentIndex = -1;
  // A level past the campaign would start as an empty board.
  const std::int32_t lastLevel = CCampaign::EnumLevels() - 1;
  for (std::int32_t i = 0; i < count; ++i) {
    CProfilePtr p = CProfile::Create(r.Text(r.Byte()));
    p->maxLevel = r.Int();
    if (r.Byte() == 1) currentIndex = i;
    p->showHints = r.Byte();
    for (int m = 0; m < CProfile::kStoredMedals; ++m) p->medals[static_cast<std::size_t>(m)] = r.Int();
    p->crown = r.Int();
    p->savedGame = r.Int();
    p->gameData.savedLevel = r.Int();
    p->gameData.inLevel = r.Int();
    if (!r.ok) return false;
    if (p->maxLevel < 0 || p->maxLevel > lastLevel) return false;
    // A game continued from the map's first level holds -1 until it is saved again.
    if (p->gameData.savedLevel < -1 || p->gameData.savedLevel > lastLevel) return false;
    profiles.push_back(p);
  }
  if (!r.AtEnd()) return false;
  out.profiles = std::move(profiles);
  out.currentIndex = currentIndex;
  return true;
}
