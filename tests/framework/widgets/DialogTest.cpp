#include "framework/widgets/Dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "FixtureFont.h"
#include "Probe.h"
#include "SliceImages.h"
#include "framework/core/FrameSync.h"
#include "framework/core/MainLoop.h"
#include "framework/core/Values.h"
#include "framework/gfx/Cursor.h"
#include "framework/widgets/DialogButton.h"
#include "framework/widgets/WidgetManager.h"
#include "framework/widgets/WordWrap.h"
#include "support/FakeClock.h"
#include "support/FakeInput.h"
#include "support/OffscreenScreen.h"

namespace {

// Input that plays one scripted step before each poll, and moves the clock 10 ms per frame.
// Modal waits poll from inside their own loops, so the script runs on through them.
class ScriptedInput : public FakeInput {
 public:
  explicit ScriptedInput(FakeClock& clock) : clock_(clock) {}
  void Poll() override {
    clock_.Advance(10);
    if (!steps.empty()) {
      auto step = std::move(steps.front());
      steps.pop_front();
      step();
    } else if (++idle_ > 200 && onStuck) {
      onStuck();  // a wait that would never end: let the test fail instead of hanging
    }
    FakeInput::Poll();
  }
  std::deque<std::function<void()>> steps;
  std::function<void()> onStuck;

 private:
  FakeClock& clock_;
  int idle_ = 0;
};

class DialogTest : public OffscreenScreenTest {
 protected:
  void SetUp() override {
    OffscreenScreenTest::SetUp();
    gWidgetManager = std::make_shared<TWidgetmanager>();
    gFrameSync = std::make_shared<TFrameSync>();
    FPSCounter = std::make_shared<TFPSCounter>();
    gMouse = std::make_shared<TMouse>();
    frame = EncodedSlices(3, 3, 30, 20);
  }
  void TearDown() override {
    gWidgetManager.reset();
    gFrameSync.reset();
    FPSCounter.reset();
    gMouse.reset();
  }

  std::shared_ptr<TDialog> MakeDialog(int x, int y, int w, int h) {
    auto d = std::make_shared<TDialog>();
    d->SetImage(frame);
    d->width = w;
    d->height = h;
    d->SetPosition(x, y);
    return d;
  }

  FakeClock clock{1000};
  TImagePtr frame;
};

TEST_F(DialogTest, FrameIsNineSlicedAtEverySize) {
  for (const NineSliceCase& c : kNineSliceCases) {
    gWidgetManager = std::make_shared<TWidgetmanager>();
    gWidgetManager->AddWidget(MakeDialog(100, 100, c.w, c.h));
    Cls();
    gWidgetManager->Draw();
    Grab();
    for (const PixelProbe& p : c.probes) {
      EXPECT_EQ(Pixel(p.x, p.y), p.color) << c.name << " at " << p.x << "," << p.y;
    }
  }
}

TEST_F(DialogTest, CentredDialogPosition) {
  auto d = MakeDialog(0, 0, 501, 301);
  d->CenterToScreen();
  EXPECT_EQ(d->x, 262);
  EXPECT_EQ(d->y, 234);
  gWidgetManager->AddWidget(d);
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(262, 234), SliceColor(0, 0, 0));
  EXPECT_EQ(Pixel(261, 234), kBlack);
  EXPECT_EQ(Pixel(762, 534), SliceColor(8, 29, 19));
  EXPECT_EQ(Pixel(763, 534), kBlack);
}

TEST_F(DialogTest, TitleAndBodyTextPlacement) {
  auto titleFont = std::make_shared<FixtureFont>();
  auto textFont = std::make_shared<FixtureFont>();
  auto d = MakeDialog(100, 100, 300, 200);
  d->title = "Title";
  d->text = "hello big world of wrap";
  d->titleFont = titleFont;
  d->textFont = textFont;
  d->titleColor = ColorRGB(255, 0, 0);
  d->textColor = ColorRGB(0, 255, 0);
  d->margins = Rect(20, 0, 30, 0);
  gWidgetManager->AddWidget(d);
  gWidgetManager->Draw();
  Grab();
  // The title is centred, its top on the bottom of the top edge (frame height 20).
  ASSERT_EQ(titleFont->drawn.size(), 1u);
  EXPECT_EQ(titleFont->drawn[0].x, 100 + 150 - 35 / 2);
  EXPECT_EQ(titleFont->drawn[0].y, 120);
  EXPECT_EQ(Pixel(233, 120), 0xFE0000u);
  EXPECT_EQ(Pixel(267, 129), 0xFE0000u);
  // The body is wrapped to 300 - 20 - 30 = 250 and centred from x + 20, below the title
  // and a gap of 5: 19 letters of 7 and 4 blanks of 4 move the start left by 76 + 8.
  ASSERT_FALSE(textFont->drawn.empty());
  EXPECT_EQ(textFont->drawn[0].x, 245 - 76 - 8);
  EXPECT_EQ(textFont->drawn[0].y, 100 + 15 + 20);
  EXPECT_EQ(textFont->Lines(), std::vector<std::string>{"hello big world of wrap"});
  EXPECT_EQ(Pixel(161, 135), 0x00FE00u);

  // A title that is empty takes no room.
  textFont->drawn.clear();
  d->title = "";
  gWidgetManager->Draw();
  EXPECT_EQ(textFont->drawn[0].y, 120);
}

TEST_F(DialogTest, PreferredHeight) {
  auto font = std::make_shared<FixtureFont>();
  struct Case {
    const char* title;
    const char* text;
    int width;
    int height;
  };
  const Case cases[] = {
      {"", "", 300, 12},                         // the top and bottom margins
      {"T", "", 300, 22},                        // + the title font, no gap
      {"", "hello big world of wrap", 80, 62},   // 4 lines + 10
      {"T", "hello big", 300, 42},
      // Measured 4 pixels narrower than drawn: 72 holds "hello big" on one line, 68 not.
      {"", "hello big", 92, 42},
      {"", "hello big", 96, 32},
  };
  for (const Case& c : cases) {
    auto d = MakeDialog(0, 0, c.width, 100);
    d->title = c.title;
    d->text = c.text;
    d->titleFont = font;
    d->textFont = font;
    d->margins = Rect(10, 7, 10, 5);
    EXPECT_EQ(d->GetPreferredHeight(c.width), c.height) << c.title << " / " << c.text;
  }
  EXPECT_TRUE(font->drawn.empty()) << "measuring draws nothing";
}

TEST_F(DialogTest, DecorationsStandOutsideTheDialog) {
  auto d = MakeDialog(100, 100, 300, 200);
  d->topImage = SolidImage(20, 10, 0xFF0000FFu);
  d->bottomImage = SolidImage(250, 6, 0xFFFFFF00u);
  gWidgetManager->AddWidget(d);
  gWidgetManager->Draw();
  Grab();
  // Centred across the top edge, its centre 10 pixels above it.
  EXPECT_EQ(Pixel(240, 85), 0x0000FFu);
  EXPECT_EQ(Pixel(259, 94), 0x0000FFu);
  EXPECT_EQ(Pixel(239, 85), kBlack);
  // The bottom decoration's width was never stored, so its test passes: it hangs from
  // x + w / 2 below the bottom edge.
  EXPECT_EQ(Pixel(250, 300), 0xFFFF00u);
  // Once stored, 250 is not less than 300 - 2 x 30: not drawn.
  d->UpdateTileImagesInfo();
  EXPECT_EQ(d->bottomImageWidth, 250);
  Cls();
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(250, 300), kBlack);
  EXPECT_EQ(Pixel(240, 85), 0x0000FFu);
}

TEST_F(DialogTest, ChildrenFollowTheDialog) {
  CallLog log;
  auto d = MakeDialog(100, 100, 300, 200);
  auto child = Probe::Make("Child", log, 0, 0, 50, 20);
  child->relX = 30;
  child->relY = 40;
  d->AddWidget(child);
  gWidgetManager->AddWidget(d);
  gWidgetManager->AddWidget(child);
  EXPECT_EQ(child->x, 130) << "placed when the dialog joins the manager";
  EXPECT_EQ(child->y, 140);
  d->Resize(10, 20, 300, 200);
  EXPECT_EQ(child->x, 40);
  EXPECT_EQ(child->y, 60);

  FakeInput input;
  input.Poll();
  gWidgetManager->Update(1);
  EXPECT_EQ(Calls(log, "Update").size(), 2u)
      << "a child after its dialog is updated by the manager and by the dialog";
  child->enabled = 0;
  log.clear();
  gWidgetManager->Update(1);
  EXPECT_EQ(Calls(log, "Update").size(), 1u) << "the dialog updates disabled children too";

  gWidgetManager->RemoveWidget(d);
  EXPECT_EQ(gWidgetManager->Count(), 0) << "its children leave with it";
  EXPECT_EQ(d->children.size(), 1u);
}

TEST_F(DialogTest, DraggingKeepsTheDialogOnTheScreen) {
  FakeInput input;
  auto d = MakeDialog(100, 100, 300, 200);
  gWidgetManager->AddWidget(d);
  struct Case {
    int toX, toY;  // where the mouse goes from (110, 110)
    float x, y;    // where the dialog ends
  };
  const Case cases[] = {
      {150, 130, 140, 120}, {-500, -500, 0, 0}, {5000, 5000, 724, 568}, {200, 200, 724, 568}};
  for (const Case& c : cases) {
    const int grabX = static_cast<int>(d->x) + 10, grabY = static_cast<int>(d->y) + 10;
    input.MoveMouse(grabX, grabY);
    input.Poll();
    gWidgetManager->Update(1);
    input.PressMouse(1);
    input.Poll();
    gWidgetManager->Update(1);
    input.MoveMouse(grabX + c.toX - 110, grabY + c.toY - 110);
    input.Poll();
    gWidgetManager->Update(1);
    input.ReleaseMouse(1);
    input.Poll();
    gWidgetManager->Update(1);
    EXPECT_EQ(d->x, c.x) << c.toX;
    EXPECT_EQ(d->y, c.y) << c.toY;
    EXPECT_EQ(d->dragging, 0);
  }
  // A dialog wider than the screen ends at a negative x; one that may not be dragged
  // stays.
  d->width = 1100;
  d->draggable = 1;
  d->dragging = 1;
  d->MouseMove(-10, 0);
  EXPECT_EQ(d->x, -76);
  d->draggable = 0;
  d->MouseMove(50, 0);
  EXPECT_EQ(d->x, -76);
}

TEST_F(DialogTest, StaticPanelIsCentredAndDragsWithoutASwitch) {
  auto panel = CreateDialogStatic(1, 2, 3, 4, 5, 301, 201);
  EXPECT_EQ(panel->x, 512 - 150);
  EXPECT_EQ(panel->y, 384 - 100);
  EXPECT_EQ(panel->modal, 1);
  EXPECT_EQ(gWidgetManager->Count(), 0) << "not added";
  panel->image = SolidImage(10, 10, 0xFF00FF00u);
  panel->MouseDown(2);
  panel->MouseMove(-1000, 0);
  EXPECT_EQ(panel->x, 362) << "only the left button drags";
  panel->MouseDown(1);
  panel->MouseMove(-1000, 5000);
  EXPECT_EQ(panel->x, 0);
  EXPECT_EQ(panel->y, 768 - 201);
  panel->MouseUp(3);
  panel->MouseMove(50, -50);
  EXPECT_EQ(panel->x, 0);
  gWidgetManager->AddWidget(panel);
  gWidgetManager->Draw();
  Grab();
  EXPECT_EQ(Pixel(0, 567), 0x00FF00u);
  EXPECT_EQ(Pixel(10, 567), kBlack);
}

// A screen with a button that opens dialog A; A's first button opens dialog B, its second
// answers A. Each dialog waits in a nested frame loop.
class ScenarioTest : public DialogTest {
 protected:
  class Screen : public TWindow {
   public:
    explicit Screen(ScenarioTest& t) : t_(t) {}
    void DePress(int id) override { t_.OpenA(); }
    void Update(float delta) override { t_.screenSteps.push_back(delta); }

   private:
    ScenarioTest& t_;
  };
  class Answering : public TDialog {
   public:
    std::function<void(int)> onPress;
    void DePress(int id) override { onPress(id); }
  };

  std::shared_ptr<TDialogButton> Button(const std::shared_ptr<TDialog>& owner, int id, int relX,
                                        int relY) {
    auto b = CreateDialogButton(EncodedSlices(3, 1, 10, 30), "", id, owner, nullptr);
    b->Resize(0, 0, 80, 30);
    b->relX = relX;
    b->relY = relY;
    owner->AddWidget(b);
    gWidgetManager->AddWidget(b);
    return b;
  }

  std::shared_ptr<Answering> Open(int w, int h) {
    auto d = std::make_shared<Answering>();
    d->SetImage(frame);
    d->width = w;
    d->height = h;
    d->CenterToScreen();
    gWidgetManager->AddWidget(d);
    return d;
  }

  void OpenA() {
    a = Open(400, 300);
    a->onPress = [this](int id) {
      if (id == 10) {
        OpenB();
      } else {
        a->result = 7;
      }
    };
    openB = Button(a, 10, 20, 200);
    answerA = Button(a, 11, 200, 200);
    a->Resize(static_cast<int>(a->x), static_cast<int>(a->y), a->width, a->height);
    events.push_back("A opened");
    const int answer = a->WaitForResult(1);
    events.push_back("A answered " + std::to_string(answer));
    events.push_back(gWidgetManager->modal ? "modal left" : "no modal");
    resetHeld = FPSCounter->lastFPS == 85 &&
                FPSCounter->lastFrameTime == static_cast<float>(Millisecs()) &&
                FPSCounter->lastSecond == static_cast<int>(Millisecs());
  }

  void OpenB() {
    b = Open(200, 100);
    b->onPress = [this](int) { b->result = 0; };
    answerB = Button(b, 20, 60, 50);
    b->Resize(static_cast<int>(b->x), static_cast<int>(b->y), b->width, b->height);
    events.push_back("B opened");
    const int answer = b->WaitForResult(1);
    events.push_back("B answered " + std::to_string(answer));
    events.push_back(gWidgetManager->modal == a ? "A modal again" : "A not modal");
  }

  // Script steps: press on the middle of a widget, then release there.
  void PressOn(const std::function<TWidgetPtr()>& target) {
    input.steps.push_back([this, target] {
      TWidgetPtr w = target();
      input.MoveMouse(static_cast<int>(w->x) + w->width / 2, static_cast<int>(w->y) + w->height / 2);
      input.PressMouse(1);
    });
    input.steps.push_back([this] { input.ReleaseMouse(1); });
  }

  ScriptedInput input{clock};
  std::vector<std::string> events;
  std::vector<float> screenSteps;
  std::shared_ptr<Answering> a, b;
  std::shared_ptr<TDialogButton> openB, answerA, answerB;
  bool resetHeld = false;
  struct Place {
    float x = -1, y = -1, childX = -1;
  } dragged;
};

TEST_F(ScenarioTest, NestedModalDialogs) {
  auto screen = std::make_shared<Screen>(*this);
  screen->Resize(0, 0, 1024, 768);
  gWidgetManager->AddWidget(screen);
  auto opener = CreateDialogButton(EncodedSlices(3, 1, 10, 30), "", 1, screen, nullptr);
  opener->Resize(50, 50, 100, 30);
  gWidgetManager->AddWidget(opener);
  input.onStuck = [this] {
    for (const auto& d : {a, b})
      if (d) d->result = 99;
  };

  PressOn([&] { return opener; });
  PressOn([&] { return openB; });
  PressOn([&] { return answerB; });
  // Input polled in the frame that answers is flushed when the wait ends.
  input.steps.push_back([] {});
  // Drag A by its own surface far past the top-left corner of the screen.
  input.steps.push_back([this] {
    input.MoveMouse(static_cast<int>(a->x) + 5, static_cast<int>(a->y) + 5);
    input.PressMouse(1);
  });
  input.steps.push_back([this] { input.MoveMouse(-900, -900); });
  input.steps.push_back([this] { input.ReleaseMouse(1); });
  input.steps.push_back([this] { dragged = Place{a->x, a->y, answerA->x}; });
  PressOn([&] { return answerA; });

  std::size_t stepsBefore = 0;
  for (int i = 0; i < 8; ++i) {
    FrameWorkStep();
    if (i == 2) stepsBefore = screenSteps.size();
  }

  EXPECT_EQ(events, (std::vector<std::string>{"A opened", "B opened", "B answered 0",
                                              "A modal again", "A answered 7", "no modal"}));
  EXPECT_EQ(dragged.x, 0);
  EXPECT_EQ(dragged.y, 0);
  EXPECT_EQ(dragged.childX, 200) << "the buttons move with the dialog";
  EXPECT_TRUE(resetHeld) << "the frame counter is reset after the wait";
  EXPECT_EQ(gWidgetManager->Count(), 2) << "both dialogs and their buttons are gone";
  // The outer loop goes on with ordinary steps once A has answered: the first outer frame
  // is measured from the reset, not from the last frame inside the wait.
  ASSERT_EQ(screenSteps.size(), stepsBefore + 5);
  for (std::size_t i = stepsBefore; i < screenSteps.size(); ++i)
    EXPECT_NEAR(screenSteps[i], 10.05f, 1e-3) << i;
}

TEST_F(ScenarioTest, WaitStartsAfreshAndMayLeaveTheDialogListed) {
  ScriptedInput& script = input;
  auto d = Open(200, 100);
  d->onPress = [&](int) { d->result = 3; };
  answerB = Button(d, 1, 10, 10);
  d->Resize(static_cast<int>(d->x), static_cast<int>(d->y), d->width, d->height);
  d->result = 5;  // an old answer does not end the new wait
  script.onStuck = [&] { d->result = 99; };
  PressOn([&] { return answerB; });
  EXPECT_EQ(d->WaitForResult(0), 3);
  EXPECT_EQ(gWidgetManager->modal, d) << "with remove 0 the dialog stays, and stays modal";
  EXPECT_EQ(gWidgetManager->Count(), 2);
}

}  // namespace
