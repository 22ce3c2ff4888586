// STAND-IN until the screens, dialogs and profiles land.
#include "game/foundation/StandIns_Screens.h"

#include "framework/audio/MusicInterface.h"
#include "framework/core/Values.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Slices.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"
#include "game/foundation/Startup.h"
#include "framework/platform/Files.h"
#include "framework/platform/Stream.h"
#include "framework/platform/System.h"
#include "game/foundation/HomeFolder.h"
#include "game/play/Play.h"
#include "game/play/PlayerInfo.h"
#include "game/play/SavedGame.h"

qxXMLnodePtr TDialogHelper::XML;
qxXMLnodePtr TDialogHelper::XML2;
std::shared_ptr<CRecordTable> RecordTable;
std::shared_ptr<CProfileManager> ProfileManager;
std::shared_ptr<CMap> gMap;
std::shared_ptr<CMainMenu> gMainMenu;
std::shared_ptr<CHelpWindow> gHelpWindow;

namespace {
// A panel over the loading picture's progress bar, holding the Quit button.
constexpr int kPanelX = 312, kPanelY = 636, kPanelW = 400, kPanelH = 120;
constexpr int kButtonW = 115, kButtonGap = 10;
TImagePtr gPanel;
}  // namespace

void CMainMenu::Draw() {
  // The loading picture carries the game's name; the menu's own picture does not.
  if (IMAGE_GUI_MAIN_BACKGROUND) {
    DrawImage(IMAGE_GUI_MAIN_BACKGROUND, 0, 0);
    if (FONT_GREET) {
      const std::string title = "Vantorel";
      FONT_GREET->DrawString(width / 2 - FONT_GREET->StringWidth(title) / 2, 250, title,
                             CColor::Create(255, 255, 255, 255));
    }
  } else if (IMAGE_GUI_LOADING_BACK) {
    DrawImage(IMAGE_GUI_LOADING_BACK, 0, 0);
  }
  for (int slot = 0; slot < 4; ++slot) {
    if (branch_image[slot] && branch_pos[slot])
      DrawImage(branch_image[slot], branch_pos[slot]->x, branch_pos[slot]->y);
  }
  if (gPanel) {
    SetOrigin(kPanelX, kPanelY);
    DrawNineSlice(gPanel, kPanelX, kPanelY, kPanelW, kPanelH);
    SetOrigin(0, 0);
  }
}

void CMainMenu::AddedToManager() {
  // New game, Quit and Continue side by side on the panel, Quit in the middle.
  const struct {
    const char* caption;
    int id;
  } buttons[] = {{"New game", kNewGameId}, {"Quit", kQuitId}, {"Continue", kContinueId}};
  int left = kPanelX + kPanelW / 2 - (3 * kButtonW + 2 * kButtonGap) / 2;
  for (const auto& b : buttons) {
    auto button = CreateDialogButton(IMAGE_GUI_STANDARDBUTTON, b.caption, b.id, shared_from_this(), FONT_DEFAULT);
    button->SetImage(IMAGE_GUI_STANDARDBUTTON_OVER, button->imageOver);
    button->SetImage(IMAGE_GUI_STANDARDBUTTON_PRESS, button->imagePressed);
    button->handCursor = 1;
    button->textColor = TColor::Create(0, 97, 146);
    button->hoverColor = TColor::Create(0, 95, 202);
    button->Resize(left, kPanelY + kPanelH / 2 - 25, kButtonW, 49);
    left += kButtonW + kButtonGap;
    AddWidget(button);
    if (gWidgetManager) gWidgetManager->AddWidget(button);
  }
  if (IMAGE_GUI_FRAME && !gPanel) gPanel = CutImage(IMAGE_GUI_FRAME, 3, 3);
  if (gMusic) gMusic->PlayMusic(0, 0, 0);
}

namespace {
void PlayLevel(std::int32_t n) {
  if (!gPlay) return;
  if (gMainMenu) gMainMenu->SetHided(1);
  gPlay->SetHided(0);
  gPlay->LoadLevel(n);
}
}  // namespace

void CMainMenu::DePress(int id) {
  if (id == kQuitId) SafeShutdown();
  const std::shared_ptr<CProfile> profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  if (!profile) return;
  if (id == kNewGameId) {
    profile->ClearSave();
    PlayLevel(0);
  } else if (id == kContinueId && profile->PrepareContinue()) {
    PlayLevel(profile->gameData.savedLevel);
  }
}

// --- Profiles and saved games.
std::string CProfile::SavePath() const { return GAME_DATA_PATH.empty() ? std::string() : GAME_DATA_PATH + name + ".sav"; }

bool CProfile::SaveGame(std::int32_t inLevel) {
  Print("Save game");
  if (!Player) return false;
  gameData.savedLevel = Player->GetLevel();
  gameData.inLevel = inLevel;
  return WriteSavedGame(SavePath(), inLevel);
}

void CProfile::LoadGame(std::int32_t inLevel, std::int32_t restart) {
  Print("Load game");
  if (restart == 0) {
    if (!pendingLoad) return;
    pendingLoad = 0;
    ReadSavedGame(SavePath(), inLevel);
    return;
  }
  if (inLevel == 0) gameData.savedLevel -= 1;
  if (Player) Player->SetLevel(gameData.savedLevel);
}

void CProfile::LoadPlayerData() {
  Print("LoadPlayerData");
  ReadSavedGame(SavePath(), 0);
}

void CProfile::ClearSave() {
  Player = std::make_shared<CPlayerInfo>();
  LoadPlayerData();
  Player->ClearSave();
  gameData.ClearSave();
}

bool CProfile::PrepareContinue() {
  std::vector<std::uint8_t> bytes;
  const std::string path = SavePath();
  if (FileType(path) != FILETYPE_FILE || !LoadBytes(path, bytes)) return false;
  const SavedGameShape shape = CheckSavedGame(bytes);
  if (!shape.sound) {
    ReadSavedGame(path, 0);  // sets the damaged file aside and tells the player
    return false;
  }
  gameData.savedLevel = shape.level;
  gameData.inLevel = shape.hasLevel ? 1 : 0;
  pendingLoad = 1;
  return true;
}

// --- The dialogs and windows around a level.
std::map<std::string, std::int32_t> CStandardDialog::m_Answers = {{"in_game_try_again", 1}};

std::vector<std::string>& ShownDialogs() {
  static std::vector<std::string> shown;
  return shown;
}

void AddDialog(const CStandInDialogPtr& dialog) {
  if (ShownDialogs().size() >= 1000) ShownDialogs().erase(ShownDialogs().begin(), ShownDialogs().begin() + 500);
  ShownDialogs().push_back(dialog->id);
}

int CStandInDialog::WaitForResult(int) { return answer; }

namespace {
CStandInDialogPtr StandIn(const std::string& id, std::int32_t answer = 0) {
  auto dialog = std::make_shared<CStandInDialog>();
  dialog->id = id;
  dialog->answer = answer;
  return dialog;
}
}  // namespace

CStandInDialogPtr CStandardDialog::Create(const std::string& id, int) {
  const auto it = m_Answers.find(id);
  return StandIn(id, it == m_Answers.end() ? 0 : it->second);
}
CStandInDialogPtr CStatisticWindow::Create(std::int32_t levelNumber) {
  return StandIn("statistics " + std::to_string(levelNumber));
}
CStandInDialogPtr CBonusStatisticWindow::Create(std::int32_t won, std::int32_t timeLeftMs) {
  return StandIn("bonus statistics " + std::to_string(won) + " " + std::to_string(timeLeftMs));
}
CStandInDialogPtr CRecordsWindow::Create(std::int32_t inHighscore) {
  return StandIn("records " + std::to_string(inHighscore));
}

int CHelpWindow::WaitForResult(int) {
  ShownDialogs().push_back("help " + std::to_string(page));
  return 0;
}

void CMap::Init() {
  if (mode != 0) {
    if (Player) Player->SetLevel(0);
    return;
  }
  if (!Player || !gPlay) return;
  Player->AddLevel(1);
  SetHided(1);
  gPlay->SetHided(0);
  gPlay->LoadLevel(Player->GetLevel());
}
