// STAND-IN until the core gameplay lands.
#include "game/foundation/StandIns_Play.h"

std::shared_ptr<CPlay> gPlay;
std::shared_ptr<CLightSource> RunningLevel::sun;
std::optional<float> RunningLevel::laneFill;
