#pragma once
// The lights a piece wears for a moment: the ring that flares when it is set into the grid,
// the soft pulse of a bonus piece, one light that circles a placed piece, and a wrapper
// that puts another effect on the piece after a delay. A light only gives a direction: the
// piece shows a highlight from that side, tinted with the light's colour.
#include <cstdint>
#include <memory>

#include "framework/core/Values.h"
#include "game/play/ElementEffect.h"

class CElement;
using CElementPtr = std::shared_ptr<CElement>;

// The triangles of the piece's shape in its first orientation.
std::int32_t OccupiedCells(const CElement& piece);
// Lights the piece from a point at `angle` degrees and `radius` px around its position.
void ShineOnPiece(CElement& piece, float angle, float radius, const CColorPtr& color);

// A ring of eight white lights that flares up and fades within m_Time ms.
class COnInsertEffect : public CElementEffect {
 public:
  static constexpr std::int32_t m_Time = 400;
  static constexpr std::int32_t m_FadeTime = 200;

  float timeLeft = 0;
  float angle = 0;  // the piece's angle when the effect was made

  static std::shared_ptr<COnInsertEffect> Create(const CElementPtr& piece);
  void Update(float step, CElement& piece) override;
  void PostDraw(CElement& piece) override;
  // The ring's alpha (0..255) at this moment.
  std::int32_t Alpha() const;
};

// One coloured pulse from all sides, peaking at half time; run by a bonus effect.
class CLightenEffect : public CElementEffect {
 public:
  float totalTime = 0;
  float remaining = 0;
  CColorPtr color = CColor::Create(255, 255, 255, 255);

  static std::shared_ptr<CLightenEffect> Create(const CElementPtr& piece, const CColorPtr& color,
                                                std::int32_t time);
  void Update(float step, CElement& piece) override;
  void PostDraw(CElement& piece) override;
  // The light's alpha now (0..255).
  std::int32_t Alpha() const;
};

// One light that goes once around the piece.
class CBlinkEffect : public CElementEffect {
 public:
  float totalTime = 0;
  float remaining = 0;
  float angle = 0;
  std::int32_t direction = 1;  // the sense of the orbit, -1 or +1

  static std::shared_ptr<CBlinkEffect> Create(const CElementPtr& piece, std::int32_t time);
  void Update(float step, CElement& piece) override;
  void PostDraw(CElement& piece) override;
  std::int32_t Alpha() const;
  // Where the light stands now, in degrees around the piece.
  float LightAngle() const;
};

// Waits, then hands its effect to the piece (which runs it in the same frame) and dies.
class CDelayedEffect : public CElementEffect {
 public:
  float delay = 0;
  CElementEffectPtr effect;

  static std::shared_ptr<CDelayedEffect> Create(const CElementPtr& piece, float delay,
                                                const CElementEffectPtr& effect);
  void Update(float step, CElement& piece) override;
};
