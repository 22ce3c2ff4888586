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

std::shared_ptr<CRecordTable> RecordTable;
std::shared_ptr<CProfileManager> ProfileManager;
std::shared_ptr<CMap> gMap;
std::shared_ptr<CMainMenu> gMainMenu;
std::shared_ptr<CHelpWindow> gHelpWindow;

namespace {
// A panel over the loading picture's progress bar, holding the Quit button.
constexpr int kPanelX = 312, kPanelY = 636, kPanelW = 400, kPanelH = 120;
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
  auto quit = CreateDialogButton(IMAGE_GUI_STANDARDBUTTON, "Quit", kQuitId, shared_from_this(),
                                 FONT_DEFAULT);
  quit->SetImage(IMAGE_GUI_STANDARDBUTTON_OVER, quit->imageOver);
  quit->SetImage(IMAGE_GUI_STANDARDBUTTON_PRESS, quit->imagePressed);
  quit->handCursor = 1;
  quit->textColor = TColor::Create(0, 97, 146);
  quit->hoverColor = TColor::Create(0, 95, 202);
  quit->Resize(width / 2 - 84, kPanelY + kPanelH / 2 - 25, 167, 49);
  if (IMAGE_GUI_FRAME && !gPanel) gPanel = CutImage(IMAGE_GUI_FRAME, 3, 3);
  AddWidget(quit);
  if (gWidgetManager) gWidgetManager->AddWidget(quit);
  if (gMusic) gMusic->PlayMusic(0, 0, 0);
}

void CMainMenu::DePress(int id) {
  if (id == kQuitId) SafeShutdown();
}
