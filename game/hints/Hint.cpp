#include "game/hints/Hint.h"

#include <algorithm>
#include <cstdlib>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WordWrap.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/Play.h"
#include "game/play/Level.h"

TFontPtr CHint::m_TextFont;
CColorPtr CHint::m_TextColor;

namespace {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kArrowOverlap = 9;  // the arrow runs this far over the box's edge
constexpr int kArrowInset = 5;    // the box's edge lies this far beyond the anchor point
constexpr int kTextTop = 15;      // extra room above the text
constexpr int kMoveSlack = 2;     // pointer pixels a leaving tooltip forgives
constexpr int kPictureGap = 3;    // between the text's last character and a picture after it

int HalfFontHeight() { return CHint::m_TextFont ? CHint::m_TextFont->GetHeight() / 2 : 0; }

// Where WriteWordWrapped, centring each line within width in the current image font, ends
// the text: the pen's x after the last character, from the left of that width, and the
// index of the last line. The breaks are the layout's own: it decides each break from what
// came before, so a part of the text that ends at a blank breaks as the whole text does up
// to there, and the last line begins after the last blank whose part has fewer lines.
struct TextEnd {
  float x = 0;
  int line = 0;
};

TextEnd EndOfText(int width, const std::string& text) {
  const int lineHeight = static_cast<int>(TextHeight("X"));
  if (lineHeight <= 0) return {};
  const auto lines = [&](const std::string& part) { return WriteWordWrapped(width, part, 0, 0, 1, 0) / lineHeight; };
  const int count = lines(text);
  std::size_t start = 0;
  for (std::size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
    if (lines(text.substr(0, blank)) < count) start = blank + 1;
  }
  // Forced breaks: "\n" written out, or a carriage return.
  if (const std::size_t at = text.rfind("\\n"); at != std::string::npos) start = std::max(start, at + 2);
  if (const std::size_t at = text.rfind('\r'); at != std::string::npos) start = std::max(start, at + 1);
  // Centred as the layout centres: from the middle, back by half of each character, in
  // whole pixels at every step; blanks count.
  float left = static_cast<float>(width / 2), length = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 32) continue;
    const float advance = TextWidth(std::string(1, text[i]));
    left = static_cast<float>(static_cast<int>(left - 0.5f * advance));
    length += advance;
  }
  return TextEnd{left + length, count - 1};
}

// The in-game screen and the drop clock show no time passing while a balloon pauses play.
void HoldPlayClocks() {
  if (!gPlay) return;
  const std::int64_t now = Millisecs();
  gPlay->lastMs = static_cast<decltype(gPlay->lastMs)>(now);
  if (const auto level = gPlay->GetLevel()) {
    if (const auto creator = level->GetCreator()) creator->lastMs = now;
  }
}

void SetPlayPaused(std::int32_t flag) {
  if (gPlay) gPlay->PauseState(flag);
}

}  // namespace

CHintPtr CHint::Create(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       const std::string& textId, std::int32_t pausing, float fade, float show,
                       std::int32_t leave) {
  auto hint = std::make_shared<CHint>();
  hint->startMouseX = ::MouseX();
  hint->startMouseY = ::MouseY();
  hint->clip = 0;
  hint->state = kAppear;
  hint->timer = fade;
  hint->fadeMs = fade;
  hint->showMs = show;
  hint->back = TImageBox::Create(IMAGE_GUI_HINTS_BACK);
  hint->UseArrow(false, false);
  hint->anchorPoint = Vector2(static_cast<float>(x), static_cast<float>(y));
  hint->text = GetLangTextStrID(textId);
  hint->pause = pausing;
  hint->closeOnLeave = leave;
  hint->clickDelay = 0;
  PushGraphicsState();
  if (m_TextFont) {
    const int half = HalfFontHeight();
    SetImageFont(m_TextFont);
    const int textHeight = WriteWordWrapped(width - 2 * half, hint->text, 0, 0, 1, 0);
    height = std::max(height, textHeight + 2 * half + kTextTop);
  }
  if (pausing) {
    PlayGameSound(SOUND_PAUSE_HINT_CREATED);
    SetPlayPaused(1);
    hint->clickDelay = kPauseClickDelay;
  }
  hint->Resize(0, 0, width, height + hint->ArrowLength());
  hint->back->SetSize(width, height);
  hint->UpdateHintJustification();
  if (pausing) hint->modal = 1;
  if (gWidgetManager) {
    hint->onScreen = 1;
    gWidgetManager->AddWidget(hint);
  }
  PopGraphicsState();
  return hint;
}

std::int32_t CHint::ArrowLength() const {
  return arrow ? TruncInt(arrow->GetHeight() - static_cast<float>(kArrowOverlap)) : 0;
}

std::int32_t CHint::GetArrowHeight() const { return arrow ? TruncInt(arrow->GetHeight()) : 0; }

std::int32_t CHint::WrapWidth() const { return width - 2 * HalfFontHeight(); }

void CHint::UseArrow(bool up, bool mirrored) {
  // Loading and mirroring make a new picture: a balloon on a flying bird asks every frame.
  if (arrow && arrowUp_ == (up ? 1 : 0) && arrowMirrored_ == (mirrored ? 1 : 0)) return;
  arrow = TAnimImage::Load2(up ? "IMAGE_GUI_HINTS_ARROWUP" : "IMAGE_GUI_HINTS_ARROW", -1);
  if (arrow && mirrored) MirrorImage(arrow);
  arrowUp_ = up ? 1 : 0;
  arrowMirrored_ = mirrored ? 1 : 0;
}

void CHint::UpdateHintJustification() {
  const int boxWidth = BoxWidth();
  const int boxHeight = BoxHeight();
  const int arrowLen = ArrowLength();
  const int top = TruncInt(anchorPoint->y - static_cast<float>(arrowLen + boxHeight));
  const bool above = top >= 0;
  const bool toRight = TruncInt(static_cast<float>(boxWidth - kArrowInset) + anchorPoint->x) < kScreenWidth;
  UseArrow(!above, toRight);
  const int arrowWidth = arrow ? TruncInt(arrow->GetWidth()) : 0;
  const int arrowHeight = GetArrowHeight();
  if (above) {
    boxY = static_cast<float>(top);
    arrowY = boxHeight + arrowLen - arrowHeight;
    boxOffsetY = 0;
  } else {
    boxY = static_cast<float>(TruncInt(anchorPoint->y));
    arrowY = 0;
    boxOffsetY = arrowLen;
  }
  if (toRight) {
    arrowX = kArrowInset;
    boxX = static_cast<float>(TruncInt(anchorPoint->x - static_cast<float>(kArrowInset)));
  } else {
    arrowX = boxWidth - arrowWidth - kArrowInset;
    boxX = static_cast<float>(TruncInt(anchorPoint->x - static_cast<float>(boxWidth - kArrowInset)));
  }
}

void CHint::SetHintPos(std::int32_t px, std::int32_t py) {
  if (static_cast<float>(px) != anchorPoint->x) {
    anchorPoint->x = static_cast<float>(px);
    needsLayout = 1;
  }
  if (static_cast<float>(py) != anchorPoint->y) {
    anchorPoint->y = static_cast<float>(py);
    needsLayout = 1;
  }
}

void CHint::SetState(std::int32_t s) {
  if (state == s) return;
  state = s;
  timer = s == kShown ? showMs : fadeMs;
}

std::int32_t CHint::Opacity() const {
  if (state == kShown) return 255;
  // A fade of no length is over at once: fully shown while appearing, gone while vanishing.
  int a = fadeMs > 0 ? TruncInt(255.0 * timer / fadeMs) : 0;
  a = std::clamp(a, 0, 255);
  return state == kAppear ? 255 - a : a;
}

void CHint::Draw() {
  x = boxX;
  y = boxY;
  if (needsLayout) {
    needsLayout = 0;
    UpdateHintJustification();
  }
  if (state == kVanish && timer <= 0) return;
  const int a = Opacity();
  if (pause) {
    SetColor(0, 0, 0);
    const float dark = state == kShown ? 75.0f / 255.0f : static_cast<float>(a - 180) / 255.0f;
    SetAlpha(std::clamp(dark, 0.0f, 1.0f));
    DrawRect(0, 0, static_cast<float>(kScreenWidth), static_cast<float>(kScreenHeight));
    SetAlpha(1);
  }
  SetColor(255, 255, 255);
  SetAlpha(state == kShown ? 1.0f : static_cast<float>(a) / 255.0f);
  if (back) back->Draw_(TruncInt(boxX), TruncInt(boxY + static_cast<float>(boxOffsetY)));
  if (arrow) arrow->Draw(TruncInt(boxX + static_cast<float>(arrowX)), TruncInt(boxY + static_cast<float>(arrowY)));
  for (const CImagePtr& image : images) {
    const TVector2Ptr at = image->GetPos();
    image->DrawFrame(TruncInt(boxX + at->x), TruncInt(boxY + at->y), 0);
  }
  if (m_TextFont) {
    SetImageFont(m_TextFont);
    SetColor(0, 0, 0);
    SetAlpha(static_cast<float>(a) / 255.0f);
    const int half = HalfFontHeight();
    WriteWordWrapped(WrapWidth(), text, boxX + static_cast<float>(half),
                     boxY + static_cast<float>(boxOffsetY + half + kTextTop), 1, 1);
  }
}

void CHint::Update(float step) {
  if (modal && onScreen) HoldPlayClocks();
  if (dead && gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
  const bool clicked = ::MouseHit(1) > 0 || ::MouseHit(2) > 0;
  if (clicked && clickDelay <= 0) dead = 1;
  clickDelay = std::max(0.0f, clickDelay - step);
  timer -= step;
  if (timer <= 0) {
    timer = 0;
    if (state == kAppear) {
      SetState(kShown);
    } else if (state == kShown) {
      if (showMs != 0) SetState(kVanish);
    } else {
      dead = 1;
    }
  }
  if (dead && pause == 1) {
    SetPlayPaused(0);
    pause = 0;
  }
}

void CHint::MouseMove(int, int) {
  // A tooltip whose anchor the pointer has left closes once the pointer moves off the spot
  // where it stood when the balloon came.
  if (pause || !closeOnLeave || anchorHovered || state == kAppear) return;
  if (std::abs(startMouseX - ::MouseX()) > kMoveSlack || std::abs(startMouseY - ::MouseY()) > kMoveSlack) dead = 1;
}

void CHint::CoveredByModal() {
  if (modal) return;
  SetDead();
  if (gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
}

void CHint::RemovedFromManager() {
  onScreen = 0;
  // Replaced on its anchor before it died: the game must not stay paused behind it.
  if (pause == 1) {
    SetPlayPaused(0);
    pause = 0;
  }
}

void CHint::SetTextFont(const std::string& id) { m_TextFont = ResManager ? ResManager->GetFont(id) : nullptr; }

void CHint::SetTextColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a) {
  m_TextColor = CColor::Create(r, g, b, a);
}

void CHint::AddImage(const std::string& imageId, std::int32_t px, std::int32_t py) {
  auto sprite = std::make_shared<CImage>();
  sprite->SetImage(TAnimImage::Load2(imageId, -1));
  if (sprite->anim && sprite->anim->image) SetImageHandle(sprite->anim->image, 0, 0);
  sprite->SetPos(px, py);
  images.push_back(sprite);
}

void CHint::AddImageAfterText(const std::string& imageId) {
  AddImage(imageId, 0, 0);
  const CImagePtr& picture = images.back();
  if (!m_TextFont || !picture->anim) return;
  PushGraphicsState();
  SetImageFont(m_TextFont);
  const TextEnd end = EndOfText(WrapWidth(), text);
  const int lineHeight = static_cast<int>(TextHeight("X"));
  PopGraphicsState();
  const int half = HalfFontHeight();
  // The text's y is its first line's base line; a line's glyph cells start the font's ascent
  // above it and are the font's height tall.
  const int lineTop = boxOffsetY + half + kTextTop + end.line * lineHeight - m_TextFont->GetAscent();
  const int pictureHeight = TruncInt(picture->anim->GetHeight());
  picture->SetPos(half + TruncInt(end.x) + kPictureGap, lineTop + (lineHeight - pictureHeight) / 2);
}
