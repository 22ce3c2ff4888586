// The cost of one loading-screen frame (drawn, events read, presented), which start-up
// pays once per resource. Runs on whatever screen SDL opens:
//   SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/bench/bench/bench_loading_frame
//   SDL_AUDIODRIVER=dummy xvfb-run -a build/bench/bench/bench_loading_frame
#include <benchmark/benchmark.h>

#include "framework/core/Startup.h"
#include "framework/platform/Embedded.h"
#include "framework/platform/Graphics.h"
#include "framework/res/Manifest.h"
#include "framework/res/ResManager.h"
#include "game/foundation/ResourceBinding.h"
#include "game/foundation/Splash.h"

namespace {

// Argument 0: every frame draws the whole picture; 1: the picture under the bar is kept, as
// while start-up loads.
void BM_LoadingFrame(benchmark::State& state) {
  KeepLoadingPicture(state.range(0) != 0);
  float progress = 0;
  for (auto _ : state) {
    DrawLoading(progress);
    progress = progress >= 100 ? 0 : progress + 0.33f;
  }
  KeepLoadingPicture(false);
}
BENCHMARK(BM_LoadingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  RegisterEmbeddedFiles();
  Framework::FrameWork();
  AddRes("properties/res.xml");
  ResManager->LoadScope("Init");
  ResExtractInitScope();
  if (!Graphics(1024, 768, false)) return 1;
  PreLoad();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
