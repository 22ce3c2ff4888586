/*
 * Runs one level from the campaign record to its end. LoadLevel wires a new feedback object to the
 * level and its lane, then loads the grid, fire, generator and environment. Each Update walks the
 * feedback, the effects, the generator and player (once started and not ending), the grid, the
 * lane, the environment and the birds, and ends with the state machine. The state machine turns a
 * full lane, a spent bonus clock or a full grid into the ending state, which holds while its
 * effects run. Save and Load move the same fields in the same order.
 */
#include "game/play/Level.h"

#include "framework/platform/Input.h"
#include "framework/platform/Stream.h"
#include "game/hints/Hints.h"
#include "game/play/Play.h"
#include "game/play/Cursor.h"
#include "game/play/Element.h"
#include "game/play/Fire.h"
#include "game/play/PlayerInfo.h"
#include "game/scenery/BonusClockEffect.h"
#include "game/scenery/LevelComplete.h"
#include "game/scenery/StartLevel.h"
#include "game/scenery/Weather.h"

// The feedback is shared and may outlive the level, so its back pointer is cleared here.
CLevel::~CLevel() {
  effects.clear();
  if (feedback) feedback->level = nullptr;
}

void CLevel::LoadLevel(std::int32_t n) {
  CLevelInfoPtr record = CCampaign::GetLevel(n);
  if (!record) return;
  levelInfo = record;
  if (Player) Player->SetBonusLevel(record->bonus);
  if (record->bonus) {
    // The record's time is in seconds and the clock counts milliseconds, so a time of 90 gives
    // 90000.
    timeLeft = 1000.0f * static_cast<float>(record->time);
    effects.push_back(CBonusClockEffect::Create(this, static_cast<std::int32_t>(timeLeft)));
  }
  // The feedback is built before the grid and lane load, with raw pointers to this level and its
  // lane; the destructor clears the first.
  feedback = std::make_shared<TFeedback>();
  feedback->level = this;
  feedback->pipeline = pipeline.get();
  feedback->Init();
  grid->LoadGrid(record);
  pipeline->fire->Load(*record);
  creator->Load(*record);
  environment->Load(*record);
  state = kPlaying;
  // The pearl is added only after the grid has loaded its cells.
  if (Player && Player->LevelContainPearl(n)) grid->AddPearl();
  effects.push_back(CStartLevel::Create(this));
  if (feedback->clouds) feedback->clouds->emitTime = 0;
}

void CLevel::Start() {
  state = kPlaying;
  // started gates the generator and player updates in Update.
  started = 1;
  creator->SkipPause();
}

void CLevel::DropElement() {
  if (!IsBonus()) creator->SkipPause();
}

void CLevel::Update(float step, float realMs) {
  if (feedback) feedback->Update(step);
  // Space works as a fresh right click.
  if (KeyHit(KEY_SPACE)) MouseDown(2, 0);
  if (Cursor && Player) {
    // An octopus or hammerfish cursor with none of that animal left (bonus counts 3 and 2) is put
    // back as a right click would.
    const std::int32_t cs = Cursor->GetState();
    if ((cs == CCursor::kOctopus && Player->GetBonusCount(3) <= 0) ||
        (cs == CCursor::kHammerfish && Player->GetBonusCount(2) <= 0))
      Cursor->OnRightMouseDown();
  }
  // Effects may add effects while they update (the intro starts the level), so walk a copy.
  const std::list<CLevelEffectPtr> running = effects;
  for (const CLevelEffectPtr& e : running) e->Update(realMs);
  // Dead effects leave only after the walk, so an effect is still updated in the frame it dies.
  effects.remove_if([](const CLevelEffectPtr& e) { return e->IsDead() != 0; });
  // During the ending the generator and the player's clock stop, while everything else keeps
  // moving.
  if (started == 1 && state != kEnding) {
    creator->Update(step);
    if (Player) Player->Update(realMs);
  }
  grid->Update(step);
  pipeline->Update(step);
  environment->Update(step);
  birds->Update(realMs);
  RunStateMachine(realMs);
}

void CLevel::RunStateMachine(float realMs) {
  // This machine never leaves won or lost.
  if (state == kWon || state == kLost) return;
  std::int32_t candidate = pipeline->IsNearlyFull() ? kDanger : kPlaying;
  if (pipeline->IsFull()) candidate = kLost;
  if (IsBonus() && started == 1) {
    // The bonus clock runs on real milliseconds, so slow motion does not stretch it, and it stops
    // once the level is ending.
    if (state != kEnding) timeLeft -= realMs;
    if (timeLeft <= 0) candidate = kLost;
  }
  // A complete pattern beats a full lane and the end of the time in the same frame.
  if (grid->IsFull()) candidate = kWon;
  const std::int32_t before = state;
  // While ending, the state stays put; a frame whose candidate is neither won nor lost returns
  // below and keeps the ending going.
  if (state != kEnding) state = candidate;
  if (candidate != kWon && candidate != kLost) return;
  // On the first frame of the end, the outcome is recorded, the script is told, and a closing
  // effect starts for a win or for any bonus level; a lost ordinary level gets none.
  if (before != kEnding) {
    winning = candidate == kWon ? 1 : 0;
    TLuaEvents::on_end_level(*this);
    if (gPlay) gPlay->SetPause(1.0f, 0);
    state = kEnding;
    if (candidate == kWon || IsBonus()) {
      if (pipeline->IsContainBonusElement() && Player) Player->AnimalMissed();
      effects.clear();
      effects.push_back(CLevelComplete::Create(this, pipeline.get(), environment.get(), grid.get()));
    }
  } else if (effects.empty()) {
    state = candidate;
  }
}

void CLevel::Draw() {
  if (feedback) feedback->Draw();
  grid->Draw();
  birds->Draw();
  pipeline->Draw();
  for (const CLevelEffectPtr& e : effects) e->Draw();
}

std::int32_t CLevel::FillCell(const TCell& cell, std::int32_t& pearlTaken) {
  CElementPtr filler = CElement::Element(14, 0);
  filler->SetPos(*cell.center);
  // A cell with up == 0 needs the filler turned to fit it.
  if (cell.up == 0) filler->InstantRotateClockwise();
  std::int32_t offPattern = 0;
  pearlTaken = 0;
  // The off-pattern flag is discarded; pearlTaken passes on the grid's pearl answer.
  return grid->AddElement(filler, pearlTaken, offPattern);
}

void CLevel::CompleteLevel() {
  for (int c = 0; c < kGridColumns; ++c) {
    for (int r = 0; r < kGridRows; ++r) {
      TCell* cell = grid->GetCell(c, r);
      // Only free pattern cells are filled, and pearls taken this way get no pearl effect.
      if (!cell || !cell->pattern || !cell->free) continue;
      std::int32_t pearl = 0;
      FillCell(*cell, pearl);
    }
  }
}

void CLevel::Save(TStream& s) const {
  // The field order here must match Load exactly.
  grid->Save(s);
  pipeline->Save(s, 1);
  creator->Save(s);
  birds->Save(s);
  s.WriteInt(state);
  s.WriteFloat(timeLeft);
  s.WriteInt(started);
  s.WriteInt(winning);
  // Without feedback a band of 0 is written, so the record keeps its length.
  s.WriteInt(feedback ? feedback->band : 0);
}

void CLevel::Load(TStream& s) {
  grid->Load(s);
  pipeline->Load(s, 1);
  creator->LoadGame(s);
  birds->Load(s);
  state = s.ReadInt();
  timeLeft = s.ReadFloat();
  started = s.ReadInt();
  winning = s.ReadInt();
  const std::int32_t band = s.ReadInt();
  if (feedback) {
    feedback->band = band;
    if (feedback->clouds) feedback->clouds->emitTime = 0;
  }
  // A zero update refreshes the level from the loaded values; with realMs at 0 the bonus clock
  // does not move.
  Update(0, 0);
}
