/*
 * Shows the local high scores with OK and Clear. Create fixes the highlighted place,
 * AddedToManager adds labels, buttons and the medal and crown pictures, and Draw paints row
 * strips, pictures and then each row's text, read from the table on every call, so a cleared table
 * shows at once. Clear asks first, then clears the table, writes saves.dat and rebuilds the crown
 * pictures.
 */
#include "game/screens/RecordsWindow.h"

#include "framework/core/StringFields.h"
#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Font.h"
#include "framework/gfx/GraphicsState.h"
#include "framework/res/ResManager.h"
#include "framework/widgets/DialogButton.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"
#include "game/screens/StandardDialog.h"

namespace {

constexpr int kPictureX = 80, kTitleY = 127, kFirstRowY = 659, kRowStep = 52;

// A looping picture centred on its place in line `line`, its glint out of step with the
// others.
CImagePtr Picture(const std::string& id, const TVector2Ptr& at, int line) {
  auto picture = std::make_shared<CImage>();
  picture->anim = TAnimImage::Load2(id, -1);
  if (picture->anim) {
    MidHandleImage(picture->anim->image);
    picture->anim->RandomizeTime();
  }
  const float x = at ? at->x : 0, y = at ? at->y : 0;
  picture->SetPos(static_cast<int>(x), static_cast<int>(y + static_cast<float>(line * CRecord::g_LineSpace)));
  return picture;
}

}  // namespace

std::shared_ptr<CRecordsWindow> CRecordsWindow::Create(int highlight) {
  auto window = std::make_shared<CRecordsWindow>();
  window->id = "records";
  // Places start at 1, so -1, or a last place of 0 before any row entered, highlights no row.
  window->highlightPlace = highlight != 0 && RecordTable ? RecordTable->GetLastRecordPlace() : -1;
  return window;
}

void CRecordsWindow::AddedToManager() {
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  AddLabels(self);
  draggable = 0;
  okButton = AddButton(self, "ok", kOk, 1);
  clearButton = AddButton(self, "clear", kClear, 1);
  InitImages();
}

std::vector<CRecordPtr> CRecordsWindow::GetRecords() {
  return RecordTable ? RecordTable->GetLocalRecords() : std::vector<CRecordPtr>{};
}

void CRecordsWindow::InitImages() {
  // Crown pictures follow the rows and are rebuilt on every call; medal pictures are the same for
  // every line and are made once.
  crownImages.clear();
  const std::vector<CRecordPtr> rows = GetRecords();
  // An empty table leaves the window without medal pictures too.
  if (rows.empty()) return;
  for (int k = 0; k < kLines && k < static_cast<int>(rows.size()); ++k) {
    if (rows[static_cast<std::size_t>(k)]->crown != 0)
      crownImages.push_back(Picture("IMAGE_GUI_MEDALS_CROWN", CRecord::g_CrownPos, k));
  }
  if (!medalImages.empty()) return;
  for (int k = 0; k < kLines; ++k) {
    medalImages.push_back(Picture("IMAGE_GUI_MEDALS_STAR", CRecord::g_StarPos, k));
    medalImages.push_back(Picture("IMAGE_GUI_MEDALS_FISH", CRecord::g_FishPos, k));
    medalImages.push_back(Picture("IMAGE_GUI_MEDALS_SUN", CRecord::g_SunPos, k));
  }
}

void CRecordsWindow::Draw() {
  PushGraphicsState();
  TDialog::Draw();
  PopGraphicsState();
  DrawImage(IMAGE_GUI_RECORDS_TITLE, kPictureX, kTitleY, 0);
  for (int k = 0; k < kLines; ++k)
    DrawImage(IMAGE_GUI_RECORDS_ROW, kPictureX, static_cast<float>(kFirstRowY - kRowStep * k), 0);
  // Medals are drawn before crowns, so a crown lies over a medal where they overlap.
  for (const auto* pictures : {&medalImages, &crownImages}) {
    for (const CImagePtr& p : *pictures) {
      if (p->anim) p->anim->Draw(static_cast<int>(p->GetPos()->x), static_cast<int>(p->GetPos()->y));
    }
  }
  const TFontPtr font = ResManager ? ResManager->GetFont(CRecord::g_Font) : nullptr;
  if (!font) return;
  SetImageFont(font);
  // The rows are written from the screen's corner, at the window's place plus their own.
  SetOrigin(0, 0);
  const std::vector<CRecordPtr> rows = GetRecords();
  for (int k = 0; k < kLines && k < static_cast<int>(rows.size()); ++k) {
    const CRecord& row = *rows[static_cast<std::size_t>(k)];
    const int place = k + 1;
    // The row that just entered is drawn yellow, the others white.
    if (place == highlightPlace) SetColor(255, 255, 0);
    else SetColor(255, 255, 255);
    const float dy = static_cast<float>(k * CRecord::g_LineSpace);
    const auto at = [&](const TVector2Ptr& p, const std::string& text) {
      if (p) DrawText(text, x + p->x, y + p->y + dy);
    };
    at(CRecord::g_NamePos, std::to_string(place) + ". " + row.name);
    at(CRecord::g_ScorePos, std::to_string(row.score));
    at(CRecord::g_StarMedalPos, formatdigit(row.stars, 2));
    at(CRecord::g_FishMedalPos, formatdigit(row.fish, 2));
    at(CRecord::g_SunMedalPos, formatdigit(row.suns, 2));
  }
}

void CRecordsWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (okButton && pressed == okButton->id) {
    Close();
  } else if (clearButton && pressed == clearButton->id) {
    auto question = CStandardDialog::Create("clear_records", 0);
    AddDialog(question);
    if (question->WaitForResult(1) == 1) return;  // No
    highlightPlace = -1;
    if (RecordTable) RecordTable->ClearLocal();
    // High scores reach the file whenever they change.
    if (ProfileManager) ProfileManager->SaveProfiles();
    // Placeholder rows have crown 0, so after a clear no crown picture is left.
    InitImages();
  }
}
