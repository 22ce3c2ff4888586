/*
 * Runs the sparkle of a piece that carries a bonus. It holds one CStar per m_SizeK share of the
 * piece's occupied cells: each star waits a random pause, then plays the star animation once at a
 * random point of a random occupied cell. A CLightenEffect pulse starts whenever flashPause has
 * run out and no pulse is running. While the bonus has a nonzero type, waiting stars are placed
 * and pulses restarted; once it has none, nothing new starts and the effect dies when every star
 * waits and no pulse runs.
 */
#include "game/scenery/BonusEffect.h"

#include <cmath>

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "game/play/Bonus.h"
#include "game/play/Element.h"

namespace {
// min plus, per channel, a random whole number up to the difference; alpha first.
CColorPtr ColorBetween(const CColorPtr& low, const CColorPtr& high) {
  // A missing low colour counts as white and a missing high one equals low, which fixes the result
  // at low.
  const CColorPtr lo = low ? low : CColor::Create(255, 255, 255, 255);
  const CColorPtr hi = high ? high : lo;
  auto c = CColor::Create(0, 0, 0, 0);
  c->a = lo->a + Rand(0, hi->a - lo->a);
  c->r = lo->r + Rand(0, hi->r - lo->r);
  c->g = lo->g + Rand(0, hi->g - lo->g);
  c->b = lo->b + Rand(0, hi->b - lo->b);
  return c;
}

}  // namespace

// --- One star.

std::shared_ptr<CStar> CStar::Create(float minPause, float maxPause, const CElementPtr&) {
  auto s = std::make_shared<CStar>();
  s->minPause = minPause;
  s->maxPause = maxPause;
  // The first wait is drawn from 0..maxPause rather than from minPause, so the stars start
  // staggered.
  s->pause = static_cast<float>(Rand(0, TruncInt(maxPause)));
  s->anim = TAnimImage::Load2("IMAGE_EFFECTS_STARS", -1);
  if (s->anim) {
    s->anim->stopped = 1;
    if (s->anim->image) MidHandleImage(s->anim->image);
    s->anim->RandomizeTime();
  }
  return s;
}

std::int32_t CStar::IsWantToStart() const { return playing == 0 && pause <= 0 ? 1 : 0; }

void CStar::Start(const TVector2& at, float a, float s, const CColorPtr& c) {
  offset = Vector2(at.x, at.y);
  angle = a;
  scale = s;
  color = c;
  if (anim) {
    anim->stopped = 0;
    anim->mode = TAnimImage::MODE_ONCE;
    anim->frame = 0;
    anim->ResetTime();
  }
  playing = 1;
}

void CStar::Update(float step, CElement&) {
  if (playing == 0) {
    // Waiting counts pause down, clamped at 0, so IsWantToStart turns true once it runs out.
    pause = std::max(0.0f, pause - step);
    return;
  }
  // Without its picture a twinkle has nothing to run through.
  if (anim && !(anim->mode == TAnimImage::MODE_ONCE && anim->stopped)) return;
  playing = 0;
  // The next wait lies in minPause..maxPause + 1 ms, e.g. 500 and 1500 give 500..1501.
  pause = minPause + static_cast<float>(Rand(0, TruncInt(maxPause - minPause + 1)));
}

void CStar::Draw(CElement& piece) {
  if (playing == 0 || !anim) return;
  PushGraphicsState();
  color->Set();
  SetScale(scale, scale);
  // PlaceStar turned the offset by minus the placement angle and stored that angle, so adding it
  // back leaves the offset turned by the piece's current angle.
  TVector2 v = *offset;
  RotateVector(v, piece.GetAngle() + angle);
  const TVector2Ptr at = piece.GetPos();
  anim->Draw(TruncInt(v.x + at->x), TruncInt(v.y + at->y));
  PopGraphicsState();
}

// --- The sparkle.

std::shared_ptr<CBonusEffect> CBonusEffect::Create(const CElementPtr& piece) {
  auto e = std::make_shared<CBonusEffect>();
  e->cellCount = piece ? OccupiedCells(*piece) : 0;
  // m_SizeK stars per occupied cell, truncated, e.g. 0.5 with 5 cells gives 2 stars.
  const std::int32_t n = TruncInt(m_SizeK * static_cast<float>(e->cellCount));
  for (std::int32_t i = 0; i < n; ++i)
    e->stars.push_back(CStar::Create(static_cast<float>(m_MinTime), static_cast<float>(m_MaxTime), piece));
  return e;
}

void CBonusEffect::StartFlash(CElement& piece) {
  flashPause = m_MinFlashPause + static_cast<float>(Rand(0, TruncInt(m_MaxFlashPause - m_MinFlashPause + 1)));
  CColorPtr color = ColorBetween(m_MinColor, m_MaxColor);
  // The pulse's alpha is scaled into 0..45 of 255, e.g. 255 becomes 45.
  color->a = TruncInt(color->a / 255.0 * 45.0);
  flash = CLightenEffect::Create(piece.shared_from_this(), color, TruncInt(m_FlashTime));
}

void CBonusEffect::PlaceStar(CStar& star, CElement& piece) const {
  // k picks the k-th occupied cell of the unrotated grid, counted row by row.
  const std::int32_t k = Rand(0, cellCount - 1);
  const GridTPtr grid = piece.GetStraightGrid();
  std::int32_t ci = 0, cj = 0, seen = 0;
  for (std::int32_t i = 0; i < CElement::grid_size; ++i)
    for (std::int32_t j = 0; j < CElement::grid_size; ++j) {
      if (!grid || grid->cells[i][j] == 0) continue;
      if (seen++ == k) ci = i, cj = j;
    }
  // A random point of the cell's triangle (side 40, height 35): a point of the rhombus
  // folded back when it lies beyond the slanted edge.
  const double u = Rand(0, 39), v = Rand(0, 39);
  double x = u + v * CosDeg(60);
  double y = v * SinDeg(60);
  // The slanted edge is the line y = tan120 * x + 35 - tan120 * 20, through (20, 35); points on or
  // above it are moved 20 left and flipped.
  const double tan120 = std::tan(120.0 * std::numbers::pi / 180.0);
  if (tan120 * x + (35.0 - tan120 * 40.0 / 2.0) - y <= 0) {
    x -= 20;
    y = 35 - y;
  }
  // Cells whose i + j is even point the other way, so their triangle is flipped vertically.
  if ((ci + cj) % 2 == 0) y = 35 - y;
  const TVector2Ptr centre = piece.GetStraightGridCenter();
  // Cells step 20 px in i and 35 px in j; the point is then taken relative to the grid centre.
  TVector2 p{static_cast<float>(20 * ci + x - centre->x), static_cast<float>(35 * cj + y - centre->y)};
  const float angle = piece.GetAngle();
  RotateVector(p, -angle);
  const CColorPtr color = ColorBetween(m_MinColor, m_MaxColor);
  // The scale moves in hundredths of the range from m_MinScale toward m_MaxScale.
  const float scale = m_MinScale + static_cast<float>(Rand(0, 100)) / 100.0f * (m_MaxScale - m_MinScale);
  star.Start(p, angle, scale, color);
}

void CBonusEffect::Update(float step, CElement& piece) {
  if (IsDead()) return;
  const CBonusPtr bonus = piece.GetBonus();
  if (!bonus || bonus->GetType() == 0) {
    if (flash && flash->IsDead()) flash = nullptr;
    bool allWaiting = true;
    for (const CStarPtr& s : stars) allWaiting = allWaiting && s->IsWantToStart() != 0;
    if (allWaiting && !flash) SetDead(1);
  } else {
    flashPause -= step;
    // A new pulse starts only after the previous one has been dropped, so pulses never overlap.
    if (flashPause <= 0 && !flash) StartFlash(piece);
    if (flash && flash->IsDead()) flash = nullptr;
    for (const CStarPtr& s : stars)
      if (s->IsWantToStart()) PlaceStar(*s, piece);
  }
  // Stars and the pulse update in both branches, so running twinkles and a running pulse finish
  // after the bonus goes.
  for (const CStarPtr& s : stars) s->Update(step, piece);
  if (flash) flash->Update(step, piece);
}

void CBonusEffect::PostDraw(CElement& piece) {
  if (flash) flash->PostDraw(piece);
  for (const CStarPtr& s : stars) s->Draw(piece);
}
