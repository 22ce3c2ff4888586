/*
 * Builds a light holding its own copies of the given position and colour.
 */
#include "game/scenery/LightSource.h"

CLightSourcePtr CLightSource::Create(const TVector2& at, const CColor& c) {
  auto light = std::make_shared<CLightSource>();
  light->pos = Vector2(at.x, at.y);
  light->color = CColor::Create(c.r, c.g, c.b, c.a);
  return light;
}
