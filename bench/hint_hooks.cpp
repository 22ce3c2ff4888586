// What the hint hooks cost a frame, at the start of a session and after thirty minutes of
// pieces, pearls and tooltips: the registry only holds what lives, so the figures stay flat.
#include <benchmark/benchmark.h>

#include "framework/widgets/WidgetManager.h"
#include "game/hints/Hints.h"
#include "game/play/Cursor.h"
#include "game/play/PlayerInfo.h"

namespace {

struct Session {
  std::vector<CHintControlPtr> panel;
  std::vector<CElementPtr> lane;

  Session() {
    gWidgetManager = std::make_shared<TWidgetmanager>();
    HintContainer = std::make_shared<CHintContainer>();
    Player = std::make_shared<CPlayerInfo>();
    Player->SetFreeSpace(40);
    Cursor = CCursor::Cursor();
    for (std::int32_t id = 0; id <= 20; ++id) panel.push_back(CHintControl::Create(id));
    TLuaHint::hint_main();
  }
  ~Session() {
    lane.clear();
    panel.clear();
    Cursor = nullptr;
    Player = nullptr;
    HintContainer = nullptr;
    gWidgetManager = nullptr;
  }
  // One 20 ms frame of play: a piece lands every second and one is taken, a tooltip now
  // and then, the pointer resting on the close button (which has none).
  void Frame(int frame) {
    if (frame % 50 == 0) {
      lane.push_back(CElement::Element(frame / 50 % 14, frame / 50 % 7));
      TLuaEvents::on_drop_element(lane.back()->hint->GetId(), *lane.back());
    }
    if (frame % 50 == 25 && lane.size() > 2) {
      TLuaEvents::on_pickup_element(lane.front()->hint->GetId(), *lane.front(), 1, 1);
      lane.erase(lane.begin());
    }
    if (frame % 400 == 0) TLuaEvents::on_mouse_click(14, 600, 400, Cursor, 0);
    panel[13]->OnMouseEnter();
    for (const CHintControlPtr& a : panel) a->Update(20);
    for (const TWidgetPtr& w : gWidgetManager->Widgets()) {
      if (auto b = std::dynamic_pointer_cast<CHint>(w)) b->SetDead();
    }
    gWidgetManager->Update(20);
  }
};

void BM_HintFrame(benchmark::State& state) {
  Session session;
  const int warmFrames = static_cast<int>(state.range(0)) * 60 * 50;
  for (int f = 0; f < warmFrames; ++f) session.Frame(f);
  int frame = warmFrames;
  for (auto _ : state) session.Frame(frame++);
  state.counters["anchors"] = static_cast<double>(HintContainer->ControlCount());
  state.counters["balloons"] = static_cast<double>(HintContainer->HintCount());
}
BENCHMARK(BM_HintFrame)->Arg(0)->Arg(30)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
