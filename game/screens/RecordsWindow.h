#pragma once
// The high-scores window: the local table's ten rows with place, name, score and the three
// medal counts beside glinting medal pictures, and a crown for each row whose player won
// the campaign; the row that entered last may be drawn in yellow. OK closes it; Clear asks,
// then resets the table to its placeholder rows. Opened with Create, AddDialog and
// WaitForResult(1), by the main menu and at the end of the campaign.
#include <memory>
#include <vector>

#include "framework/widgets/Dialog.h"
#include "game/foundation/Sprite.h"

class TDialogButton;
class CRecord;

class CRecordsWindow : public TDialog {
 public:
  enum { kOk = 1, kClear = 2 };
  static constexpr int kLines = 10;

  std::shared_ptr<TDialogButton> okButton;
  std::shared_ptr<TDialogButton> clearButton;
  // Holders of an animation and its centre in the window.
  std::vector<CImagePtr> medalImages;  // star, fish, sun of each of the ten lines; made once
  std::vector<CImagePtr> crownImages;  // of the crowned rows; made anew by InitImages
  int highlightPlace = -1;             // 1-based place drawn in yellow; -1 none

  // With highlight not 0 the table's last entered place is drawn in yellow.
  static std::shared_ptr<CRecordsWindow> Create(int highlight);

  void Draw() override;
  void DePress(int id) override;
  void AddedToManager() override;

  virtual std::vector<std::shared_ptr<CRecord>> GetRecords();
  virtual void InitImages();
  // Ends the wait with 1; the opener's WaitForResult takes the window off the screen.
  virtual void Close() { result = 1; }
};
using CRecordsWindowPtr = std::shared_ptr<CRecordsWindow>;
