/*
 * Moves a shark through its phases: Init sets up the current phase, and Do advances it each frame,
 * returning 1 while the leg runs and 0 once its timer is spent. After the leap the shark swims out
 * until it reaches the field edge, comes back once eating along the water, then swims legs with a
 * random depth change. While it eats, each frame's bite takes the lane's pieces it touches out of
 * the lane.
 */
#include "game/scenery/SharkMover.h"

#include <vector>

#include "framework/core/StringFields.h"
#include "framework/platform/System.h"
#include "game/foundation/GameSound.h"
#include "game/foundation/ResourceBinding.h"
#include "game/play/WaterLane.h"
#include "game/scenery/FishMover.h"
#include "game/scenery/Zoo.h"

namespace {
// Mirrors the animation so that it faces the animal's way.
void Face(const TAnimImagePtr& image, std::int32_t direction) {
  if (image && (direction == -1) != (image->mirrored != 0)) MirrorImage(image);
}
}  // namespace

std::shared_ptr<TSharkMover> TSharkMover::Create(CConcreteAnimal* animal, const std::string& move) {
  auto m = std::make_shared<TSharkMover>();
  m->animal = animal;
  m->fall->animal = animal;
  m->moveImage = TAnimImage::Load2(GetParam(1, move, " "), -1);
  m->eatImage = TAnimImage::Load2(GetParam(2, move, " "), -1);
  m->speed = FieldFloat(move, 3);
  m->minCycles = FieldInt(move, 4);
  m->maxCycles = FieldInt(move, 5);
  return m;
}

std::int32_t TSharkMover::Init() {
  CAnimal& a = *animal;
  AnimRewind(moveImage);
  a.SetImage(moveImage);
  Face(a.image, a.direction);
  if (phase == kLeaping) {
    fall->Init();
    a.falling = 1;
    return 0;
  }
  a.falling = 0;
  // An eating pass ends in kOutside, so the next leg is an ordinary swim.
  if (phase == kOutside) phase = kSwimming;
  velocity->x = speed;
  AnimRewind(moveImage);
  timer = LegTime(AnimTotal(moveImage), minCycles, maxCycles);
  if (phase == kEating) {
    a.SetImage(eatImage);
    Face(a.image, a.direction);
    a.pos->y = AnimalWaterY() + 20;
    velocity->y = 0;
    velocity->x = speed * 2;
    AnimHold(eatImage, 1);
    return 0;
  }
  float dy = 0;
  if (Rand(1, 2) != 1) {
    // Half the legs keep their depth; the rest move 10 to 40 px up or down.
    if (Rand(1, 2) == 1) dy = static_cast<float>(10 + Rand(0, 30));
    else dy = -static_cast<float>(10 + Rand(0, 30));
  }
  const float hh = AnimHeight(a.image) / 2;
  const float y = a.pos->y;
  const float maxY = static_cast<float>(CZoo::m_MaxY), minY = static_cast<float>(CZoo::m_MinY);
  // The change is cut so that the shark's centre stays at least half its height inside the range
  // from m_MinY to m_MaxY.
  if (y + dy > maxY - hh) dy = static_cast<float>(TruncInt(maxY - y - hh));
  if (y + dy < minY + hh) dy = static_cast<float>(TruncInt(minY - y + hh));
  // The depth change is spread over the leg: 30 px over 3000 ms gives 10 px/s. A zero timer gives
  // no vertical speed instead of dividing by zero.
  velocity->y = timer == 0 ? 0.0f : dy / (timer / 1000);
  return 0;
}

TRect TSharkMover::BiteRect() const {
  const CAnimal& a = *animal;
  const float w = AnimWidth(a.image), h = AnimHeight(a.image);
  const bool mirrored = a.image && a.image->mirrored;
  TRect r;
  // A 200 x 80 image at (500, 300) bites (500, 260, 80, 80) facing right and (400, 260, 80, 80)
  // when mirrored.
  r.x = static_cast<float>(TruncInt(mirrored ? a.pos->x - w / 2 : a.pos->x));
  r.y = static_cast<float>(TruncInt(a.pos->y - h / 2));
  r.w = static_cast<float>(TruncInt(0.4f * w));
  r.h = static_cast<float>(TruncInt(h));
  return r;
}

void TSharkMover::Bite() {
  const std::shared_ptr<CPipeline> lane = CAnimal::m_Pipeline.lock();
  if (!lane) return;
  std::vector<CElementPtr> eaten;
  lane->Intersect(BiteRect(), eaten);
  const TAnimImagePtr& image = animal->image;
  // The sound and the eat animation restart only once the previous play has stopped, so a bite
  // that goes on over several frames does not retrigger them every frame.
  if (!eaten.empty() && image && image->stopped) {
    PlayGameSound(SOUND_SHARK_EAT);
    image->mode = TAnimImage::MODE_ONCE;
    image->ResetTime();
    image->stopped = 0;
  }
  for (const CElementPtr& piece : eaten) lane->RemoveElement(piece.get(), 0, 0);
}

std::int32_t TSharkMover::Do(float step) {
  if (phase == kLeaping) return RunLeap(*fall, step, *this, phase, kSwimmingOut);
  CAnimal& a = *animal;
  timer -= step;
  if (phase != kOutside) {
    const float k = a.scale * step / 1000;
    a.pos->x += velocity->x * static_cast<float>(a.direction) * k;
    a.pos->y += velocity->y * k;
    if (phase == kEating) Bite();
    if (TurnAtFieldEdge(a)) {
      if (phase == kSwimmingOut) {
        phase = kEating;
        // Init switches to the eat image at the surface at double speed; returning here skips the
        // timer check for this frame.
        Init();
        return 1;
      }
      if (phase == kEating) {
        // Back down to a depth in the fish range, out of sight until the leg is over.
        const std::int32_t hh = TruncInt(AnimHeight(a.image) / 2);
        std::int32_t hi = CZoo::m_MaxY - hh, lo = CZoo::m_MinY + hh;
        // A shark taller than the range gets its middle as both bounds. With m_MinY 300, m_MaxY
        // 500 and hh 40, the depth falls between 340 and 459.
        if (hi < lo) hi = lo = (hi + lo) / 2;
        a.pos->y = static_cast<float>(lo + (hi - lo) * Rand(0, 999) / 1000);
      }
      // In kOutside nothing moves; only the timer runs out the leg.
      phase = kOutside;
    }
  }
  if (timer <= 0) {
    timer = 0;
    return 0;
  }
  return 1;
}
