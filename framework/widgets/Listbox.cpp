/*
 * Draw paints the background, then each row from scroll onward, tints the selected row and whitens
 * the hovered one. It switches the cursor between 1 and 4 as the mouse comes and goes. MouseUp
 * maps the mouse height to a row with RowAt, the same mapping Draw uses for hover. Rows count from
 * 1, so row n is lines[n - 1].
 */
#include "framework/widgets/Listbox.h"

#include <algorithm>

#include "framework/core/Values.h"
#include "framework/gfx/Cursor.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/platform/Input.h"

namespace {

float RowHeight() { return 1.8f * TextHeight("X"); }

int CursorIndex() { return gMouse ? gMouse->GetCursor() : 0; }

void SetCursorIndex(int index) {
  if (gMouse) gMouse->SetCursor(index);
}

}  // namespace

int TListbox::RowAt(int my, float rowHeight) const {
  // Example: y 100, row height 18, scroll 1 and my 136 give (136 - 100) / 18 + 1 = 3, the third
  // row.
  return static_cast<int>((static_cast<float>(my) - y) / rowHeight + static_cast<float>(scroll));
}

void TListbox::Draw() {
  SetColorV(backColor);
  DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height));
  const float rowHeight = RowHeight();
  SetImageFont(font);
  float rowY = 0;
  int n = 0;
  const int mx = ::MouseX();
  const int my = ::MouseY();
  const int hoverRow = RowAt(my, rowHeight);
  // The hand set in the last frame goes back to the arrow here, and a hovered row below sets it
  // again.
  if (handCursor == 1 && CursorIndex() == 4) {
    SetCursorIndex(1);
    handCursor = 0;
  }
  for (const std::string& line : lines) {
    ++n;
    // Skipped rows do not advance rowY, so row scroll is drawn at the top.
    if (n < scroll) continue;
    if (n == selected) {
      SetColor(255, 255, 255);
      SetAlpha(0.2f);
      DrawRect(0, rowY, static_cast<float>(width), rowHeight);
      SetAlpha(1);
    }
    SetColorV(textColor);
    if (n == hoverRow) {
      SetColor(255, 255, 255);
      if (CursorIndex() == 1) {
        SetCursorIndex(4);
        handCursor = 1;
      }
    }
    SetOrigin(0, 0);
    const int textW = static_cast<int>(TextWidth(line));
    const int textH = static_cast<int>(TextHeight(line));
    // The text is centred across the width; its y is the row's middle less half the text height,
    // plus a fixed 18 pixels.
    DrawText(line, x + static_cast<float>(width / 2 - textW / 2),
             y + rowY + rowHeight / 2 - static_cast<float>(textH / 2) + 18);
    // The text above was placed in screen coordinates, hence x and y added; the origin returns to
    // the widget's corner for the next row's rectangle.
    SetOrigin(x, y);
    rowY += rowHeight;
  }
  // RowAt looks only at the height, so a mouse beside the list can have set the hand above;
  // outside the rectangle the arrow comes back.
  if (handCursor == 1 && CursorIndex() == 4 &&
      (static_cast<float>(mx) > x + static_cast<float>(width) || static_cast<float>(mx) < x ||
       static_cast<float>(my) < y || static_cast<float>(my) > y + static_cast<float>(height))) {
    SetCursorIndex(1);
    handCursor = 0;
  }
}

void TListbox::MouseUp(int button) {
  if (button != 1) return;
  PushGraphicsState();
  const int row = RowAt(::MouseY(), RowHeight());
  // Only the mouse's y decides; a release above the first row or below the last is no row.
  if (row >= 1 && row <= static_cast<int>(lines.size())) {
    // With a listener the row is only reported, and selected is left unchanged.
    if (TWidgetPtr l = listener.lock()) {
      l->ListClicked(0, row);
    } else {
      selected = row;
    }
  }
  PopGraphicsState();
}

void TListbox::AddLine(const std::string& text) { lines.push_back(text); }

void TListbox::ScrollDown() {
  ++scroll;
  // Example: 20 lines allow scroll up to 12; with 8 lines or fewer a step down is undone at once.
  if (scroll > static_cast<int>(lines.size()) - 8) --scroll;
}

void TListbox::ScrollUp() {
  --scroll;
  if (scroll < 1) scroll = 1;
}

std::string TListbox::GetStringAt(int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return "";
  return lines[static_cast<std::size_t>(row - 1)];
}

void TListbox::SetLine(int row, const std::string& text) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  // An earlier row with the same text is the one replaced.
  auto first = std::find(lines.begin(), lines.end(), lines[static_cast<std::size_t>(row - 1)]);
  *first = text;
}

void TListbox::RemoveLine(int row) {
  if (row < 1 || row > static_cast<int>(lines.size())) return;
  // The find always succeeds, since row's own text is in the list.
  lines.erase(std::find(lines.begin(), lines.end(), lines[static_cast<std::size_t>(row - 1)]));
}
