/*
 * Keeps the birds of the running level. LoadFrom fills the shared table of bird types and the
 * per-mille spawn chance from animals.xml. Update rolls that chance once per whole second gathered
 * in spawnTimer, lets AddBird launch a bird of a random type from either edge, then moves every
 * bird and drops the dead ones. GetBird finds the bird under a point for the caller. Save writes
 * the timer, the disabled flag and each bird's record; Load reads every record into SavedBird
 * values first and only replaces the live state once all of them have passed their checks.
 */
#include "game/scenery/BirdController.h"

#include <cmath>

#include "framework/platform/System.h"
#include "framework/res/ResManager.h"
#include "framework/xml/XMLReader.h"

std::vector<bird_infoPtr> CBirdController::m_BirdInfo;
std::int32_t CBirdController::m_ChancePerSecond = 0;

namespace {
TSoundPtr SoundOf(const std::string& id) { return ResManager ? ResManager->GetSound(id) : nullptr; }

bool Finite(const TVector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A bird as read from a saved block, before the block as a whole is accepted.
struct SavedBird {
  std::int32_t type = 0;
  TVector2 pos, velocity;
  std::int32_t dead = 0;
  float hintTimer = 0;
  std::int32_t hintFired = 0;
};

bool ReadBird(TStream& s, SavedBird& b) {
  b.type = s.ReadInt();
  ReadVector2(s, b.pos);
  ReadVector2(s, b.velocity);
  b.dead = s.ReadInt();
  b.hintTimer = s.ReadFloat();
  b.hintFired = s.ReadInt();
  // The type must index m_BirdInfo because Load dereferences that entry directly; non-finite
  // positions, velocities or timers make the whole block fail.
  const auto types = static_cast<std::int32_t>(CBirdController::m_BirdInfo.size());
  return b.type >= 0 && b.type < types && Finite(b.pos) && Finite(b.velocity) && std::isfinite(b.hintTimer);
}
}  // namespace

void CBirdController::LoadData() { LoadFrom(qxReadXML("properties/animals.xml", 1)); }

void CBirdController::LoadFrom(const qxXMLnodePtr& root) {
  // Each load starts from empty, so a missing root leaves no bird types and a zero chance, and
  // Update then spawns nothing.
  m_BirdInfo.clear();
  m_ChancePerSecond = 0;
  if (!root) return;
  for (qxXMLnodePtr row = root->firstChild; row; row = row->nextSibling) {
    if (row->name == "bird") {
      auto info = std::make_shared<bird_info>();
      info->image = qxXMLAttrValueStr(row, "image", "");
      info->sound = qxXMLAttrValueStr(row, "sound", "");
      info->miny = qxXMLAttrValueInt(row, "miny", 0);
      info->maxy = qxXMLAttrValueInt(row, "maxy", 0);
      info->deltay = qxXMLAttrValueInt(row, "deltay", 0);
      info->speed = qxXMLAttrValueInt(row, "speed", 0);
      info->score = qxXMLAttrValueInt(row, "score", 0);
      m_BirdInfo.push_back(info);
    } else if (row->name == "bird_controller") {
      m_ChancePerSecond = qxXMLAttrValueInt(row, "chance_per_second", 0);
    }
  }
}

void CBirdController::Update(float step) {
  spawnTimer += step;
  // One roll per whole second gathered: a long frame rolls several times.
  while (TruncInt(spawnTimer) / 1000 != 0) {
    // Rand(0, 999) below the chance gives chance/1000 odds, e.g. 25 launches a bird on about 25 of
    // each 1000 rolls; the empty check keeps the type roll from asking for Rand(0, -1).
    if (!m_BirdInfo.empty() && Rand(0, 999) < m_ChancePerSecond)
      AddBird(Rand(0, static_cast<int>(m_BirdInfo.size()) - 1));
    // Subtracting rather than zeroing keeps the fraction: 2300 ms gathered gives two rolls and
    // leaves 300.
    spawnTimer -= 1000.0f;
  }
  for (std::size_t i = 0; i < birds.size(); ++i) birds[i]->Update(step);
  // erase_if keeps the order of the survivors, so birds stays oldest first for GetBird.
  std::erase_if(birds, [](const CBirdPtr& b) { return b->IsDead() != 0; });
}

void CBirdController::Draw() {
  for (const CBirdPtr& b : birds) b->Draw();
}

CBirdPtr CBirdController::AddBird(std::int32_t type) {
  if (disabled) return nullptr;
  if (type < 0 || type >= static_cast<std::int32_t>(m_BirdInfo.size())) return nullptr;
  const bird_info& info = *m_BirdInfo[static_cast<std::size_t>(type)];
  // y lies in miny..maxy - 1 and aim within deltay of it, e.g. miny 100, maxy 200, deltay 50 gives
  // y in 100..199 and aim in y - 50..y + 49.
  const std::int32_t y = info.miny + Rand(0, info.maxy - info.miny - 1);
  const std::int32_t aim = y - info.deltay + Rand(0, 2 * info.deltay - 1);
  // The slope climbs aim - y over the field width; normalizing before scaling makes speed the
  // bird's pixels per second at any slope, e.g. aim == y gives (speed, 0).
  TVector2Ptr velocity = Vector2(1.0f, static_cast<float>(aim - y) / CBird::kFieldWidth);
  velocity->Normalize();
  velocity->x *= static_cast<float>(info.speed);
  velocity->y *= static_cast<float>(info.speed);
  float x = 0;
  // Half the birds start at the right edge with x negated and fly left; the others start at x = 0.
  if (Rand(0, 1) == 0) {
    x = CBird::kFieldWidth;
    velocity->x = -velocity->x;
  }
  CBirdPtr bird = CBird::Create(info.image, Vector2(x, static_cast<float>(y)), velocity, info.score,
                                SoundOf(info.sound), type);
  birds.push_back(bird);
  return bird;
}

CBirdPtr CBirdController::GetBird(std::int32_t x, std::int32_t y) const {
  for (const CBirdPtr& b : birds) {
    if (b->IsCoordsWithin(x, y)) return b;
  }
  return nullptr;
}

void CBirdController::Save(TStream& s) const {
  // The layout must match Load: two floats, an int count, then kRecordSize bytes per bird.
  s.WriteFloat(spawnTimer);
  // disabled travels as a float and comes back through TruncInt.
  s.WriteFloat(static_cast<float>(disabled));
  s.WriteInt(static_cast<std::int32_t>(birds.size()));
  for (const CBirdPtr& b : birds) b->Save(s);
}

bool CBirdController::Load(TStream& s) {
  constexpr std::int64_t kHead = 12;  // timer, disabled flag, count
  // The 12-byte head is checked first so a short stream is refused before any read.
  if (s.Size() - s.Pos() < kHead) return false;
  const float timer = s.ReadFloat();
  const std::int32_t off = TruncInt(s.ReadFloat());
  const std::int32_t count = s.ReadInt();
  // The game saves between frames, when less than a second is gathered toward the next roll;
  // a timer far outside that would roll for ever.
  if (!std::isfinite(timer) || timer < 0.0f || timer >= 1000.0f) return false;
  if (count < 0 || count > kMaxSavedBirds) return false;
  // All records must be present before any is read, e.g. 256 birds need 8192 bytes; the product is
  // taken in 64 bits.
  if (s.Size() - s.Pos() < static_cast<std::int64_t>(count) * CBird::kRecordSize) return false;
  // Birds are gathered aside so a bad record returns false with spawnTimer, disabled and birds
  // untouched.
  std::vector<SavedBird> saved(static_cast<std::size_t>(count));
  for (SavedBird& b : saved) {
    if (!ReadBird(s, b)) return false;
  }
  spawnTimer = timer;
  disabled = off;
  // Nothing below can fail, so the old birds are replaced wholesale.
  birds.clear();
  for (const SavedBird& b : saved) {
    const bird_info& info = *m_BirdInfo[static_cast<std::size_t>(b.type)];
    CBirdPtr bird = CBird::Create(info.image, Vector2(b.pos.x, b.pos.y), Vector2(b.velocity.x, b.velocity.y),
                                  info.score, SoundOf(info.sound), b.type);
    // dead and hintFired are not range-checked when read, so any nonzero value is folded to 1.
    bird->dead = b.dead != 0 ? 1 : 0;
    bird->hintTimer = b.hintTimer;
    bird->hintFired = b.hintFired != 0 ? 1 : 0;
    birds.push_back(bird);
  }
  return true;
}
