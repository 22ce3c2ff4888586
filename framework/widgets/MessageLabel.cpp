/*
 * Moves a floating message each frame and draws it until its age passes its lifetime, then removes
 * it from the manager from inside its own Draw.
 */
#include "framework/widgets/MessageLabel.h"

#include "framework/widgets/WidgetManager.h"

TMessageLabel::TMessageLabel() { hitTest = 0; }

void TMessageLabel::Update(float delta) {
  y += speed * delta;
  age += delta;
}

void TMessageLabel::Draw() {
  SetBlend(ALPHABLEND);
  // The colour receives age and lifetime truncated to whole numbers.
  if (color) color->SetCalcColor(TruncInt(age), TruncInt(lifetime));
  SetImageFont(font);
  if (age > lifetime) {
    // The manager's Walk pins the entry and holds a reference during this call, so the label
    // outlives its own removal.
    if (gWidgetManager) gWidgetManager->RemoveWidget(shared_from_this());
    return;
  }
  DrawText(text, static_cast<float>((width - TruncInt(TextWidth(text))) / 2), 0);
}

TMessageLabelPtr CreateMessageLabel(const std::string& text, int x, int y, int width, int height,
                                    const TImageFontPtr& font, float speed, float lifetime) {
  auto label = std::make_shared<TMessageLabel>();
  // Example: x 400 and width 200 give a left edge of 300.
  label->x = static_cast<float>(x - width / 2);
  label->y = static_cast<float>(y);
  label->width = width;
  label->height = height;
  label->text = text;
  label->speed = speed;
  label->lifetime = lifetime;
  label->font = font;
  return label;
}
