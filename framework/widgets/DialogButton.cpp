/*
 * A button drawn from three-slice looks stretched to its width, each state with its own centred
 * animation, plus an optional blink that flashes the hover look. SetImage cuts a three-frame strip
 * into a look; CreateDialogButton fills only the normal look, so the others stay null unless set.
 * Update runs the blink clock and pings the listener while hovered; Draw picks layers from
 * disabled, pressed, mouseOver and blinkOn, then draws the caption in screen coordinates.
 */
#include "framework/widgets/DialogButton.h"

#include "framework/gfx/AnimImage.h"
#include "framework/widgets/Slices.h"

TDialogButton::TDialogButton() {
  // No press offset: the pressed state shows through its own look and animation instead.
  pressedDX = 0;
  pressedDY = 0;
  textY = 15;
}

void TDialogButton::SetImage(const TImagePtr& strip, TImagePtr& target) {
  // A null strip leaves the target look as it was.
  if (!strip) return;
  target = CutImage(strip, 3, 1);
}

void TDialogButton::DrawImageHelper(const TImagePtr& look) {
  DrawThreeSlice(look, x, y, width, height);
}

void TDialogButton::Resize(int newX, int newY, int w, int h) { TWidget::Resize(newX, newY, w, h); }

void TDialogButton::Update(float step) {
  if (blink) {
    // Hover or press holds the clock at 1000 and keeps blinkOn as it was. Otherwise step 20 lowers
    // the clock 10 per update, so blinkOn turns on after 50 updates, below 500, and off again when
    // the clock wraps below zero.
    if (mouseOver || pressed) {
      blinkTime = 1000;
    } else {
      blinkTime = static_cast<int>(static_cast<double>(blinkTime) - 0.5 * step);
      while (blinkTime < 0) blinkTime += 1000;
      blinkOn = blinkTime < 500 ? 1 : 0;
    }
  }
  if (mouseOver) {
    if (TWidgetPtr l = listener.lock()) l->EventMouseOver(id);
  }
}

void TDialogButton::DrawOverlay(const std::shared_ptr<TAnimImage>& anim) {
  // Drawn at the button's middle relative to the current origin.
  if (anim) anim->Draw(width / 2, height / 2);
}

void TDialogButton::Draw() {
  SetBlend(ALPHABLEND);
  SetColor(255, 255, 255);
  if (disabled) {
    pressed = 0;
    mouseOver = 0;
  }
  // Centred animations; this changes the shared images for all their users.
  for (const auto* anim : {&overlay, &overOverlay, &pressedOverlay}) {
    if (*anim && (*anim)->image) MidHandleImage((*anim)->image);
  }
  // A disabled button without its own look shows the normal look and animation.
  if (disabled) {
    if (imageDisabled) {
      DrawImageHelper(imageDisabled);
    } else {
      DrawImageHelper(normalImage);
      DrawOverlay(overlay);
    }
  } else if (!pressed || !mouseOver) {
    DrawImageHelper(normalImage);
    DrawOverlay(overlay);
  }
  SetAlpha(1);
  // blinkOn draws the hover look whatever the state, disabled included.
  if ((!pressed && !disabled && mouseOver) || blinkOn) {
    DrawImageHelper(imageOver);
    DrawOverlay(overOverlay);
  }
  if (pressed && mouseOver && !disabled) {
    DrawImageHelper(imagePressed);
    DrawOverlay(pressedOverlay);
  }
  if (font) SetImageFont(font);
  if (!text.empty()) {
    ApplyCaptionColor();
    SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
    SetOrigin(0, 0);
    // The caption's y is cut to a whole pixel before textY is added.
    const float ty = static_cast<float>(static_cast<int>(
        y + static_cast<float>(height / 2 - static_cast<int>(TextHeight(text)) / 2)));
    const int tx = CaptionX(static_cast<int>(TextWidth(text)));
    DrawText(text, x + static_cast<float>(tx), ty + static_cast<float>(textY));
  }
}

std::shared_ptr<TDialogButton> CreateDialogButton(const TImagePtr& strip, const std::string& text,
                                                  int id, const TWidgetPtr& listener,
                                                  const TImageFontPtr& font) {
  auto button = std::make_shared<TDialogButton>();
  // Only the normal look is cut from the strip.
  button->SetImage(strip, button->normalImage);
  button->text = text;
  button->id = id;
  button->listener = listener;
  button->font = font;
  return button;
}
