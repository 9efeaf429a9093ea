// Frames of the running game (GameApp on the headless host, idle after start-up):
//   allocations over 10,000 steady frames of the default kitchen once warm (target 0),
//     with the frames that allocated at all (the periodic save's among them)
//   the time of one frame with the default kitchen and with a generated kitchen of
//     1,000 producers, with allocations per frame
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "config/tavisk_config_component.h"

namespace {

// Five minutes of game time: the first occurrence of every periodic event of the default
// kitchen is behind (the save every 60 s, the side-bar message every 180 s, the flying
// object every 240 s), so the window shows their warm cost, itself included.
constexpr int kWarmFrames = 15000;

void BM_AllocationsPer10000SteadyFrames(benchmark::State& state) {
  bench::BenchGameApp game("steady_frames");
  game.App().RunFrames(kWarmFrames);
  std::int64_t frames = 0, allocating = 0;
  std::uint64_t total = 0;
  bench::TraceAllocations(true);
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      const std::uint64_t before = bench::AllocationCount();
      if (!game.App().StepFrame()) bench::Fail("steady_frames", "the game quit");
      const std::uint64_t made = bench::AllocationCount() - before;
      total += made;
      allocating += made != 0 ? 1 : 0;
      ++frames;
    }
  }
  bench::TraceAllocations(false);
  game.RequireNoErrors("steady frames");
  state.counters["allocs/frame"] = static_cast<double>(total) / static_cast<double>(frames);
  state.counters["frames_allocating"] = static_cast<double>(allocating) / static_cast<double>(state.iterations());
  state.counters["allocs/10000_frames"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllocationsPer10000SteadyFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Arg: producers of the kitchen (0: the default content, 24 producers).
void BM_Frame(benchmark::State& state) {
  bench::BenchGameApp game("frame", {static_cast<int>(state.range(0))});
  const std::size_t producers = Velloran::TaviskConfigComponent::Instance->GetTables().TbProducer().DataList().size();
  bench::Require(state.range(0) == 0 || producers == static_cast<std::size_t>(state.range(0)), "frame",
                 "the generated kitchen does not have the producers asked for");
  state.counters["producers"] = static_cast<double>(producers);
  game.App().RunFrames(kWarmFrames);
  const bench::AllocationWindow allocations;
  for (auto _ : state) {
    if (!game.App().StepFrame()) bench::Fail("frame", "the game quit");
  }
  state.counters["allocs/frame"] = allocations.Per(state.iterations());
  game.RequireNoErrors("frames");
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
