/*
 * Draws the link in the hover colour while mouseOver is set and the normal colour otherwise. A
 * release reaches the listener's DePress only while the mouse is still over the link.
 */
#include "framework/widgets/HyperLink.h"

#include "framework/core/Values.h"
#include "framework/widgets/WordWrap.h"

THyperLink::THyperLink()
    : color(ColorRGB(200, 200, 200)), hoverColor(ColorRGB(255, 255, 255)) {}

void THyperLink::Draw() {
  SetScale(1, 1);
  SetImageFont(font);
  SetColorV(mouseOver ? hoverColor : color);
  SetOrigin(0, 0);
  // With the origin at 0, 0 and the viewport across the whole screen, the wrapped text is drawn in
  // screen coordinates and is not clipped to the link's rectangle.
  SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
  WriteWordWrapped(width, text, static_cast<float>(relX), static_cast<float>(relY + textY), 1, 1);
}

void THyperLink::MouseUp(int button) {
  if (!mouseOver) return;
  if (TWidgetPtr l = listener.lock()) l->DePress(id);
}

std::shared_ptr<THyperLink> CreateHyperLink(const std::string& text, const TImageFontPtr& font,
                                            int id, const TWidgetPtr& listener) {
  auto link = std::make_shared<THyperLink>();
  link->text = text;
  link->font = font;
  link->id = id;
  link->listener = listener;
  return link;
}
