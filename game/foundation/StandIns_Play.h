#pragma once
// STAND-IN until the core gameplay lands: the least of the player state, the in-game
// screen, the play cursor and the data-driven classes that start-up creates or calls.
// Delete this file (and its .cpp) when the real ones arrive.
#include <memory>

#include "framework/widgets/Widget.h"

class CHintControl;
class CLevel;

class CPlayerInfo {};
extern std::shared_ptr<CPlayerInfo> Player;

class CPlay : public TWidget {
 public:
  // The running level; none while no level is being played.
  std::shared_ptr<CLevel> GetLevel() const { return nullptr; }
};
extern std::shared_ptr<CPlay> gPlay;

class CCursor : public TWidget {
 public:
  CCursor() { hitTest = 0; }
  static std::shared_ptr<CCursor> Cursor();
};
extern std::shared_ptr<CCursor> Cursor;

class CElementCreator {
 public:
  static void LoadData() {}
};
class CBonus {
 public:
  static void LoadData() {}
};
class CPearlCreator {
 public:
  static void LoadData() {}
};
class CFire {
 public:
  static std::shared_ptr<CHintControl> m_FireHint;
  static std::shared_ptr<CHintControl> m_WoodHint;
};
