// The cost of one loading-screen frame (drawn, events read, presented), which start-up
// pays once per resource; and of the same frames presented only as often as the display can
// show them, as start-up does. Runs on whatever screen SDL opens (full screen on a larger
// display shows the picture scaled):
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_loading_frame
//   SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench/bench_loading_frame [--full-screen]
#include <benchmark/benchmark.h>

#include <string>

#include "framework/core/Startup.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Graphics.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"

namespace {

// First argument 0: every frame draws the whole picture; 1: the picture under the bar is
// kept, as while start-up loads. Second argument 0: every frame is presented; 1: at the
// display's rate.
void BM_LoadingFrame(benchmark::State& state) {
  KeepLoadingPicture(state.range(0) != 0);
  const bool atDisplayRate = state.range(1) != 0;
  float progress = 0;
  for (auto _ : state) {
    if (atDisplayRate) {
      DrawLoading(progress);
    } else {
      DrawLoadingFrame(progress);
      PollSystem();
      FlipNoWait();
    }
    progress = progress >= 100 ? 0 : progress + 0.33f;
  }
  FlipHeldFrame();
  KeepLoadingPicture(false);
}
BENCHMARK(BM_LoadingFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RegisterEmbeddedFiles();
  Framework::FrameWork();
  AddRes("properties/res.xml");
  ResManager->LoadScope("Init");
  ResExtractInitScope();
  bool fullScreen = false;
  for (int i = 1; i < argc; ++i) fullScreen |= std::string(argv[i]) == "--full-screen";
  if (!Graphics(1024, 768, fullScreen)) return 1;
  PreLoad();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
