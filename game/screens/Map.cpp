/*
 * Builds the campaign map window from layout rows kept in static tables that all map windows
 * share. LoadData or LoadFrom must run before Init, or the map has no pictures and no dots. Init
 * first applies the mode to the player's level, then builds the pictures, dots and caption from
 * that level. In browse mode, mouse moves hover dots and rewrite the caption, a first click
 * selects a dot and a second click plays it. DePress handles the three buttons, and Play_ hands
 * the player's current level to the play screen.
 */
#include "game/screens/Map.h"

#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Cursor.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/xml/XMLReader.h"
#include "game/foundation/Campaign.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/StandardDialog.h"
#include "game/play/PlayerInfo.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Profiles.h"

std::vector<image_infoPtr> CMap::m_ImagesInfo;
std::vector<dot_infoPtr> CMap::m_DotsInfo;
TVector2Ptr CMap::m_TextPos = Vector2(0, 0);
CMapPtr gMap;

namespace {

// The search resumes after the inserted text, so a replacement that contains `what` is not
// replaced again. For example, "%i of %i" with "3" becomes "3 of 3".
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Level 0 when there is no player.
std::int32_t CurrentLevel() { return Player ? Player->GetLevel() : 0; }

void SetCursor(int index) {
  if (gMouse) gMouse->SetCursor(index);
}

}  // namespace

// ---- CDot -------------------------------------------------------------------------------------

std::shared_ptr<CDot> CDot::Create(const TVector2Ptr& pos, std::int32_t isBig) {
  auto dot = std::make_shared<CDot>();
  dot->pos = Vector2(pos->x, pos->y);
  dot->isBig = isBig;
  dot->UpdateImage();
  return dot;
}

void CDot::select_(std::int32_t flag) {
  if (selected == flag) return;
  selected = flag;
  UpdateImage();
}

void CDot::Disable(std::int32_t flag) {
  if (disabled == flag) return;
  disabled = flag;
  UpdateImage();
}

void CDot::MouseOn(std::int32_t flag) {
  if (mouseOn == flag) return;
  mouseOn = flag;
  UpdateImage();
}

void CDot::UpdateImage() {
  // Selected outranks disabled, which outranks hovered. A dot that is both locked and selected is
  // drawn pressed.
  if (selected) image = isBig ? IMAGE_GUI_MAP_BIGDOT_PRESS : IMAGE_GUI_MAP_SMALLDOT_PRESS;
  else if (disabled) image = isBig ? IMAGE_GUI_MAP_BIGDOT_OFF : IMAGE_GUI_MAP_SMALLDOT_OFF;
  else if (mouseOn) image = isBig ? IMAGE_GUI_MAP_BIGDOT_OVER : IMAGE_GUI_MAP_SMALLDOT_OVER;
  else image = isBig ? IMAGE_GUI_MAP_BIGDOT : IMAGE_GUI_MAP_SMALLDOT;
}

TRect CDot::Box() const {
  // The box is centred on pos with integer halves. For example, pos (100,50) and a 21x15 image
  // give a box at (90,43).
  const int w = ImageWidth(image), h = ImageHeight(image);
  return TRect{static_cast<float>(static_cast<int>(pos->x) - w / 2), static_cast<float>(static_cast<int>(pos->y) - h / 2),
               static_cast<float>(w), static_cast<float>(h)};
}

void CDot::Draw() {
  // A dot without an image is neither drawn nor hit-tested (Contains returns 0).
  if (!image) return;
  PushGraphicsState();
  const TRect box = Box();
  SetImageHandle(image, 0, 0);
  DrawImage(image, box.x, box.y, 0);
  PopGraphicsState();
}

std::int32_t CDot::Contains(std::int32_t x, std::int32_t y) const {
  if (!image) return 0;
  return Box().Contains(x, y) ? 1 : 0;
}

// ---- CMap -------------------------------------------------------------------------------------

void CMap::LoadData() { LoadFrom(qxReadXML("properties/gui.xml", 1)); }

void CMap::LoadFrom(const qxXMLnodePtr& root) {
  // A second load gives the same rows, not two copies.
  m_ImagesInfo.clear();
  m_DotsInfo.clear();
  // Only the root's direct children are read. A null root leaves both tables empty.
  for (qxXMLnodePtr n = root ? root->firstChild : nullptr; n; n = qxXMLNextNode(n)) {
    if (n->name == "map_window_image") {
      auto info = std::make_shared<image_info>();
      info->image = qxXMLAttrValueStr(n, "image", "");
      info->pos = qxXMLAttrValueVector2(n, "pos", Vector2(0, 0));
      // The XML counts levels from 1 and the code counts from 0. from_level 3 and to_level 5
      // become 2 and 4. A missing from_level clamps to 0, and a missing to_level (-1) becomes
      // EnumLevels(), so the picture stays to the last level.
      info->fromLevel = std::max(qxXMLAttrValueInt(n, "from_level", 0) - 1, 0);
      info->toLevel = qxXMLAttrValueInt(n, "to_level", 0) - 1;
      if (info->toLevel < 0) info->toLevel = CCampaign::EnumLevels();
      m_ImagesInfo.push_back(info);
    } else if (n->name == "map_window_dot") {
      auto info = std::make_shared<dot_info>();
      info->pos = qxXMLAttrValueVector2(n, "pos", Vector2(0, 0));
      info->isBig = qxXMLAttrValueInt(n, "is_big", 0);
      m_DotsInfo.push_back(info);
    } else if (n->name == "config_map") {
      // When several config_map rows exist, the last one wins.
      m_TextPos = qxXMLAttrValueVector2(n, "text_pos", Vector2(0, 0));
    }
  }
}

void CMap::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  // These ids are what DePress compares against.
  menuButton = AddButton(self, "menu", kMenuId, 1);
  playButton = AddButton(self, "play", kPlayId, 1);
  replayButton = AddButton(self, "replay", kReplayId, 1);
}

void CMap::Init() {
  if (Player) {
    // The level must be set before the Init* calls below, since they all read CurrentLevel.
    if (mode == kAdvance) Player->AddLevel(1);
    else Player->SetLevel(0);
  }
  if (playButton) playButton->blink = 1;
  hoverLevel = -1;
  // Replay is only offered in advance mode.
  if (replayButton) replayButton->SetDisabled(mode == kBrowse ? 1 : 0);
  InitImages();
  InitDots();
  InitText();
  initialised = 1;
  CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  // The reached level is reported only while the profile has no load pending.
  if (profile && profile->pendingLoad == 0) ProfileManager->LevelReached(CurrentLevel());
}

void CMap::InitImages() {
  pictures.clear();
  const std::int32_t level = CurrentLevel();
  for (const image_infoPtr& info : m_ImagesInfo) {
    // A picture shows when fromLevel <= level <= toLevel.
    if (info->fromLevel > level || level > info->toLevel) continue;
    auto picture = std::make_shared<CImage>();
    picture->SetImage(TAnimImage::Load2(info->image, -1));
    picture->pos = Vector2(info->pos->x, info->pos->y);
    pictures.push_back(picture);
  }
}

void CMap::InitDots() {
  dots.clear();
  const auto n = static_cast<std::int32_t>(m_DotsInfo.size());
  CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr;
  const std::int32_t level = CurrentLevel();
  // Dots from firstLocked on are disabled. In advance mode that includes the current level, whose
  // dot still draws pressed because it is selected. In browse mode it is the profile's maximum
  // level plus one.
  std::int32_t firstLocked = n - 1;
  if (mode == kAdvance) firstLocked = level;
  else if (profile) firstLocked = profile->GetMaxLevel() + 1;
  std::int32_t lastShown = std::max(firstLocked + 1, 0);
  while (lastShown < n && m_DotsInfo[static_cast<std::size_t>(lastShown)]->isBig == 0) ++lastShown;
  for (std::int32_t k = 0; k < n && k <= lastShown; ++k) {
    const dot_infoPtr& info = m_DotsInfo[static_cast<std::size_t>(k)];
    CDotPtr dot = CDot::Create(info->pos, info->isBig);
    if (k >= firstLocked) dot->Disable(1);
    if (k == level) dot->select_(1);
    dots.push_back(dot);
  }
}

void CMap::InitText() {
  // While a dot is hovered, the caption names its level instead of the current one.
  const std::int32_t level = hoverLevel != -1 ? hoverLevel : CurrentLevel();
  CLevelInfoPtr info = CCampaign::GetLevel(level);
  if (!info) {
    caption = "Error: level is missing!";
    return;
  }
  // The %i in the template becomes the 1-based level number, and %s becomes the level's translated
  // name.
  caption = ReplaceAll(GetLangTextStrID("$142"), "%i", std::to_string(level + 1));
  caption = ReplaceAll(caption, "%s", GetLangTextStrID(info->name));
}

void CMap::Draw() {
  for (const CImagePtr& picture : pictures)
    picture->Draw(static_cast<int>(picture->pos->x), static_cast<int>(picture->pos->y));
  for (const CDotPtr& dot : dots) dot->Draw();
  if (FONT_DEFAULT) {
    SetImageFont(FONT_DEFAULT);
    SetColor(255, 255, 255);
    // The caption is centred horizontally on m_TextPos.
    const float tx = m_TextPos->x - static_cast<float>(FONT_DEFAULT->StringWidth(caption)) / 2;
    const float ty = m_TextPos->y + static_cast<float>(FONT_DEFAULT->GetHeight()) / 2;
    DrawText(caption, tx, ty);
  }
}

void CMap::MouseMove(int, int) {
  // Hovering only applies in browse mode. Only the first enabled dot under the mouse is hovered,
  // and the sound plays only when the hover begins.
  if (mode != kBrowse) return;
  const int mx = ::MouseX(), my = ::MouseY();
  hoverLevel = -1;
  bool found = false, resetCursor = false;
  for (std::size_t k = 0; k < dots.size(); ++k) {
    const CDotPtr& dot = dots[k];
    if (dot->IsDisabled()) continue;
    if (!found && dot->Contains(mx, my)) {
      if (!dot->IsMouseOn()) PlayGameSound(SOUND_MAP_BUTTON_ON);
      dot->MouseOn(1);
      SetCursor(4);
      resetCursor = false;
      found = true;
      hoverLevel = static_cast<std::int32_t>(k);
    } else {
      if (dot->IsMouseOn()) dot->MouseOn(0);
      // The cursor is reset to 1 only when some enabled dot was seen and none was hit. With no
      // enabled dots, the cursor is left alone.
      if (!found) resetCursor = true;
    }
  }
  if (resetCursor) SetCursor(1);
  InitText();
}

void CMap::MouseDown(int) {
  // Button 1 must have a fresh hit, not just be held down.
  if (mode != kBrowse || ::MouseHit(1) == 0) return;
  const int mx = ::MouseX(), my = ::MouseY();
  for (std::size_t k = 0; k < dots.size(); ++k) {
    const CDotPtr& dot = dots[k];
    if (dot->IsDisabled() || !dot->Contains(mx, my)) continue;
    PlayGameSound(SOUND_BUTTON_CLICK);
    // The level is set before Play_, which reads CurrentLevel, so a second click on the selected
    // dot plays that level.
    if (Player) Player->SetLevel(static_cast<std::int32_t>(k));
    if (dot->IsSelected()) {
      Play_();
      return;
    }
    dot->select_(1);
    InitImages();
    InitText();
    // Deselecting the others afterwards keeps exactly one dot selected.
    for (const CDotPtr& other : dots)
      if (other != dot) other->select_(0);
    return;
  }
}

void CMap::DePress(int id) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (id == kMenuId) {
    // Going to the menu saves the profile's game with flag 0 and swaps this window for the main
    // menu.
    if (ProfileManager) ProfileManager->SaveCurrentProfileGame(0);
    if (gMainMenu) gMainMenu->SetHided(0);
    SetHided(1);
  } else if (id == kReplayId) {
    auto dialog = CStandardDialog::Create("replay_warning", 0);
    AddDialog(dialog);
    // The map stops taking input while the warning waits modally. Flushing stops earlier clicks
    // and keys from answering it.
    enabled = 0;
    FlushMouse();
    FlushKeys();
    const int result = dialog->WaitForResult(1);
    // Answer 1 leaves without a replay.
    if (result == 1) return;
    if (Player) Player->LoadStart();
    Play_();
  } else if (id == kPlayId) {
    Play_();
  }
}

void CMap::Play_() {
  if (CProfilePtr profile = ProfileManager ? ProfileManager->GetCurrentProfile() : nullptr) profile->SetSavedGame(1);
  SetHided(1);
  if (gPlay) gPlay->SetHided(0);
  // In browse mode, the chosen level also becomes the player's start level.
  if (mode == kBrowse && Player) Player->SetStartLevel(CurrentLevel());
  if (gPlay) gPlay->LoadLevel(CurrentLevel());
  SetCursor(1);
}
