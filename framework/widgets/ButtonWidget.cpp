/*
 * Runs and draws the push button. Update fades hoverAlpha toward 1 while hovered and toward 0
 * otherwise, and pings the listener on each hovered update. Draw layers the base look, the hover
 * look, the pressed look, the animation and the caption, moving viewport and origin by the press
 * offset while the button is held with the pointer on it and restoring them at the end. MouseDown
 * sets pressed only for the left button, while MouseUp clears it on any release and fires DePress
 * whenever the release is over an enabled button whose listener still exists, whether or not a
 * press was seen.
 */
#include "framework/widgets/ButtonWidget.h"

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Cursor.h"

// With hoverSpeed 0.1 and delta 2 the alpha moves 0.2 per update, reaching full hover after five
// updates; it is clamped to 0..1.
void TButtonWidget::Update(float delta) {
  if (mouseOver) {
    hoverAlpha += hoverSpeed * delta;
    if (hoverAlpha > 1) hoverAlpha = 1;
  } else {
    hoverAlpha -= hoverSpeed * delta;
    if (hoverAlpha < 0) hoverAlpha = 0;
  }
  if (mouseOver) {
    // The listener is held weakly; once it is gone nothing is sent.
    if (TWidgetPtr l = listener.lock()) l->EventMouseOver(id);
  }
}

void TButtonWidget::ApplyCaptionColor() {
  // Resets alpha and colour first so state left by the looks does not tint the caption when no
  // colour is set.
  SetAlpha(1);
  SetColor(255, 255, 255);
  if (textColor) textColor->Set();
  if (hoverColor && mouseOver) hoverColor->Set();
  if (disabledColor && disabled) disabledColor->Set();
}

void TButtonWidget::Draw() {
  // Cleared on every draw, so a disabled button is never drawn shifted or with its hover or
  // pressed look.
  if (disabled) {
    pressed = 0;
    mouseOver = 0;
  }
  const int w = width;
  const int h = height;
  // Held but with the pointer moved off, the button draws unshifted with no pressed look.
  const bool shifted = pressed && mouseOver;
  int vx = 0, vy = 0, vw = 0, vh = 0;
  if (shifted) {
    // Saved so the viewport and origin can be restored once the button is drawn.
    GetViewport(vx, vy, vw, vh);
    SetViewport(vx + pressedDX, vy + pressedDY, vw, vh);
    SetOrigin(static_cast<float>(vx + pressedDX), static_cast<float>(vy + pressedDY));
  }
  SetBlend(ALPHABLEND);
  SetColor(255, 255, 255);
  // While disabled with no disabled look, no base look is drawn at all.
  const TImagePtr& base = disabled ? imageDisabled : image;
  if (base) DrawImageRect(base, 0, 0, static_cast<float>(w), static_cast<float>(h));
  // The hover look is blended at the current fade, e.g. half strength at hoverAlpha 0.5.
  if (hoverAlpha > 0 && !disabled) {
    SetAlpha(hoverAlpha);
    if (imageOver) DrawImageRect(imageOver, 0, 0, static_cast<float>(w), static_cast<float>(h));
  }
  SetAlpha(1);
  if (shifted && !disabled && imagePressed) {
    DrawImageRect(imagePressed, 0, 0, static_cast<float>(w), static_cast<float>(h));
  }
  if (overlay) {
    // While disabled the animation is stopped and its time reset on every draw; nothing here sets
    // stopped back to 0.
    if (disabled) {
      overlay->stopped = 1;
      overlay->ResetTime();
    }
    // MidHandleImage changes the shared image itself, so the animation is centred for every user
    // of that image, not only this button.
    if (overlay->image) MidHandleImage(overlay->image);
    overlay->Draw(w / 2, h / 2);
  }
  if (font) SetImageFont(font);
  if (!text.empty()) {
    ApplyCaptionColor();
    // The caption is neither clipped to the button nor moved by the pressed offset.
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    SetOrigin(0, 0);
    // With height 60 and text 20 high, ty is 30 - 10 = 20, and textY 15 puts the caption 35 below
    // the button's y in screen coordinates.
    const int ty = h / 2 - static_cast<int>(TextHeight(text)) / 2;
    const int tx = CaptionX(static_cast<int>(TextWidth(text)));
    DrawText(text, x + static_cast<float>(tx), y + static_cast<float>(ty + textY));
  }
  if (shifted) {
    SetViewport(vx, vy, vw, vh);
    SetOrigin(static_cast<float>(vx), static_cast<float>(vy));
  }
}

// With width 200 and text 50 wide: centre gives 75, right gives 150, left or any other value gives
// 0.
int TButtonWidget::CaptionX(int textWidth) const {
  if (align == 2) return width / 2 - textWidth / 2;
  if (align == 3) return width - textWidth;
  return 0;
}

void TButtonWidget::MouseDown(int button) {
  if (button == 1) pressed = 1;
}

void TButtonWidget::MouseUp(int button) {
  if (mouseOver && !disabled) {
    if (TWidgetPtr l = listener.lock()) {
      // Hover restarts from zero after a click, so the hover look fades in again.
      hoverAlpha = 0;
      l->DePress(id);
    }
  }
  pressed = 0;
}

void TButtonWidget::MouseEnter() {
  // The cursor changes only from 1 to 4 and back only from 4 to 1, so a cursor set by other code
  // is left alone.
  if (handCursor && gMouse && gMouse->GetCursor() == 1) gMouse->SetCursor(4);
  if (TWidgetPtr l = listener.lock()) l->EventMouseEnter(id);
}

void TButtonWidget::MouseLeave() {
  if (handCursor && gMouse && gMouse->GetCursor() == 4) gMouse->SetCursor(1);
  if (TWidgetPtr l = listener.lock()) l->EventMouseLeave(id);
}

void TButtonWidget::SetHided(int hidden) {
  // Clears hover so a button shown again does not start lit.
  hoverAlpha = 0;
  mouseOver = 0;
  TWidget::SetHided(hidden);
}

void TButtonWidget::SetDisabled(int d) {
  // Any nonzero d disables; enabled becomes 0 for it and 1 for zero.
  disabled = d;
  enabled = d == 0 ? 1 : 0;
}

void TButtonWidget::SetFont(const TImageFontPtr& f) { font = f; }

// The press shift comes from pressedX and pressedY; the hover, pressed and disabled looks stay
// null until set.
std::shared_ptr<TButtonWidget> CreateButton(int x, int y, const TImagePtr& image,
                                            const std::string& caption, int id,
                                            const TWidgetPtr& listener, int pressedX,
                                            int pressedY) {
  auto button = std::make_shared<TButtonWidget>();
  button->Resize(x, y, ImageWidth(image), ImageHeight(image));
  button->image = image;
  button->listener = listener;
  button->id = id;
  button->pressedDX = pressedX;
  button->pressedDY = pressedY;
  button->text = caption;
  return button;
}
