// The options' check boxes applied by OK: the cursor, the profile's hints, and a screen
// mode that cannot be had, which leaves the previous mode, keeps the options truthful and
// tells the player.
#include "game/screens/PauseDialog.h"

#include <gtest/gtest.h>

#include "framework/gfx/Cursor.h"
#include "game/foundation/LangText.h"
#include "game/foundation/Options.h"
#include "game/screens/MainMenu.h"
#include "game/screens/Profiles.h"
#include "support/FakeNotice.h"
#include "support/ProgramState.h"

namespace {

std::vector<int> gSwitches;
bool gSwitchWorks = true;
bool RecordSwitch(int fullScreen) {
  gSwitches.push_back(fullScreen);
  return gSwitchWorks;
}

class OptionsBoxes : public ::testing::Test {
 protected:
  void SetUp() override {
    state.MakeFresh();  // a fresh mouse, no profiles
    InitLang();
    // The real switch is kept here and put back in TearDown, so later tests do not reach this
    // recorder.
    saved_ = CPauseDialog::SwitchScreen;
    CPauseDialog::SwitchScreen = RecordSwitch;
    gSwitches.clear();
    dialog = CPauseDialog::Create(0, "options");
    auto box = [this](int checked) {
      return CreateCheckBox(nullptr, nullptr, checked, 0, 0, 0, dialog);
    };
    // The boxes start unticked; each case sets the state it needs.
    dialog->fullScreenBox = box(0);
    dialog->customCursorBox = box(0);
    dialog->showHintsBox = box(0);
  }
  void TearDown() override { CPauseDialog::SwitchScreen = saved_; }
  FakeNotice notice;
  std::shared_ptr<CPauseDialog> dialog;
  SavedProgramState state;

 private:
  bool (*saved_)(int) = nullptr;
};

TEST_F(OptionsBoxes, AScreenModeThatFailsLeavesThePreviousOneAndSaysSo) {
  struct Case {
    int before, ticked;
    bool works;
    std::vector<int> switches;
    int after;
    int told;  // the text the player reads, 0 for none
  };
  // In the first case, full screen (1) with the box unticked (0) tries a switch to 0, which fails,
  // so the option and the box stay 1 and text 286 is shown. The last case asks for the mode
  // already set, so no switch is tried at all.
  for (const Case& c : {Case{1, 0, false, {0}, 1, 286}, Case{0, 1, false, {1}, 0, 287},
                        Case{1, 0, true, {0}, 0, 0}, Case{1, 1, false, {}, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.before) + " to " + std::to_string(c.ticked));
    gSwitches.clear();
    notice.notices.clear();
    gSwitchWorks = c.works;
    TOptions::FullScreen = c.before;
    dialog->fullScreenBox->checked = c.ticked;
    dialog->ApplyChanges();
    EXPECT_EQ(gSwitches, c.switches);
    EXPECT_EQ(TOptions::FullScreen, c.after);
    EXPECT_EQ(dialog->fullScreenBox->checked, c.after) << "the box shows what the screen is";
    if (c.told == 0) {
      EXPECT_TRUE(notice.notices.empty());
    } else {
      ASSERT_EQ(notice.notices.size(), 1u);
      EXPECT_EQ(notice.notices[0].text, GetLangText(c.told));
      // If the text were empty, the comparison above would not show that a real message was given.
      EXPECT_FALSE(notice.notices[0].text.empty());
    }
  }
}

TEST_F(OptionsBoxes, TheOtherBoxesGoToTheCursorAndTheCurrentProfile) {
  // A manager of its own, dropped at the end, holds the profile whose hints flag is checked.
  ProfileManager = std::make_shared<CProfileManager>();
  auto profile = CProfile::Create("Ann");
  ProfileManager->current = profile;
  gMouse->SetMouseCustom(1);
  dialog->customCursorBox->checked = 0;
  dialog->showHintsBox->checked = 0;
  // This matches the unticked full-screen box, so no switch is recorded.
  TOptions::FullScreen = 0;
  dialog->ApplyChanges();
  EXPECT_EQ(gMouse->GetMouseCustom(), 0);
  EXPECT_EQ(profile->IsShowHints(), 0);
  EXPECT_TRUE(gSwitches.empty());
  ProfileManager = nullptr;
}

}  // namespace
