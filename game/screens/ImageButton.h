#pragma once
// The info panel's button: a push button with a front icon that plays while the button is
// hovered and usable, the stock of a bonus animal printed on it, two disabled states of its
// own (light: the stock or the pearls do not allow it; full: the level does not) that refuse
// clicks but keep the tooltip and the refusal sound, a radial cool-down shadow, and a hint
// anchor whose control id is the button id.
#include <cstdint>
#include <memory>

#include "framework/widgets/ButtonWidget.h"
#include "game/foundation/SectorImage.h"
#include "game/hints/Hints.h"

class TAnimImage;

class CImageButton : public TButtonWidget {
 public:
  std::int32_t bonusIndex = 0;  // 0 pufferfish, 1 snail, 2 hammerfish, 3 octopus; -1 none
  std::int32_t isPlus = 0;      // 1 for a buy button
  std::int32_t fullyDisabled = 0;
  std::int32_t lightDisabled = 0;
  float shadowTime = 0;   // ms of cool-down still to run
  float shadowTotal = 0;  // ms the running cool-down lasts; 0: no shadow
  CHintControlPtr hint;
  CSectorImagePtr shadowSector;

  // A button with its id, listener, front icon (drawn frontWidth pixels wide unless 0),
  // bonus index and plus flag; the caller sizes and places it (Resize) and gives it its
  // looks, caption and font.
  static std::shared_ptr<CImageButton> Create(std::int32_t id, const TWidgetPtr& listener,
                                              const std::shared_ptr<TAnimImage>& icon, float frontWidth,
                                              std::int32_t bonusIndex, std::int32_t isPlus, std::int32_t w,
                                              std::int32_t h);

  void Update(float step) override;
  void Draw() override;
  void Resize(int x, int y, int w, int h) override;
  void MouseDown(int button) override { Press(button); }
  void MouseUp(int button) override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Reaches the base only while the button is not fully disabled.
  void SetDisabled(int d) override;

  // The press: the base's, then the anchor's click event. 1 when the button is usable.
  std::int32_t Press(int button);
  void SetFullyDisabled(std::int32_t d);
  void SetLightDisabled(std::int32_t d);
  std::int32_t IsDisabled() const;
  void UpdateShadow(float elapsed);
  // Starts or extends the cool-down by time ms; total -1 makes the new remaining time the
  // total, so the disc starts full again.
  void SetShadow(std::int32_t time, std::int32_t total);

 private:
  bool IsStockButton() const { return bonusIndex != -1 && isPlus == 0; }
  // Centre of the sector in the button's own coordinates.
  TVector2Ptr sectorCentre_ = Vector2(0, 0);
};
using CImageButtonPtr = std::shared_ptr<CImageButton>;
