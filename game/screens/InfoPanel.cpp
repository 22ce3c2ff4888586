/*
 * Reads the info panel's layout from properties/gui.xml into static tables shared by every panel,
 * turns the button rows into CImageButtons, and draws the panel with the score, level and pearl
 * count. LoadData must run before CreateButtons, which also needs play to be set for the listener.
 * Each Update fully disables the buttons from the level's state and dims the next-ice and buy
 * buttons. DePress sends each button id to its action: pause menu, help, dropping ice, buying, or
 * using a bonus animal. ShowHelp swaps the play screen for the help window while the help window
 * waits.
 */
#include "game/screens/InfoPanel.h"

#include "framework/gfx/AnimImage.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Constants.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/screens/LayoutBuilders.h"
#include "game/foundation/Startup.h"
#include "game/play/Cursor.h"
#include "game/play/Level.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/HelpWindow.h"
#include "game/screens/PauseDialog.h"
#include "game/screens/Profiles.h"

// Static, so every panel shares one layout; LoadFrom refills them.
std::vector<ButtonInfoPtr> CInfoPanel::m_ButtonsInfo;
std::vector<ImageInfoPtr> CInfoPanel::m_ImagesInfo;
LabelInfo CInfoPanel::m_Score, CInfoPanel::m_Lives, CInfoPanel::m_Level, CInfoPanel::m_Points;
TRect CInfoPanel::m_PointRect;

namespace {

struct ButtonKind {
  const char* name;
  std::int32_t id;
};
// Ids 4 to 11 come in pairs, one pair per animal: an even use button followed by an odd buy
// button.
constexpr ButtonKind kButtonKinds[] = {
    {"id_next_ice", 1}, {"id_menu", 2},          {"id_help", 3},     {"id_create", 4},
    {"id_create_plus", 5}, {"id_pause", 6},      {"id_pause_plus", 7}, {"id_destroy", 8},
    {"id_destroy_plus", 9}, {"id_move", 10},     {"id_move_plus", 11}, {"id_minimize", 12},
    {"id_close", 13},
};

bool IsUseButton(std::int32_t id) { return id == 4 || id == 6 || id == 8 || id == 10; }
// The bonus index is (id − 4) / 2: ids 6 and 7 both give 1. Odd ids in this range are buy buttons.
bool IsAnimalPair(std::int32_t id) { return id >= 4 && id <= 11; }

TImagePtr ImageById(const std::string& id) {
  // An empty id or a missing manager gives null, and the callers skip null pictures.
  if (id.empty() || !ResManager) return nullptr;
  return ResManager->GetImage(id);
}

LabelInfo ReadLabel(const qxXMLnodePtr& n) {
  LabelInfo label;
  label.text = qxXMLAttrValueStr2(n, "text", "");
  label.text_pos = qxXMLAttrValueVector2(n, "text_pos", Vector2(0, 0));
  label.info_pos = qxXMLAttrValueVector2(n, "info_pos", Vector2(0, 0));
  return label;
}

void DrawAt(const std::string& text, const TVector2Ptr& pos) {
  // Truncates to whole pixels so the text lands on pixel boundaries.
  DrawText(text, static_cast<float>(static_cast<int>(pos->x)), static_cast<float>(static_cast<int>(pos->y)));
}

CLevelPtr LevelOf(CPlay* play) { return play ? play->GetLevel() : nullptr; }

std::int32_t CursorState() { return Cursor ? Cursor->GetState() : CCursor::kFree; }

}  // namespace

std::shared_ptr<CInfoPanel> CInfoPanel::Create(CPlay* play) {
  auto panel = std::make_shared<CInfoPanel>();
  panel->play = play;
  panel->panelImage = IMAGE_GUI_INFO_PANEL;
  // Puts the panel against the right edge of a 1024-wide screen: a panel 200 wide starts at x 824.
  panel->panelPos = Vector2(static_cast<float>(1024 - (panel->panelImage ? ImageWidth(panel->panelImage) : 0)), 0);
  return panel;
}

std::int32_t CInfoPanel::StringToButtonID(const std::string& id) {
  for (const ButtonKind& kind : kButtonKinds)
    if (id == kind.name) return kind.id;
  // Unknown names give -1, and LoadFrom drops those rows.
  return -1;
}

void CInfoPanel::LoadData() { LoadFrom(qxReadXML("properties/gui.xml", 1)); }

void CInfoPanel::LoadFrom(const qxXMLnodePtr& root) {
  // A second load gives the same rows, not two copies.
  m_ImagesInfo.clear();
  m_ButtonsInfo.clear();
  for (qxXMLnodePtr n = root ? root->firstChild : nullptr; n; n = qxXMLNextNode(n)) {
    if (n->name == "info_panel_pointrect") {
      TVector2Ptr lt = qxXMLAttrValueVector2(n, "lt_pos", Vector2(0, 0));
      TVector2Ptr rb = qxXMLAttrValueVector2(n, "rb_pos", Vector2(0, 0));
      m_PointRect.x = static_cast<float>(static_cast<int>(lt->x));
      m_PointRect.y = static_cast<float>(static_cast<int>(lt->y));
      // From the corners: lt (10, 20) and rb (110, 50) give w 100 and h 30.
      m_PointRect.w = static_cast<float>(static_cast<int>(rb->x - lt->x));
      m_PointRect.h = static_cast<float>(static_cast<int>(rb->y - lt->y));
    } else if (n->name == "info_panel_label") {
      const std::string id = qxXMLAttrValueStr(n, "id", "");
      LabelInfo label = ReadLabel(n);
      // Labels with any other id are ignored; a repeated id overwrites the earlier one.
      if (id == "score") m_Score = label;
      else if (id == "lives") m_Lives = label;
      else if (id == "level") m_Level = label;
      else if (id == "points") m_Points = label;
    } else if (n->name == "info_panel_image") {
      auto info = std::make_shared<ImageInfo>();
      info->image = ImageById(qxXMLAttrValueStr(n, "id", ""));
      info->pos = qxXMLAttrValueVector2(n, "pos", Vector2(0, 0));
      m_ImagesInfo.push_back(info);
    } else if (n->name == "info_panel_button") {
      auto info = std::make_shared<ButtonInfo>();
      info->id = StringToButtonID(qxXMLAttrValueStr(n, "id", ""));
      // Dropped before any other attribute is read.
      if (info->id == -1) continue;
      info->pos = qxXMLAttrValueVector2(n, "pos", Vector2(0, 0));
      info->text = qxXMLAttrValueStr2(n, "text", "");
      info->image = qxXMLAttrValueStr(n, "image", "");
      info->over_image = qxXMLAttrValueStr(n, "over_image", "");
      info->press_image = qxXMLAttrValueStr(n, "press_image", "");
      info->front_image = qxXMLAttrValueStr(n, "front_image", "");
      info->off_image = qxXMLAttrValueStr(n, "off_image", "");
      m_ButtonsInfo.push_back(info);
    }
  }
}

void CInfoPanel::CreateButtons() {
  // The pearl hint uses control id 0 and sits at the pearl rect's top-left corner.
  pearlHint = CHintControl::Create(0);
  pearlHint->SetPos(*Vector2(m_PointRect.x, m_PointRect.y));
  TImageFontPtr font = ResManager ? ResManager->GetImageFont(GetConstantString("info_panel", "font")) : nullptr;
  TWidgetPtr listener = play ? play->shared_from_this() : nullptr;
  for (const ButtonInfoPtr& info : m_ButtonsInfo) {
    TImagePtr face = ImageById(info->image);
    info->size = Vector2(static_cast<float>(face ? ImageWidth(face) : 0), static_cast<float>(face ? ImageHeight(face) : 0));
    // Buttons up to kHelp keep their icon's own size; the rest get an icon half as wide as the
    // face.
    const float frontWidth = info->id <= kHelp ? 0.0f : info->size->x / 2;
    TAnimImagePtr icon;
    if (!info->front_image.empty()) {
      icon = TAnimImage::Load2(info->front_image, -1);
      // The icons of the four use buttons are mirrored.
      if (icon && IsUseButton(info->id)) MirrorImage(icon);
    }
    const std::int32_t bonus = IsAnimalPair(info->id) ? (info->id - 4) / 2 : -1;
    // Id 7 gives bonus 1 and plus 1, id 6 gives bonus 1 and plus 0, and id 1 gives -1 and 0.
    const std::int32_t plus = IsAnimalPair(info->id) && info->id % 2 == 1 ? 1 : 0;
    const int w = static_cast<int>(info->size->x), h = static_cast<int>(info->size->y);
    CImageButtonPtr b = CImageButton::Create(info->id, listener, icon, frontWidth, bonus, plus, w, h);
    // Resize runs after Create so the hint and the sector centre follow the button's real place
    // and size.
    b->Resize(static_cast<int>(info->pos->x), static_cast<int>(info->pos->y), w, h);
    b->image = face;
    b->imageOver = ImageById(info->over_image);
    b->imagePressed = ImageById(info->press_image);
    b->imageDisabled = ImageById(info->off_image);
    b->textColor = TColor::Create(0, 97, 146);
    b->hoverColor = TColor::Create(0, 95, 202);
    b->text = info->text;
    b->SetFont(font);
    b->handCursor = 1;
    if (gWidgetManager) gWidgetManager->AddWidget(b);
    buttons.push_back(b);
    // Keeps the buttons that Update and DePress need by name.
    if (info->id == kNextIce) nextIceButton = b;
    if (info->id == kClose) closeButton = b;
    if (info->id == kMinimize) minimizeButton = b;
    if (info->id == kUseSnail) snailButton = b;
  }
}

std::string CInfoPanel::ScoreText(std::int32_t score) {
  const std::string digits = std::to_string(score);
  // Pads to nine digits, with the padding zeros in one colour tag and the digits in another. 1234
  // becomes the first tag, "00000", the second tag and "1234".
  if (digits.size() >= 9) return "^255255255" + digits;
  return "^110153195" + std::string(9 - digits.size(), '0') + "^255255255" + digits;
}

std::string CInfoPanel::TwoDigitText(std::int32_t n) {
  const std::string s = std::to_string(n);
  // 7 gives "07".
  return s.size() == 1 ? "0" + s : s;
}

void CInfoPanel::Draw() {
  if (panelImage) DrawImage(panelImage, panelPos->x, panelPos->y, 0);
  for (const ImageInfoPtr& info : m_ImagesInfo)
    if (info->image) DrawImage(info->image, info->pos->x, info->pos->y, 0);
  if (FONT_DEFAULT) SetImageFont(FONT_DEFAULT);
  const std::int32_t score = Player ? Player->GetScore() : 0;
  const std::int32_t level = Player ? Player->GetLevel() : 0;
  const std::int32_t pearls = Player ? Player->GetPoints() : 0;
  DrawAt(m_Score.text, m_Score.text_pos);
  DrawAt(ScoreText(score), m_Score.info_pos);
  DrawAt(m_Level.text, m_Level.text_pos);
  // The level is shown counting from one, so level 0 shows as "01".
  DrawAt(TwoDigitText(level + 1), m_Level.info_pos);
  DrawAt(m_Points.text, m_Points.text_pos);
  DrawAt(TwoDigitText(pearls), m_Points.info_pos);
}

void CInfoPanel::Update(float, float realMs) {
  CLevelPtr level = LevelOf(play);
  if (!level) return;
  const std::int32_t state = level->GetState();
  // Every button is fully disabled while the level is ending or has not started.
  DisableButtons(state == CLevel::kEnding || level->IsStarted() == 0 ? 1 : 0);
  if (snailButton) {
    // When the level ends, the snail's cool-down is cancelled: a total of 0 makes UpdateShadow
    // return early and hides the shadow.
    if (state == CLevel::kEnding) snailButton->SetShadow(0, 0);
    snailButton->UpdateShadow(realMs);
  }
  // Next ice can be used only while the level is in kPlaying.
  if (nextIceButton) nextIceButton->SetLightDisabled(state == CLevel::kPlaying ? 0 : 1);
  for (const CImageButtonPtr& b : buttons)
    if (b->isPlus == 1) b->SetLightDisabled(Player && Player->CanBuyBonus(b->bonusIndex) ? 0 : 1);
}

void CInfoPanel::DisableButtons(std::int32_t disable) {
  CLevelPtr level = LevelOf(play);
  // On a bonus level, enabling wakes only the four window buttons; the animal and next-ice buttons
  // keep the state they had.
  if (disable == 0 && level && level->IsBonus()) {
    for (const CImageButtonPtr& b : buttons)
      if (b->id == kMenu || b->id == kHelp || b->id == kMinimize || b->id == kClose) b->SetFullyDisabled(0);
    return;
  }
  for (const CImageButtonPtr& b : buttons) b->SetFullyDisabled(disable);
}

std::int32_t CInfoPanel::CallOnClick(std::int32_t id) {
  for (const CImageButtonPtr& b : buttons)
    if (b->id == id) return b->Press(1);
  return 0;
}

void CInfoPanel::SetHided(std::int32_t hide) {
  for (const CImageButtonPtr& b : buttons) b->SetHided(hide);
}

void CInfoPanel::ToggleAnimal(std::int32_t cursorState, std::int32_t bonus) {
  if (!Cursor) return;
  const std::int32_t state = Cursor->GetState();
  // Choosing the same animal again frees the cursor. A new animal is taken only when nothing is
  // being carried and the stock is not zero.
  if (state == cursorState) {
    Cursor->SetState(CCursor::kFree);
  } else if (state != CCursor::kCarrying && state != CCursor::kOctopusCarrying && Player &&
             Player->GetBonusCount(bonus) != 0) {
    Cursor->SetState(cursorState);
  }
}

void CInfoPanel::DePress(std::int32_t id) {
  // Menu, help and close act only while the cursor is free.
  const bool free = CursorState() == CCursor::kFree;
  if (closeButton && id == closeButton->id) {
    if (closeButton->disabled == 0 && free) {
      // Saves the current profile's game before shutting down.
      if (ProfileManager) ProfileManager->SaveCurrentProfileGame(1);
      SafeShutdown();
    }
    return;
  }
  switch (id) {
    case kMenu:
      // CallOnClick runs first: it both gives the click feedback and says whether the button is
      // usable.
      if (free && CallOnClick(id)) AddDialog(CPauseDialog::Create(1, "paused"));
      break;
    case kNextIce:
      if (CLevelPtr level = LevelOf(play)) level->DropElement();
      // Dropping the next piece early marks the flag and adds 10 to the score.
      if (Player) {
        Player->AddFlags(CPlayerInfo::kDropNowUsed);
        Player->AddScore(10, 1);
      }
      break;
    case kHelp:
      if (free && CallOnClick(id)) ShowHelp();
      break;
    case kBuyPufferfish:
    case kBuySnail:
    case kBuyHammerfish:
    case kBuyOctopus:
      // Buy ids two apart map to the bonus indexes 0, 1, 2 and 3 in turn.
      if (CallOnClick(id) && Player) Player->BuyBonus((id - kBuyPufferfish) / 2);
      break;
    case kUseSnail:
      if (CallOnClick(id) && Player && Player->GetBonusCount(CPlayerInfo::kSnail) != 0) {
        // Pauses play at 0.5 for kSnailMs and starts a cool-down of the same length; -1 makes the
        // disc start full.
        if (play) play->SetPause(0.5f, kSnailMs);
        if (snailButton) snailButton->SetShadow(kSnailMs, -1);
        Player->AddBonus(CPlayerInfo::kSnail, -1);
        Player->SetUsedBonus(CPlayerInfo::kSnail);
      }
      break;
    case kUsePufferfish:
      if (CallOnClick(id)) ToggleAnimal(CCursor::kPufferfish, CPlayerInfo::kPufferfish);
      break;
    case kUseHammerfish:
      if (CallOnClick(id)) ToggleAnimal(CCursor::kHammerfish, CPlayerInfo::kHammerfish);
      break;
    case kUseOctopus:
      if (CallOnClick(id)) ToggleAnimal(CCursor::kOctopus, CPlayerInfo::kOctopus);
      break;
    default:
      break;
  }
}

void CInfoPanel::ShowHelp() {
  // Hides play and shows help, pauses, clears the hints and blocks until help returns; then undoes
  // each step in reverse.
  if (gPlay) gPlay->SetHided(1);
  if (gHelpWindow) gHelpWindow->SetHided(0);
  if (play) play->pauseState = 1;
  if (HintContainer) HintContainer->KillHints();
  if (gHelpWindow) gHelpWindow->WaitForResult(0);
  if (gHelpWindow) gHelpWindow->SetHided(1);
  if (play) play->pauseState = 0;
  if (gPlay) gPlay->SetHided(0);
  // The time spent in help reaches the level neither as one long frame nor as drop time.
  const std::int64_t now = Millisecs();
  if (play) play->lastMs = now;
  // Resets the clock of both the level and its creator, so neither counts the time spent in help.
  if (CLevelPtr level = LevelOf(play)) level->GetCreator()->lastMs = now;
}
