#pragma once
// A pie sector of an image: the part between two angles seen from the image's centre, like
// the area a clock hand sweeps. The sector is cut into textured triangles when the angles
// change and drawn from those on every frame (the bonus buttons' cool-down shadow, the
// bonus-level clock).
#include <memory>
#include <vector>

#include "framework/core/Values.h"
#include "framework/platform/Graphics.h"

class CSectorImage;
using CSectorImagePtr = std::shared_ptr<CSectorImage>;

class CSectorImage {
 public:
  enum { MAX_TRIANGLES = 8, FLOATS_PER_TRIANGLE = 12 };

  virtual ~CSectorImage() = default;

  TImagePtr image;                   // frame 0 is drawn
  TVector2Ptr centre = Vector2(0, 0);  // the owner's vector, not a copy
  int count = 0;                     // triangles prepared
  // Per triangle three vertices of (x, y, u, v): the centre, then the rim at the
  // triangle's first and last angle.
  std::vector<float> coords = std::vector<float>(97, 0.0f);

  static CSectorImagePtr Create(const TImagePtr& image, const TVector2Ptr& centre);
  // The prepared triangles keep the old centre until the next SetDrawSector.
  virtual void SetPos(const TVector2Ptr& centre);
  virtual void Draw();
  // Angles in whole degrees, 0 up and growing clockwise; the order of the two does not
  // matter. Cut into triangles of 45 degrees from the smaller angle on, the last one ending
  // on the larger; at most eight, so a sector of more than a full turn stops at one turn.
  virtual void SetDrawSector(int a0, int a1);
};
