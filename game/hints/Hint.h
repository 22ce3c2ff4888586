#pragma once
// The hint balloon: a white rounded box with word-wrapped text and an arrow whose tip
// touches an anchor point, optionally with small pictures inside. It fades in, stays for a
// time (or until clicked), fades out and leaves the widget manager. A pausing balloon, used
// for tutorial hints, announces itself with a sound, freezes the running level, darkens
// the screen and ignores clicks for its first 700 ms.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Values.h"
#include "framework/gfx/AnimImage.h"
#include "framework/gfx/Font.h"
#include "framework/widgets/ImageBox.h"
#include "framework/widgets/Widget.h"
#include "game/foundation/Sprite.h"

class CHint;
using CHintPtr = std::shared_ptr<CHint>;

class CHint : public TWidget {
 public:
  enum : std::int32_t { kAppear = 0, kShown = 1, kVanish = 2 };
  static constexpr float kPauseClickDelay = 700.0f;  // ms a pausing balloon ignores clicks

  std::string text;
  std::int32_t pause = 0;  // cleared once the balloon has resumed the game
  float timer = 0;         // ms left in the current state
  float fadeMs = 0;
  float showMs = 0;  // 0: shown until dismissed
  std::int32_t state = kAppear;
  std::int32_t dead = 0;  // finished; leaves the widget manager on its next Update
  float clickDelay = 0;
  std::vector<CImagePtr> images;
  std::shared_ptr<TImageBox> back;
  TAnimImagePtr arrow;
  std::int32_t closeOnLeave = 0;
  TVector2Ptr anchorPoint = Vector2(0, 0);
  std::int32_t needsLayout = 0;
  std::int32_t arrowY = 0;      // arrow top, from the balloon's top
  std::int32_t arrowX = 0;      // arrow left, from the box's left
  std::int32_t boxOffsetY = 0;  // box top, from the balloon's top
  float boxX = 0;
  float boxY = 0;  // top of the balloon (box or arrow)
  std::int32_t anchorHovered = 0;
  std::int32_t startMouseX = 0, startMouseY = 0;
  std::int32_t onScreen = 0;  // listed by the widget manager

  static TFontPtr m_TextFont;
  static CColorPtr m_TextColor;  // stored for the start-up rule; the text is drawn black

  // (x, y) is the anchor point; height is the least box height.
  static CHintPtr Create(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                         const std::string& textId, std::int32_t pause, float fadeMs, float showMs,
                         std::int32_t closeOnLeave);
  void Update(float step) override;
  void Draw() override;
  void MouseMove(int dx, int dy) override;
  void MouseDown(int button) override {}  // a press on the balloon reaches nothing below
  void RemovedFromManager() override;
  // Frozen under a box or a pausing balloon, it would stay there, dimmed, until that goes:
  // a balloon that does not pause closes at once instead.
  void CoveredByModal() override;

  virtual void UpdateHintJustification();
  virtual std::int32_t IsPause() const { return pause; }
  virtual std::int32_t IsDead() const { return dead; }
  virtual void SetDead() { dead = 1; }
  virtual std::int32_t GetArrowHeight() const;
  static void SetTextFont(const std::string& id);
  static void SetTextColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t a);
  virtual void SetState(std::int32_t s);
  virtual void SetHintPos(std::int32_t x, std::int32_t y);
  // Draws the image resource's frame 0 at (x, y) from the balloon's top-left corner. The
  // resource's handle moves to its corner, for every user of that resource.
  virtual void AddImage(const std::string& imageId, std::int32_t x, std::int32_t y);
  // Adds the picture a little after the text's last character, on that character's line and
  // centred on it, wherever the text wraps: the pearl after a price. Without a font no text
  // is drawn and the picture goes to the balloon's corner.
  void AddImageAfterText(const std::string& imageId);

  // The box's size (the balloon is the box plus the arrow's length).
  std::int32_t BoxWidth() const { return back ? back->width : 0; }
  std::int32_t BoxHeight() const { return back ? back->height : 0; }
  // The arrow's length beyond the box it overlaps: its height less 9.
  std::int32_t ArrowLength() const;
  // The opacity 0..255 for the state and its timer.
  std::int32_t Opacity() const;
  // The text's wrap width, the same when measuring and drawing.
  std::int32_t WrapWidth() const;

 private:
  // Loads the arrow picture for the side and direction, unless it is the one shown.
  void UseArrow(bool up, bool mirrored);
  std::int32_t arrowUp_ = -1, arrowMirrored_ = -1;
};
