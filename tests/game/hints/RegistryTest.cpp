// Hint anchors and the registry: ids, replacement, attaching and killing balloons, hover
// timing, the flush on a press, and what a long session leaves behind.
#include <gtest/gtest.h>

#include "HintWorld.h"
#include "framework/widgets/WidgetManager.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"

namespace {

class Registry : public HintWorld {
 protected:
  // Balloon makes a balloon that closes when the pointer leaves unless leave is 0, and that does
  // not pause the game unless pause is set; every test here attaches it through the registry.
  CHintPtr Balloon(std::int32_t leave = 1, std::int32_t pause = 0) {
    return CHint::Create(300, 300, 200, 70, "text", pause, 150, 5000, leave);
  }
};

// GetFreeId hands out the id it reports, so asking for one between the two anchors uses 102 and
// the second anchor gets 103 rather than 102.
TEST_F(Registry, FreeIdsCountFrom101WhoeverAsks) {
  HintContainer = std::make_shared<CHintContainer>();
  const CHintControlPtr a = CHintControl::Create(-1);
  EXPECT_EQ(HintContainer->GetFreeId(), 102);
  const CHintControlPtr b = CHintControl::Create(-1);
  EXPECT_EQ(a->GetId(), 101);
  EXPECT_EQ(b->GetId(), 103);
}

// A second anchor with id 20 takes over every look-up of that id: position, registration and
// attaching go to it, while the first keeps its own balloon alive.
TEST_F(Registry, ANewAnchorWithAnIdReplacesTheOldOneForEveryLookUp) {
  const CHintControlPtr oldBird = anchors[20];
  const CHintPtr first = Balloon();
  HintContainer->AddHintToControl(20, first);
  const CHintControlPtr newBird = CHintControl::Create(20);
  newBird->SetPos(TVector2{7, 8});
  EXPECT_EQ(HintContainer->GetControlPos(20), newBird->GetPos());
  EXPECT_FALSE(HintContainer->IsRegistered(oldBird.get()));
  const CHintPtr second = Balloon();
  EXPECT_GE(HintContainer->AddHintToControl(20, second), 0);
  EXPECT_EQ(newBird->hint, second);
  EXPECT_EQ(first->IsDead(), 0) << "the old anchor's balloon is out of the registry's reach";
  EXPECT_EQ(oldBird->hint, first) << "the old anchor still serves its owner";
}

// The returned values climb 0, 1, 2 over the three attachments here; attaching on 15 kills the
// balloon on 14, and a second balloon on 15 takes the first off the screen at once.
TEST_F(Registry, AttachingABalloonKillsTheOthersAndASecondOnTheSameAnchorReplacesTheFirstAtOnce) {
  const CHintPtr onFire = Balloon();
  ASSERT_EQ(HintContainer->AddHintToControl(14, onFire), 0);
  const CHintPtr onWood = Balloon();
  ASSERT_EQ(HintContainer->AddHintToControl(15, onWood), 1);
  EXPECT_EQ(onFire->IsDead(), 1);
  EXPECT_EQ(onWood->IsDead(), 0);
  const CHintPtr again = Balloon();
  ASSERT_EQ(HintContainer->AddHintToControl(15, again), 2);
  EXPECT_EQ(onWood->onScreen, 0) << "taken off the screen without fading";
  EXPECT_EQ(anchors[15]->hint, again);
  EXPECT_EQ(anchors[15]->hintGiven, 1);
  HintContainer->KillHints();
  EXPECT_EQ(again->IsDead(), 1);
}

// Id 77 has no anchor, so the balloon still shows but belongs to none, and an image sent to id -1
// finds no balloon to go into.
TEST_F(Registry, ABalloonForAnUnknownIdShowsUnattachedAndTakesNoImage) {
  const CHintPtr shown = Balloon();
  HintContainer->AddHintToControl(3, shown);
  const CHintPtr lost = Balloon();
  EXPECT_EQ(HintContainer->AddHintToControl(77, lost), -1);
  EXPECT_EQ(shown->IsDead(), 1);
  EXPECT_EQ(lost->onScreen, 1);
  EXPECT_EQ(HolderOf(lost), -1);
  TLuaHint::add_image_to_hint(-1, "IMAGE_PEARL", 1, 2);
  EXPECT_TRUE(lost->images.empty());
  const CHintControlPtr medal = CHintControl::Create(17);  // a medal never places its anchor
  for (std::int32_t id : {77, 17}) {
    EXPECT_FLOAT_EQ(HintContainer->GetControlPos(id)->x, 0) << id;
    EXPECT_FLOAT_EQ(HintContainer->GetControlPos(id)->y, 0) << id;
  }
  HintContainer->SetControlPause(77, 5);  // nothing to set, nothing breaks
}

// The leave kills the balloon only when leave is 1; hintGiven goes back to 0 either way, and the
// anchor lets go of a dead balloon at its next Update.
TEST_F(Registry, LeavingClosesOnlyBalloonsMadeToCloseOnLeave) {
  for (std::int32_t leave : {0, 1}) {
    const CHintPtr b = Balloon(leave);
    HintContainer->AddHintToControl(2, b);
    anchors[2]->OnMouseEnter();
    anchors[2]->OnMouseLeave();
    EXPECT_EQ(b->IsDead(), leave);
    EXPECT_EQ(anchors[2]->hintGiven, 0);
    anchors[2]->Update(16);
    EXPECT_EQ(anchors[2]->hint != nullptr, leave == 0) << "a dead balloon is dropped at the next update";
  }
}

// Each case gives the anchor, the ms per frame and the frame the tooltip first shows; anchor 2 at
// 16 ms shows at frame 63, about 1008 ms, and anchor 5 shows on the very first frame; the loop
// stops at 100, so a tooltip that never comes reads as frame 100.
TEST_F(Registry, TheHoverHookWaitsForTheDelayThenOnceAPointerStay) {
  const struct {
    std::int32_t control;
    float step;
    int firstFrame;
  } cases[] = {{2, 16, 63}, {5, 10, 1}, {15, 16, 4}, {4, 16, 10}, {14, 16, 12}};
  for (const auto& c : cases) {
    gWidgetManager = std::make_shared<TWidgetmanager>();
    const CHintControlPtr& a = anchors[c.control];
    a->OnMouseEnter();
    int frame = 0;
    while (!a->hint && frame < 100) {
      ++frame;
      a->Update(c.step);
    }
    EXPECT_EQ(frame, c.firstFrame) << c.control;
    // Resting on shows nothing more, even after the tooltip has gone.
    a->hint->SetDead();
    for (int k = 0; k < 100; ++k) a->Update(c.step);
    EXPECT_EQ(a->hint, nullptr) << c.control;
    a->OnMouseLeave();
    a->OnMouseEnter();
    // Leaving and entering again restarts the rest, so the same count of frames brings the tooltip
    // back.
    for (int k = 0; k < c.firstFrame; ++k) a->Update(c.step);
    EXPECT_NE(a->hint, nullptr) << c.control << ": leaving and coming back shows it again";
    a->OnMouseLeave();
  }
}

// A press on anchor 13 sets its hover time back to 0 and flushes the press, so the widget
// manager's next update does not take it as a click on the tooltip of anchor 3.
TEST_F(Registry, APressRestartsTheHoverAndIsNotAlsoTheClickThatDismisses) {
  const CHintPtr tip = Balloon(0);
  HintContainer->AddHintToControl(3, tip);
  anchors[13]->OnMouseEnter();
  anchors[13]->Update(500);
  input.ClickMouse(1);
  input.Poll();
  anchors[13]->OnMouseClick2(0, 0, 0);
  EXPECT_FLOAT_EQ(anchors[13]->hoverTime, 0);
  gWidgetManager->Update(16);
  EXPECT_EQ(tip->IsDead(), 0) << "the press was flushed before the balloon could see it";
  input.ClickMouse(1);
  input.Poll();
  gWidgetManager->Update(16);
  EXPECT_EQ(tip->IsDead(), 1) << "the next click does dismiss it";
}

// Dropping the only pointer to an anchor takes it out of the registry, and five balloons on one
// anchor leave a single hint listed.
TEST_F(Registry, AnchorsOfOwnersThatAreGoneAndDeadBalloonsLeaveTheRegistry) {
  const std::size_t fixed = HintContainer->ControlCount();
  CHintControlPtr piece = CHintControl::Create(-1);
  EXPECT_EQ(HintContainer->ControlCount(), fixed + 1);
  piece = nullptr;
  EXPECT_EQ(HintContainer->ControlCount(), fixed);
  for (int k = 0; k < 5; ++k) HintContainer->AddHintToControl(14, Balloon());
  EXPECT_EQ(HintContainer->HintCount(), 1u) << "the replaced and the killed ones are gone";
  EXPECT_EQ(HintContainer->GetHint(3), nullptr);
  EXPECT_NE(HintContainer->GetHint(4), nullptr);
}

TEST_F(Registry, ThirtyMinutesOfPlayWithHintsOnLeaveTheRegistryAndScreenSmall) {
  // 30 minutes at 50 frames a second: a piece lands every second and is taken two seconds
  // later, a tooltip comes whenever the pointer rests a while, pearls and first-use
  // tutorials come and are clicked away.
  std::vector<CElementPtr> lane;
  // The highest counts seen in any frame are kept and bounded after the run.
  std::size_t mostControls = 0, mostHints = 0, mostWidgets = 0;
  // 30 × 60 × 50 = 90,000 frames of 20 ms each.
  const int frames = 30 * 60 * 50;
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 50 == 0) {
      CElementPtr p = CElement::Element(frame / 50 % 14, frame / 50 % 7);
      TLuaEvents::on_drop_element(p->hint->GetId(), *p);
      lane.push_back(p);
    }
    // Half a second after each drop, once three pieces wait, the oldest is picked up and inserted,
    // so the lane never holds more than three.
    if (frame % 50 == 25 && lane.size() > 2) {
      TLuaEvents::on_pickup_element(lane.front()->hint->GetId(), *lane.front(), 1, 1);
      TLuaEvents::on_insert_element(lane.front()->hint->GetId(), *lane.front(), 1);
      lane.erase(lane.begin());
    }
    // Every 250 frames, 5 s, a pearl anchor is made for the hook and then dropped at the block's
    // end, and the points cycle through 0 to 8.
    if (frame % 250 == 0) {
      CHintControlPtr pearl = CHintControl::Create(-1);
      TLuaHint::hint_on_pearl_creation(pearl->GetId());
      Player->SetPoints(frame / 250 % 9);
      TLuaEvents::on_pearl_count_changed(0, Player->GetPoints(), 1);
    }
    // Every 400 frames the pointer enters one of anchors 0 to 14, with 13 in place of 12, and
    // leaves 300 frames later.
    const std::int32_t control = frame / 400 % 15;
    if (frame % 400 == 0) anchors[control == 12 ? 13 : control]->OnMouseEnter();
    if (frame % 400 == 300) anchors[control == 12 ? 13 : control]->OnMouseLeave();
    for (const auto& [id, a] : anchors) a->Update(20);
    for (const CElementPtr& p : lane) p->hint->Update(20);
    // A click every 60 frames, 1.2 s, clicks the tutorials and tooltips away.
    if (frame % 60 == 0) input.ClickMouse(1);
    Frame(20);
    mostControls = std::max(mostControls, HintContainer->ControlCount());
    mostHints = std::max(mostHints, HintContainer->HintCount());
    mostWidgets = std::max<std::size_t>(mostWidgets, static_cast<std::size_t>(gWidgetManager->Count()));
  }
  EXPECT_GT(Player->customData.size(), 5u) << "the tutorials did come";
  // Allows for the fixed anchors plus the lane's pieces and the pearl anchors still alive.
  EXPECT_LE(mostControls, anchors.size() + 5) << "the fixed anchors and the pieces in the lane";
  EXPECT_LE(mostHints, 2u);
  EXPECT_LE(mostWidgets, 3u);
}

}  // namespace
