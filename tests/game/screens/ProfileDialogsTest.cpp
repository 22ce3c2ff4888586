/*
 * Exercises the profile list and the create and rename windows on top of DialogWorld. Helpers
 * queue script steps, one per frame, for keys, clicks and checks. A test queues them first and
 * then calls a method such as ListClicked or DePress, whose opened windows consume them, so the
 * script must follow the order in which the windows appear. Checks queued with Note run while
 * those windows are on top and write into locals read after the call.
 */
#include "game/screens/ProfileDialogs.h"

#include <string>
#include <vector>

#include "DialogWorld.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/Listbox.h"
#include "framework/widgets/WidgetManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/StandardDialog.h"

namespace {

// These are the key numbers fed to the scripted input; kShift is held around a key to type its
// upper case, as for the B of Bob.
constexpr int kEnter = 13, kEscape = 27, kShift = 160, kBackspace = 8;

class ProfileDialogs : public DialogWorld {
 protected:
  void SetUp() override {
    DialogWorld::SetUp();
    // Each call makes a fresh empty manager; the looped tests call SetUp again for each case.
    ProfileManager = std::make_shared<CProfileManager>();
  }
  void Profiles(const std::vector<std::string>& names, const std::string& current) {
    for (const std::string& n : names) ProfileManager->CreateProfile(n, 0);
    ProfileManager->SetCurrentProfile(current);
  }
  std::string Current() const {
    const CProfilePtr p = ProfileManager->GetCurrentProfile();
    return p ? p->GetName() : "(none)";
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> n;
    for (int i = 0; i < ProfileManager->EnumProfiles(); ++i) n.push_back(ProfileManager->GetProfile(i)->GetName());
    return n;
  }
  std::shared_ptr<CUserManagementWindow> OpenList() {
    auto w = CUserManagementWindow::Create(ProfileManager);
    AddDialog(w);
    return w;
  }
  // ---- Script steps, one a frame -------------------------------------------------------
  void Idle(int frames) {
    for (int i = 0; i < frames; ++i) input.script.push_back([] {});
  }
  // One key a frame: keys hit in one frame would come in polling order.
  void Type(std::vector<int> keys) {
    for (int k : keys) Keys({k});
  }
  void Keys(std::vector<int> keys, bool shift = false) {
    input.script.push_back([this, keys, shift] {
      if (shift) input.PressKey(kShift);
      for (int k : keys) input.TypeKey(k);
    });
    // Shift comes up in a frame of its own after the keys, and the idle frame that follows lets
    // the last key be handled before the next step.
    if (shift) input.script.push_back([this] { input.ReleaseKey(kShift); });
    Idle(1);
  }
  // Clicks a button of the modal window of that moment, then lets the click land.
  template <class Window>
  void Click(std::shared_ptr<TDialogButton> Window::*button) {
    input.script.push_back([this, button] {
      // The window is looked up when the step runs, not when it is queued, because it opens only
      // after earlier steps; the member pointer names the button on whichever instance is on top.
      auto w = std::dynamic_pointer_cast<Window>(gWidgetManager->modal);
      ASSERT_NE(w, nullptr) << "no such window on top";
      const auto& b = (*w).*button;
      input.MoveMouse(static_cast<int>(b->x) + b->width / 2, static_cast<int>(b->y) + b->height / 2);
      input.ClickMouse(1);
    });
    Idle(2);
  }
  void Note(std::function<void()> check) { input.script.push_back(std::move(check)); }
};

TEST_F(ProfileDialogs, TheListShowsEveryPlayerAndClickedRowsBecomeCurrentAtOnce) {
  Profiles({"Anna", "Bob", "Cleo"}, "Bob");
  auto w = OpenList();
  // Row numbers count from 1, with the create row first: 1 create, 2 Anna, 3 Bob, 4 Cleo. So 3
  // selects the current player, Bob.
  EXPECT_EQ(w->list->lines, (std::vector<std::string>{"(Create New User)", "Anna", "Bob", "Cleo"}));
  EXPECT_EQ(w->list->selected, 3);
  EXPECT_EQ(w->list->x, w->x + 36);
  // A row click makes its player current at once and plays no sound; Cancel then restores Bob, the
  // player current when the list opened.
  w->ListClicked(0, 2);
  EXPECT_EQ(Current(), "Anna");
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 0);
  w->DePress(CUserManagementWindow::kCancel);
  EXPECT_EQ(w->result, 0);
  EXPECT_EQ(Current(), "Bob");

  auto again = OpenList();
  again->ListClicked(0, 4);
  again->DePress(CUserManagementWindow::kOk);
  EXPECT_EQ(again->result, 0);
  EXPECT_EQ(Current(), "Cleo");
  // The four click sounds are Cancel and OK above plus the two scroll buttons; row clicks add
  // none.
  for (int id : {CUserManagementWindow::kScrollUp, CUserManagementWindow::kScrollDown}) again->DePress(id);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 4);
}

TEST_F(ProfileDialogs, TheCreateRowMakesANewCurrentPlayerAndClosesTheList) {
  Profiles({"Anna"}, "Anna");
  auto w = OpenList();
  // Row 1 opens the create window. The idle frame lets it come up before typing, and Enter accepts
  // "dan", leaving the list with result 0.
  Idle(1);
  Type({68, 65, 78});  // d a n
  Keys({kEnter});
  w->ListClicked(0, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Anna", "dan"}));
  EXPECT_EQ(Current(), "dan");
  EXPECT_EQ(w->result, 0);

  // A cancelled creation leaves the list open as it was.
  auto open = OpenList();
  Idle(1);
  Keys({69});
  Keys({kEscape});
  // Here a key and then Escape cancel the creation, so the list stays modal with result -1 and no
  // name is added.
  open->ListClicked(0, 1);
  EXPECT_EQ(open->result, -1);
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_EQ(gWidgetManager->modal, open);
}

TEST_F(ProfileDialogs, ATakenNameShowsTheConflictAndTheWindowStaysForAnother) {
  Profiles({"Bob"}, "Bob");
  auto create = std::make_shared<CCreateProfileWindow>();
  AddDialog(create);
  std::string conflictText;
  TWidgetPtr modalAfter;
  Keys({66}, true);  // B
  Type({79, 66});    // o b
  Keys({kEnter});
  // The conflict dialog's title is read while it is on top. Its centre button dismisses it, and
  // the create window must be modal again before Backspace turns "Bob" into "Bo" for the x.
  Note([&] {
    auto d = std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal);
    if (d) conflictText = d->title;
  });
  Click(&CStandardDialog::centerButton);
  Note([&] { modalAfter = gWidgetManager->modal; });
  Keys({kBackspace});
  Keys({88});  // x
  Keys({kEnter});
  EXPECT_EQ(Wait(create, 60), 1);
  EXPECT_EQ(conflictText, "Name Conflict");
  EXPECT_EQ(modalAfter, create);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bob", "Box"}));
  EXPECT_EQ(Current(), "Box");
}

TEST_F(ProfileDialogs, EmptyNamesAreIgnoredAndCaseMakesNamesDifferent) {
  Profiles({"Bob"}, "Bob");
  auto create = std::make_shared<CCreateProfileWindow>();
  AddDialog(create);
  // With nothing typed, OK only plays its click and keeps the window open (-1). Names differ by
  // case, so "bob" is accepted beside "Bob", and a name of spaces is accepted too.
  create->DePress(CNameWindow::kOk);
  EXPECT_EQ(create->result, -1);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 1);
  create->editBox->text = "bob";
  create->DePress(CNameWindow::kOk);
  EXPECT_EQ(create->result, 1);
  EXPECT_EQ(Current(), "bob");
  auto spaces = std::make_shared<CCreateProfileWindow>();
  AddDialog(spaces);
  spaces->editBox->text = "   ";
  spaces->DePress(CNameWindow::kOk);
  EXPECT_EQ(spaces->result, 1);
}

TEST_F(ProfileDialogs, RenamingKeepsOwnNameRefusesAnotherExactName) {
  struct Case {
    const char* name;
    int result;  // -1: the conflict message, the window still open
    std::vector<std::string> after;
  } cases[] = {
      {"Anna", 1, {"Anna", "anna"}},
      {"ANNA", 1, {"ANNA", "anna"}},
      {"anna", -1, {"Anna", "anna"}},
      {"Zoe", 1, {"Zoe", "anna"}},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh manager holding "Anna" and "anna" with Anna current, so the
    // rename box opens on "Anna".
    SetUp();
    Profiles({"Anna", "anna"}, "Anna");
    auto rename = std::make_shared<CEditProfileWindow>();
    AddDialog(rename);
    EXPECT_EQ(rename->editBox->text, "Anna");
    rename->editBox->text = c.name;
    bool conflict = false;
    Note([&] { conflict = std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal) != nullptr; });
    Click(&CStandardDialog::centerButton);
    // Only an exact match with another player conflicts: "anna" does, while "ANNA" and Anna's own
    // name pass. The queued Click dismisses the conflict dialog.
    if (c.result == -1) {
      rename->DePress(CNameWindow::kOk);
      EXPECT_TRUE(conflict) << c.name;
      EXPECT_EQ(gWidgetManager->modal, rename) << c.name;
    } else {
      rename->DePress(CNameWindow::kOk);
      // No conflict dialog appeared, so the unused click step is dropped before the next case.
      input.script.clear();
    }
    EXPECT_EQ(rename->result, c.result) << c.name;
    EXPECT_EQ(Names(), c.after) << c.name;
  }
  auto cancelled = std::make_shared<CEditProfileWindow>();
  AddDialog(cancelled);
  cancelled->editBox->text = "Other";
  // Cancel gives result 0 and keeps the old name; the manager left by the last case has Zoe
  // current.
  cancelled->DePress(CNameWindow::kCancel);
  EXPECT_EQ(cancelled->result, 0);
  EXPECT_EQ(Current(), "Zoe");
}

TEST_F(ProfileDialogs, DeletingSelectsTheRowThatTookItsPlace) {
  struct Case {
    const char* what;
    int row;
    const char* name;
    bool yes;
    std::vector<std::string> lines;
    int selected;
    std::string current;
  } cases[] = {
      {"the last row", 4, "C", true, {"(Create New User)", "A", "B"}, 2, "A"},
      {"a middle row", 3, "B", true, {"(Create New User)", "A", "C"}, 3, "C"},
      {"answered No", 3, "B", false, {"(Create New User)", "A", "B", "C"}, 3, "B"},
  };
  // Deleting row 4 (C) leaves the create row, A and B, with row 2 (A) selected. Deleting B from
  // row 3 moves C into that row, selected and current. Answering No changes nothing.
  for (const Case& c : cases) {
    SetUp();
    Profiles({"A", "B", "C"}, "A");
    auto w = OpenList();
    w->ListClicked(0, c.row);
    std::string question;
    Idle(1);
    Note([&] {
      if (auto d = std::dynamic_pointer_cast<CStandardDialog>(gWidgetManager->modal)) question = d->text;
    });
    if (c.yes) {
      // In the question dialog the left button answers Yes and the right No; the question names
      // the player in single quotes.
      Click(&CStandardDialog::leftButton);
    } else {
      Click(&CStandardDialog::rightButton);
    }
    w->DePress(CUserManagementWindow::kDelete);
    EXPECT_NE(question.find(std::string("'") + c.name + "'"), std::string::npos)
        << c.what << ": " << question;
    EXPECT_EQ(w->list->lines, c.lines) << c.what;
    EXPECT_EQ(w->list->selected, c.selected) << c.what;
    EXPECT_EQ(Current(), c.current) << c.what;
    EXPECT_EQ(gWidgetManager->modal, w) << c.what;
  }
}

TEST_F(ProfileDialogs, DeletingTheOnlyPlayerAsksForANewOneWithoutCancel) {
  Profiles({"Solo"}, "Solo");
  auto w = OpenList();
  int okWidth = 0, cancelShown = 1;
  Idle(1);
  // With the only player gone, the create window opens with Cancel hidden and OK widened to 386.
  // Escape leaves it open, so the typed "zed" becomes the new player.
  Click(&CStandardDialog::leftButton);
  Note([&] {
    if (auto c = std::dynamic_pointer_cast<CCreateProfileWindow>(gWidgetManager->modal)) {
      okWidth = c->okButton->width;
      cancelShown = c->cancelButton->visible;
    }
  });
  Keys({kEscape});
  Type({90, 69, 68});  // z e d
  Keys({kEnter});
  w->DePress(CUserManagementWindow::kDelete);
  EXPECT_EQ(okWidth, 386);
  EXPECT_EQ(cancelShown, 0);
  EXPECT_EQ(w->list->lines, (std::vector<std::string>{"(Create New User)", "zed"}));
  EXPECT_EQ(w->list->selected, 2);
  EXPECT_EQ(Current(), "zed");
  EXPECT_EQ(gWidgetManager->modal, w);
}

TEST_F(ProfileDialogs, NothingIsDeletedWithoutASelectedPlayer) {
  Profiles({"A"}, "A");
  auto w = OpenList();
  // Row 1 is the create row, so Delete has no player to remove and only plays its click.
  w->list->selected = 1;
  w->DePress(CUserManagementWindow::kDelete);
  EXPECT_EQ(Names().size(), 1u);
  EXPECT_EQ(Played(SOUND_BUTTON_CLICK), 1);
}

}  // namespace
