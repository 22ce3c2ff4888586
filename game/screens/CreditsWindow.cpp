#include "game/screens/CreditsWindow.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/widgets/WordWrap.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"

namespace {
constexpr int kEnter = 13, kEscape = 27;
// The notices' column inside the window.
constexpr int kNoticeX = 315, kNoticeY = 211, kNoticeWidth = 235, kNoticeGap = 4;
}  // namespace

CCreditsWindow::CCreditsWindow() { id = "credits"; }

void CCreditsWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  okButton = AddButton(self, "ok", kOk, 1);
  AddLabels(self);
}

void CCreditsWindow::Update(float) {
  if (!okButton) return;
  // Escape is asked only when Enter was not hit, so both in one frame close once.
  if (KeyHit(kEnter) > 0 || KeyHit(kEscape) > 0) DePress(okButton->id);
}

void CCreditsWindow::DePress(int pressed) {
  if (okButton && pressed == okButton->id) result = 0;
}

void CCreditsWindow::Draw() {
  PushGraphicsState();
  TDialog::Draw();
  PopGraphicsState();
  DrawImage(IMAGE_GUI_LOGO_OMBRISK, 60, 105, 0);
  // Bitmap text lands at twice the origin, so it is drawn from the screen's corner.
  SetOrigin(0, 0);
  SetImageFont(FONT_DEFAULT);
  // The roles' blue: white would be lost on the window's pale ice.
  SetColor(0, 90, 130);
  float y = this->y + kNoticeY;
  for (int i = 0; i < kNotices; ++i)
    y += static_cast<float>(WriteWordWrapped(kNoticeWidth, GetLangText(kFirstNotice + i),
                                             x + kNoticeX, y, 0, 1) + kNoticeGap);
}
