/*
 * Builds the fixture for scenery tests. SetUp saves the global widget manager and music interface,
 * installs a fresh manager and the MusicRecorder, resets the hint registry and bonus tables, and
 * defines two piece types. It then loads the constants and runs the effect initialisers. TearDown
 * empties the campaign, piece types and constants and restores the two saved globals.
 * MusicRecorder turns each song call into a text entry, and TakeSounds reads the fake audio's
 * resumes from a cursor.
 */
#include "SceneryWorld.h"

#include <sstream>

#include "game/foundation/Campaign.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"
#include "game/hints/Hints.h"
#include "game/play/Bonus.h"
#include "game/scenery/FloatingScoreEffect.h"
#include "game/scenery/LevelComplete.h"

namespace {
// Formats through a stream so that 0.5 reads "0.5", not the "0.500000" of std::to_string.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
// A piece type with one rotation whose grid cells (column, row) are marked, with both centres at
// (20, 24) and zero offsets. CalcElementSize runs last, after the grids are set.
CElementTypePtr TypeOf(const std::vector<std::pair<int, int>>& cells) {
  auto t = std::make_shared<CElementType>();
  t->positions = 1;
  for (const auto& [c, r] : cells) t->grids[0][c][r] = 1;
  t->gridCenters[0] = Vector2(20, 24);
  t->imageCenter = Vector2(20, 24);
  for (auto& o : t->offsets) o = Vector2(0, 0);
  t->CalcElementSize();
  return t;
}
}  // namespace

void MusicRecorder::PlayMusic(int slot, int unused, int stopAtEnd) {
  // Only the slot is recorded; stopAtEnd is not part of the entry.
  calls.push_back("Play(" + std::to_string(slot) + ")");
}
void MusicRecorder::StopMusic(int slot) { calls.push_back("Stop(" + std::to_string(slot) + ")"); }
void MusicRecorder::FadeInPlaying(int slot, float speed) {
  calls.push_back("FadeIn(" + std::to_string(slot) + "," + Num(speed) + ")");
}
void MusicRecorder::FadeOut(int slot, int stopAtEnd, float speed) {
  calls.push_back("FadeOut(" + std::to_string(slot) + "," + std::to_string(stopAtEnd) + "," + Num(speed) + ")");
}
void MusicRecorder::SetSongVolume(int slot, float volume) {
  calls.push_back("Volume(" + std::to_string(slot) + "," + Num(volume) + ")");
}
void MusicRecorder::SetSongMaxVolume(int slot, float maxVolume) {
  calls.push_back("Max(" + std::to_string(slot) + "," + Num(maxVolume) + ")");
}

void SceneryWorld::SetUp() {
  savedManager_ = gWidgetManager;
  gWidgetManager = std::make_shared<TWidgetmanager>();
  savedMusic_ = gMusic;
  gMusic = music;
  HintContainer = std::make_shared<CHintContainer>();
  CBonus::m_Info.clear();
  CBonus::m_ChanceSumm = 0;
  // Index 0 is a single cell and index 1 is three cells in a row, matching the types Piece
  // accepts.
  CElementType::m_Elements = {TypeOf({{0, 0}}), TypeOf({{0, 0}, {1, 0}, {2, 0}})};
  // The constants are loaded before the initialisers, which read them into the effects' globals.
  Constants::Load();
  BonusEffectConstantIniter();
  CFloatingScoreEffect::Initer();
  EndLevelEffectsIniter();
  SetSfxVolume(1.0f);
}

void SceneryWorld::TearDown() {
  CCampaign::LoadFrom({});
  CElementType::m_Elements.clear();
  Constants::XMLConstants = nullptr;
  // The two globals are restored to what SetUp saved, so later tests see the originals.
  gMusic = savedMusic_;
  gWidgetManager = savedManager_;
}

void SceneryWorld::UseThreeLevels() {
  // The campaign is emptied first, so exactly three records with numbers 0 to 2 exist and number 2
  // is the last.
  CCampaign::LoadFrom({});
  for (int n = 0; n < 3; ++n) {
    auto record = std::make_shared<CLevelInfo>();
    record->number = n;
    record->name = "Ice";
    record->location->name = "Bay Of Ice";
    CCampaign::m_LevelsInfo.push_back(record);
  }
}

CElementPtr SceneryWorld::Piece(int type, float x, float y, int bonus) {
  CElementPtr p = CElement::Element(type, bonus);
  p->SetPos(TVector2{x, y});
  return p;
}

TSoundPtr SceneryWorld::Sound(const std::string& id) { return audio.LoadSound(id, false); }

std::vector<std::string> SceneryWorld::TakeSounds() {
  std::vector<std::string> paths;
  // soundsSeen_ marks how many resumes were already returned, so each call gives only the sounds
  // played since the previous one.
  for (std::size_t i = soundsSeen_; i < audio.resumes.size(); ++i) paths.push_back(audio.PathOn(audio.resumes[i]));
  soundsSeen_ = audio.resumes.size();
  return paths;
}
