/*
 * Builds the help dialog's pictures, captions and buttons, sends Update and Draw to the page on
 * view, and runs page 2's clocks and animations. The constructor fills the picture members through
 * the member pointers of kPictures. AddedToManager adds the four buttons; it needs the window to
 * be held by a shared_ptr already. DePress ends the dialog, stacks the credits over it, or flips
 * the page. Update keeps the step for Update2, which advances the two looping clocks that
 * DrawPage2 turns into animation frames. Every picture is drawn through DrawAtCorner.
 */
#include "game/screens/HelpWindow.h"

#include <cstdio>

#include <cmath>
#include <utility>

#include "framework/platform/System.h"
#include "framework/widgets/WordWrap.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/LangText.h"
#include "game/foundation/ResourceBinding.h"
#include "game/screens/LayoutBuilders.h"
#include "game/screens/CreditsWindow.h"

// The one help window; InfoPanel::ShowHelp shows it, waits on it and hides it again.
CHelpWindowPtr gHelpWindow;

namespace {

// Not inlined: with the literal paths propagated, GCC 12 at -O3 falsely reports the
// concatenation as an overlapping copy.
[[gnu::noinline]] std::string Embedded(const std::string& path) {
  std::string full;
  // "incbin::" is 8 characters, so the whole string fits in one allocation.
  full.reserve(8 + path.size());
  full.append("incbin::").append(path);
  return full;
}

// Loads a picture from the embedded resources under its plain path.
TImagePtr Picture(const std::string& path) { return LoadImage(Embedded(path)); }

// Loaded in this order; the hammerfish pointer and the ninth piece are shared pictures.
const std::pair<TImagePtr CHelpWindow::*, const char*> kPictures[] = {
    {&CHelpWindow::imgPage1Overlay, "images/gui/help/screen.png"},
    {&CHelpWindow::imgMouse, "images/gui/help/mouse.png"},
    {&CHelpWindow::imgMouseLeft, "images/gui/help/mouse_left.png"},
    {&CHelpWindow::imgMouseRight, "images/gui/help/mouse_right.png"},
    {&CHelpWindow::imgArrow, "images/gui/help/arrow.png"},
    {&CHelpWindow::imgHandCursor, "images/gui/help/hand_cursor.png"},
    {&CHelpWindow::imgFrame1, "images/gui/help/1st_frame.png"},
    {&CHelpWindow::imgFrame2, "images/gui/help/2st_frame.png"},
    {&CHelpWindow::imgFrame3, "images/gui/help/3st_frame.png"},
    {&CHelpWindow::imgFrame3Panel, "images/gui/help/3st_frame_panel.png"},
    {&CHelpWindow::imgFrame4, "images/gui/help/4st_frame.png"},
    {&CHelpWindow::imgFrame5, "images/gui/help/5st_frame.png"},
    {&CHelpWindow::imgPlate1, "images/gui/help/1st_plate.png"},
    {&CHelpWindow::imgPlate2, "images/gui/help/2st_plate.png"},
    {&CHelpWindow::imgPlate3, "images/gui/help/3st_plate.png"},
    {&CHelpWindow::imgIce3, "images/ice/3.png"},
    {&CHelpWindow::imgNextIceIcon, "images/gui/infopanel/nextice_ico.png"},
    {&CHelpWindow::imgPage2Screen, "images/gui/help/screen01.jpg"},
};
// Loaded apart from the table, after the fire pictures are centred.
constexpr const char* kPearlGlow = "images/gui/help/pearl_glow.png";

// Short form used by page 2, so each of its pictures is placed by its top-left corner.
void Img(const TImagePtr& image, float x, float y, int frame = 0) {
  CHelpWindow::DrawAtCorner(image, x, y, frame);
}

}  // namespace

CHelpWindow::CHelpWindow() {
  DebugLog("Help START");
  modal = 0;    // adding the window never makes it modal
  hitTest = 0;  // only its buttons take the mouse
  textLeftClick = GetLangTextStrID("$128");
  textRightClick = GetLangTextStrID("$129");
  textBonusUsage = GetLangTextStrID("$178");
  textBonusPurchasing = GetLangTextStrID("$179");
  // Assigns each member named in kPictures in table order.
  for (const auto& [field, path] : kPictures) this->*field = Picture(path);
  imgHammerfishCursor = IMAGE_GUI_CURSOR_HAMMERFISH;
  imgIce09 = IMAGE_ICE09;
  // Twelve page-2 captions, ids "$264" to "$275"; entries 0 to 5 form the left column and 6 to 11
  // the right one in DrawPage2.
  for (int i = 0; i < 12; ++i) {
    char id[16];  // formatted: GCC 12 falsely flags "$" + string at -O3
    std::snprintf(id, sizeof id, "$%d", 264 + i);
    page2Texts[i] = GetLangTextStrID(id);
  }
  // Centred for every later user of the two fire pictures as well.
  MidHandleImage(IMAGE_FIRE);
  MidHandleImage(IMAGE_FIRE_ON);
  imgPearlGlow = Picture(kPearlGlow);
  SetBlend(ALPHABLEND);
}

CHelpWindow::~CHelpWindow() { DebugLog("Help END"); }

void CHelpWindow::AddedToManager() {
  id = "help_window";
  // shared_from_this needs an owning shared_ptr, which exists once the manager holds the window;
  // the buttons take the window as their parent.
  auto self = std::static_pointer_cast<TWindow>(shared_from_this());
  okButton = AddButton(self, "ok_text", kOk, 1);
  creditsButton = AddButton(self, "credits_text", kCredits, 1);
  page1Button = AddButton(self, "page1_text", kPage1, 1);
  page2Button = AddButton(self, "page2_text", kPage2, 1);
  // AddButton can give null, so every use of a button checks it first.
  if (page1Button) page1Button->SetDisabled(1);  // page 1 is on view
}

void CHelpWindow::Update(float step) {
  // Kept because Update1 and Update2 take no step of their own.
  frameStep = step;
  if (page == 0) Update1();
  else Update2();
}

void CHelpWindow::Draw() {
  if (page == 0) DrawPage1();
  else DrawPage2();
  // Drawn after the page, so the header lies over the page picture.
  SetImageFont(FONT_HEADER);
  DrawText("Help", 430, 35);
}

void CHelpWindow::DePress(int pressed) {
  PlayGameSound(SOUND_BUTTON_CLICK);
  if (okButton && pressed == okButton->id) {
    result = 0;
  } else if (creditsButton && pressed == creditsButton->id) {
    // Over the help window, which stays as it is until the credits close.
    auto credits = std::make_shared<CCreditsWindow>();
    AddDialog(credits);
    // Blocks here until the credits window gives its result.
    credits->WaitForResult(1);
  } else if ((page1Button && pressed == page1Button->id) ||
             (page2Button && pressed == page2Button->id)) {
    // The button of the page on view is disabled, so flipping always lands on the page whose
    // button was pressed.
    FlipPage();
  }
}

void CHelpWindow::FlipPage() {
  page = page == 0 ? 1 : 0;
  if (page1Button) page1Button->SetDisabled(page == 0 ? 1 : 0);
  if (page2Button) page2Button->SetDisabled(page == 1 ? 1 : 0);
}

void CHelpWindow::Update2() {
  page2Time += frameStep;
  // Subtracting rather than resetting keeps the overshoot: 42830 plus a step of 20 gives 10.
  if (page2Time >= kPage2Loop) page2Time -= kPage2Loop;
  medalTime += frameStep;
  if (medalTime >= kMedalLoop) medalTime -= kMedalLoop;
}

int CHelpWindow::MedalFrame(float medalTime) {
  // The medals rest on frame 0 for 2000 ms, then run frames 1 to 12 at 40 ms each; 12 × 40 = 480
  // fills the 2480 ms loop. At 2100: 100 / 40 = 2.5, so the frame is 3.
  if (medalTime <= 2000) return 0;
  return static_cast<int>(1 + std::fmod((medalTime - 2000) / 40, 12.0f));
}

void CHelpWindow::DrawPage2() {
  Img(imgPage2Screen, 0, 0);
  SetImageFont(FONT_DEFAULT);
  // Y positions of captions 0 to 5, each wrapped to 265 pixels at x 230.
  const int leftY[6] = {119, 229, 312, 396, 513, 596};
  for (int i = 0; i < 6; ++i)
    WriteWordWrapped(265, page2Texts[i], 230, static_cast<float>(leftY[i]), 0, 1);

  // One frame step every 85 ms. At page2Time 1000, f is 11, and the pufferfish's Pong(11, 7) gives
  // frame 1.
  const int f = static_cast<int>(page2Time / 85);
  struct Animal {
    TImagePtr image;
    float x, y;
    int frame;
    float scale;
  };
  const Animal animals[] = {
      {IMAGE_ANIMAL_PUFFERFISH_MOVE, 105, 103, Pong(f, 7), 1},
      {IMAGE_ANIMAL_SNAIL_MOVE, 98, 208, Pong(f, 5), 1},
      {IMAGE_ANIMAL_HAMMERFISH_MOVE, 72, 291, Pong(f, 9), 0.8f},
      {IMAGE_ANIMAL_OCTOPUS_MOVE, 93, 377, Pong(f, 7), 0.88f},
      {IMAGE_ANIMAL_SHARK_MOVE, 67, 477, Pong(f, 12), 0.65f},
      {IMAGE_ANIMAL_CRAB_MOVE, 107, 582, Pong(f, 8), 1},
      {IMAGE_ANIMAL_GOLDY_1_MOVE, 595, 94, Pong(f, 5), 1},
      {IMAGE_ANIMAL_GOLDY_3_MOVE, 540, 118, Pong(f, 8), 1},
      {IMAGE_BIRD01, 545, 188, f % 4, 1},
  };
  for (const Animal& a : animals) {
    SetScale(a.scale, a.scale);
    Img(a.image, a.x, a.y, a.frame);
  }
  // Resets the scale so the captions and medals after it are drawn unscaled.
  SetScale(1, 1);

  const int rightY[6] = {134, 231, 290, 405, 500, 596};
  for (int i = 0; i < 6; ++i)
    WriteWordWrapped(265, page2Texts[6 + i], 680, static_cast<float>(rightY[i]), 0, 1);

  // The glow is drawn at 78% alpha under the pearl, and the alpha is restored before the pearl is
  // drawn.
  SetAlpha(0.78f);
  Img(imgPearlGlow, 561, 294);
  SetAlpha(1);
  Img(IMAGE_PEARL, 581, 314);

  // All three medals share one frame.
  const int m = MedalFrame(medalTime);
  Img(IMAGE_GUI_MEDALS_FISH, 571, 394, m);
  Img(IMAGE_GUI_MEDALS_STAR, 571, 489, m);
  Img(IMAGE_GUI_MEDALS_SUN, 571, 584, m);
}

void CHelpWindow::DrawAtCorner(const TImagePtr& image, float x, float y, int frame) {
  if (!image) return;
  // Saves the handle so it can be restored once the draw with a zero handle is done.
  const float hx = image->handleX, hy = image->handleY;
  SetImageHandle(image, 0, 0);
  DrawImage(image, x, y, frame);
  SetImageHandle(image, hx, hy);
}

double CHelpWindow::Interpolate(double from, double to, double duration, double time) {
  // With from 0, to 100 and duration 1000, time 250 gives 25, and time 2000 gives 200.
  return from + ((to - from) / duration) * time;
}

int CHelpWindow::InterpolateCoords(const CPointPtr& point, int x1, int y1, int x2, int y2,
                                   double duration, double time) {
  const int dx = x2 - x1, dy = y2 - y1;
  // With (0, 0) to (100, 40), duration 1000 and time 250, the point becomes (25, 10).
  point->x = static_cast<int>(x1 + (dx / duration) * time);
  point->y = static_cast<int>(y1 + (dy / duration) * time);
  return 0;
}

int CHelpWindow::Pong(int value, int n) {
  const int p = 2 * n - 1;
  const int m = value % p;  // the sign of value, as C++ gives it
  // For n = 7, p is 13: values 0 to 6 map to themselves, 7 gives 5 and 12 gives 0.
  return m < n ? m : 2 * n - 2 - m;
}
