// The saved game: the bytes of a map save and an in-level save, a continued level that
// resumes where it was left, damaged files refused without a trace, and a writer killed at
// random moments that always leaves a whole file.
#include "game/play/SavedGame.h"
#include "game/screens/InfoPanel.h"
#include "game/screens/Profiles.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "../foundation/TempHome.h"
#include "LevelWorld.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/HomeFolder.h"
#include "game/play/Play.h"
#include "support/FakeNotice.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::int32_t IntAt(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}
float FloatAt(const Bytes& b, std::size_t at) {
  const std::int32_t bits = IntAt(b, at);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}
void PutInt(Bytes& b, std::size_t at, std::int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i));
}
Bytes FileBytes(const std::string& path) {
  Bytes bytes;
  LoadBytes(path, bytes);
  return bytes;
}

// Where the blocks of an in-level save start, from the counts the file itself holds.
struct Blocks {
  std::size_t grid, lane, generator, birds, levelTail, screenTail, end;
};
Blocks BlocksOf(const Bytes& b) {
  Blocks k{};
  const std::size_t pearls = static_cast<std::size_t>(IntAt(b, 212));
  const std::size_t keys = static_cast<std::size_t>(IntAt(b, 244 + 4 * pearls));
  k.grid = 248 + 4 * pearls + 4 * keys;
  const std::size_t placed = static_cast<std::size_t>(IntAt(b, k.grid + 4));
  const std::size_t gridPearls = static_cast<std::size_t>(IntAt(b, k.grid + 12 + 96 * placed));
  k.lane = k.grid + 3220 + 96 * placed + 32 * gridPearls;
  const std::size_t floating = static_cast<std::size_t>(IntAt(b, k.lane));
  const std::size_t train = static_cast<std::size_t>(IntAt(b, k.lane + 4 + 112 * floating));
  k.generator = k.lane + 368 + 112 * floating + 88 * train;
  k.birds = k.generator + 48;
  k.levelTail = k.birds + 12 + 32 * static_cast<std::size_t>(IntAt(b, k.birds + 8));
  k.screenTail = k.levelTail + 20;
  k.end = k.screenTail + 24;
  return k;
}

class SavedGameTest : public LevelWorld {
 protected:
  void SetUp() override {
    LevelWorld::SetUp();
    PrepareUserFolder();
    ASSERT_TRUE(UserFilesCanBeSaved());
    path = GAME_DATA_PATH + "Player.sav";
    SetPrintHandler([this](const std::string& line) { console.push_back(line); });
    CBirdController::m_BirdInfo = {std::make_shared<bird_info>(), std::make_shared<bird_info>()};
    Player->pearlCreator->levels = {0};
    Player->InsertCustomData(41);
    Player->InsertCustomData(7);
    input.shown.clear();
  }
  void TearDown() override {
    CBirdController::m_BirdInfo.clear();
    LevelWorld::TearDown();
  }

  // A level in play: three triangles set into the grid (the last still gliding to its
  // place), the hidden pearl of the player's plan, five pieces floating in the lane, one of them turning.
  void PlayALittle() {
    BuildOnly(BlockLevel(0, 9, 0, 3));
    PastIntro();
    level->creator->countdown = 60000;
    ASSERT_EQ(level->grid->pearls.size(), 1u) << "the pearl plan holds this level";
    for (int k = 0; k < 5; ++k) level->createElement(k % 2 ? 1 : 0);
    for (int col : {0, 2, 4}) {
      if (col == 4) Settle();
      std::int32_t pearl = 0, off = 0;
      ASSERT_TRUE(level->grid->AddElement(PieceAt(*level->grid, 0, 0, col, 0, col == 4 ? 9.0f : 0.0f, col == 4 ? 10.0f : 0.0f), pearl, off));
    }
    level->pipeline->elements[1]->element->RotateClockwise();
    Frame(40);
    Frame(0);
  }
  void Settle() {
    for (int k = 0; k < 400; ++k) Frame();
  }
  Bytes Saved() const { return SavedGameBytes(*Player, gPlay.get()); }
  void WriteFile(const Bytes& b) const { ASSERT_TRUE(WriteFileAtomically(path, std::string(b.begin(), b.end()))); }

  TempHome home;
  FakeNotice notice;
  std::string path;
  std::vector<std::string> console;
};

TEST_F(SavedGameTest, AMapSaveIsThePlayerBlockAlone) {
  CCampaign::LoadFrom({});
  for (int n = 0; n < 3; ++n) CCampaign::m_LevelsInfo.push_back(BlockLevel(0, 1, 0, 1));
  Player->level = 2;
  Player->score = 12345;
  Player->pearlCreator->levels = {0, 2};
  ASSERT_TRUE(WriteSavedGame(path, 0));
  const Bytes b = FileBytes(path);
  ASSERT_EQ(b.size(), 248u + 4 * 2 + 4 * 2) << "248 + 4n + 4m";
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 4), (Bytes{200, 0, 0, 0}));
  EXPECT_EQ(IntAt(b, 16), 2);
  EXPECT_EQ(IntAt(b, 32), 12345);
  EXPECT_EQ(IntAt(b, 212), 2);
  EXPECT_EQ(IntAt(b, 216), 0);
  EXPECT_EQ(IntAt(b, 220), 2);
  EXPECT_EQ(IntAt(b, 252), 2) << "two hint keys";
  EXPECT_EQ(IntAt(b, 256), 41);
  EXPECT_EQ(IntAt(b, 260), 7);
  const SavedGameShape shape = CheckSavedGame(b);
  EXPECT_TRUE(shape.sound) << shape.fault;
  EXPECT_FALSE(shape.hasLevel);
  EXPECT_EQ(shape.level, 2);
}

TEST_F(SavedGameTest, AnInLevelSaveHoldsEveryBlockAtItsSize) {
  PlayALittle();
  gPlay->SetPause(0.5f, 10000);
  gPlay->infoPanel->snailButton = std::make_shared<CImageButton>();
  gPlay->infoPanel->snailButton->shadowTime = 4321;
  const Bytes b = Saved();
  const Blocks k = BlocksOf(b);
  EXPECT_EQ(k.grid, 248u + 4 + 8);
  EXPECT_EQ(k.lane - k.grid, 3220u + 3 * 96 + 32) << "three pieces, one pearl";
  EXPECT_EQ(k.generator - k.lane, 368u + 5 * 112) << "five floating pieces, no train";
  EXPECT_EQ(k.levelTail - k.birds, 12u) << "no bird";
  EXPECT_EQ(b.size(), k.end);
  // The fields at the block boundaries.
  EXPECT_FLOAT_EQ(FloatAt(b, k.grid), level->grid->GetCompletePercents());
  EXPECT_EQ(IntAt(b, k.grid + 8 + 8), 0) << "the first placed piece's type";
  EXPECT_EQ(IntAt(b, k.grid + 8 + 96 * 2 + 8 + 56), 1) << "the last one still glides";
  EXPECT_EQ(IntAt(b, k.lane + 4 + 112 + 36), 1) << "the second floating piece turns";
  EXPECT_EQ(IntAt(b, k.generator + 44), -1) << "the generator's level is the one before";
  EXPECT_EQ(IntAt(b, k.levelTail), level->GetState());
  EXPECT_EQ(IntAt(b, k.levelTail + 8), 1) << "started";
  EXPECT_EQ(IntAt(b, k.screenTail), 0);
  EXPECT_FLOAT_EQ(FloatAt(b, k.screenTail + 4), 10000.0f);
  EXPECT_FLOAT_EQ(FloatAt(b, k.screenTail + 12), 0.5f);
  EXPECT_FLOAT_EQ(FloatAt(b, k.screenTail + 20), 4321.0f);
  const SavedGameShape shape = CheckSavedGame(b);
  EXPECT_TRUE(shape.sound) << shape.fault;
  EXPECT_TRUE(shape.hasLevel);
}

// A level read back resumes where it was: a piece half turned, a piece still gliding to
// its place, the generator's countdown.
TEST_F(SavedGameTest, ALevelReadBackResumesTurningGlidingAndTheGeneratorsCountdown) {
  PlayALittle();
  const CElementPtr turning = level->pipeline->elements[1]->element;
  ASSERT_EQ(turning->IsRotating(), 1);
  ASSERT_EQ(level->grid->elements[2]->element->moving, 1);
  const float countdown = level->creator->countdown;
  const Bytes before = Saved();
  WriteFile(before);

  // As a continued game does: a fresh player, the level built afresh, then the file.
  Player = std::make_shared<CPlayerInfo>();
  const CLevelPtr old = level;
  Build(0);
  ASSERT_NE(level, old);
  EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kLevel);
  EXPECT_EQ(Saved(), before) << "read back, it saves the same bytes";
  EXPECT_EQ(Player->GetScore(), IntAt(before, 32));
  const CElementPtr turning2 = level->pipeline->elements[1]->element;
  const CElementPtr gliding2 = level->grid->elements[2]->element;
  EXPECT_FLOAT_EQ(turning2->rotateLeft, turning->rotateLeft);
  EXPECT_EQ(gliding2->moving, 1);
  Frames(3);
  EXPECT_EQ(turning2->IsRotating(), 0) << "the turn ended";
  EXPECT_EQ(turning2->rotation, 1);
  EXPECT_EQ(gliding2->moving, 0) << "the glide ended";
  EXPECT_FLOAT_EQ(gliding2->GetPos()->x, gliding2->target->x);
  EXPECT_FLOAT_EQ(level->creator->countdown, countdown - 60.0f) << "three frames of 20 ms";
}

// Continue in the main menu: the level starts afresh, then reads the file, with no help
// window and no story dialog.
TEST_F(SavedGameTest, ContinuingStartsTheSavedLevelAndReadsItIn) {
  PlayALittle();
  // A new current profile starts a new player: keep the one playing.
  const auto playing = Player;
  ProfileManager = std::make_shared<CProfileManager>();
  ProfileManager->CreateProfile("Player", 1);
  Player = playing;
  const std::int32_t score = Player->score = 777;
  ASSERT_TRUE(ProfileManager->current->SaveGame(1));
  ProfileManager->current->pendingLoad = 1;  // as the map's Play does
  EXPECT_EQ(ProfileManager->current->gameData.inLevel, 1);
  Player = std::make_shared<CPlayerInfo>();
  gPlay->LoadLevel(0);
  const CLevelPtr loaded = gPlay->GetLevel();
  ASSERT_NE(loaded, level);
  EXPECT_EQ(Player->GetScore(), score);
  EXPECT_EQ(loaded->grid->elements.size(), 3u);
  EXPECT_EQ(loaded->pipeline->elements.size(), 5u);
  EXPECT_EQ(loaded->IsStarted(), 1);
  EXPECT_EQ(ProfileManager->current->pendingLoad, 0);
  EXPECT_EQ(input.shown, std::vector<std::string>{});
  ProfileManager = nullptr;
}

struct Damage {
  const char* why;
  // Changes a sound in-level save; b holds the blocks' starts.
  std::function<void(Bytes&, const Blocks&)> apply;
};

TEST_F(SavedGameTest, ADamagedFileIsSetAsideAndChangesNothing) {
  PlayALittle();
  auto bird = std::make_shared<CBird>();
  bird->type = 1;
  level->birds->birds.push_back(bird);
  const Bytes good = Saved();
  const Blocks k = BlocksOf(good);
  ASSERT_TRUE(CheckSavedGame(good).sound);
  const auto cut = [](std::size_t at) { return [at](Bytes& b, const Blocks&) { b.resize(at); }; };
  const auto put = [](std::size_t Blocks::*block, std::size_t offset, std::int32_t v) {
    return [block, offset, v](Bytes& b, const Blocks& k) { PutInt(b, k.*block + offset, v); };
  };
  const std::size_t firstLanePiece = 4, secondGridPiece = 8 + 96 + 8;
  const std::vector<Damage> damages = {
      {"marker 199", [](Bytes& b, const Blocks&) { PutInt(b, 0, 199); }},
      {"empty", cut(0)},
      {"inside the player block", cut(100)},
      {"cut before the grid", cut(k.grid - 1)},
      {"cut at the lane", cut(k.lane)},
      {"cut at the generator", cut(k.generator)},
      {"cut at the birds", cut(k.birds)},
      {"cut at the level's tail", cut(k.levelTail)},
      {"cut at the screen's tail", cut(k.screenTail)},
      {"one byte short", cut(k.end - 1)},
      {"a byte too many", [](Bytes& b, const Blocks&) { b.push_back(0); }},
      {"level 500", [](Bytes& b, const Blocks&) { PutInt(b, 16, 500); }},
      {"fire level 4", [](Bytes& b, const Blocks&) { PutInt(b, 24, 4); }},
      {"hint keys -1", [](Bytes& b, const Blocks& k) { PutInt(b, k.grid - 12, -1); }},
      {"pearl levels 2^30", [](Bytes& b, const Blocks&) { PutInt(b, 212, 1 << 30); }},
      {"grid pieces -1", put(&Blocks::grid, 4, -1)},
      {"grid pieces 2^30", put(&Blocks::grid, 4, 1 << 30)},
      {"piece type 99", put(&Blocks::grid, secondGridPiece, 99)},
      {"rotation 7", put(&Blocks::grid, secondGridPiece + 16, 7)},
      {"bonus type 9", put(&Blocks::grid, secondGridPiece + 4, 9)},
      {"grid column 40", put(&Blocks::grid, 8 + 96, 40)},
      {"lane pieces -1", put(&Blocks::lane, 0, -1)},
      {"lane pieces 2^30", put(&Blocks::lane, 0, 1 << 30)},
      {"lane space 43", put(&Blocks::lane, firstLanePiece + 100, 43)},
      {"lane index 5 of five pieces", put(&Blocks::lane, 8 + 5 * 112 + 4, 5)},
      {"a free space naming a piece", put(&Blocks::lane, 8 + 5 * 112 + 8 * 42 + 4, 0)},
      {"bird type 2 of two", put(&Blocks::birds, 12, 2)},
      {"birds -1", put(&Blocks::birds, 8, -1)},
      {"level state 5", put(&Blocks::levelTail, 0, 5)},
      {"tension band 3", put(&Blocks::levelTail, 16, 3)},
      {"another level's generator", put(&Blocks::generator, 44, 3)},
      {"a NaN position", put(&Blocks::grid, secondGridPiece + 8, 0x7FC00000)},
  };
  const Bytes player = SavedGameBytes(*Player, nullptr);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.why);
    Bytes damaged = good;
    d.apply(damaged, k);
    WriteFile(damaged);
    console.clear();
    notice.notices.clear();
    const CLevelPtr running = gPlay->GetLevel();
    EXPECT_FALSE(CheckSavedGame(damaged).sound);
    EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kRefused);
    EXPECT_EQ(gPlay->GetLevel(), running);
    EXPECT_EQ(Saved(), good) << "nothing applied";
    EXPECT_EQ(FileType(path), FILETYPE_NONE);
    EXPECT_EQ(FileBytes(path + ".bad"), damaged);
    ASSERT_FALSE(console.empty());
    EXPECT_EQ(console.front(), "Wrong data!");
    EXPECT_EQ(notice.notices.size(), 1u);
    // Reading the player block alone refuses it all the same.
    WriteFile(damaged);
    EXPECT_EQ(ReadSavedGame(path, 0), SavedGameRead::kRefused);
    EXPECT_EQ(SavedGameBytes(*Player, nullptr), player);
  }
}

// The profile records whether the game was saved inside a level; the file must agree.
TEST_F(SavedGameTest, TheLevelPartIsReadWhereTheProfileSavedInALevel) {
  PlayALittle();
  const Bytes inLevel = Saved();
  // A level part read by a profile that saved on the map: the player block only.
  WriteFile(inLevel);
  Player->score = 1;
  EXPECT_EQ(ReadSavedGame(path, 0), SavedGameRead::kPlayer);
  EXPECT_EQ(Player->score, IntAt(inLevel, 32));
  Build(0);
  EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kLevel);
  EXPECT_EQ(Saved(), inLevel);
  EXPECT_EQ(FileType(path + ".bad"), FILETYPE_NONE);
  EXPECT_TRUE(notice.notices.empty());
  // Cut where the level part starts, where the profile saved inside a level: the level
  // would start again from its beginning unnoticed, so the file is damaged.
  const Bytes cut(inLevel.begin(), inLevel.begin() + static_cast<std::ptrdiff_t>(BlocksOf(inLevel).grid));
  ASSERT_EQ(cut, SavedGameBytes(*Player, nullptr));
  WriteFile(cut);
  Player->score = 1;
  EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kRefused);
  EXPECT_EQ(Player->score, 1) << "nothing applied";
  EXPECT_EQ(FileBytes(path + ".bad"), cut);
  EXPECT_EQ(notice.notices.size(), 1u);
  EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kMissing);
}

// A pause stored with the level belonged to a dialog or a balloon that is gone: the level
// continues unpaused.
TEST_F(SavedGameTest, AStoredPauseDoesNotHoldTheContinuedLevel) {
  PlayALittle();
  gPlay->PauseState(1);
  const Bytes paused = Saved();
  ASSERT_EQ(IntAt(paused, BlocksOf(paused).screenTail + 16), 1);
  WriteFile(paused);
  Build(0);
  EXPECT_EQ(ReadSavedGame(path, 1), SavedGameRead::kLevel);
  EXPECT_EQ(gPlay->pauseState, 0);
}

TEST_F(SavedGameTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  ASSERT_TRUE(WriteSavedGame(path, 0));
  const Bytes old = FileBytes(path);
  const std::string folder = GAME_DATA_PATH + "blocked.sav";
  ASSERT_TRUE(CreateDir(folder));
  console.clear();
  EXPECT_FALSE(WriteSavedGame(folder, 0)) << "a folder stands where the file goes";
  ASSERT_FALSE(console.empty());
  EXPECT_NE(console.back().find("could not be written"), std::string::npos);
  std::filesystem::permissions(GAME_DATA_PATH, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Player->score = 99;
  const bool written = WriteSavedGame(path, 0);
  std::filesystem::permissions(GAME_DATA_PATH, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(written) << "a read-only folder";
    EXPECT_EQ(FileBytes(path), old);
  }
}

// A child saves over and over and is killed at random moments: the file is always the old
// or a new one, whole.
TEST_F(SavedGameTest, KillingTheWriterAtAnyMomentLeavesAWholeFile) {
  PlayALittle();
  ASSERT_TRUE(WriteSavedGame(path, 1));
  const std::size_t size = FileBytes(path).size();
  for (int round = 0; round < 300; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (std::int32_t k = 0;; ++k) {
        Player->score = k;
        WriteSavedGame(path, 1);
      }
    }
    ::usleep(static_cast<useconds_t>(200 + (round * 7919) % 4000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    const Bytes b = FileBytes(path);
    ASSERT_EQ(b.size(), size) << "round " << round;
    ASSERT_TRUE(CheckSavedGame(b).sound) << "round " << round;
  }
  // The temporary files of the killed writers are left behind, never the saved game.
  int saves = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GAME_DATA_PATH))
    if (entry.path().filename() == "Player.sav") ++saves;
  EXPECT_EQ(saves, 1);
}

}  // namespace
