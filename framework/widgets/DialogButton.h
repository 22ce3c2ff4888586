#pragma once
// The button of every window and dialog: a push button whose four looks are three-frame
// strips (left cap, middle, right cap) laid across it at any width. Each look but the
// disabled one may carry an animation centred on the button. Blink mode shows the over
// look for half of each two-second cycle to draw the eye to one button.
#include <memory>
#include <string>

#include "framework/widgets/ButtonWidget.h"

class TDialogButton : public TButtonWidget {
 public:
  TDialogButton();

  TImagePtr normalImage;  // three frames
  int blink = 0;
  int blinkTime = 0;  // runs down from 1000, wraps at 0
  int blinkOn = 0;    // 1 while the blink highlight shows
  std::shared_ptr<TAnimImage> overOverlay;
  std::shared_ptr<TAnimImage> pressedOverlay;

  void Update(float step) override;
  void Draw() override;
  void Resize(int x, int y, int w, int h) override;

  // Cuts the strip into a three-frame image stored in `target`; a null strip leaves the
  // target as it is.
  virtual void SetImage(const TImagePtr& strip, TImagePtr& target);
  virtual void DrawImageHelper(const TImagePtr& look);

 private:
  void DrawOverlay(const std::shared_ptr<TAnimImage>& anim);
};

// A button with the strip as its normal look, at (0, 0) with size 0 x 0, not on the
// manager.
std::shared_ptr<TDialogButton> CreateDialogButton(const TImagePtr& strip, const std::string& text,
                                                  int id, const TWidgetPtr& listener,
                                                  const TImageFontPtr& font);
