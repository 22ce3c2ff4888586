#pragma once
// The help window: a full-screen screen with two pages and four buttons along its bottom
// edge. Page 1 plays five looping scenes that show the controls under a picture with five
// windows; page 2 is a still picture of the game with captions beside the bonus animals,
// the fish, a bird, a pearl and the three medals, whose pictures move. One window lives for
// the whole run; its openers show it, wait until OK is pressed and hide it again, so its
// page and its clocks carry over from one opening to the next.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/widgets/Dialog.h"
#include "framework/widgets/DialogButton.h"

class CHelpWindow : public TDialog {
 public:
  // Button ids.
  enum { kCredits = 0, kOk = 1, kPage1 = 2, kPage2 = 3 };
  // Loop lengths of page 2's clocks.
  static constexpr float kPage2Loop = 42840;
  static constexpr float kMedalLoop = 2480;
  // Step lengths of scenes 1, 4 and 5 of page 1 (ms).
  static const std::vector<int> kScene1Steps;
  static const std::vector<int> kScene4Steps;
  static const std::vector<int> kScene5Steps;
  static constexpr int kScene2Loop = 15500;
  static constexpr int kScene3Loop = 2000;
  static constexpr int kWaterLoop = 2200;

  CHelpWindow();
  ~CHelpWindow() override;

  float frameStep = 0;  // the step of the last Update
  int page = 0;         // 0: page 1 on view, 1: page 2
  TImagePtr imgMouse, imgMouseLeft, imgMouseRight, imgArrow, imgHandCursor;
  TImagePtr imgHammerfishCursor;  // shared
  TImagePtr imgPage1Overlay;
  TImagePtr imgFrame1, imgFrame2, imgFrame3, imgFrame3Panel, imgFrame4, imgFrame5;
  // The plates of the click marks, scene 1's two-line right click (1) and the one-line left
  // click of scenes 1 and 2 (2), and of scene 3's blinking caption (3), drawn only while
  // their words show.
  TImagePtr imgPlate1, imgPlate2, imgPlate3;
  // Page 1's clocks (ms) and the steps of its scripted scenes.
  int frame1Step = 0, frame1Time = 0;
  int frame2Time = 0;
  int frame3Time = 0;
  int waterTime = 0;
  int frame4Step = 0, frame4Time = 0, frame4SubTime = 0;
  int frame5Step = 0, frame5Time = 0, frame5SubTime = 0;
  std::string captionNextIce1 = "Press to make the next piece";
  std::string captionNextIce2 = "of ice appear.";
  TImagePtr imgIce09;  // shared
  TImagePtr imgIce3, imgNextIceIcon, imgPage2Screen;
  std::string textLeftClick, textRightClick, textBonusUsage, textBonusPurchasing;
  std::shared_ptr<TDialogButton> okButton, creditsButton, page1Button, page2Button;
  float page2Time = 0;  // kept in 0 .. kPage2Loop
  float medalTime = 0;  // kept in 0 .. kMedalLoop
  std::array<std::string, 12> page2Texts;
  TImagePtr imgPearlGlow;

  void Update(float step) override;
  void Draw() override;
  void DePress(int id) override;
  void AddedToManager() override;

  // Shows the other page; the button of the page on view is disabled.
  virtual void FlipPage();
  // Page 1 (the demonstration).
  virtual int Update1();
  virtual int DrawPage1();
  virtual int DrawFrame1();
  virtual int DrawFrame2();
  virtual int frame2_lc();
  virtual int DrawFrame3();
  virtual int DrawFrame4();
  virtual int DrawButtonCount(const std::string& count);
  virtual int DrawFrame5();
  // Page 2.
  virtual void Update2();
  virtual void DrawPage2();
  // Straight lines through time, not clamped: from + (to - from) / duration * time.
  virtual double Interpolate(double from, double to, double duration, double time);
  // The point on the line from (x1, y1) to (x2, y2), each coordinate truncated; returns 0.
  virtual int InterpolateCoords(const CPointPtr& point, int x1, int y1, int x2, int y2,
                                double duration, double time);
  // Counts 0 .. n-1 and back to 0 in cycles of 2n - 1 values.
  virtual int Pong(int value, int n);

  // The medal frame of page 2 at a medal clock value.
  static int MedalFrame(float medalTime);
  // Draws a picture by its top-left corner, as both pages place theirs, whatever handle a
  // level or another screen left on a shared one (a piece in play centres its picture's,
  // the high scores the medals'), and gives the handle back at once.
  static void DrawAtCorner(const TImagePtr& image, float x, float y, int frame = 0);
};
using CHelpWindowPtr = std::shared_ptr<CHelpWindow>;

extern CHelpWindowPtr gHelpWindow;
