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

qxXMLnodePtr TDialogHelper::XML;
qxXMLnodePtr TDialogHelper::XML2;
std::shared_ptr<CRecordTable> RecordTable;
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

// --- The high-score table.

void CRecord::Save(TStream& s) const {
  s.WriteByte(static_cast<int>(name.size() & 0xFF));
  s.WriteString(name);
  for (std::int32_t v : {score, crown, stars, fish, suns, flag1, flag2, flag3}) s.WriteInt(v);
}

void CRecord::Load(TStream& s) {
  name = s.ReadString(s.ReadByte());
  for (std::int32_t* v : {&score, &crown, &stars, &fish, &suns, &flag1, &flag2, &flag3}) *v = s.ReadInt();
}

void CRecordTable::ClearLocal() {
  rows.clear();
  std::string name = GetLangTextStrID(GetConstantString("records", "player"));
  if (name.empty()) name = "Player";
  for (int i = 0; i < 10; ++i) {
    auto row = std::make_shared<CRecord>();
    row->name = name;
    row->flag1 = 1;
    row->flag3 = 1;
    rows.push_back(row);
  }
}

void CRecordTable::Save(TStream& s) const {
  s.WriteInt(static_cast<std::int32_t>(rows.size()));
  for (const auto& row : rows) row->Save(s);
}

void CRecordTable::Load(TStream& s) {
  rows.clear();
  const std::int32_t n = s.ReadInt();
  for (std::int32_t i = 0; i < n && !s.Eof(); ++i) {
    auto row = std::make_shared<CRecord>();
    row->Load(s);
    rows.push_back(row);
  }
}

// --- Dialogs.

void ShowFirstProfileWindow() {
  if (ProfileManager) ProfileManager->CreateProfile("Player", 1);
}

namespace {

qxXMLnodePtr FindWidget(const qxXMLnodePtr& root, const std::string& windowId, const std::string& name) {
  for (qxXMLnodePtr n = root ? root->firstChild : nullptr; n; n = qxXMLNextNode(n)) {
    if (n->name == "widget" && qxXMLAttrValueStr(n, "window_id", "") == windowId &&
        qxXMLAttrValueStr(n, "id", "") == name)
      return n;
  }
  return nullptr;
}

TImagePtr LayoutImage(const qxXMLnodePtr& node, const std::string& attr) {
  const std::string id = qxXMLAttrValueStr(node, attr, "");
  return id.empty() || !ResManager ? nullptr : ResManager->GetImage(id);
}

}  // namespace

std::shared_ptr<TDialogButton> AddButton(const std::shared_ptr<TWindow>& window, const std::string& name,
                                         int controlId, int addToManager) {
  qxXMLnodePtr node = FindWidget(TDialogHelper::XML, window->id, name);
  if (!node) node = FindWidget(TDialogHelper::XML2, window->id, name);
  if (!node) return nullptr;
  auto button = CreateDialogButton(LayoutImage(node, "image"), GetLangTextStrID(qxXMLAttrValueStr(node, "text", "")),
                                   controlId, window, FONT_DEFAULT);
  button->SetImage(LayoutImage(node, "image_over"), button->imageOver);
  button->SetImage(LayoutImage(node, "image_press"), button->imagePressed);
  button->SetImage(LayoutImage(node, "image_off"), button->imageDisabled);
  button->handCursor = 1;
  button->textColor = TColor::Create(0, 97, 146);
  button->hoverColor = TColor::Create(0, 95, 202);
  TVector2Ptr pos = qxXMLAttrValueVector2(node, "pos", Vector2(0, 0));
  TVector2Ptr size = qxXMLAttrValueVector2(node, "size", Vector2(0, 0));
  button->Resize(static_cast<int>(window->x + pos->x), static_cast<int>(window->y + pos->y),
                 static_cast<int>(size->x), static_cast<int>(size->y));
  window->AddWidget(button);
  if (addToManager == 1 && gWidgetManager) gWidgetManager->AddWidget(button);
  return button;
}

std::vector<int> CStandardDialog::m_Answers;
std::map<std::string, int> CStandardDialog::m_DefaultAnswers = {{"in_game_try_again", 1}};
std::vector<std::string> CStandardDialog::m_Asked;

std::vector<std::string>& ShownDialogs() {
  static std::vector<std::string> shown;
  return shown;
}

std::shared_ptr<CStandardDialog> CStandardDialog::Create(const std::string& dialogId, int) {
  auto dialog = std::make_shared<CStandardDialog>();
  dialog->dialogId = dialogId;
  dialog->id = dialogId;
  return dialog;
}

int CStandardDialog::WaitForResult(int remove) {
  if (m_Asked.size() >= 1000) m_Asked.erase(m_Asked.begin(), m_Asked.begin() + 500);
  m_Asked.push_back(dialogId);
  if (remove != 0 && gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
  if (!m_Answers.empty()) {
    const int answer = m_Answers.front();
    m_Answers.erase(m_Answers.begin());
    return answer;
  }
  const auto it = m_DefaultAnswers.find(dialogId);
  return it == m_DefaultAnswers.end() ? 0 : it->second;
}

CStandInDialogPtr CStatisticWindow::Create(std::int32_t levelNumber) {
  return CStandardDialog::Create("statistics " + std::to_string(levelNumber), 1);
}
CStandInDialogPtr CBonusStatisticWindow::Create(std::int32_t won, std::int32_t timeLeftMs) {
  return CStandardDialog::Create("bonus statistics " + std::to_string(won) + " " + std::to_string(timeLeftMs), 1);
}
CStandInDialogPtr CRecordsWindow::Create(std::int32_t inHighscore) {
  return CStandardDialog::Create("records " + std::to_string(inHighscore), 1);
}

void AddDialog(const std::shared_ptr<TWidget>& dialog) {
  if (!dialog) return;
  if (const auto standIn = std::dynamic_pointer_cast<CStandardDialog>(dialog)) {
    std::vector<std::string>& shown = ShownDialogs();
    if (shown.size() >= 1000) shown.erase(shown.begin(), shown.begin() + 500);
    shown.push_back(standIn->dialogId);
  }
  if (gWidgetManager) gWidgetManager->AddWidget(dialog);
}

