/*
 * Builds the shared hint test world and answers the tests' questions about it. SetUp first saves
 * the program state. It then replaces the widget manager, hint container, profile manager, player
 * and play screen, and fills the price tables, the numbered texts and the anchors. Only after all
 * of that does it call hint_main, so the rules start against a complete world. TearDown empties
 * what the fixture owns and gives the saved state back last. Balloons lists the widget manager's
 * hints, Newest takes the latest live one, and Describe turns it into a Shown, with HolderOf
 * naming its anchor by searching the fixed anchors first and then the pieces.
 */
#include "HintWorld.h"

#include <ostream>

#include "framework/widgets/WidgetManager.h"
#include "game/foundation/LangText.h"
#include "game/play/Play.h"
#include "game/play/Bonus.h"
#include "game/play/Cursor.h"
#include "game/play/Fire.h"
#include "game/play/PlayerInfo.h"

void HintWorld::SetUp() {
  // Saved before any global is replaced, so what it keeps predates every change below.
  state_.emplace();
  state_->EmptyFramework();
  gWidgetManager = std::make_shared<TWidgetmanager>();
  HintContainer = std::make_shared<CHintContainer>();
  ProfileManager = std::make_shared<CProfileManager>();
  ProfileManager->CreateProfile("Tester", 1);
  Player = std::make_shared<CPlayerInfo>();
  gPlay = std::make_shared<CPlay>();
  level = std::make_shared<CLevel>();
  level->levelInfo = std::make_shared<CLevelInfo>();
  gPlay->level = level;
  Cursor = CCursor::Cursor();
  // The shipped prices: pufferfish 3, hammerfish 4, snail 1, octopus 2; the fire 8, 10, 12.
  CBonus::m_Info.clear();
  // Indices 0, 5 and 6 cost nothing.
  for (std::int32_t cost : {0, 3, 4, 1, 2, 0, 0}) {
    auto row = std::make_shared<bonus_info>();
    row->cost = cost;
    CBonus::m_Info.push_back(row);
  }
  CFire::m_FireInfo.cost = {8, 10, 12};
  LangList.clear();
  // Every text id from 0 to 255 reads as "#" plus its number, so "#24" in a table means text 24.
  for (std::int32_t id = 0; id <= 255; ++id) LangList.push_back({id, "#" + std::to_string(id)});
  for (std::int32_t id = 0; id <= 20; ++id) {
    if (id == 12) continue;  // the shipped panel has no minimize button
    anchors[id] = CHintControl::Create(id);
    // E.g. id 5 stands at (300, 305).
    anchors[id]->SetPos(PlaceOf(id));
  }
  TLuaHint::hint_main();
}

void HintWorld::TearDown() {
  pieces.clear();
  anchors.clear();
  level = nullptr;
  CBonus::m_Info.clear();
  CFire::m_FireInfo.cost = {};
  CHint::m_TextFont = nullptr;
  // Given back last, after the fixture's own tables are emptied.
  state_.reset();
}

TVector2 HintWorld::PlaceOf(std::int32_t id) {
  return TVector2{100.0f + 40.0f * static_cast<float>(id), 300.0f + static_cast<float>(id)};
}

void HintWorld::HintsOn(bool on) { ProfileManager->GetCurrentProfile()->SetShowHints(on ? 1 : 0); }

void HintWorld::BonusLevel(bool on) { Player->SetBonusLevel(on ? 1 : 0); }

void HintWorld::LevelNumber(std::int32_t n) { level->levelInfo->number = n; }

std::int32_t HintWorld::Key(std::int32_t key) { return Player->IsInCustomData(key); }

std::vector<std::int32_t> HintWorld::HeldKeys() {
  std::vector<std::int32_t> keys;
  // Keys are stored as strings; stoi turns them back into numbers in stored order.
  for (const std::string& k : Player->customData) keys.push_back(std::stoi(k));
  return keys;
}

void HintWorld::Fresh() {
  gWidgetManager = std::make_shared<TWidgetmanager>();
  Player = std::make_shared<CPlayerInfo>();
  // The option lives on the profile, which Fresh does not replace, so it is turned back on here.
  HintsOn(true);
  LevelNumber(0);
  Cursor->SetState(CCursor::kFree);
}

CElementPtr HintWorld::Piece(std::int32_t type, std::int32_t bonus) {
  CElementPtr p = CElement::Element(type, bonus);
  // Every piece stands at (500, 520), the point that AtPiece expects.
  p->SetPos(TVector2{500, 520});
  pieces.push_back(p);
  return p;
}

std::vector<CHintPtr> HintWorld::Balloons() {
  std::vector<CHintPtr> out;
  for (const TWidgetPtr& w : gWidgetManager->Widgets()) {
    if (auto h = std::dynamic_pointer_cast<CHint>(w)) out.push_back(h);
  }
  return out;
}

CHintPtr HintWorld::Newest() {
  const std::vector<CHintPtr> all = Balloons();
  // Scans from the newest, skipping balloons marked dead.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!(*it)->IsDead()) return *it;
  }
  return nullptr;
}

std::int32_t HintWorld::HolderOf(const CHintPtr& balloon) const {
  // Fixed anchors are searched before pieces; the result is -1 when neither holds the balloon.
  for (const auto& [id, a] : anchors) {
    if (a->hint == balloon) return id;
  }
  for (const CElementPtr& p : pieces) {
    if (p->hint->hint == balloon) return p->hint->GetId();
  }
  return -1;
}

void HintWorld::Frame(float ms) {
  input.Poll();
  gWidgetManager->Update(ms);
}

HintWorld::Shown HintWorld::Describe(const CHintPtr& b) const {
  // A null balloon gives a default Shown.
  if (!b) return {};
  return Shown{HolderOf(b),
               b->text,
               static_cast<std::int32_t>(b->anchorPoint->x),
               static_cast<std::int32_t>(b->anchorPoint->y),
               b->width,
               b->BoxHeight(),
               b->showMs,
               b->pause,
               b->closeOnLeave,
               b->fadeMs};
}

std::ostream& operator<<(std::ostream& out, const HintWorld::Shown& s) {
  return out << "{anchor " << s.anchor << ", \"" << s.text << "\" at " << s.x << "," << s.y << ", " << s.width
             << "x" << s.height << ", show " << s.showMs << ", fade " << s.fadeMs << ", pause " << s.pause
             << ", leave " << s.leave << "}";
}
