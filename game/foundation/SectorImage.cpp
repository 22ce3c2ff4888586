#include "game/foundation/SectorImage.h"

#include <algorithm>
#include <utility>

#include "framework/gfx/ImageUtil.h"
#include "framework/platform/System.h"

CSectorImagePtr CSectorImage::Create(const TImagePtr& image, const TVector2Ptr& centre) {
  auto sector = std::make_shared<CSectorImage>();
  sector->image = image;
  sector->centre = centre;
  return sector;
}

void CSectorImage::SetPos(const TVector2Ptr& c) { centre = c; }

void CSectorImage::Draw() {
  // One polygon per triangle: a sector wider than half a turn is not convex, and GL only
  // promises to fill convex polygons.
  std::vector<float> triangle(FLOATS_PER_TRIANGLE);
  for (int k = 0; k < count; ++k) {
    const auto first = coords.begin() + k * FLOATS_PER_TRIANGLE;
    std::copy(first, first + FLOATS_PER_TRIANGLE, triangle.begin());
    DrawTexturedPoly(image, triangle, 0, 3);
  }
}

void CSectorImage::SetDrawSector(int a0, int a1) {
  count = 0;
  // Without a picture there is no rim to cut (and no size to map the texture over).
  if (!image || image->width <= 0 || image->height <= 0) return;
  if (a0 > a1) std::swap(a0, a1);
  const float w = static_cast<float>(image->width), h = static_cast<float>(image->height);
  const float cx = centre ? centre->x : 0.0f, cy = centre ? centre->y : 0.0f;
  // The rim is the ellipse inscribed in the image.
  auto rim = [&](long long angle, float* vertex) {
    const float dx = w / 2 * static_cast<float>(SinDeg(static_cast<double>(angle)));
    const float dy = -h / 2 * static_cast<float>(CosDeg(static_cast<double>(angle)));
    vertex[0] = cx + dx;
    vertex[1] = cy + dy;
    vertex[2] = (dx + w / 2) / w;
    vertex[3] = (dy + h / 2) / h;
  };
  long long angle = a0;  // wide enough that stepping past a huge angle cannot overflow
  bool finished = false;
  while (!finished && count < MAX_TRIANGLES) {
    float* t = &coords[static_cast<std::size_t>(count) * FLOATS_PER_TRIANGLE];
    t[0] = cx;
    t[1] = cy;
    t[2] = 0.5f;
    t[3] = 0.5f;
    rim(angle, t + 4);
    angle += 45;
    if (angle >= a1) {
      finished = true;
      angle = a1;
    }
    rim(angle, t + 8);
    ++count;
  }
}
