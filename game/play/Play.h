#pragma once
// The in-game screen: the full-screen widget that hosts the running level and the info
// panel. Each frame it keeps the real-time clock, applies timed slow motion to the frame
// step, updates the sky, the info panel and the level and watches for the level's end,
// which it closes with the statistics and the dialogs. It holds the pause that freezes
// play while a dialog, a tutorial hint or the level's end is open.
#include <cstdint>
#include <memory>

#include "framework/widgets/Widget.h"

class CLevel;
class CInfoPanel;
class TStream;

class CPlay : public TWidget {
 public:
  // The snail button's cool-down, ms.
  static constexpr float kSnailCoolDown = 10000.0f;

  CPlay();
  ~CPlay() override;

  std::shared_ptr<CLevel> level;
  std::shared_ptr<CInfoPanel> infoPanel;
  float slowMotionLeft = 0;    // ms still to run; 0 when none runs
  float slowMotionEnd = 0;     // the mark the ramp-in is measured against
  float slowMotionFactor = 0;  // the target factor, 0..1
  std::int32_t pauseState = 0;
  std::int64_t lastMs = 0;     // the real-time clock at the last look

  void Update(float step) override;
  void Draw() override;
  void DePress(int id) override;
  void MouseMove(int dx, int dy) override;
  void AddedToManager() override;
  void MouseDown(int button) override;
  void SetHided(int h) override;

  // The level block and the screen's tail of the saved game.
  void Save(TStream& stream) const;
  // Reads them into the level that LoadLevel has just built; the saved-game check has
  // passed the bytes.
  void Load(TStream& stream);
  // Starts or extends slow motion: the step falls to factor over a second, stays there and
  // rises back over the last second of ms.
  void SetPause(float factor, float ms);
  virtual void LoadLevel(std::int32_t n);
  void LoadNextLevel();
  // The frame of a running level: both clocks, slow motion, the sky, the panel, the level.
  void UpdateF(float step);
  std::shared_ptr<CLevel> GetLevel() const { return level; }
  void PauseState(std::int32_t flag) { pauseState = flag; }
  std::int32_t IsPaused() const { return pauseState; }

  // What a close of the window keeps: a level in play is saved as the panel's close button
  // saves it, with a piece in hand put back first; the map after a finished level is saved
  // as the map's menu button saves it. A level whose ending has begun was saved then (a lost
  // one again before its question), and that save stands.
  void SaveForQuit();
  // A piece in hand goes back where pieces come from: into the lane near where it is held,
  // or at the end of a bonus level's train.
  void ReturnCarriedPiece();

 private:
  void EndFinished();
  void EndLost();
  // Shows the help window on page 0 or 1 when the profile shows hints.
  void OfferHelp(std::int32_t page);
  // A story dialog, paused while it shows; with textCount > 0 its text is one of the
  // textCount texts from textBase.
  void ShowDialog(const char* id, std::int32_t textBase = 0, std::int32_t textCount = 0);
  void ShowMainMenu();

  bool offeringHelp_ = false;  // the help window stands in for the screen
  bool atMapAfterEnd_ = false;  // the map shows the next level after this one finished
};
using CPlayPtr = std::shared_ptr<CPlay>;

extern CPlayPtr gPlay;
