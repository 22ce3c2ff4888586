// The high-scores window: which row it marks, where its crowns and medal pictures stand,
// and Clear, which asks first and resets the table only on Yes.
#include "game/screens/RecordsWindow.h"

#include <string>
#include <vector>

#include "DialogWorld.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/Campaign.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/Profiles.h"
#include "game/screens/RecordTable.h"
#include "game/screens/StandardDialog.h"

namespace {

// Each test gets a fresh, cleared global RecordTable, and TearDown drops it so the table does not
// outlive the test.
class RecordsWorld : public DialogWorld {
 protected:
  static void SetUpTestSuite() {
    DialogWorld::SetUpTestSuite();
    CCampaign::LoadData();
  }
  void SetUp() override {
    DialogWorld::SetUp();
    CRecord::Constants();  // reads the world's constants, in place for the test
    RecordTable = std::make_shared<CRecordTable>();
    RecordTable->ClearLocal();
  }
  void TearDown() override {
    RecordTable = nullptr;
    DialogWorld::TearDown();
  }
  static TVector2Ptr At(const CImagePtr& picture) { return picture->GetPos(); }
  // Clicks a button of whatever window is on top when the step runs.
  void ClickOnTop(std::function<std::shared_ptr<TDialogButton>()> button) {
    // The button is looked up only when the step runs, because the question dialog exists only
    // after an earlier click. The click lands on the centre of the button's width and height.
    input.script.push_back([this, button] {
      const auto b = button();
      ASSERT_NE(b, nullptr);
      input.MoveMouse(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2);
      input.ClickMouse(1);
    });
    // Three empty steps follow each click, so the next scripted step runs three turns later.
    for (int i = 0; i < 3; ++i) input.script.push_back([] {});
  }
};

TEST_F(RecordsWorld, MarksTheLastEnteredRowOnlyWhenAsked) {
  const CProfilePtr anna = CProfile::Create("Anna");
  EXPECT_EQ(CRecordsWindow::Create(1)->highlightPlace, -1) << "a fresh table has no new row";
  RecordTable->AddRecord(anna, 300);
  RecordTable->AddRecord(anna, 100);
  // 200 falls between 300 and 100, so it enters at place 2, and the window marks that last entry.
  RecordTable->AddRecord(anna, 200);  // between the two: place 2
  EXPECT_EQ(CRecordsWindow::Create(1)->highlightPlace, 2);
  // Create(0) marks nothing, even though the table's last place is still 2.
  EXPECT_EQ(CRecordsWindow::Create(0)->highlightPlace, -1);
}

TEST_F(RecordsWorld, CrownsStandOnTheirRowsAndMedalPicturesFillTenLines) {
  RecordTable->local[5]->crown = 1;
  RecordTable->local.resize(7);  // a short table still gets medal pictures on all lines
  auto w = CRecordsWindow::Create(0);
  AddDialog(w);
  EXPECT_EQ(w->draggable, 0);
  ASSERT_EQ(w->crownImages.size(), 1u);
  EXPECT_EQ(At(w->crownImages[0])->x, 938);
  // Rows stand 52 apart, so the crown of row index 5 sits 5 * 52 below the first row's 212.
  EXPECT_EQ(At(w->crownImages[0])->y, 212 + 5 * 52);
  // 30 pictures = three medals on each of ten lines, even though only seven rows remain.
  ASSERT_EQ(w->medalImages.size(), 30u);
  struct Case {
    int index;  // star, fish, sun of line 0, then of line 1 ...
    float x, y;
  } cases[] = {{0, 683, 213}, {1, 770, 213}, {2, 853, 213}, {29, 853, 213 + 9 * 52}};
  for (const Case& c : cases) {
    EXPECT_EQ(At(w->medalImages[static_cast<std::size_t>(c.index)])->x, c.x) << c.index;
    EXPECT_EQ(At(w->medalImages[static_cast<std::size_t>(c.index)])->y, c.y) << c.index;
  }
  RecordTable->local.clear();
  auto empty = CRecordsWindow::Create(0);
  AddDialog(empty);
  // With no rows at all, neither medal nor crown pictures are made.
  EXPECT_TRUE(empty->medalImages.empty());
  EXPECT_TRUE(empty->crownImages.empty());
}

TEST_F(RecordsWorld, ClearAsksAndOnlyYesResetsTheTable) {
  struct Case {
    const char* what;
    int answer;  // of "clear_records": 0 Yes, 1 No
    bool cleared;
  } cases[] = {{"yes", 0, true}, {"no", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordTable->ClearLocal();
    const CProfilePtr anna = CProfile::Create("Anna");
    anna->crown = 1;
    // Anna with a crown takes place 1, which gives the window one crown picture and one marked row
    // before Clear is clicked.
    RecordTable->AddRecord(anna, 500);
    auto w = CRecordsWindow::Create(1);
    AddDialog(w);
    ASSERT_EQ(w->crownImages.size(), 1u);
    std::vector<std::string> asked;
    ClickOnTop([w] { return w->clearButton; });
    input.script.push_back([&asked] {
      // Records the id of whatever standard dialog is modal at this step, so the test can check
      // that exactly one question, "clear_records", was asked.
      if (auto q = std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal)) asked.push_back(q->id);
    });
    ClickOnTop([c] {
      auto q = std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal);
      // Gives nullptr when no question dialog is open, which the ASSERT_NE in ClickOnTop then
      // reports.
      return q ? (c.answer == 0 ? q->leftButton : q->rightButton) : nullptr;
    });
    ClickOnTop([w] { return w->okButton; });
    EXPECT_EQ(Wait(w, 40), 1) << "OK closes the window";
    EXPECT_EQ(asked, std::vector<std::string>{"clear_records"});
    EXPECT_EQ(RecordTable->local[0]->name, c.cleared ? "Player" : "Anna");
    // Yes also drops the mark and the crown picture, while No keeps Anna's row marked at place 1.
    EXPECT_EQ(w->highlightPlace, c.cleared ? -1 : 1);
    EXPECT_EQ(w->crownImages.size(), c.cleared ? 0u : 1u);
    EXPECT_EQ(w->medalImages.size(), 30u) << "the medal pictures stay";
  }
}

}  // namespace
