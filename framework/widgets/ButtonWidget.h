#pragma once
// The push button: up to four looks (normal, hover, pressed, disabled) stretched to its
// size, a hover look that fades in and out, an optional animation centred on it, an
// optional caption, and a hand cursor while hovered. It reports to its listener: DePress
// with its id when clicked, EventMouseEnter/Leave, and EventMouseOver every update while
// hovered. A click is a press and release of any mouse button over the button.
#include <memory>
#include <string>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TAnimImage;
class TColor;

class TButtonWidget : public TWidget {
 public:
  TButtonWidget() = default;

  int id = 0;
  TImagePtr image;          // normal look
  TImagePtr imageOver;      // drawn over the normal look at hoverAlpha
  TImagePtr imagePressed;
  TImagePtr imageDisabled;  // drawn instead of the normal look while disabled
  TImagePtr imageSpare;     // never drawn
  std::shared_ptr<TAnimImage> overlay;  // drawn centred on the button
  std::weak_ptr<TWidget> listener;
  TImageFontPtr font;
  float hoverSpeed = 0.1f;  // change of hoverAlpha per unit of frame step
  int pressed = 0;          // 1 after a left press on the button, until the next release
  int pressedDX = 0;        // shift of the looks and the animation while pressed
  int pressedDY = 0;
  std::string text;
  int align = 2;   // caption: 1 left, 2 centre, 3 right, anything else left
  int textY = 15;  // added to the caption's vertically centred position
  float hoverAlpha = 0;
  std::shared_ptr<TColor> textColor;
  std::shared_ptr<TColor> hoverColor;
  std::shared_ptr<TColor> disabledColor;
  int handCursor = 0;  // cursor 1 becomes 4 while hovered
  int disabled = 0;    // kept opposite to enabled by SetDisabled

  void Update(float delta) override;
  void Draw() override;
  void MouseLeave() override;
  void MouseEnter() override;
  void MouseUp(int button) override;
  void MouseDown(int button) override;
  void SetHided(int hidden) override;
  virtual void SetDisabled(int d);
  virtual void SetFont(const TImageFontPtr& f);

 protected:
  // Caption colour, in increasing priority: white, textColor, hoverColor while hovered,
  // disabledColor while disabled.
  void ApplyCaptionColor();
  // The caption's x from the button's left edge by `align`.
  int CaptionX(int textWidth) const;
};

// A plain button of the image's size at (x, y), not added anywhere.
std::shared_ptr<TButtonWidget> CreateButton(int x, int y, const TImagePtr& image,
                                            const std::string& caption, int id,
                                            const TWidgetPtr& listener, int pressedX,
                                            int pressedY);
