/*
 * Drives TWidgetmanager with Probe widgets and a FakeInput, and reads the shared log to see which
 * widgets got which calls and in what order. Frame mirrors one main-loop frame: poll the input,
 * then Update, which dispatches the mouse and updates the widgets. The tests cover hit testing,
 * modal widgets and what they cover, press and release tracking, hover, list changes during a
 * walk, and drawing inside saved graphics state.
 */
#include "framework/widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"
#include "framework/gfx/GraphicsState.h"
#include "Probe.h"

namespace {

using Widgets = std::vector<TWidgetPtr>;

class WidgetManagerTest : public ::testing::Test {
 protected:
  // One frame as the main loop runs it: the input of the last poll, then the dispatch and
  // the updates.
  void Frame() {
    // Poll comes first, so this frame's Update dispatches input queued since the last frame.
    input.Poll();
    mgr.Update(1.0f);
  }
  std::shared_ptr<Probe> Add(const std::string& name, int x, int y, int w, int h) {
    auto p = Probe::Make(name, log, x, y, w, h);
    mgr.AddWidget(p);
    return p;
  }

  FakeInput input;
  TWidgetmanager mgr;
  CallLog log;
};

// The bounds are 100–150 × 100–140. A point on any edge misses; only points strictly inside, from
// (101, 101) to (149, 139), hit.
TEST_F(WidgetManagerTest, HitTestEdgesAreOutside) {
  auto w = Add("W", 100, 100, 50, 40);
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {100, 120, false}, {150, 120, false}, {120, 100, false}, {120, 140, false},
      {101, 101, true},  {149, 139, true},  {99, 120, false},  {125, 120, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mgr.WidgetAt(c.x, c.y) == w, c.hit) << c.x << "," << c.y;
  }
}

TEST_F(WidgetManagerTest, SmallestWidgetWins) {
  auto huge = Add("Huge", -100, -100, 2000, 2000);
  auto panel = Add("Panel", 0, 0, 800, 600);
  auto button = Add("Button", 100, 100, 50, 20);
  auto twinA = Add("TwinA", 600, 500, 30, 30);
  auto twinB = Add("TwinB", 600, 500, 30, 30);
  EXPECT_EQ(mgr.WidgetAt(110, 110), button);
  EXPECT_EQ(mgr.WidgetAt(500, 300), panel);
  EXPECT_EQ(mgr.WidgetAt(900, 700), nullptr) << "4,000,000 square pixels are never hit";
  EXPECT_EQ(mgr.WidgetAt(610, 510), twinA) << "equal areas: the one listed first";

  // Clearing hitTest or enabled takes the button out of the search, so the next smallest widget,
  // the panel, wins.
  button->hitTest = 0;
  EXPECT_EQ(mgr.WidgetAt(110, 110), panel);
  button->hitTest = 1;
  button->enabled = 0;
  EXPECT_EQ(mgr.WidgetAt(110, 110), panel);
  button->enabled = 1;
  button->visible = 0;
  EXPECT_EQ(mgr.WidgetAt(110, 110), button) << "visibility is not tested";
}

TEST_F(WidgetManagerTest, ModalWidgetShutsOutTheWidgetsBeforeIt) {
  auto screen = Add("Screen", 0, 0, 1024, 768);
  auto dialog = Probe::Make("Dialog", log, 300, 300, 200, 100);
  dialog->modal = 1;
  mgr.AddWidget(dialog);
  auto child = Add("Child", 320, 320, 40, 20);
  EXPECT_EQ(mgr.modal, dialog);

  input.MoveMouse(50, 50);
  input.PressMouse(1);
  Frame();
  input.ReleaseMouse(1);
  Frame();
  // The screen comes before the modal dialog, so it gets no MouseDown and no Update; the child
  // listed after the dialog is handled as usual.
  EXPECT_TRUE(Calls(log, "Screen.Down").empty());
  EXPECT_TRUE(Calls(log, "Screen.Update").empty());
  EXPECT_FALSE(screen->moves.empty()) << "widgets under the modal one still get MouseMove";
  EXPECT_EQ(Calls(log, "Dialog.Update").size(), 2u);
  EXPECT_EQ(Calls(log, "Child.Update").size(), 2u);

  log.clear();
  input.MoveMouse(330, 330);
  input.ClickMouse(1);
  Frame();
  Frame();
  EXPECT_EQ(Calls(log, "Child.Down"), CallLog{"Child.Down(1)"});
  EXPECT_EQ(Calls(log, "Child.Up("), CallLog{"Child.Up(1)"});

  mgr.RemoveWidget(dialog);
  // Removing the only modal widget clears modal, and the screen is updated again from the next
  // frame on.
  EXPECT_EQ(mgr.modal, nullptr);
  log.clear();
  Frame();
  EXPECT_EQ(Calls(log, "Screen.Update").size(), 1u);
}

TEST_F(WidgetManagerTest, RemovingAModalWidgetRestoresTheEnclosingOne) {
  auto outer = Probe::Make("Outer", log, 100, 100, 400, 300);
  auto inner = Probe::Make("Inner", log, 200, 200, 100, 100);
  // The plain widget sits between the two modal ones to show that removing a modal widget restores
  // the modal widget listed before it, not the one next to it.
  outer->modal = inner->modal = 1;
  auto plain = Probe::Make("Plain", log);
  mgr.AddWidget(outer);
  mgr.AddWidget(plain);
  mgr.AddWidget(inner);
  EXPECT_EQ(mgr.modal, inner);
  mgr.RemoveWidget(plain);
  EXPECT_EQ(mgr.modal, inner) << "removing a widget that is not modal changes nothing";
  mgr.RemoveWidget(inner);
  EXPECT_EQ(mgr.modal, outer);
  mgr.RemoveWidget(outer);
  EXPECT_EQ(mgr.modal, nullptr);
  // A null argument is accepted: nothing is removed and nothing is logged.
  mgr.RemoveWidget(nullptr);
  EXPECT_EQ(mgr.Count(), 0);
  EXPECT_EQ(log, (CallLog{"Outer.Added", "Plain.Added", "Inner.Added", "Plain.Removed",
                               "Inner.Removed", "Outer.Removed"}));
}

// A widget frozen under a modal one hears of it as the modal one is added: every widget
// listed then, once, even one that removes another as it hears; nothing added later.
TEST_F(WidgetManagerTest, AModalWidgetTellsTheWidgetsListedBeforeItThatItCoversThem) {
  auto screen = Add("Screen", 0, 0, 1024, 768);
  auto balloon = Add("Balloon", 10, 10, 50, 50);
  auto cursor = Add("Cursor", 0, 0, 0, 0);
  // The hook removes the balloon and the cursor listed after it, so the covering walk must skip
  // the cursor once it is gone.
  balloon->onCovered = [&] {
    mgr.RemoveWidget(balloon);
    mgr.RemoveWidget(cursor);
  };
  auto box = Probe::Make("Box", log, 100, 100, 300, 200);
  box->modal = 1;
  mgr.AddWidget(box);
  EXPECT_EQ(screen->covered, 1);
  EXPECT_EQ(balloon->covered, 1);
  EXPECT_EQ(cursor->covered, 0) << "removed before the walk reached it";
  EXPECT_EQ(box->covered, 0);
  EXPECT_EQ(mgr.Widgets(), (Widgets{screen, box}));
  EXPECT_EQ(mgr.modal, box);

  // Widgets that come while the box is up, inserted under it or not, are not covered yet.
  auto inBox = Add("InBox", 120, 120, 20, 20);
  auto under = Probe::Make("Under", log);
  under->modal = 1;  // AddWidgetBefore does not look at it
  mgr.AddWidgetBefore(under, box);
  // The sum is 1 because only the screen's earlier covering counts; the two widgets added later
  // are not covered.
  EXPECT_EQ(inBox->covered + under->covered + screen->covered, 1);
  EXPECT_EQ(mgr.modal, box);

  // A box over the box covers all of them.
  auto nested = Probe::Make("Nested", log, 150, 150, 100, 100);
  nested->modal = 1;
  mgr.AddWidget(nested);
  // The screen is now at 2 because both the box and the nested box covered it; the others were
  // covered once, by nested.
  for (const auto& p : {screen, under, box, inBox}) EXPECT_EQ(p->covered, p == screen ? 2 : 1);
  EXPECT_EQ(nested->covered, 0);
}

TEST_F(WidgetManagerTest, MouseDownEveryFrameWhileHeldAndOneMouseUp) {
  auto button = Add("B", 100, 100, 50, 20);
  input.MoveMouse(110, 110);
  input.PressMouse(1);
  Frame();
  Frame();
  Frame();
  input.ReleaseMouse(1);
  Frame();
  Frame();
  // Three held frames give three Down(1) calls. The release gives a single Up, after which pressed
  // and lastButton are reset.
  EXPECT_EQ(Calls(log, "B.Down"), CallLog(3, "B.Down(1)"));
  EXPECT_EQ(Calls(log, "B.Up("), CallLog{"B.Up(1)"});
  EXPECT_EQ(mgr.pressed, nullptr);
  EXPECT_EQ(mgr.lastButton, 0);
}

TEST_F(WidgetManagerTest, PressSlidingOntoAWidgetAndReleasedElsewhere) {
  auto button = Add("B", 100, 100, 50, 20);
  auto other = Add("O", 300, 300, 50, 20);
  input.MoveMouse(10, 10);
  input.PressMouse(1);
  Frame();
  // The press began over no widget, so nothing is pressed until the held mouse moves onto the
  // button.
  EXPECT_EQ(mgr.pressed, nullptr);
  input.MoveMouse(110, 110);
  Frame();
  EXPECT_EQ(mgr.pressed, button);
  input.MoveMouse(310, 310);
  Frame();  // the pressed widget keeps the press: the other one gets no MouseDown
  input.MoveMouse(600, 600);
  input.ReleaseMouse(1);
  // The Up goes to the pressed button even though the mouse is now over no widget.
  Frame();
  EXPECT_EQ(Calls(log, "B.Down"), CallLog{"B.Down(1)"});
  EXPECT_EQ(Calls(log, "B.Up("), CallLog{"B.Up(1)"});
  EXPECT_TRUE(Calls(log, "O.Down").empty());

  log.clear();
  input.PressMouse(1);
  Frame();
  input.ReleaseMouse(1);
  Frame();
  EXPECT_TRUE(Calls(log, ".Up(").empty()) << "a press over no widget ends with no MouseUp";
}

TEST_F(WidgetManagerTest, HighestHeldButtonIsDelivered) {
  Add("B", 100, 100, 50, 20);
  input.MoveMouse(110, 110);
  input.PressMouse(1);
  input.PressMouse(2);
  Frame();
  Frame();
  input.ReleaseMouse(2);
  Frame();
  input.ReleaseMouse(1);
  Frame();
  Frame();
  // While both buttons are held, Down reports 2. After 2 is released, 1 is the highest held
  // button. The one Up reports 1, the last button held.
  EXPECT_EQ(Calls(log, "B.Down"), (CallLog{"B.Down(2)", "B.Down(2)", "B.Down(1)"}));
  EXPECT_EQ(Calls(log, "B.Up("), (CallLog{"B.Up(1)"}));
}

TEST_F(WidgetManagerTest, ClickBetweenTwoPollsIsOnePressAndRelease) {
  Add("B", 100, 100, 50, 20);
  input.MoveMouse(110, 110);
  input.ClickMouse(3);
  Frame();
  Frame();
  // A press and a release within one poll still give a Down in the first frame and the Up in the
  // next.
  EXPECT_EQ(Calls(log, "B.D"), (CallLog{"B.Down(3)"}));
  EXPECT_EQ(Calls(log, "B.Up("), (CallLog{"B.Up(3)"}));
}

TEST_F(WidgetManagerTest, HoverEnterAndLeave) {
  auto a = Add("A", 0, 0, 100, 100);
  auto b = Add("B", 200, 0, 100, 100);
  input.MoveMouse(50, 50);
  Frame();
  EXPECT_EQ(a->mouseOver, 1);
  EXPECT_EQ(mgr.hovered, a);
  // Entered twice in the frame that reaches it: once as a widget under the mouse with
  // its flag clear, once by the hover tracking of the movement.
  EXPECT_EQ(Calls(log, "Enter"), CallLog(2, "A.Enter"));
  log.clear();
  input.MoveMouse(250, 50);
  Frame();
  EXPECT_EQ(Calls(log, "Leave"), (CallLog{"A.Leave"}));
  // A's Leave and B's double Enter all arrive in the frame of the move.
  EXPECT_EQ(Calls(log, "Enter"), CallLog(2, "B.Enter"));
  EXPECT_EQ(a->mouseOver, 0);
  EXPECT_EQ(b->mouseOver, 1);
  log.clear();
  input.MoveMouse(500, 500);
  Frame();
  EXPECT_EQ(Calls(log, "Leave"), (CallLog{"B.Leave"}));
  EXPECT_EQ(mgr.hovered, nullptr);
}

TEST_F(WidgetManagerTest, WidgetShownUnderARestingMouseIsEnteredOnce) {
  auto a = Add("A", 0, 0, 100, 100);
  input.MoveMouse(50, 50);
  Frame();
  auto b = Probe::Make("B", log, 40, 40, 20, 20);
  // The widget is hidden while it is added and shown afterwards; the next frames enter it once
  // under the resting mouse.
  b->SetHided(1);
  mgr.AddWidget(b);
  b->SetHided(0);
  log.clear();
  Frame();
  Frame();
  EXPECT_EQ(Calls(log, "Enter"), (CallLog{"B.Enter"}));
  EXPECT_EQ(a->mouseOver, 1) << "the old hovered widget keeps its flag until the mouse moves";
  EXPECT_EQ(b->mouseOver, 1);
  log.clear();
  input.MoveMouse(51, 51);
  Frame();
  EXPECT_EQ(Calls(log, "Leave"), (CallLog{"A.Leave"}));
  EXPECT_EQ(Calls(log, "Enter"), (CallLog{"B.Enter"}));
}

TEST_F(WidgetManagerTest, DisablingTheHoveredWidgetSendsItsLeaveLater) {
  auto a = Add("A", 0, 0, 100, 100);
  input.MoveMouse(50, 50);
  Frame();
  log.clear();
  // SetEnable(0) clears mouseOver at once, but the Leave call waits for the next mouse move.
  a->SetEnable(0);
  EXPECT_EQ(a->mouseOver, 0);
  Frame();
  EXPECT_TRUE(Calls(log, "Leave").empty());
  input.MoveMouse(60, 60);
  Frame();
  EXPECT_EQ(Calls(log, "Leave"), (CallLog{"A.Leave"}));
}

TEST_F(WidgetManagerTest, FirstFrameMovementIsCountedFromTheOrigin) {
  auto a = Add("A", 0, 0, 10, 10);
  auto hidden = Add("Disabled", 0, 0, 10, 10);
  hidden->enabled = 0;
  input.MoveMouse(300, 200);
  Frame();
  Frame();
  ASSERT_EQ(a->moves.size(), 2u);
  // The first frame's delta is measured from (0, 0). The disabled widget gets no MouseMove at all.
  EXPECT_EQ(a->moves[0], std::make_pair(300, 200));
  EXPECT_EQ(a->moves[1], std::make_pair(0, 0)) << "resting frames send (0, 0) too";
  EXPECT_TRUE(hidden->moves.empty());
}

TEST_F(WidgetManagerTest, AddWidgetBefore) {
  auto a = Add("A", 0, 0, 10, 10);
  auto b = Add("B", 0, 0, 10, 10);
  auto stray = Probe::Make("Stray", log);
  auto x = Probe::Make("X", log);
  x->modal = 1;
  log.clear();
  mgr.AddWidgetBefore(x, stray);
  EXPECT_EQ(mgr.Count(), 2);
  EXPECT_TRUE(log.empty()) << "an unlisted `before` adds nothing and calls nothing";
  mgr.AddWidgetBefore(x, b);
  EXPECT_EQ(mgr.Widgets(), (Widgets{a, x, b}));
  EXPECT_EQ(mgr.modal, nullptr) << "the modal flag is not looked at";
  EXPECT_EQ(log, (CallLog{"X.Added"}));
}

TEST_F(WidgetManagerTest, SetHidedReachesChildrenFirst) {
  auto parent = Probe::Make("P", log);
  auto child = Probe::Make("C", log);
  auto grandChild = Probe::Make("G", log);
  // Children are added to the probes, not to the manager, so the SetHided calls reach them only
  // through the tree.
  parent->AddWidget(child);
  child->AddWidget(grandChild);
  parent->SetHided(1);
  EXPECT_EQ(log, (CallLog{"P.Hide(1)", "C.Hide(1)", "G.Hide(1)"}));
  for (const auto& w : {parent, child, grandChild}) {
    // Hiding disables too: both flags go to 0 throughout the tree and come back to 1 together.
    EXPECT_EQ(w->enabled, 0);
    EXPECT_EQ(w->visible, 0);
  }
  parent->SetHided(0);
  for (const auto& w : {parent, child, grandChild}) {
    EXPECT_EQ(w->enabled, 1);
    EXPECT_EQ(w->visible, 1);
  }
}

TEST_F(WidgetManagerTest, WalkSurvivesRemovalsAndAdditions) {
  auto first = Add("First", 0, 0, 0, 0);
  auto second = Add("Second", 0, 0, 0, 0);
  auto third = Add("Third", 0, 0, 0, 0);
  auto appended = Probe::Make("Appended", log);
  auto inserted = Probe::Make("Inserted", log);
  bool firstDone = false, thirdDone = false;
  first->onUpdate = [&] {
    // std::exchange returns the old flag, so each hook acts only on its first call.
    if (std::exchange(firstDone, true)) return;
    mgr.RemoveWidget(second);
    mgr.AddWidget(appended);
    mgr.AddWidgetBefore(inserted, first);
  };
  third->onUpdate = [&] {
    if (std::exchange(thirdDone, true)) return;
    mgr.RemoveWidget(third);  // removes itself while it runs
  };
  Frame();
  // The walk goes on after First: it skips the removed Second, runs Third (which removes itself)
  // and reaches the appended widget; Inserted lands before the walk's position and runs only from
  // the next frame.
  EXPECT_EQ(Calls(log, "Update"), (CallLog{"First.Update", "Third.Update", "Appended.Update"}));
  log.clear();
  Frame();
  EXPECT_EQ(Calls(log, "Update"),
            (CallLog{"Inserted.Update", "First.Update", "Appended.Update"}));
  EXPECT_EQ(mgr.Widgets(), (Widgets{inserted, first, appended}));
}

TEST_F(WidgetManagerTest, NestedFrameInsideAWalk) {
  auto w1 = Add("W1", 0, 0, 0, 0);
  auto w2 = Add("W2", 0, 0, 0, 0);
  auto w3 = Add("W3", 0, 0, 0, 0);
  auto w4 = Probe::Make("W4", log);
  bool done = false;
  w1->onUpdate = [&] {
    if (std::exchange(done, true)) return;
    mgr.RemoveWidget(w2);
    mgr.AddWidget(w4);
    Frame();  // a modal wait runs whole frames from inside a widget call
  };
  Frame();
  // The inner frame runs W1 (its hook now does nothing), W3 and W4. The outer walk then resumes
  // with W2 gone, so W3 and W4 run a second time.
  EXPECT_EQ(Calls(log, "Update"), (CallLog{"W1.Update", "W1.Update", "W3.Update",
                                                "W4.Update", "W3.Update", "W4.Update"}));
  EXPECT_EQ(mgr.Widgets(), (Widgets{w1, w3, w4}));
}

TEST_F(WidgetManagerTest, WidgetAddedTwiceIsListedTwice) {
  auto a = Add("A", 0, 0, 0, 0);
  // Adding the same widget again creates a second listing, and one RemoveWidget takes away only
  // one of them.
  mgr.AddWidget(a);
  Frame();
  EXPECT_EQ(Calls(log, "A.Update").size(), 2u);
  mgr.RemoveWidget(a);
  log.clear();
  Frame();
  EXPECT_EQ(Calls(log, "A.Update").size(), 1u);
}

// Drawing: each widget inside its own saved state, a clipped one at its corner.
class WidgetManagerDrawTest : public OffscreenScreenTest {
 protected:
  TWidgetmanager mgr;
  CallLog log;
};

TEST_F(WidgetManagerDrawTest, ClippedWidgetDrawsAtItsCornerInItsOwnState) {
  auto clipped = Probe::Make("Clipped", log, 100, 50, 200, 80);
  // With a fractional x, the origin keeps 100.75 while the viewport takes 100.
  clipped->x = 100.75f;
  auto loose = Probe::Make("Loose", log, 300, 300, 10, 10);
  loose->clip = 0;
  auto hidden = Probe::Make("Hidden", log, 0, 0, 10, 10);
  hidden->visible = 0;
  mgr.AddWidget(clipped);
  mgr.AddWidget(hidden);
  mgr.AddWidget(loose);

  float ox = -1, oy = -1;
  int vx = -1, vy = -1, vw = -1, vh = -1;
  clipped->onDraw = [&] {
    GetOrigin(ox, oy);
    GetViewport(vx, vy, vw, vh);
    // The colour and origin changed here must not reach the next widget drawn.
    SetColor(1, 2, 3);
    SetOrigin(7, 7);
  };
  int r = -1, g = -1, b = -1;
  float lx = -1, ly = -1;
  int lvw = -1;
  loose->onDraw = [&] {
    GetColor(r, g, b);
    GetOrigin(lx, ly);
    int unused;
    GetViewport(unused, unused, lvw, unused);
  };
  SetColor(200, 100, 50);
  mgr.Draw();
  EXPECT_FLOAT_EQ(ox, 100.75f);
  EXPECT_FLOAT_EQ(oy, 50);
  EXPECT_EQ(vx, 100);
  EXPECT_EQ(vy, 50);
  EXPECT_EQ(vw, 200);
  EXPECT_EQ(vh, 80);
  EXPECT_EQ(r, 200) << "nothing a widget changes reaches the next one";
  EXPECT_EQ(g, 100);
  EXPECT_EQ(b, 50);
  // A widget with clip 0 draws with origin (0, 0) and the full 1024-wide viewport; the hidden
  // widget is not drawn at all.
  EXPECT_FLOAT_EQ(lx, 0);
  EXPECT_FLOAT_EQ(ly, 0);
  EXPECT_EQ(lvw, 1024);
  EXPECT_EQ(Calls(log, "Draw"), (CallLog{"Clipped.Draw", "Loose.Draw"}));
}

}  // namespace
