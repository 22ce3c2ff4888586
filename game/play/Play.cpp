#include "game/play/Play.h"

#include <algorithm>
#include <cstdio>

#include "framework/audio/MusicInterface.h"
#include "framework/core/FrameSync.h"
#include "framework/platform/Graphics.h"
#include "framework/platform/Input.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/LangText.h"
#include "game/scenery/LayerRenderer.h"
#include "game/scenery/Sky.h"
#include "game/screens/MainMenu.h"
#include "game/screens/BonusStatisticsWindow.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/RecordsWindow.h"
#include "game/screens/StandardDialog.h"
#include "game/screens/StatisticsWindow.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/InfoPanel.h"
#include "game/screens/Map.h"
#include "game/screens/Profiles.h"
#include "game/play/Cursor.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "game/play/WaterLane.h"

CPlayPtr gPlay;

namespace {
constexpr int kKeyL = KEY_A + ('L' - 'A');
// The layers of the scenery below and above the board; 129 belongs to neither.
constexpr int kBelowFrom = -5000, kBelowTo = 129, kAboveFrom = 130, kAboveTo = 5000;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::shared_ptr<CProfile> CurrentProfile() {
  return ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
}
bool ShowsHints() {
  const std::shared_ptr<CProfile> profile = CurrentProfile();
  return profile && profile->IsShowHints();
}
void FreeCursor() {
  if (Cursor) Cursor->SetState(CCursor::kFree);
}
// How a dropped piece floats back into the lane.
constexpr float kReturnSpeed = 90.0f, kReturnGravity = 30.0f;
}  // namespace

CPlay::CPlay() : infoPanel(CInfoPanel::Create(this)), lastMs(Millisecs()) {}

CPlay::~CPlay() = default;

void CPlay::AddedToManager() { infoPanel->AddedToManager(); }

void CPlay::SetHided(int h) {
  TWidget::SetHided(h);
  infoPanel->SetHided(h);
}

void CPlay::DePress(int id) { infoPanel->DePress(id); }

void CPlay::MouseMove(int, int) {
  if (level) level->MouseMove();
}

void CPlay::MouseDown(int button) {
  if (level) level->MouseDown(button, 1);
}

void CPlay::SetPause(float factor, float ms) {
  factor = Clamp01(factor);
  slowMotionLeft = std::max(slowMotionLeft, 0.0f);
  slowMotionFactor = factor;
  // An extension gets no second ramp-in.
  if (slowMotionLeft == 0) {
    slowMotionEnd = ms;
  } else {
    slowMotionEnd += slowMotionLeft + ms + 1000.0f;
  }
  slowMotionLeft += ms;
}

void CPlay::LoadLevel(std::int32_t n) {
  if (infoPanel->snailButton) infoPanel->snailButton->shadowTime = infoPanel->snailButton->shadowTotal = 0;
  if (Player) {
    Player->level = n;
    Player->SaveStart();
  }
  CLayerRenderer::Clear();
  if (level) level->pipeline->fire = nullptr;
  atMapAfterEnd_ = false;
  level = std::make_shared<CLevel>();
  level->LoadLevel(n);
  if (Player) Player->OnLevelStart();
  if (gMusic) gMusic->FadeOut(0, 1, 0.5f);
  const std::shared_ptr<CProfile> profile = CurrentProfile();
  if (profile && profile->pendingLoad) {
    const std::int32_t inLevel = profile->gameData.inLevel;
    ProfileManager->LoadCurrentProfileGame(inLevel, 0);
    // A game saved on the map holds the start of the level before this one: a try again
    // here must start from this level with the points won so far. Its flags are from
    // between two levels; this one is in progress.
    if (inLevel == 0 && Player) {
      Player->SaveStart();
      Player->AddFlags(CPlayerInfo::kLevelInProgress);
    }
    infoPanel->Update(0, 0);
  } else if (Player) {
    infoPanel->Update(0, 0);
    if (!(Player->GetFlags() & CPlayerInfo::kHelpOffered)) {
      Player->AddFlags(CPlayerInfo::kHelpOffered);
      OfferHelp(0);
    } else if (!(Player->GetFlags() & CPlayerInfo::kHelpOfferedAgain) && Player->GetLevel() > Player->GetStartLevel()) {
      Player->AddFlags(CPlayerInfo::kHelpOfferedAgain);
      OfferHelp(1);
    }
    if (n == CCampaign::EnumLevels() - 1 && !(Player->GetFlags() & CPlayerInfo::kLastLevelShown)) {
      Player->AddFlags(CPlayerInfo::kLastLevelShown);
      ShowDialog("last_level");
    } else if (!(Player->GetFlags() & CPlayerInfo::kStartGameShown) && n == 0) {
      Player->AddFlags(CPlayerInfo::kStartGameShown);
      ShowDialog("start_game", 149, 3);
    }
    if (!(Player->GetFlags() & CPlayerInfo::kBonusLevelIntroShown) && level->IsBonus()) {
      Player->AddFlags(CPlayerInfo::kBonusLevelIntroShown);
      ShowDialog("bonus_level_description");
    } else if (Player->GetConsecutivelyWinCount() > 3) {
      Player->SetConsecutivelyWinCount(0);
      ShowDialog("good_playing", 154, 4);
    }
  }
  // Loading and the dialogs reach neither the level nor the frame step.
  lastMs = Millisecs();
  if (FPSCounter) FPSCounter->ResetAfterPause();
}

void CPlay::LoadNextLevel() { LoadLevel((level ? level->GetNumber() : -1) + 1); }

void CPlay::OfferHelp(std::int32_t page) {
  if (!ShowsHints() || !gHelpWindow) return;
  SetHided(1);
  // FlipPage turns to the other page, so the window starts on the page before.
  gHelpWindow->page = 1 - page;
  gHelpWindow->FlipPage();
  gHelpWindow->SetHided(0);
  offeringHelp_ = true;
  gHelpWindow->WaitForResult(0);
  offeringHelp_ = false;
  gHelpWindow->SetHided(1);
  SetHided(0);
}

void CPlay::ShowDialog(const char* id, std::int32_t textBase, std::int32_t textCount) {
  pauseState = 1;
  const auto dialog = CStandardDialog::Create(id, 0);
  if (textCount > 0) {
    char id[16];  // formatted: GCC 12 falsely flags "$" + string at -O3
    std::snprintf(id, sizeof id, "$%d", static_cast<int>(textBase + Rand(0, textCount - 1)));
    dialog->text = GetLangTextStrID(id);
    dialog->SetPreferredHeight();
  }
  AddDialog(dialog);
  dialog->WaitForResult(1);
  pauseState = 0;
}

void CPlay::Update(float step) {
  if (pauseState != 0) {
    lastMs = Millisecs();
    return;
  }
  if (!level) return;
  // L gives the level up at once: no ending, no end event.
  if (KeyHit(kKeyL)) level->state = CLevel::kLost;
  if (level->GetState() == CLevel::kEnding && Cursor && Cursor->GetState() != CCursor::kFree) FreeCursor();
  const std::int32_t state = level->GetState();
  const bool finished = state == CLevel::kWon || (state == CLevel::kLost && level->IsBonus());
  if (finished) {
    EndFinished();
  } else if (state == CLevel::kLost) {
    EndLost();
  } else {
    UpdateF(step);
    // The ending is saved as it begins: a close or a kill from here on resumes the ending,
    // which the statistics then count once, instead of the level's last save.
    if (state != CLevel::kEnding && level->GetState() == CLevel::kEnding && ProfileManager)
      ProfileManager->SaveCurrentProfileGame(1);
  }
}

void CPlay::ShowMainMenu() {
  if (gMainMenu) gMainMenu->SetHided(0);
  SetHided(1);
  pauseState = 0;
}

void CPlay::EndFinished() {
  pauseState = 1;
  const std::int32_t won = level->GetState() == CLevel::kWon ? 1 : 0;
  if (Player) Player->OnLevelEnd(won);
  std::shared_ptr<TDialog> statistics;
  if (level->IsBonus())
    statistics = CBonusStatisticWindow::Create(won, static_cast<std::int32_t>(level->GetTimeLeft()));
  else
    statistics = CStatisticWindow::Create(level->GetNumber());
  AddDialog(statistics);
  statistics->WaitForResult(1);
  if (level->GetNumber() == CCampaign::EnumLevels() - 1) {
    const auto winGame = CStandardDialog::Create("win_game", 0);
    winGame->margins->x = 70;
    AddDialog(winGame);
    winGame->WaitForResult(1);
    const auto records = CRecordsWindow::Create(Player ? Player->IsInHighscore() : 0);
    AddDialog(records);
    SetHided(1);
    records->WaitForResult(1);
    SetHided(0);
    if (const std::shared_ptr<CProfile> profile = CurrentProfile()) {
      profile->savedGame = 0;
      profile->ClearSave();
    }
    ShowMainMenu();
    return;
  }
  FreeCursor();
  slowMotionLeft = 0;
  pauseState = 0;
  SetHided(1);
  if (gMap) {
    gMap->SetHided(0);
    gMap->mode = CMap::kAdvance;
    gMap->Init();
    atMapAfterEnd_ = true;
  }
}

void CPlay::EndLost() {
  FreeCursor();
  if (ProfileManager) ProfileManager->SaveCurrentProfileGame(1);
  pauseState = 1;
  if (Player) Player->OnLevelEnd(0);
  const auto question = CStandardDialog::Create("in_game_try_again", 0);
  AddDialog(question);
  if (question->WaitForResult(1) == 0) {
    if (Player && Player->GetLostCount() > 1) ShowDialog("do_not_leave", 158, 3);
    ShowMainMenu();
    return;
  }
  if (Player) Player->LoadStart();
  LoadLevel(Player ? Player->GetLevel() : level->GetNumber());
  pauseState = 0;
}

void CPlay::ReturnCarriedPiece() {
  if (!level || !Cursor || !Cursor->IsCarrying() || !Cursor->element) return;
  const CElementPtr piece = Cursor->element;
  CPipeline& lane = *level->pipeline;
  // A lane without room takes it as the piece that waits for room, as a new one would.
  if (level->IsBonus()) {
    lane.AddBonusElement(piece);
  } else if (!lane.InsertElement(piece, kReturnSpeed, kReturnGravity)) {
    lane.AddElement(piece, kReturnSpeed, kReturnGravity, 1);
  }
  Cursor->SetState(Cursor->GetState() == CCursor::kCarrying ? CCursor::kFree : CCursor::kOctopus);
  Cursor->element = nullptr;
}

void CPlay::SaveForQuit() {
  if (!ProfileManager) return;
  if (atMapAfterEnd_ && gMap && gMap->visible && !visible) {
    ProfileManager->SaveCurrentProfileGame(0);
    return;
  }
  // The main menu or the map after leaving the level: nothing of it is the screen's to keep.
  if (!level || (!visible && !offeringHelp_)) return;
  const std::int32_t state = level->GetState();
  if (state == CLevel::kEnding || state == CLevel::kWon || state == CLevel::kLost) return;
  ReturnCarriedPiece();
  // The pause was a dialog's or a balloon's, which the close takes away.
  pauseState = 0;
  ProfileManager->SaveCurrentProfileGame(1);
}

void CPlay::UpdateF(float step) {
  const std::int64_t now = Millisecs();
  const auto realMs = static_cast<float>(now - lastMs);
  lastMs = Millisecs();
  if (pauseState != 0 || !level) return;
  if (slowMotionLeft > 0) {
    float factor = slowMotionFactor;
    if (slowMotionLeft > slowMotionEnd - 1000.0f)
      factor = Clamp01(slowMotionFactor + (1 - slowMotionFactor) * (slowMotionLeft - slowMotionEnd + 1000.0f) / 1000.0f);
    if (slowMotionLeft < 1000.0f) factor = Clamp01(1 - (1 - slowMotionFactor) * slowMotionLeft / 1000.0f);
    slowMotionLeft -= step;
    if (level->GetState() == CLevel::kEnding) {
      slowMotionLeft = 0;
      factor = 0;
    }
    slowMotionLeft = std::max(slowMotionLeft, 0.0f);
    step *= factor;
  }
  if (m_Back) m_Back->Update(step);
  infoPanel->Update(step, realMs);
  level->Update(step, realMs);
}

void CPlay::Draw() {
  // A SPACE pressed while the level stood still turns nothing later.
  KeyHit(KEY_SPACE);
  SetBlend(ALPHABLEND);
  if (m_Back) m_Back->Draw();
  CLayerRenderer::Render(kBelowFrom, kBelowTo);
  if (level) level->Draw();
  CLayerRenderer::Render(kAboveFrom, kAboveTo);
  infoPanel->Draw();
}

void CPlay::Save(TStream& s) const {
  level->Save(s);
  s.WriteInt(0);
  s.WriteFloat(slowMotionLeft);
  s.WriteFloat(slowMotionEnd);
  s.WriteFloat(slowMotionFactor);
  s.WriteInt(pauseState);
  s.WriteFloat(infoPanel->snailButton ? infoPanel->snailButton->shadowTime : 0.0f);
}

void CPlay::Load(TStream& s) {
  level->Load(s);
  s.ReadInt();
  slowMotionLeft = s.ReadFloat();
  slowMotionEnd = s.ReadFloat();
  slowMotionFactor = s.ReadFloat();
  // A stored pause belonged to a dialog that is gone: kept, nothing would ever lift it.
  s.ReadInt();
  pauseState = 0;
  const float snailLeft = s.ReadFloat();
  if (infoPanel->snailButton) {
    infoPanel->snailButton->shadowTime = snailLeft;
    infoPanel->snailButton->shadowTotal = snailLeft > 0 ? kSnailCoolDown : 0.0f;
  }
}
