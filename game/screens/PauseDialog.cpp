#include "game/screens/PauseDialog.h"

#include "framework/gfx/Cursor.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/platform/System.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/Options.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/scenery/LayerRenderer.h"
#include "game/screens/LayoutBuilders.h"
#include "game/play/Level.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Profiles.h"

namespace {

bool SwitchWithOptions(int fullScreen) {
  return fullScreen == 1 ? TOptions::SetFullScreen() : TOptions::SetWindowed();
}

}  // namespace

bool (*CPauseDialog::SwitchScreen)(int) = SwitchWithOptions;

std::shared_ptr<CPauseDialog> CPauseDialog::Create(int inGame, const std::string& windowId) {
  auto dialog = std::make_shared<CPauseDialog>();
  dialog->id = windowId;
  dialog->topImage = IMAGE_GUI_DEKOR;
  dialog->UpdateTileImagesInfo();
  dialog->inGame = inGame;
  if (inGame == 1 && gPlay) gPlay->PauseState(1);
  return dialog;
}

void CPauseDialog::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  AddLabels(self);
  musicSlider = AddScrollBarH(self, "music_slider", kMusic, 1);
  soundSlider = AddScrollBarH(self, "sound_slider", kSound, 1);
  if (musicSlider) musicSlider->SetValue(TOptions::MusicVolume);
  if (soundSlider) soundSlider->SetValue(TOptions::SoundVolume);
  fullScreenBox = AddCheckBox(self, "fullscreen_checkbox", kFullScreen, 0, 1);
  if (fullScreenBox) fullScreenBox->checked = TOptions::FullScreen;
  customCursorBox = AddCheckBox(self, "customcursors_checkbox", kCustomCursor, 0, 1);
  showHintsBox = AddCheckBox(self, "showhelp_checkbox", kShowHints, 0, 1);
  if (customCursorBox && gMouse) customCursorBox->checked = gMouse->GetMouseCustom();
  const CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  // Without a current profile the box stays unticked and applies to nobody.
  if (showHintsBox && profile) showHintsBox->checked = profile->IsShowHints();
  menuButton = AddButton(self, "menu_button", kMenu, 1);
  continueButton = AddButton(self, "continue_button", kContinue, 1);
}

void CPauseDialog::Draw() {
  if (inGame == 1) {
    // The whole screen behind the dialog is darkened.
    PushGraphicsState();
    SetViewport(0, 0, 1024, 768);
    SetOrigin(0, 0);
    SetColor(0, 0, 0);
    SetAlpha(0.3f);
    DrawRect(0, 0, 1024, 768);
    PopGraphicsState();
  }
  TDialog::Draw();
}

void CPauseDialog::ScrollBarChanged(int control, float value) {
  if (musicSlider && control == musicSlider->id) {
    SetMusicVolume(value);
  } else if (soundSlider && control == soundSlider->id) {
    SetSfxVolume(value);
    // On release the sample is heard at the new volume.
    if (soundSlider->dragging == 0) PlayGameSound(SOUND_VOLUME_SAMPLE);
  }
}

void CPauseDialog::CheckBoxChecked(int, int) { PlayGameSound(SOUND_BUTTON_CLICK); }

void CPauseDialog::ApplyChanges() {
  if (customCursorBox && gMouse) gMouse->SetMouseCustom(customCursorBox->checked);
  if (showHintsBox && ProfileManager) {
    if (CProfilePtr profile = ProfileManager->GetCurrentProfile())
      profile->SetShowHints(showHintsBox->checked);
  }
  if (fullScreenBox && fullScreenBox->checked != TOptions::FullScreen) {
    const int before = TOptions::FullScreen;
    const int wanted = fullScreenBox->checked;
    TOptions::FullScreen = wanted;
    if (!SwitchScreen(wanted)) {
      // The screen is back in the mode it had; the options say so and the player is told.
      TOptions::FullScreen = before;
      fullScreenBox->checked = before;
      const std::string text = GetLangText(wanted == 1 ? 287 : 286);
      Notify(text, false);
    }
  }
}

void CPauseDialog::Close(int answer) {
  result = answer;
  if (gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
  // Nobody waits on this box, whose wait would end by forgetting the clicks made on it: the
  // next balloon would take its last one as the click that closes it.
  FlushMouse();
}

void CPauseDialog::DePress(int control) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (continueButton && control == continueButton->id) {
    if (inGame == 1) {
      if (gPlay) gPlay->PauseState(0);
      ApplyChanges();
      // Neither the level's real-time step nor the drop timer counts the time spent here.
      const std::int64_t now = Millisecs();
      if (gPlay) {
        gPlay->lastMs = now;
        if (auto level = gPlay->GetLevel())
          if (auto creator = level->GetCreator()) creator->lastMs = now;
      }
    } else {
      UndoChanges();
    }
    Close(0);
  } else if (menuButton && control == menuButton->id) {
    if (inGame == 1) {
      CLayerRenderer::Clear();
      if (gMainMenu) gMainMenu->SetHided(0);
      if (gPlay) {
        gPlay->PauseState(0);
        gPlay->SetHided(1);
      }
      if (ProfileManager) ProfileManager->SaveCurrentProfileGame(1);
    }
    ApplyChanges();
    Close(1);
  }
}
