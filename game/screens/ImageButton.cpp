/*
 * Implements the panel button on top of TButtonWidget. Create sets up the id, listener, icon, hint
 * and shadow sector, and Resize keeps the hint and sector centred. Update runs or stops the icon
 * and, for stock buttons, lights or dims the button from the player's stock. Draw borrows the
 * base's disabled look for the button's own two disabled states and then adds the cool-down shadow
 * and the stock count. Press, MouseUp and IsDisabled treat all three disabled flags as refusing a
 * click. SetShadow and UpdateShadow count the cool-down down.
 */
#include "game/screens/ImageButton.h"

#include <cmath>
#include <string>

#include "framework/gfx/AnimImage.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/PlayerInfo.h"

namespace {

// The stock with at least two digits.
std::string TwoDigits(std::int32_t n) {
  std::string s = std::to_string(n);
  // 7 gives "07", and 12 stays "12".
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

std::shared_ptr<CImageButton> CImageButton::Create(std::int32_t id, const TWidgetPtr& listener,
                                                   const std::shared_ptr<TAnimImage>& icon, float frontWidth,
                                                   std::int32_t bonusIndex, std::int32_t isPlus, std::int32_t w,
                                                   std::int32_t h) {
  auto b = std::make_shared<CImageButton>();
  b->id = id;
  b->listener = listener;
  b->bonusIndex = bonusIndex;
  b->isPlus = isPlus;
  b->overlay = icon;
  b->hint = CHintControl::Create(id);
  // Resize later writes through this same vector.
  b->sectorCentre_ = Vector2(static_cast<float>(w) / 2, static_cast<float>(h) / 2);
  b->shadowSector = CSectorImage::Create(IMAGE_GUI_BUTTON_SHADOW, b->sectorCentre_);
  // Scales the icon to frontWidth: an icon 60 wide with frontWidth 30 gets scale 0.5. An icon of
  // zero width is left unscaled.
  if (frontWidth != 0 && icon && icon->width > 0) icon->SetScale_(frontWidth / static_cast<float>(icon->width));
  return b;
}

void CImageButton::Resize(int x, int y, int w, int h) {
  TButtonWidget::Resize(x, y, w, h);
  // The hint is anchored at the button's centre.
  if (hint) hint->SetPos(*Vector2(static_cast<float>(x + w / 2), static_cast<float>(y + h / 2)));
  sectorCentre_->x = static_cast<float>(w) / 2;
  sectorCentre_->y = static_cast<float>(h) / 2;
}

void CImageButton::Update(float step) {
  TButtonWidget::Update(step);
  if (hint) hint->Update(step);
  if (overlay) {
    // The icon plays only while the button is hovered or pressed and usable. Otherwise it stops
    // with its time reset, so the next hover starts it afresh.
    const bool runs = (mouseOver || pressed) && !lightDisabled && !fullyDisabled;
    if (!runs) {
      overlay->stopped = 1;
      overlay->ResetTime();
    } else {
      overlay->stopped = 0;
    }
  }
  // A stock button dims at zero stock and lights again once the player has one.
  if (IsStockButton() && !fullyDisabled && Player)
    SetLightDisabled(Player->GetBonusCount(bonusIndex) <= 0 ? 1 : 0);
}

void CImageButton::Draw() {
  // Borrows the look only when the base's own disabled flag is not already set.
  const bool looksDisabled = (lightDisabled || fullyDisabled) && !disabled;
  // The base's drawing clears the hover and pressed flags of a disabled button; the light
  // and full states keep the button hovered and pressable, so they come back after.
  const int wasOver = mouseOver, wasPressed = pressed;
  if (looksDisabled) disabled = 1;
  TButtonWidget::Draw();
  if (looksDisabled) {
    disabled = 0;
    enabled = 1;
    mouseOver = wasOver;
    pressed = wasPressed;
  }
  // The shadow is drawn only while a cool-down runs, in white at alpha 100/255, inside its own
  // saved graphics state.
  if (shadowTotal != 0 && shadowSector) {
    PushGraphicsState();
    SetColor(255, 255, 255);
    SetAlpha(100.0f / 255.0f);
    shadowSector->Draw();
    PopGraphicsState();
  }
  if (IsStockButton() && Player) {
    SetColor(10, 79, 130);
    SetImageFont(FONT_DEFAULT);
    // A scale of 1, a full-screen viewport and a zero origin keep the count at its screen position
    // whatever state the caller set.
    PushGraphicsState();
    SetScale(1, 1);
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    SetOrigin(0, 0);
    DrawText(TwoDigits(Player->GetBonusCount(bonusIndex)), x + 5, y + 37);
    PopGraphicsState();
  }
}

std::int32_t CImageButton::Press(int button) {
  TButtonWidget::MouseDown(button);
  // A press on a dimmed button still reaches the hint, with off set to 1.
  const std::int32_t off = IsDisabled();
  if (hint) hint->OnMouseClick2(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), off);
  return off == 0 ? 1 : 0;
}

void CImageButton::MouseUp(int button) {
  // In either of its own disabled states the button only drops its pressed flag and skips the
  // base's release.
  if (lightDisabled || fullyDisabled) {
    pressed = 0;
    return;
  }
  TButtonWidget::MouseUp(button);
}

void CImageButton::MouseEnter() {
  if (hint) hint->OnMouseEnter();
  TButtonWidget::MouseEnter();
}

void CImageButton::MouseLeave() {
  if (hint) hint->OnMouseLeave();
  TButtonWidget::MouseLeave();
}

void CImageButton::SetDisabled(int d) {
  if (fullyDisabled == 0) TButtonWidget::SetDisabled(d);
}

void CImageButton::SetFullyDisabled(std::int32_t d) {
  // fullyDisabled is stored before SetDisabled runs, so turning it on leaves the base flag as it
  // was, and turning it off clears it.
  fullyDisabled = d;
  handCursor = d == 0 ? 1 : 0;
  SetDisabled(d);
}

void CImageButton::SetLightDisabled(std::int32_t d) {
  if (fullyDisabled) return;
  lightDisabled = d;
  handCursor = d == 0 ? 1 : 0;
}

std::int32_t CImageButton::IsDisabled() const {
  // Gives the first flag that is set, checking the base flag first.
  if (disabled) return disabled;
  if (lightDisabled) return lightDisabled;
  return fullyDisabled;
}

void CImageButton::UpdateShadow(float elapsed) {
  if (shadowTotal == 0) return;
  shadowTime -= elapsed;
  // Draws the part of the circle still to run: with a total of 1000 and 250 left, a0 is 360 − 90 =
  // 270.
  const int a0 = static_cast<int>(std::floor(360.0f - 360.0f * shadowTime / shadowTotal));
  if (shadowSector) shadowSector->SetDrawSector(a0, 360);
  if (shadowTime <= 0) {
    shadowTime = 0;
    shadowTotal = 0;
  }
}

void CImageButton::SetShadow(std::int32_t time, std::int32_t total) {
  // Clears any overshoot before adding. With 300 left, SetShadow(5000, -1) gives 5300 for both the
  // time and the total.
  if (shadowTime < 0) shadowTime = 0;
  shadowTime += static_cast<float>(time);
  shadowTotal = total == -1 ? shadowTime : static_cast<float>(total);
  // Sets the sector at once. A total of 0 skips this and hides the shadow.
  UpdateShadow(0);
}
