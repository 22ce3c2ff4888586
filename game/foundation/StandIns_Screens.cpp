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
#include "framework/platform/Stream.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/screens/Profiles.h"

qxXMLnodePtr TDialogHelper::XML;
qxXMLnodePtr TDialogHelper::XML2;
std::shared_ptr<CRecordTable> RecordTable;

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
  // (menus) -1 takes that side of the button's picture.
  if (size->x < 0) size->x = static_cast<float>(ImageWidth(LayoutImage(node, "image")));
  if (size->y < 0) size->y = static_cast<float>(ImageHeight(LayoutImage(node, "image")));
  button->Resize(static_cast<int>(window->x + pos->x), static_cast<int>(window->y + pos->y),
                 static_cast<int>(size->x), static_cast<int>(size->y));
  window->AddWidget(button);
  if (addToManager == 1 && gWidgetManager) gWidgetManager->AddWidget(button);
  return button;
}

std::vector<int> CStandardDialog::m_Answers;
std::vector<std::string> CStandardDialog::m_Asked;

std::shared_ptr<CStandardDialog> CStandardDialog::Create(const std::string& dialogId, int) {
  auto dialog = std::make_shared<CStandardDialog>();
  dialog->dialogId = dialogId;
  return dialog;
}

int CStandardDialog::WaitForResult(int) {
  m_Asked.push_back(dialogId);
  if (m_Answers.empty()) return 0;
  const int answer = m_Answers.front();
  m_Answers.erase(m_Answers.begin());
  return answer;
}

void AddDialog(const std::shared_ptr<TWidget>& dialog) {
  if (gWidgetManager && dialog) gWidgetManager->AddWidget(dialog);
}

