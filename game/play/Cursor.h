#pragma once
// The play cursor: what the player has in hand. It carries a piece picked up from the lane
// (or snatched by the octopus) at the mouse, turns it with the right button and the wheel,
// and shows the chosen animal's image in place of the mouse pointer.
#include <cstdint>
#include <memory>

#include "framework/widgets/Widget.h"
#include "game/foundation/Sprite.h"
#include "game/play/Element.h"

class TStream;

class CCursor : public TWidget {
 public:
  enum : std::int32_t {
    kFree = 1,
    kCarrying = 2,
    kHammerfish = 3,
    kPufferfish = 4,
    kOctopus = 5,
    kOctopusCarrying = 7,
  };
  // A carried piece's x stops here less its image centre's x.
  static constexpr float kRightLimit = 877.0f;

  std::int32_t state = 0;
  CImagePtr bonusImage = std::make_shared<CImage>();
  CElementPtr element;
  TVector2Ptr pos = Vector2(0, 0);
  std::int32_t lastWheel = 0;

  static std::shared_ptr<CCursor> Cursor();
  void Update(float step) override;
  void Draw() override;
  void Clear();
  void Save(TStream&) const {}
  void Load(TStream&) {}
  std::int32_t GetState() const { return state; }
  CElementPtr GetElement() const { return element; }
  TVector2Ptr GetPos() const { return pos; }
  TVector2Ptr Pos() const { return pos; }
  // The player's bonus stock of the animal state; -1 for the others.
  std::int32_t GetBonus() const;
  void OnBonusUse() { bonusImage->PlayAnimationOnce(); }
  void SetState(std::int32_t s);
  void OnRightMouseDown();
  void OnMouseWheel(std::int32_t delta);
  bool IsCarrying() const { return state == kCarrying || state == kOctopusCarrying; }

 private:
  void PlaceCarried();
  void ReleaseAnimalImage();
};
using CCursorPtr = std::shared_ptr<CCursor>;

extern CCursorPtr Cursor;
