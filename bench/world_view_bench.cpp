// The world view's figures in the running game: building the view of the first world (the
// template's instantiation through the view's asset container and the binding of every line,
// producer, board and panel view) for the default kitchen (6 lines, 24 producers, 8 boards) and a
// generated one (150 producers in 6 lines of 25), with allocations per build. One frame of the
// idle kitchen with its views is BM_Frame (frame_bench.cpp).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/world_view.h"

namespace {

using namespace Velloran;

// Removes every view of `world` (the world's own and those on its model entities).
void RemoveViews(World* world) {
  world->RemoveComponent<WorldView>();
  ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  lines->RemoveComponent<ProductionLineComponentView>();
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(lines))) {
    line.Get()->RemoveComponent<ProductionLineView>();
    for (const auto& p :
         ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get())))
      p.Get()->RemoveComponent<ProducerView>();
  }
  CuttingBoardComponent* boards = WorldSystem::GetCuttingBoardComponent(world);
  boards->RemoveComponent<CuttingBoardComponentView>();
  for (const auto& b :
       ConfigIdChildDictComponentSystem::Children<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards)))
    b.Get()->RemoveComponent<CuttingBoardView>();
}

// Arg: producers of the kitchen (0: the default content).
void BM_BuildWorldView(benchmark::State& state) {
  bench::BenchGameApp game("world_view", {static_cast<int>(state.range(0))});
  game.App().RunFrames(10);
  World* world = WorldComponentSystem::GetFirstChild(WorldComponentSystem::Instance());
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RemoveViews(world);
    game.App().StepFrame();  // the old instance's deferred destruction
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    bool done = false;
    [](WorldView* view, bool* flag) -> ET::ETTask {
      co_await WorldViewSystem::Load(view);
      *flag = true;
    }(world->AddComponent<WorldView>(), &done).Forget();
    while (!done) game.App().StepFrame();  // the template completes on the next pump
    allocations += bench::AllocationCount() - before;
  }
  bench::Require(WorldViewSystem::Of(world)->GetComponent<WorldResearch3DView>() != nullptr, "world view",
                 "the view was not built to its end");
  game.RequireNoErrors("world view");
  state.counters["allocs/build"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildWorldView)->Arg(0)->Arg(150)->Unit(benchmark::kMillisecond);

// One money change in the running game: every handler of MoneyRefreshEvent, among them the
// refresh of every producer view of the current world (panels, red dots, prompts, number, sign).
// Arg: producers of the kitchen (0: the default content).
void BM_MoneyChange(benchmark::State& state) {
  bench::BenchGameApp game("money_change", {static_cast<int>(state.range(0))});
  game.App().RunFrames(10);
  World* world = WorldComponentSystem::GetFirstChild(WorldComponentSystem::Instance());
  Producer* first = ProductionLineSystem::GetFirstChild(
      ProductionLineComponentSystem::GetFirstChild(WorldSystem::GetProductionLineComponent(world)));
  ProducerView* view = ProducerViewSystem::Of(first);
  bench::Require(view != nullptr, "money change", "the first producer has no view");
  const int before = view->refreshCount;
  game.TimeMoneyChanges(state, "money change", 0);
  bench::Require(view->refreshCount > before, "money change", "the producer views were not refreshed");
}
BENCHMARK(BM_MoneyChange)->Arg(0)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
