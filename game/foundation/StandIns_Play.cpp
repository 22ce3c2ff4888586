// STAND-IN until the core gameplay lands.
#include "game/foundation/StandIns_Play.h"

#include "framework/platform/Stream.h"
#include "game/play/Level.h"
#include "game/screens/InfoPanel.h"

std::shared_ptr<CPlay> gPlay;
std::shared_ptr<CLightSource> RunningLevel::sun;
std::optional<float> RunningLevel::laneFill;

void CPlay::DePress(int id) {
  if (infoPanel) infoPanel->DePress(id);
}

void CPlay::SetHided(int h) {
  TWidget::SetHided(h);
  if (infoPanel) infoPanel->SetHided(h);
}

// Writes two ints. The first is 300, and the second is the running level's number, or -1 when no
// level runs. Load reads both back as one pair.
void CPlay::Save(TStream& stream, std::int32_t) {
  stream.WriteInt(300);
  stream.WriteInt(level ? level->GetNumber() : -1);
}

void CPlay::Load(TStream& stream, std::int32_t) {
  // Braced initialisation evaluates left to right, so the first read gets the 300 and the second
  // gets the level number.
  loadedBlock = {stream.ReadInt(), stream.ReadInt()};
}
