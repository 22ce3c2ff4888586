/*
 * Runs the freed animals. CAnimal draws its current animation centred on its position.
 * CConcreteAnimal copies a prototype into a live animal and steps its state machine on the real
 * clock. On each update the controller first updates, then the behaviour named by `state` runs.
 * When that behaviour reports it is done, the controller writes the next state and that behaviour
 * is restarted with Init.
 */
#include "game/scenery/Animal.h"

#include "framework/gfx/GraphicsState.h"
#include "framework/platform/System.h"
#include "game/play/Play.h"
#include "game/play/Level.h"
#include "game/scenery/AnimalRotater.h"
#include "game/scenery/AnimalThinker.h"

std::weak_ptr<CPipeline> CAnimal::m_Pipeline;

void CAnimal::SetImage(const TAnimImagePtr& anim) {
  image = anim;
  if (image) image->SetScale_(scale);
}

void CAnimal::Randomize() {
  direction = Rand(0, 1) == 0 ? 1 : -1;
  SetLayer(minZ + Rand(0, maxZ - minZ + 1));
}

// `pos` is the image's centre, so half the scaled width and height are taken off before drawing.
void CAnimal::Draw() {
  if (!image) return;
  PushGraphicsState();
  image->Draw(TruncInt(pos->x - image->GetWidth() / 2), TruncInt(pos->y - image->GetHeight() / 2));
  PopGraphicsState();
}

CConcreteAnimalPtr CConcreteAnimal::Create() { return std::make_shared<CConcreteAnimal>(); }

CConcreteAnimalPtr CConcreteAnimal::Clone() const {
  auto a = std::make_shared<CConcreteAnimal>();
  a->id = id;
  a->state = state;
  const std::shared_ptr<CLevel> level = gPlay ? gPlay->GetLevel() : nullptr;
  // Each clone refreshes the shared lane pointer, which is null when no play or level is running.
  m_Pipeline = level ? level->GetPipeline() : nullptr;
  a->image = image;
  a->logoImage = logoImage;
  // New vectors, so moving the clone leaves the prototype where it is. The behaviour pointers
  // below are shared with the prototype, not copied.
  a->pos = Vector2(pos->x, pos->y);
  a->targetPos = Vector2(targetPos->x, targetPos->y);
  a->minScale = minScale;
  a->maxScale = maxScale;
  a->scale = scale;
  a->falling = falling;
  a->minZ = minZ;
  a->maxZ = maxZ;
  a->direction = direction;
  a->mover = mover;
  a->rotater = rotater;
  a->thinker = thinker;
  a->controller = controller;
  a->initPending = initPending;
  return a;
}

TAnimalExt* CConcreteAnimal::Behaviour(std::int32_t which) const {
  switch (which) {
    case kMove: return mover.get();
    case kRotate: return rotater.get();
    case kThink: return thinker.get();
    default: return nullptr;
  }
}

void CConcreteAnimal::Update(float) {
  const std::int64_t now = Millisecs();
  // The first update gets a step of 0 rather than the whole clock value.
  if (lastMillis == 0) lastMillis = now;
  const float step = static_cast<float>(now - lastMillis);
  lastMillis = now;

  std::int32_t busy = 1;
  if (initPending == 0) {
    if (controller) controller->Update(step);
    if (TAnimalExt* b = Behaviour(state)) busy = b->Do(step);
  }
  // Only on the first update, after the block above was skipped: it picks a scale, starts the
  // controller and starts in the move state. For example, minScale 0.5, maxScale 1.5 and a draw of
  // 500 give scale 1.0.
  if (initPending == 1) {
    scale = minScale + (maxScale - minScale) * static_cast<float>(Rnd(0, 999)) / 1000.0f;
    initPending = 0;
    if (controller) controller->Init();
    state = kMove;
    if (mover) mover->Init();
  }
  // A finished behaviour lets the controller choose the next state, and the chosen behaviour
  // restarts at once in the same update.
  if (busy == 0) {
    if (controller) controller->Do(step);
    if (TAnimalExt* b = Behaviour(state)) b->Init();
  }
}
