#pragma once
// A point light: a screen position and a colour whose r, g, b tint what it lights and whose
// alpha is its strength. Pieces use only its direction, never its distance.
#include <memory>

#include "framework/core/Values.h"

class CLightSource;
using CLightSourcePtr = std::shared_ptr<CLightSource>;

class CLightSource {
 public:
  virtual ~CLightSource() = default;

  // A light made without Create stands at (0, 0) in opaque white.
  TVector2Ptr pos = Vector2(0, 0);
  CColorPtr color = CColor::Create(255, 255, 255, 255);

  // A light with copies of both.
  static CLightSourcePtr Create(const TVector2& pos, const CColor& color);
  TVector2Ptr GetPos() const { return pos; }   // the vector itself
  void SetPos(const TVector2Ptr& p) { pos = p; }  // follows the given vector from now on
  CColorPtr GetColor() const { return color; }  // the colour itself
};
