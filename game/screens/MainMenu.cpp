#include "game/screens/MainMenu.h"

#include "framework/audio/MusicInterface.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/StandardDialog.h"
#include "game/foundation/Startup.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/Map.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/ProfileDialogs.h"
#include "game/screens/RecordsWindow.h"
#include "game/screens/Profiles.h"

CMainMenuPtr gMainMenu;

namespace {

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

CMainMenu::CMainMenu() : back(std::make_shared<CMainMenuBack>()) {
  id = "mainmenu";
  UpdateGreeting();
}

void CMainMenu::UpdateGreeting() {
  CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  if (!profile) greeting = GetLangTextStrID("$136");
  else greeting = ReplaceAll(GetLangTextStrID("$137"), "%s", profile->GetName());
  if (FONT_GREET) {
    greetingPos->x = 512.0f - static_cast<float>(FONT_GREET->StringWidth(greeting)) / 2.0f;
    greetingPos->y = 1.5f * static_cast<float>(FONT_GREET->GetHeight());
  }
}

void CMainMenu::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  std::shared_ptr<TDialogButton> play = AddButton(self, "play", kPlay, 1);
  AddButton(self, "highscores", kHighScores, 1);
  AddButton(self, "options", kOptions, 1);
  AddButton(self, "help", kHelp, 1);
  AddButton(self, "quit", kQuit, 1);
  if (play) {
    // The Play caption is white and stands low on the button's big picture.
    play->textColor = TColor::Create(255, 255, 255);
    play->hoverColor = TColor::Create(255, 255, 255);
    play->disabledColor = ColorRGBA(255, 255, 255, 0.5f);
    play->textY = 58;
  }
  link = CreateHyperLink("", nullptr, kLink, shared_from_this());
  link->text = GetLangTextStrID("$141");
  link->font = FONT_HYPERLINK;
  link->color = TColor::Create(255, 255, 255);
  link->hoverColor = TColor::Create(255, 255, 0);
  // Measured in the text font, not in the link's own.
  const int w = FONT_TEXT ? FONT_TEXT->StringWidth(link->text) : 0;
  const int h = FONT_TEXT ? FONT_TEXT->GetHeight() : 0;
  link->Resize(512 - w / 2, static_cast<int>(greetingPos->y + 10), w, h);
  link->textY = 25;
  link->relX = static_cast<int>(link->x);
  link->relY = static_cast<int>(link->y);
  if (gWidgetManager) gWidgetManager->AddWidget(link);
  AddWidget(link);
  // Last, so it is drawn above the buttons; it has no area and never takes the mouse.
  if (gWidgetManager) gWidgetManager->AddWidget(back);
  AddWidget(back);
  if (gMusic) gMusic->PlayMusic(0, 0, 0);
}

void CMainMenu::Draw() {
  UpdateGreeting();
  DrawImage(IMAGE_GUI_MAIN_BACKGROUND, 0, 0, 0);
  for (int i = 0; i < 4; ++i)
    if (branch_image[i] && branch_pos[i]) DrawImage(branch_image[i], branch_pos[i]->x, branch_pos[i]->y, 0);
  SetImageFont(FONT_GREET);
  DrawText(greeting, greetingPos->x, greetingPos->y);
  SetImageFont(FONT_DEFAULT);
}

void CMainMenu::SetHided(int h) {
  if (h == 0 && gMusic) {
    // The level tracks fade out over half a second; the menu's track starts unless it plays.
    for (int slot = 1; slot <= 5; ++slot) gMusic->FadeOut(slot, 1, 0.02f);
    gMusic->PlayMusic(0, 0, 0);
  }
  TWindow::SetHided(h);
}

void CMainMenu::DePress(int control) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  switch (control) {
    case kPlay:
      Play();
      break;
    case kHighScores: {
      auto records = CRecordsWindow::Create(Player ? Player->IsInHighscore() : 0);
      AddDialog(records);
      SetHided(1);
      records->WaitForResult(1);
      SetHided(0);
      break;
    }
    case kOptions:
      // Modal above the menu; it removes itself when closed.
      AddDialog(CPauseDialog::Create(0, "options"));
      break;
    case kHelp:
      SetHided(1);
      gHelpWindow->SetHided(0);
      gHelpWindow->WaitForResult(0);
      gHelpWindow->SetHided(1);
      SetHided(0);
      break;
    case kQuit: {
      auto question = CStandardDialog::Create("exit_game", 0);
      AddDialog(question);
      if (question->WaitForResult(1) == 0) SafeShutdown();
      break;
    }
    case kLink: {
      // The menu stays visible behind the profiles.
      auto profiles = CUserManagementWindow::Create(ProfileManager);
      AddDialog(profiles);
      profiles->WaitForResult(1);
      break;
    }
    default:
      break;
  }
}

void CMainMenu::Play() {
  CProfilePtr p = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  // Start-up always leaves a current profile; without one there is no game to open.
  if (!p || !gMap) return;
  if (p->IsSavedGame() == 0) {
    SetHided(1);
    gMap->SetHided(0);
    gMap->mode = CMap::kBrowse;
    gMap->Init();
    return;
  }
  auto question = CStandardDialog::Create("continue", 0);
  AddDialog(question);
  const int answer = question->WaitForResult(1);
  if (answer == kContinueCancel) return;
  if (answer == kContinueNewGame) {
    p->ClearSave();
    gMap->mode = CMap::kBrowse;
  } else {
    gMap->mode = CMap::kAdvance;
    ProfileManager->LoadCurrentProfileGame(p->gameData.inLevel, 1);
    p->pendingLoad = 1;
  }
  SetHided(1);
  gMap->SetHided(0);
  gMap->Init();
  if (p->gameData.inLevel != 0) {
    // Saved inside a level: the map's advance is taken back and that level starts at once.
    if (Player) Player->SetLevel(Player->GetLevel() - 1);
    gMap->Play_();
  }
}
