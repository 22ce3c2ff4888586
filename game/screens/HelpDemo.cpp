// Page 1 of the help window: five scripted scenes of the controls, each driven by its own
// clock, drawn side by side under the page's picture with five windows.
#include <functional>

#include "framework/gfx/GraphicsState.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/HelpWindow.h"

// These are the durations in ms of scene 1's steps 0 to 7, one for each case of DrawFrame1; the
// whole loop lasts 7400 ms.
const std::vector<int> CHelpWindow::kScene1Steps = {2500, 500, 500, 450, 500, 450, 2000, 500};
// These are scene 4's steps 0 to 10, 11300 ms in all; every pointer glide in DrawFrame4 lasts
// exactly its own step.
const std::vector<int> CHelpWindow::kScene4Steps = {2000, 1200, 600, 900, 1300, 600,
                                                     1500, 1500, 300, 600, 800};
// These are scene 5's steps 0 to 4; steps 3 and 4, 3000 ms together, are the span of the falling
// piece's own clock.
const std::vector<int> CHelpWindow::kScene5Steps = {2000, 1000, 200, 500, 2500};

namespace {

// Say's two colours: the blue of the captions, and the red set by SetRed.
enum { kBlue, kRed };

// The red of the click marks and of the bought count: deep enough to read on the scenes'
// pale plates (pure red cannot stand out from a light ground).
void SetRed() { SetColor(170, 10, 10); }

// Every clock keeps whole milliseconds: the fraction of each step is dropped.
void Gain(int& clock, float step) { clock = static_cast<int>(static_cast<float>(clock) + step); }

// Ends every step whose time is up, in order, within one update; the end of the last step
// starts the loop again from 0, dropping what the update overran. `before(k)` runs before
// step k is tested, `ended(k)` when step k ends.
void AdvanceSteps(int& step, int& clock, const std::vector<int>& durations,
                  const std::function<void(int)>& ended, const std::function<void(int)>& before) {
  // A step that ends hands its overrun to the next step, which is tested in the same pass, so a
  // long update can end several steps. For example, scene 1 at step 1 with a clock of 1200 ends
  // step 1 (500 ms) and step 2 (500 ms) and stops in step 3 with 200. The wrap comes at the last
  // k, so step 0 is not tested again until the next update.
  const int last = static_cast<int>(durations.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    // before runs for every k, whatever the current step, once per update.
    if (before) before(k);
    if (step != k || clock < durations[k]) continue;
    if (ended) ended(k);
    if (k == last) {
      step = 0;
      clock = 0;
    } else {
      step = k + 1;
      clock -= durations[k];
    }
  }
}

// Positions are whole pixels, passed on as floats.
void Img(const TImagePtr& image, int x, int y, int frame = 0) {
  CHelpWindow::DrawAtCorner(image, static_cast<float>(x), static_cast<float>(y), frame);
}

// Lines of text, one every 16 pixels, then the colour goes back to white.
void Say(std::initializer_list<std::string> lines, int x, int y, int colour) {
  SetImageFont(FONT_DEFAULT);
  if (colour == kRed) SetRed();
  else SetColor(0, 90, 130);
  for (const std::string& line : lines) {
    DrawText(line, static_cast<float>(x), static_cast<float>(y));
    y += 16;
  }
  SetColor(255, 255, 255);
}

}  // namespace

int CHelpWindow::Update1() {
  // frame5SubTime is missing from this list: it advances only in scene 5's hook below.
  // frame4SubTime runs on every update and is zeroed when certain steps end.
  for (int* clock : {&frame1Time, &frame2Time, &frame3Time, &waterTime, &frame4Time,
                     &frame4SubTime, &frame5Time})
    Gain(*clock, frameStep);
  AdvanceSteps(frame1Step, frame1Time, kScene1Steps,
               [](int k) {
                 // At the loop's end the piece's handle goes back to its corner, before step 0
                 // draws the piece unturned again.
                 if (k == 7) SetImageHandle(IMAGE_ICE02, 0, 0);
               },
               nullptr);
  // These loops remove one whole length and keep the overrun, unlike the stepped scenes, which
  // restart at 0.
  if (frame2Time >= kScene2Loop) frame2Time -= kScene2Loop;
  if (frame3Time >= kScene3Loop) frame3Time -= kScene3Loop;
  if (waterTime >= kWaterLoop) waterTime -= kWaterLoop;
  AdvanceSteps(frame4Step, frame4Time, kScene4Steps,
               [this](int k) {
                 // The sub clock is zeroed as steps 1 and 7 begin, the two steps where the
                 // hammerfish starts swimming after standing still, so its animation starts from
                 // frame 0.
                 if (k == 0 || k == 6) frame4SubTime = 0;
               },
               nullptr);
  AdvanceSteps(frame5Step, frame5Time, kScene5Steps,
               [this](int k) {
                 // The falling piece's clock restarts as step 3, the click, begins.
                 if (k == 2) frame5SubTime = 0;
               },
               [this](int k) {
                 // This hook is tested before step 3 is. When step 2 ends in this update, the step
                 // is already 3, so the clock that was just zeroed gains this update's step. The
                 // clock keeps running through step 4 and stops when the wrap sets the step back
                 // to 0.
                 if (k == 3 && frame5Step > 2) Gain(frame5SubTime, frameStep);
               });
  return 0;
}

int CHelpWindow::DrawPage1() {
  // The draw order decides the overlaps: later scenes cover earlier ones, and the page overlay
  // covers all of them.
  DrawFrame3();
  DrawFrame5();
  DrawFrame2();
  DrawFrame1();
  DrawFrame4();
  Img(imgPage1Overlay, 0, 0);
  return 0;
}

namespace {

// The click marks beside a picture of the mouse at (mx, my).
void LeftClick(const CHelpWindow& w, int mx, int my, int tx, int ty) {
  // The mark's offsets are measured from the mouse picture's corner; the caption stands at (tx,
  // ty).
  Img(w.imgMouseLeft, mx + 30, my + 13);
  Say({w.textLeftClick}, tx, ty, kRed);
}
void RightClick(const CHelpWindow& w, int mx, int my, int tx, int ty) {
  Img(w.imgMouseRight, mx + 43, my + 13);
  Say({w.textRightClick, "(or SPACE)"}, tx, ty, kRed);
}

}  // namespace

int CHelpWindow::DrawFrame1() {
  constexpr int kMouseX = 410, kMouseY = 260;
  Img(imgFrame1, 37, 49);
  // A click mark's plate stands only under the mark, and is its size: the left click's one
  // line (steps 1 and 7) stands on the plate scene 2's has, the right click's two lines
  // (steps 2 and 4) on a taller one.
  const int s = frame1Step;
  if (s == 1 || s == 7) Img(imgPlate2, 367, 228);
  else if (s == 2 || s == 4) Img(imgPlate1, 367, 208);
  Img(imgMouse, kMouseX, kMouseY);
  const int t = frame1Time;
  auto turned = [](int x, int y, float degrees) {
    // The handle (19, 33) is both the pivot of the rotation and the point placed at (x, y). It is
    // put back afterwards so that the plain draws stay aligned to the corner.
    SetImageHandle(IMAGE_ICE02, 19, 33);
    SetRotation(degrees);
    DrawImage(IMAGE_ICE02, static_cast<float>(x), static_cast<float>(y));
    SetRotation(0);
    SetImageHandle(IMAGE_ICE02, 0, 0);
  };
  // Whole-number product first, the division in floating point.
  const float turning = static_cast<float>(t * 60) / 500.0f;
  auto p = CPoint::Create(0, 0);
  switch (frame1Step) {
    case 0:
      // Steps 0 and 6 glide over exactly their step's duration, so each ends where the next step's
      // fixed position begins.
      InterpolateCoords(p, 300, 100, 300, 190, 2500, t);
      Img(IMAGE_ICE02, p->x, p->y);
      InterpolateCoords(p, 461, 228, 319, 223, 2500, t);
      Img(imgArrow, p->x, p->y);
      break;
    case 1:
      Img(IMAGE_ICE02, 300, 190);
      Img(imgArrow, 319, 223);
      LeftClick(*this, kMouseX, kMouseY, 376, 250);
      break;
    case 2:
      turned(319, 223, turning);
      Img(imgArrow, 319, 223);
      RightClick(*this, kMouseX, kMouseY, 376, 230);
      break;
    case 3:
      turned(319, 223, 60);
      Img(imgArrow, 319, 223);
      break;
    case 4:
      turned(319, 223, 60 + turning);
      Img(imgArrow, 319, 223);
      RightClick(*this, kMouseX, kMouseY, 376, 230);
      break;
    case 5:
      turned(319, 223, 120);
      Img(imgArrow, 319, 223);
      break;
    case 6:
      InterpolateCoords(p, 319, 223, 162, 190, 2000, t);
      turned(p->x, p->y, 120);
      Img(imgArrow, p->x, p->y);
      break;
    // Step 7 is the last step: the piece has been dropped at its new place.
    default:
      turned(162, 190, 120);
      Img(imgArrow, 162, 190);
      LeftClick(*this, kMouseX, kMouseY, 376, 250);
      break;
  }
  Say({"Move a piece of ice using the left", "mouse button; use the right mouse",
       "button for rotation."},
      160, 293, kBlue);
  return 0;
}

int CHelpWindow::frame2_lc() {
  LeftClick(*this, 886, 290, 854, 267);
  return 0;
}

int CHelpWindow::DrawFrame2() {
  const int T = frame2Time;
  // There are eight fire frames of 65 ms each: T = 1000 gives 15 % 8, frame 7.
  const int fireFrame = (T / 65) % 8;
  auto p = CPoint::Create(0, 0);
  auto fire = [&](const TImagePtr& image, double scale, double y) {
    SetScale(static_cast<float>(scale), static_cast<float>(scale));
    DrawImage(image, 612, static_cast<float>(y), fireFrame);
    SetScale(1, 1);
  };
  auto piece = [&](int x1, int y1, int x2, int y2, double d, double t) {
    InterpolateCoords(p, x1, y1, x2, y2, d, t);
    Img(imgIce3, p->x, p->y);
  };
  auto pointer = [&](const TImagePtr& image, int x1, int y1, int x2, int y2, double d,
                     double t) {
    InterpolateCoords(p, x1, y1, x2, y2, d, t);
    Img(image, p->x, p->y);
  };

  bool clicking = false;
  // Both ends of each span are inclusive. The spans cover the times the pieces are held and the
  // three clicks on the wood, which start at 11500, 12200 and 12900.
  for (const auto& [from, to] : {std::pair{2000, 2650}, {5600, 5900}, {8100, 8700}, {9400, 10000},
                                 {11500, 11800}, {12200, 12500}, {12900, 13200}})
    clicking = clicking || (T >= from && T <= to);

  Img(imgFrame2, 532, 70);
  Img(IMAGE_MAIN_ISLAND, 532, 110);
  // The click mark's plate on the island's edge stands only under the mark.
  if (clicking) Img(imgPlate2, 845, 245);
  // The caption changes once the second piece has dropped back into the water and the demo turns
  // to the wood.
  if (T < 10700)
    Say({"You can throw unnecessary", "pieces of the ice into the fire or", "back in water."},
        542, 107, kBlue);
  else
    Say({"You can light the fire using", "wood. Each amplification", "reduces time of flaming up",
         "by 20%."},
        542, 107, kBlue);
  if (T > 11300 && T < 12900) Img(IMAGE_WOOD_LIGHT, 660, 232);
  // The fireplace and the woodpile change at the start of each of the three wood clicks; after the
  // third click the pile is gone.
  if (T < 11500) {
    Img(IMAGE_FIREPLACE, 570, 244);
    Img(IMAGE_WOOD, 660, 232);
  } else if (T < 12200) {
    Img(IMAGE_FIREPLACE01, 570, 244);
    Img(IMAGE_WOOD01, 660, 232);
  } else if (T < 12900) {
    Img(IMAGE_FIREPLACE02, 570, 244);
    Img(IMAGE_WOOD02, 660, 232);
  } else {
    Img(IMAGE_FIREPLACE03, 570, 244);
  }

  // The burning fire; out from 5600 until it flames up again.
  if (T < 5600 || (T >= 11000 && T < 11500)) fire(IMAGE_FIRE, 0.85, 220);
  else if (T >= 11500) {
    if (T <= 11800) fire(IMAGE_FIRE, Interpolate(0.85, 0.95, 300, T - 11500), Interpolate(220, 215, 300, T - 11500));
    else if (T <= 12200) fire(IMAGE_FIRE, 0.95, 215);
    else if (T <= 12500) fire(IMAGE_FIRE, Interpolate(0.95, 1.05, 300, T - 12200), Interpolate(215, 210, 300, T - 12200));
    else if (T <= 12900) fire(IMAGE_FIRE, 1.05, 210);
    else if (T <= 13200) fire(IMAGE_FIRE, Interpolate(1.05, 1.15, 300, T - 12900), Interpolate(210, 205, 300, T - 12900));
    else fire(IMAGE_FIRE, 1.15, 205);
  }

  // The water behind the pieces.
  SetScale(1, 0.6f);
  Img(IMAGE_WATER_ALFA, 521, 290);
  SetScale(1, 1);
  // The water has 22 frames of 100 ms each; the two strips stand one frame apart.
  const int wave = waterTime / 100;
  Img(IMAGE_WATER_ANIM, 382, 275, wave % 22);
  Img(IMAGE_WATER_ANIM, 682, 275, (wave + 1) % 22);

  // The pieces and the pointer.
  if (T <= 2000) {
    piece(870, -5, 870, 175, 2000, T);
    pointer(imgArrow, 934, 234, 897, 203, 2000, T);
  } else if (T <= 2650) {
    Img(imgIce3, 870, 175);
    Img(imgArrow, 897, 203);
  } else if (T <= 5250) {
    piece(870, 175, 626, 195, 2600, T - 2650);
    pointer(imgArrow, 897, 203, 653, 223, 2600, T - 2650);
  } else if (T <= 5600) {
    fire(IMAGE_FIRE_ON, 0.85, 220);
    piece(626, 195, 587, 198, 350, T - 5250);
    pointer(imgArrow, 653, 223, 614, 226, 350, T - 5250);
  } else if (T <= 5900) {
    const double t = T - 5600;
    // The alpha applies to both the fire and the piece; the arrow is drawn after the alpha is
    // reset.
    SetAlpha(static_cast<float>(Interpolate(1, 0, 300, t)));
    fire(IMAGE_FIRE_ON, Interpolate(0.85, 0.425, 300, t), Interpolate(220, 236, 300, t));
    Img(imgIce3, 587, 198);
    SetAlpha(1);
    Img(imgArrow, 614, 226);
  } else if (T <= 6100) {
    pointer(imgArrow, 614, 226, 626, 222, 200, T - 5900);
  } else if (T <= 8100) {
    piece(870, -5, 870, 95, 2000, T - 6100);
    pointer(imgArrow, 626, 222, 897, 123, 2000, T - 6100);
  } else if (T <= 8700) {
    Img(imgIce3, 870, 95);
    Img(imgArrow, 897, 123);
  } else if (T <= 9400) {
    piece(870, 95, 798, 156, 700, T - 8700);
    pointer(imgArrow, 897, 123, 825, 184, 700, T - 8700);
  } else if (T <= 10000) {
    Img(imgIce3, 798, 156);
    Img(imgArrow, 825, 184);
  } else if (T <= 10700) {
    piece(798, 156, 798, 271, 700, T - 10000);
    Img(imgArrow, 825, 184);
  } else if (T <= 11300) {
    // The fire fades in during the pointer's first 300 ms.
    if (T < 11000) {
      const double t = T - 10700;
      SetAlpha(static_cast<float>(Interpolate(0, 1, 300, t)));
      fire(IMAGE_FIRE, Interpolate(0.425, 0.85, 300, t), Interpolate(236, 220, 300, t));
      SetAlpha(1);
    }
    pointer(imgArrow, 825, 184, 719, 236, 600, T - 10700);
  } else if (T <= 11500) {
    pointer(imgHandCursor, 715, 236, 712, 245, 200, T - 11300);
  } else if (T <= 12900) {
    Img(imgHandCursor, 712, 245);
  } else {
    Img(imgArrow, 712, 245);
  }

  // The piece put back drifts off, bobbing.
  if (T >= 10700) {
    // In each 1000 ms of u the piece rises 10 pixels and sinks back. For example, T = 11450 gives
    // u = 750, which is in the sinking half, with y halfway between 261 and 271. x reaches 542 at
    // T = 14700 and stays there.
    const int u = T - 10700;
    const bool rising = (u / 500) % 2 == 0;
    const int y = static_cast<int>(rising ? Interpolate(271, 261, 500, u % 500)
                                          : Interpolate(261, 271, 500, u % 500));
    const int x = T <= 14700 ? static_cast<int>(Interpolate(798, 542, 4000, u)) : 542;
    Img(imgIce3, x, y);
  }

  // These front strips are drawn after the pieces so the pieces sit in the water; the mouse and
  // any click mark then go above everything.
  Img(IMAGE_WATER_ANIM, 500, 291, wave % 22);
  Img(IMAGE_WATER_ANIM, 800, 291, (wave + 1) % 22);
  Img(imgMouse, 886, 290);
  if (clicking) frame2_lc();
  return 0;
}

int CHelpWindow::DrawFrame3() {
  const int T = frame3Time;
  // The caption blinks on, its plate with it, once the falling piece's tip has passed its
  // second line.
  const bool warning = T >= 650;
  Img(imgFrame3, 51, 372);
  if (warning) Img(imgPlate3, 58, 393);
  Img(IMAGE_WATER_ALFA, -550, 610);
  // Only an update longer than the water's loop could take the frame past the strip.
  Img(IMAGE_WATER_ANIM, 59, 577, (T / 100) % 22);
  if (warning)
    Say({"When the water is filled with", "pieces of ice, you lose", "the level."}, 68, 415, kBlue);
  auto p = CPoint::Create(0, 0);
  // The three resting pieces bob in halves of 500 ms. They go from their first y to their second
  // while down holds (the first and third half-seconds) and back otherwise. The second piece's two
  // ys run the other way, so it moves against the other two.
  const int t = T % 500;
  const bool down = T <= 500 || (T >= 1000 && T <= 1500);
  auto bob = [&](const TImagePtr& image, int x, int yDown1, int yDown2) {
    if (down) InterpolateCoords(p, x, yDown1, x, yDown2, 500, t);
    else InterpolateCoords(p, x, yDown2, x, yDown1, 500, t);
    Img(image, p->x, p->y);
  };
  bob(IMAGE_ICE05, 66, 568, 575);
  bob(IMAGE_ICE02, 153, 562, 553);
  bob(imgIce3, 202, 568, 576);
  // The fourth piece falls 100 pixels over 1500 ms and then rests at 498.
  if (T < 1500) {
    InterpolateCoords(p, 187, 398, 187, 498, 1500, T);
    Img(IMAGE_ICE04, p->x, p->y);
  } else {
    Img(IMAGE_ICE04, 187, 498);
  }
  Img(IMAGE_WATER_ANIM, 0, 592, (waterTime / 100) % 22);
  // The panel goes on top of scene 3's water and pieces.
  Img(imgFrame3Panel, 270, 369);
  return 0;
}

int CHelpWindow::DrawButtonCount(const std::string& count) {
  SetImageFont(FONT_DEFAULT);
  // Only the count "02" is blue; any other count, such as the "03" shown after buying, is red.
  if (count == "02") SetColor(0, 90, 130);
  else SetRed();
  DrawText(count, 516, 498);
  SetColor(255, 255, 255);
  return 0;
}

int CHelpWindow::DrawFrame4() {
  constexpr int kMouseX = 565, kMouseY = 600;
  Img(imgFrame4, 350, 388);
  Img(imgMouse, kMouseX, kMouseY);
  // Steps 0 to 5 show how a bonus is used, and steps 6 to 10 how one is bought.
  Say({frame4Step < 6 ? textBonusUsage : textBonusPurchasing}, 383, 600, kBlue);

  struct Row {
    TImagePtr button, plus;
    bool swims;
    const char* count;
  };
  const int s = frame4Step;
  // Steps 1, 3 and 7 show the button hovered and step 2 shows it pressed. Steps 8 to 10 hover and
  // press the plus instead, and from step 9 the count reads 03 until the loop wraps.
  const Row row = [&]() -> Row {
    switch (s) {
      case 1: case 3: case 7: return {IMAGE_GUI_BUTTON_OVER, IMAGE_GUI_PLUS, true, "02"};
      case 2: return {IMAGE_GUI_BUTTON_PRESS, IMAGE_GUI_PLUS, true, "02"};
      case 8: return {IMAGE_GUI_BUTTON, IMAGE_GUI_PLUS_OVER, false, "02"};
      case 9: return {IMAGE_GUI_BUTTON, IMAGE_GUI_PLUS_PRESS, false, "03"};
      case 10: return {IMAGE_GUI_BUTTON, IMAGE_GUI_PLUS_OVER, false, "03"};
      default: return {IMAGE_GUI_BUTTON, IMAGE_GUI_PLUS, false, "02"};
    }
  }();
  Img(row.button, 511, 462);
  Img(row.plus, 609, 475);
  SetScale(0.4f, 0.4f);
  // The hammerfish has nine frames of 100 ms on the sub clock and stays on frame 0 when it is not
  // swimming.
  Img(IMAGE_ANIMAL_HAMMERFISH_MOVE, 542, 480, row.swims ? (frame4SubTime / 100) % 9 : 0);
  SetScale(1, 1);
  DrawButtonCount(row.count);

  // The mark stands a word's gap after "Bonus purchasing.", on the same line.
  if (s == 2 || s == 9) LeftClick(*this, kMouseX, kMouseY, 535, 590);
  else if (s == 5) RightClick(*this, kMouseX, kMouseY, 528, 570);

  auto p = CPoint::Create(0, 0);
  auto pointer = [&](const TImagePtr& image, int x1, int y1, int x2, int y2, double d) {
    InterpolateCoords(p, x1, y1, x2, y2, d, frame4Time);
    Img(image, p->x, p->y);
  };
  // Apart from the jumps into steps 3 and 6, each glide ends where the next step begins. For
  // example, step 1's hand ends at (573, 493), where step 2 holds it.
  switch (s) {
    case 0: pointer(imgArrow, 421, 570, 528, 519, 2000); break;
    case 1: pointer(imgHandCursor, 528, 519, 573, 493, 1200); break;
    case 2: Img(imgHandCursor, 573, 493); break;
    case 3: pointer(imgHammerfishCursor, 472, 414, 426, 389, 900); break;
    case 4: pointer(imgHammerfishCursor, 426, 389, 368, 366, 1300); break;
    case 5: Img(imgHammerfishCursor, 368, 366); break;
    case 6: pointer(imgArrow, 448, 446, 525, 472, 1500); break;
    case 7: pointer(imgHandCursor, 525, 472, 605, 490, 1500); break;
    case 8: pointer(imgHandCursor, 605, 490, 621, 493, 300); break;
    case 9: Img(imgHandCursor, 621, 493); break;
    default: Img(imgArrow, 621, 493); break;
  }
  return 0;
}

int CHelpWindow::DrawFrame5() {
  constexpr int kMouseX = 880, kMouseY = 585;
  Img(imgFrame5, 665, 388);
  Img(imgMouse, kMouseX, kMouseY);
  Say({captionNextIce1, captionNextIce2}, 692, 592, kBlue);
  const int s = frame5Step;
  // The button is plain at step 0, pressed at step 3, and hovered at steps 1, 2 and 4.
  const TImagePtr button = s == 0   ? IMAGE_GUI_SIMPLEBUTTON
                           : s == 3 ? IMAGE_GUI_SIMPLEBUTTON_PRESS
                                    : IMAGE_GUI_SIMPLEBUTTON_OVER;
  Img(button, 826, 424);
  Img(imgNextIceIcon, 856, 434);
  auto p = CPoint::Create(0, 0);
  // The arrow glides over step 0's 2000 ms and the hand over step 1's 1000 ms; after that the hand
  // holds still.
  if (s == 0) {
    InterpolateCoords(p, 763, 504, 843, 474, 2000, frame5Time);
    Img(imgArrow, p->x, p->y);
  } else if (s == 1) {
    InterpolateCoords(p, 840, 472, 889, 456, 1000, frame5Time);
    Img(imgHandCursor, p->x, p->y);
  } else {
    Img(imgHandCursor, 889, 456);
  }
  if (s == 3) LeftClick(*this, kMouseX, kMouseY, 845, 575);
  // The new piece comes to rest above the caption.
  if (s >= 3) {
    // The piece falls over 3000 ms of frame5SubTime, which runs through steps 3 and 4 (500 +
    // 2500), so it lands as the loop ends.
    InterpolateCoords(p, 748, 280, 748, 470, 3000, frame5SubTime);
    Img(imgIce09, p->x, p->y);
  }
  return 0;
}
