// STAND-IN until the scenery lands.
#include "game/foundation/StandIns_Scenery.h"

std::shared_ptr<TBack> m_Back;
