#pragma once
// The players' profiles: each keeps its highest reached level, its medals, the crown, the
// Show Hints option and whether a game is in progress, and has one saved game of its own.
// The profile manager keeps them, in creation order, in "saves.dat" after the high-score
// table, and writes that file whenever something in it changes, always whole (a temporary
// file renamed over the old one), so a killed game leaves the old file or the new one.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TStream;
class CProfile;
using CProfilePtr = std::shared_ptr<CProfile>;

// A profile's record in "saves.dat" besides its own fields: where the saved game stands.
class TGameData {
 public:
  CProfile* profile = nullptr;  // the owner
  std::int32_t savedLevel = 0;  // the player's level at the last SaveGame
  std::int32_t inLevel = 0;     // 1: the saved game also holds the running level

  // The profile's record at the stream's position (the owner's name and fields, then ours).
  void Save(TStream& stream, bool isCurrent) const;
  void ClearSave();
};

class CProfile {
 public:
  static constexpr int kMedalSlots = 70;
  static constexpr int kStoredMedals = 61;  // level indexes 0 to 60 reach the file
  enum : std::int32_t { kFishMedal = 1, kStarMedal = 2, kSunMedal = 4 };

  std::string name;
  std::int32_t maxLevel = 0;
  std::int32_t savedGame = 0;
  std::int32_t showHints = 1;
  std::int32_t saveFileNum = 0;
  std::array<std::int32_t, kMedalSlots> medals{};
  std::int32_t crown = 0;
  TGameData gameData;
  std::int32_t pendingLoad = 0;

  CProfile() { gameData.profile = this; }
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  static CProfilePtr Create(const std::string& name);

  const std::string& GetName() const { return name; }
  // Gives the profile a new name; its saved game follows. False, with the player told and
  // the old name kept, when the saved game cannot be moved (another file has the new
  // file name, or the rename fails).
  bool SetName(const std::string& newName);
  std::int32_t IsSavedGame() const { return savedGame; }
  // Marks a game in progress (the map does so when it starts a level).
  void SetSavedGame(std::int32_t flag);
  std::int32_t GetSaveFileNum() const { return saveFileNum; }
  std::int32_t GetMaxLevel() const { return maxLevel; }
  void SetShowHints(std::int32_t flag);
  std::int32_t IsShowHints() const { return showHints; }
  std::int32_t GetMedals(std::int32_t level) const;
  void AddMedals(std::int32_t level, std::int32_t bits);
  std::int32_t HasCrown() const { return crown; }
  void AddCrown();
  // Writes the saved game: the player block, and the running level's block when inLevel
  // is not 0. False (the player told, the old file kept) when it could not be written.
  bool SaveGame(std::int32_t inLevel);
  void LoadGame(std::int32_t withLevel, std::int32_t restart);
  void ClearSave();
  void LevelReached(std::int32_t level);
  void LoadPlayerData();

  // The saved game's path in the per-user folder.
  std::string SavedGamePath() const;
};

class CProfileManager {
 public:
  // Most rows and profiles a file may hold; more means the file is damaged.
  static constexpr std::int32_t kMaxCount = 1000;

  static std::string DataFilePath;  // the per-user folder, with its slash
  static std::string DataFileName;  // DataFilePath + "saves.dat"

  std::vector<CProfilePtr> profiles;
  CProfilePtr current;

  CProfileManager();
  virtual ~CProfileManager() = default;

  CProfilePtr GetCurrentProfile() const { return current; }
  std::int32_t EnumProfiles() const { return static_cast<std::int32_t>(profiles.size()); }
  CProfilePtr GetProfile(std::int32_t i) const;
  CProfilePtr GetProfile2(const std::string& name) const;
  void CreateProfile(const std::string& name, std::int32_t makeCurrent);
  void SetCurrentProfile(const std::string& name);
  // Removes the profile and its saved game.
  void DeleteProfile(const std::string& name);
  virtual void SaveCurrentProfileGame(int inLevel);
  void LoadCurrentProfileGame(std::int32_t withLevel, std::int32_t restart);
  void LevelReached(std::int32_t level);
  // Writes "saves.dat"; every change to the profiles or the high scores calls it.
  virtual void SaveProfiles();
  virtual void LoadProfiles();
  // SaveProfiles with its outcome: false when the file could not be written (the player
  // has been told) or must not be (an unreadable old file could not be kept aside).
  bool WriteProfiles();

  // The whole file as it would be written now.
  std::vector<std::uint8_t> ProfilesFileBytes() const;

 protected:
  // Runs when the game starts without any profile: the new-profile window, which cannot
  // be cancelled, and waits for it.
  virtual void AskForFirstProfile();

 private:
  // Moves a file that cannot be used to "saves.dat.bad" and tells the player why.
  void SetAside(const std::string& why);
  // Set when "saves.dat" exists but could neither be used nor kept aside: it is then never
  // written over.
  bool keepOldFile_ = false;
  bool toldKeepOldFile_ = false;
};
using CProfileManagerPtr = std::shared_ptr<CProfileManager>;

extern CProfileManagerPtr ProfileManager;

// Reads a "saves.dat" image without applying anything: the high-score block is walked and
// checked, then the profiles are built. False when the bytes are short, a count is out of
// range, a level lies outside the campaign loaded, or bytes are left over. The high-score
// block itself is left to the table.
struct ProfilesFile {
  std::vector<CProfilePtr> profiles;
  // Index into profiles of the last record marked current; -1 when none is.
  std::int32_t currentIndex = -1;
  // Bytes of the high-score block at the start of the file.
  std::size_t recordBlockSize = 0;
};
bool ParseProfilesFile(const std::vector<std::uint8_t>& bytes, ProfilesFile& out);
