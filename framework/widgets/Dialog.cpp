/*
 * Implements the modal dialog and the small static panel. Draw layers the nine-slice frame, the
 * edge decorations with clipping lifted, the centred title and the wrapped body text, while
 * GetPreferredHeight measures the same text without drawing it. Resize moves the dialog and places
 * each child at the new position plus its relX, relY, and AddedToManager, CenterToScreen and
 * dragging all go through it. WaitForResult runs whole frames until a callback sets result to 0 or
 * more, flushing keys and mouse before and after. Both classes drag with the left button through
 * DragTarget, which keeps the panel on the screen.
 */
#include "framework/widgets/Dialog.h"

#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/core/Values.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"
#include "framework/widgets/Slices.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WordWrap.h"

namespace {

// Where a drag by (dx, dy) puts a w x h panel: kept on the screen, the left and top edges
// winning for a panel larger than the screen (it then ends at a negative position).
void DragTarget(float x, float y, int w, int h, int dx, int dy, int& nx, int& ny) {
  // On an 800-wide screen a 300-wide panel at x 550 dragged by 20 gives 570, then 800 - 300 = 500;
  // a 900-wide panel ends at -100.
  nx = static_cast<int>(x + static_cast<float>(dx));
  ny = static_cast<int>(y + static_cast<float>(dy));
  if (nx < 0) nx = 0;
  if (ny < 0) ny = 0;
  if (nx + w > GraphicsWidth()) nx = GraphicsWidth() - w;
  if (ny + h > GraphicsHeight()) ny = GraphicsHeight() - h;
}

// Falls back to the default font, and to 0 when there is no font at all.
int FontHeight(const TImageFontPtr& font) {
  const TImageFontPtr& f = font ? font : DefaultImageFont();
  return f ? f->Height() : 0;
}

}  // namespace

TDialog::TDialog() : margins(Rect(0, 0, 0, 0)) { modal = 1; }

void TDialog::SetImage(const TImagePtr& source) {
  // A 96 x 96 source gives 32 x 32 tiles; leftover pixels of a side not divisible by 3 are dropped
  // from the tile size.
  tileWidth = ImageWidth(source) / 3;
  tileHeight = ImageHeight(source) / 3;
  frameImage = CutImage(source, 3, 3);
}

// Draw tests the bottom, left and right decorations against these cached sizes, not the images, so
// call this after changing a decoration.
void TDialog::UpdateTileImagesInfo() {
  if (rightImage) rightImageHeight = ImageHeight(rightImage);
  if (leftImage) leftImageHeight = ImageHeight(leftImage);
  if (topImage) topImageWidth = ImageWidth(topImage);
  if (bottomImage) bottomImageWidth = ImageWidth(bottomImage);
}

void TDialog::Draw() {
  SetBlend(ALPHABLEND);
  SetColor(255, 255, 255);
  const int w = width;
  const int h = height;
  // th offsets the title and the body text below the top edge.
  const int th = frameImage ? ImageHeight(frameImage) : 0;
  DrawNineSlice(frameImage, x, y, w, h);

  // Decorations may stand outside the dialog.
  int vx, vy, vw, vh;
  GetViewport(vx, vy, vw, vh);
  SetViewport(0, 0, GraphicsWidth(), GraphicsHeight());
  if (topImage) {
    // Centred across the top, half its height above the dialog plus 10 more: a 40-high image
    // starts at -30.
    DrawImage(topImage, static_cast<float>(w / 2 - ImageWidth(topImage) / 2),
              static_cast<float>(-(ImageHeight(topImage) / 2) - 10));
  }
  // Drawn only when narrower than the edge between the corners: w 300 with tileWidth 32 needs
  // under 236.
  if (bottomImage && bottomImageWidth < w - 2 * tileWidth) {
    DrawImage(bottomImage, static_cast<float>(w / 2 - bottomImageWidth / 2),
              static_cast<float>(h));
  }
  // Same rule as the bottom decoration, against the height between the corners.
  if (leftImage && leftImageHeight < h - 2 * tileHeight) {
    DrawImage(leftImage, 0, static_cast<float>(h / 2 - leftImageHeight / 2));
  }
  if (rightImage && rightImageHeight < h - 2 * tileHeight) {
    DrawImage(rightImage, static_cast<float>(w - ImageWidth(rightImage)),
              static_cast<float>(h / 2 - rightImageHeight / 2));
  }
  // Restored before the text so the title and body are clipped as the caller set.
  SetViewport(vx, vy, vw, vh);

  // The title's top touches the bottom of the top edge.
  SetImageFont(titleFont);
  SetOrigin(0, 0);
  if (titleColor) titleColor->Set();
  const int titleWidth = static_cast<int>(TextWidth(title));
  // With w 300 and a title 100 wide the title starts 100 right of x.
  DrawText(title, x + static_cast<float>(w / 2 - titleWidth / 2), y + static_cast<float>(th));

  SetImageFont(textFont);
  if (textColor) textColor->Set();
  // The body sits one title-font height plus 5 below the title, or directly under the top edge
  // when there is no title.
  const int gap = title.empty() ? 0 : FontHeight(titleFont) + 5;
  const int wrapWidth = static_cast<int>(static_cast<float>(w) - margins->x - margins->w);
  WriteWordWrapped(wrapWidth, text, x + margins->x, y + static_cast<float>(gap + th), 1, 1);
}

int TDialog::GetPreferredHeight(int forWidth) {
  // Push and pop keep the font change from reaching the caller. The wrap here is 4 narrower than
  // in Draw, adds 10, and the title adds its height without Draw's 5-pixel gap; e.g. margins 20
  // and 20, title 24, wrapped text 54 give 128.
  PushGraphicsState();
  int result = static_cast<int>(margins->y + margins->h);
  if (!title.empty()) result += FontHeight(titleFont);
  if (!text.empty()) {
    SetImageFont(textFont);
    const int wrapWidth =
        static_cast<int>(static_cast<float>(forWidth) - margins->x - margins->w - 4);
    // The return value of the non-drawing wrap is taken as the wrapped text's height.
    result += WriteWordWrapped(wrapWidth, text, 0, 0, 0, 0) + 10;
  }
  PopGraphicsState();
  return result;
}

void TDialog::Resize(int newX, int newY, int w, int h) {
  TWidget::Resize(newX, newY, w, h);
  // Iterates a copy so a child's SetPosition that changes the list cannot disturb the loop.
  const std::vector<TWidgetPtr> walk = children;
  for (const TWidgetPtr& child : walk) {
    if (child) child->SetPosition(newX + child->relX, newY + child->relY);
  }
}

void TDialog::AddedToManager() {
  // Reapplies the dialog's own rectangle so children added earlier get placed.
  Resize(static_cast<int>(x), static_cast<int>(y), width, height);
}

void TDialog::RemovedFromManager() {
  // Without a manager the children stay where they are.
  if (!gWidgetManager) return;
  const std::vector<TWidgetPtr> walk = children;
  for (const TWidgetPtr& child : walk) gWidgetManager->RemoveWidget(child);
}

void TDialog::Update(float delta) {
  // A copy again, so children removed during their update do not break the loop.
  const std::vector<TWidgetPtr> walk = children;
  for (const TWidgetPtr& child : walk) {
    if (child) child->Update(delta);
  }
}

void TDialog::CenterToScreen() {
  // An 800 x 600 screen and a 300 x 200 dialog give (250, 200).
  Resize(GraphicsWidth() / 2 - width / 2, GraphicsHeight() / 2 - height / 2, width, height);
}

void TDialog::MouseDown(int button) {
  if (button == 1) dragging = 1;
}

// Any button's release ends a drag.
void TDialog::MouseUp(int button) { dragging = 0; }

void TDialog::MouseMove(int dx, int dy) {
  if (!dragging || !draggable) return;
  int nx, ny;
  DragTarget(x, y, width, height, dx, dy, nx, ny);
  Resize(nx, ny, width, height);
}

int TDialog::WaitForResult(int remove) {
  // Whoever holds the dialog may drop it while it is still answering.
  const TWidgetPtr self = shared_from_this();
  // The click that opened the dialog is not finished on the screen underneath.
  if (gWidgetManager) gWidgetManager->pressed = nullptr;
  // Reset so an earlier answer cannot end the new wait at once.
  result = -1;
  FlushKeys();
  FlushMouse();
  while (result < 0) FrameWorkStep();
  if (remove != 0 && gWidgetManager) gWidgetManager->RemoveWidget(self);
  if (FPSCounter) FPSCounter->ResetAfterPause();
  // Flushed again so the key or click that answered does not also reach the screen underneath.
  FlushKeys();
  FlushMouse();
  return result;
}

void TDialogStatic::Draw() {
  if (image) DrawImage(image, 0, 0, 0);
}

void TDialogStatic::MouseDown(int button) {
  if (button == 1) dragging = 1;
}

void TDialogStatic::MouseUp(int button) { dragging = 0; }

// Unlike TDialog there is no draggable flag, and TWidget::Resize places no children.
void TDialogStatic::MouseMove(int dx, int dy) {
  if (!dragging) return;
  int nx, ny;
  DragTarget(x, y, width, height, dx, dy, nx, ny);
  TWidget::Resize(nx, ny, width, height);
}

// An 800 x 600 screen and a 200 x 100 panel give (300, 250).
std::shared_ptr<TDialogStatic> CreateDialogStatic(int, int, int, int, int, int w, int h) {
  auto panel = std::make_shared<TDialogStatic>();
  panel->Resize(GraphicsWidth() / 2 - w / 2, GraphicsHeight() / 2 - h / 2, w, h);
  return panel;
}
