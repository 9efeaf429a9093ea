// The kitchen cooking everywhere: every line, producer and board bought and every chef hired, on
// the default content and on a generated kitchen of 150 producers. One frame of the game's logic
// (timers, update systems, scene behaviours) once warm, its allocations, and the allocations per
// dish from the start of its cook to its sale.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "platform/animation_player.h"
#include "ui/ui_component.h"
#include "view/cutting_board_view.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Velloran;

// Sales counted from the animation log (the board's "卖掉食物" plays) since the last read.
struct SaleCounter {
  std::uint64_t seen = Engine::AnimationLog::Records().Total();
  std::uint64_t Read() {
    const auto& log = Engine::AnimationLog::Records();
    const std::uint64_t fresh = log.Total() - seen;
    std::uint64_t sales = 0;
    for (std::size_t i = log.Size() - static_cast<std::size_t>(std::min<std::uint64_t>(fresh, log.Size())); i < log.Size(); ++i)
      if (log[i].what == Engine::AnimationEvent::Play && log[i].name == CuttingBoardView::kSell) ++sales;
    seen = log.Total();
    return sales;
  }
};

void CookingKitchen(benchmark::State& state, int producers) {
  bench::BenchGameApp game("cooking_kitchen", {producers});
  GameApp& app = game.App();
  UIComponentSystem::HideWindow(Root::RootScene()->GetComponent<UIComponent>(), UIWindowIds::UINewProducerUnlock);
  app.RunFrames(60);
  bench::Require(bench::BuyWholeKitchen(), "CookingKitchen", "the kitchen could not be bought whole");
  // Five game minutes: every pot cooking, the pools and timers warm, the first side-bar message
  // (180 s) and flying object (240 s), which fill their pools once, behind.
  app.RunFrames(50 * 60 * 5);
  // The animation log takes its storage as it fills: warm once it is full.
  const auto& log = Engine::AnimationLog::Records();
  while (log.Total() < log.Limit()) app.RunFrames(50 * 60);
  SaleCounter sales;
  const bench::AllocationWindow allocations;
  std::uint64_t sold = 0;
  for (auto _ : state) {
    app.RunFrames(1);
    if ((state.iterations() & 255) == 0) sold += sales.Read();
  }
  sold += sales.Read();
  state.counters["allocs/frame"] = allocations.Per(state.iterations());
  state.counters["dishes"] = static_cast<double>(sold);
  state.counters["allocs/dish"] = sold > 0 ? allocations.Per(static_cast<std::int64_t>(sold)) : 0.0;
  game.RequireNoErrors("CookingKitchen");
}

void BM_CookingKitchenFrame(benchmark::State& state) { CookingKitchen(state, 0); }
BENCHMARK(BM_CookingKitchenFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_CookingKitchenFrame150(benchmark::State& state) { CookingKitchen(state, 150); }
BENCHMARK(BM_CookingKitchenFrame150)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
