/*
 * A bird crossing the play field at a constant velocity in px/s. It dies when clicked or once it
 * is a full width beyond either edge. A timer counts down once and then reports the bird to the
 * hint scripts with its position. Its hint balloon is moved with it on every update.
 */
#include "game/scenery/Bird.h"

#include "game/foundation/Constants.h"
#include "game/foundation/GameSound.h"

CBirdPtr CBird::Create(const std::string& image, const TVector2Ptr& at, const TVector2Ptr& v, std::int32_t score,
                       const TSoundPtr& sound, std::int32_t type) {
  auto bird = std::make_shared<CBird>();
  bird->pos = at;
  bird->velocity = v;
  bird->anim = TAnimImage::Load2(image, -1);
  bird->score = score;
  bird->sound = sound;
  bird->type = type;
  bird->hint = CHintControl::Create(kHintId);
  bird->hintTimer = GetConstantFloat("bird", "hint_time");
  if (bird->anim) {
    // The image is mirrored once here when the bird flies left. The handle sits at the image's
    // centre, so `pos` is the middle of the bird.
    if (v->x < 0) MirrorImage(bird->anim);
    MidHandleImage(bird->anim->image);
  }
  return bird;
}

// Only the type and the moving state are written. The image, score and sound are not part of the
// record.
void CBird::Save(TStream& s) const {
  s.WriteInt(type);
  WriteVector2(s, *pos);
  WriteVector2(s, *velocity);
  s.WriteInt(dead);
  s.WriteFloat(hintTimer);
  s.WriteInt(hintFired);
}

void CBird::OnClick() {
  PlayGameSound(sound);
  dead = 1;
}

void CBird::Update(float step) {
  // Velocity is per second and the step is in ms. For example, -120 px/s over 16 ms moves the bird
  // -1.92 px.
  pos->x += velocity->x * step / 1000.0f;
  pos->y += velocity->y * step / 1000.0f;
  const std::int32_t x = TruncInt(pos->x), y = TruncInt(pos->y);
  hint->UpdatePos(x, y);  // a balloon open on the bird follows it
  const float w = anim ? anim->GetWidth() : 0.0f;
  // The margin of one width lets the bird fly fully out of view before it dies.
  if (pos->x < -w || pos->x > kFieldWidth + w) dead = 1;
  hint->Update(step);
  // The hint is reported only once; `hintFired` keeps later updates from counting down again.
  if (hintFired == 0) {
    hintTimer -= step;
    if (hintTimer <= 0) {
      TLuaHint::on_bird_created(hint->GetId(), x, y);
      hintFired = 1;
    }
  }
}

std::int32_t CBird::IsCoordsWithin(std::int32_t x, std::int32_t y) const {
  // Dead birds and birds without an image never take clicks. The hit box is the image's rectangle
  // centred on `pos`.
  if (dead || !anim) return 0;
  const float w = anim->GetWidth(), h = anim->GetHeight();
  const TRect frame{pos->x - w / 2, pos->y - h / 2, w, h};
  return frame.Contains(x, y) ? 1 : 0;
}

void CBird::Draw() {
  if (anim) anim->Draw(TruncInt(pos->x), TruncInt(pos->y));
}
