/*
 * Draws a horizontal slider and turns left-button drags into a value from 0 to 1. MouseDown starts
 * the drag; each MouseMove during it maps the mouse onto the track and tells the listener; MouseUp
 * ends it and reports the final value. The drag cursor 3 replaces only the plain cursor 1 and is
 * undone only if it is still 3.
 */
#include "framework/widgets/ScrollBarH.h"

#include "framework/gfx/Cursor.h"
#include "framework/platform/Input.h"
#include "framework/widgets/Slices.h"

namespace {
constexpr int kMargin = 23;  // the track's ends, in from each side
}

void TScrollBarH::SetImage(const TImagePtr& strip, TImagePtr& target) {
  if (!strip) return;
  target = CutImage(strip, 3, 1);
}

void TScrollBarH::DrawImageHelper(const TImagePtr& look) {
  DrawThreeSlice(look, x, y, width, height);
}

void TScrollBarH::SetValue(float v) { value = v; }

// The height always becomes barHeight, whatever height was set before.
void TScrollBarH::SetPosition(int newX, int newY) { Resize(newX, newY, width, barHeight); }

void TScrollBarH::AddedToManager() {
  if (thumbImage) MidHandleImage(thumbImage);
}

void TScrollBarH::Draw() {
  DrawImageHelper(trackImage);
  if (!thumbImage) return;
  // Repeated here so that a thumb assigned after AddedToManager is also centred on its handle.
  MidHandleImage(thumbImage);
  DrawImage(thumbImage,
            static_cast<float>(static_cast<double>(width - 2 * kMargin) * value + kMargin),
            static_cast<float>(height / 2 - 3));
}

void TScrollBarH::MouseDown(int button) {
  if (button != 1) return;
  // A press anywhere on the slider starts the drag; the value follows the mouse on the next
  // MouseMove, which the manager sends every frame.
  dragging = 1;
  if (gMouse && gMouse->GetCursor() == 1) {
    gMouse->SetCursor(3);
    cursorSet = 1;
  }
}

void TScrollBarH::MouseMove(int dx, int dy) {
  if (dragging != 1) return;
  // The mouse is taken relative to the slider's left edge and clamped to the track, 23 to width -
  // 23.
  float mx = static_cast<float>(::MouseX()) - x;
  const float right = static_cast<float>(width - kMargin);
  if (mx < kMargin) mx = kMargin;
  if (mx > right) mx = right;
  // A slider of 46 pixels or less has no track: its clamped position fails this test
  // (or would divide by a range of 0), so it never changes.
  if (mx >= kMargin && mx <= right && width - 2 * kMargin > 0) {
    // Example: width 246 and the mouse 73 pixels in give (73 - 23) / 200 = 0.25.
    value = (mx - kMargin) / static_cast<float>(width - 2 * kMargin);
    if (TWidgetPtr l = listener.lock()) l->ScrollBarChanged(id, value);
  }
}

void TScrollBarH::MouseUp(int button) {
  // The manager sends the release to the widget that got the press, even when the mouse has left
  // it.
  if (cursorSet == 1 && gMouse && gMouse->GetCursor() == 3) {
    gMouse->SetCursor(1);
    cursorSet = 0;
  }
  dragging = 0;
  // Reported even when no drag changed the value.
  if (TWidgetPtr l = listener.lock()) l->ScrollBarChanged(id, value);
}

std::shared_ptr<TScrollBarH> CreateScrollBarH(const TImagePtr& track, const TImagePtr& second,
                                              const TImagePtr& thumb, int height, int id,
                                              const TWidgetPtr& listener) {
  auto bar = std::make_shared<TScrollBarH>();
  // A null track leaves trackImage empty, and DrawThreeSlice then draws nothing for it.
  bar->SetImage(track, bar->trackImage);
  bar->image2 = second;
  bar->thumbImage = thumb;
  bar->barHeight = height;
  // The bar takes the tallest of the given height, the track strip and the thumb; for example, 10,
  // 16 and 20 give 20.
  if (track && ImageHeight(track) > bar->barHeight) bar->barHeight = ImageHeight(track);
  if (thumb && ImageHeight(thumb) > bar->barHeight) bar->barHeight = ImageHeight(thumb);
  bar->SetPosition(0, 0);
  bar->listener = listener;
  bar->id = id;
  return bar;
}
