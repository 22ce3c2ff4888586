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
#include "game/foundation/GameSound.h"
#include "game/foundation/Sprite.h"
#include "game/play/PlayerInfo.h"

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

std::int32_t CProfile::GetMedals(std::int32_t level) const {
  const auto found = medals.find(level);
  return level < 0 || found == medals.end() ? 0 : found->second;
}

void CProfile::AddMedals(std::int32_t level, std::int32_t bits) {
  if (level >= 0) medals[level] |= bits;
}

CProfilePtr CProfileManager::GetProfile(std::int32_t index) const {
  return index >= 0 && index < EnumProfiles() ? profiles[static_cast<std::size_t>(index)] : nullptr;
}

CProfilePtr CProfileManager::GetProfile2(const std::string& name) const {
  for (const CProfilePtr& p : profiles) {
    if (p->name == name) return p;
  }
  return nullptr;
}

void CProfileManager::CreateProfile(const std::string& name, std::int32_t makeCurrent) {
  profiles.push_back(std::make_shared<CProfile>(name));
  if (makeCurrent != 0) SetCurrentProfile(name);
}

void CProfileManager::SetCurrentProfile(const std::string& name) {
  const CProfilePtr p = GetProfile2(name);
  if (!p) return;
  current = p;
  Player = std::make_shared<CPlayerInfo>();
}

void CProfileManager::DeleteProfile(const std::string& name) {
  for (auto it = profiles.begin(); it != profiles.end(); ++it) {
    if ((*it)->name != name) continue;
    if (*it == current) current = nullptr;
    profiles.erase(it);
    return;
  }
}

CMedalPtr CMedal::Create(const std::shared_ptr<CImage>& image, const CColorPtr& dark,
                         std::int32_t controlId) {
  auto medal = std::make_shared<CMedal>();
  medal->image = image;
  medal->dark = dark ? CColor::Create(dark->r, dark->g, dark->b, dark->a) : CColor::Create(0, 0, 0, 0);
  medal->color = CColor::Create(medal->dark->r, medal->dark->g, medal->dark->b, medal->dark->a);
  medal->controlId = controlId;
  if (image) image->AddFlags(4);
  return medal;
}

void CMedal::Show(std::int32_t fadeMs, std::int32_t delayMs, const TSoundPtr& s) {
  shown = 1;
  fade = static_cast<float>(fadeMs);
  delay = static_cast<float>(delayMs);
  clock = 0;
  sound = s;
  if (fadeMs == 0) {
    color = CColor::Create(255, 255, 255, 255);
    white = 1;
  }
}

void CMedal::Update(float step) {
  if (image) image->Update(step);
  if (!shown || white) return;
  clock += step;
  if (clock < delay) return;
  const float t = fade > 0 ? (clock - delay) / fade : 1;
  if (t >= 1) {
    color = CColor::Create(255, 255, 255, 255);
    white = 1;
    PlayGameSound(sound);
    return;
  }
  auto mix = [t](int from) { return from + static_cast<int>(static_cast<float>(255 - from) * t); };
  color->r = mix(dark->r);
  color->g = mix(dark->g);
  color->b = mix(dark->b);
  color->a = mix(dark->a);
}

void CMedal::Draw() {
  if (!image || !color || (color->r == 0 && color->g == 0 && color->b == 0)) return;
  SetColor(color->r, color->g, color->b);
  SetAlpha(static_cast<float>(color->a) / 255.0f);
  const TVector2Ptr pos = image->GetPos();
  image->Draw(static_cast<int>(pos->x), static_cast<int>(pos->y));
}

std::int32_t CMedal::OnMouseClick(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t) {
  if (!image) return 0;
  const TVector2Ptr pos = image->GetPos();
  const TVector2Ptr size = image->GetDimensions();
  return x >= pos->x && y >= pos->y && x < pos->x + size->x && y < pos->y + size->y ? 1 : 0;
}
