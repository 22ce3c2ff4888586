// STAND-IN until the core gameplay lands.
#include "game/foundation/StandIns_Play.h"

#include "game/foundation/StandIns_Hints.h"

std::shared_ptr<CPlayerInfo> Player;
std::shared_ptr<CPlay> gPlay;
std::shared_ptr<CCursor> Cursor;
std::shared_ptr<CHintControl> CFire::m_FireHint;
std::shared_ptr<CHintControl> CFire::m_WoodHint;

std::shared_ptr<CCursor> CCursor::Cursor() { return std::make_shared<CCursor>(); }
