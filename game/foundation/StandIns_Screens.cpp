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
#include "game/play/Play.h"
#include "framework/platform/Stream.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/screens/Profiles.h"

std::shared_ptr<CMainMenu> gMainMenu;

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
  } else if (id == kContinueId && FileType(profile->SavedGamePath()) == FILETYPE_FILE) {
    // As the map's Play does: the level start takes the saved game up.
    profile->pendingLoad = 1;
    PlayLevel(profile->gameData.savedLevel);
  }
}

