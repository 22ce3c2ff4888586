#pragma once
// A scrollable list of text rows numbered from 1, laid out for nine rows, with a
// background, a highlighted selected row, a white hovered row with the hand cursor, and a
// left click that reports the row under the mouse to the listener's ListClicked (or
// selects it when there is no listener). The row height is 1.8 times the height of "X" in
// the image font current outside the widgets' drawing.
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/Graphics.h"
#include "framework/widgets/Widget.h"

class TColor;

class TListbox : public TWidget {
 public:
  TImageFontPtr font;  // none: the default font
  std::vector<std::string> lines;
  int selected = 0;  // 0: none
  std::shared_ptr<TColor> backColor;
  std::shared_ptr<TColor> textColor;
  int handCursor = 0;  // 1 while the list has switched the cursor from 1 to 4
  int scroll = 1;      // the first row shown
  std::weak_ptr<TWidget> listener;

  void Draw() override;
  // Reports the row level with the mouse; a row outside 1..count is not reported.
  void MouseUp(int button) override;

  virtual void AddLine(const std::string& text);
  virtual void ScrollDown();  // never past count - 8
  virtual void ScrollUp();    // never below 1
  virtual std::string GetStringAt(int row);  // "" outside 1..count
  // Replace / remove the first row holding the text of row `row`; nothing outside
  // 1..count.
  virtual void SetLine(int row, const std::string& text);
  virtual void RemoveLine(int row);

 private:
  // The row level with screen height `my`, counting from the first row shown.
  int RowAt(int my, float rowHeight) const;
};
