// Publishing costs: Publish to the 12 handlers of ProducerLevelUpEvent in the
// running game (the first producer of the default kitchen, as a level-up publishes
// it; all finish at once), PublishAsync to 4 handlers, and the heap
// allocations per publish once the pools are warm (target: zero). Baseline:
// the same number of completed coroutine tasks started and forgotten directly.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "app/core/catalogue.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "model/model_events.h"
#include "model/config_id_child_dict_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"

namespace {

using namespace Velloran;

// Measures what one event dispatch costs, in time and in heap allocations. Each benchmark sets up
// its subject, runs it 1,000 times to fill the pools, notes the allocation count and only then
// enters the timed loop, so warm-up allocations stay out of the reported figure. The async
// benchmarks register their own handlers through BenchGame, with one event type for handlers that
// finish at once and another for a set in which one handler waits on a shared gate. The
// twelve-handler benchmark publishes inside the full game instead.
struct BenchAsyncEvent {
  std::int32_t value = 0;
};
struct BenchWaitingEvent {
  std::int32_t value = 0;
};

// Shared between WaitsForTheGate and the benchmark that opens it. It needs a fresh task before
// each publish, because the handler awaits whatever task it holds at that moment.
ET::ETTask gate;

// N is not used in the body; it only makes each instantiation a distinct type, so that one event
// can have several handler rows.
template <int N>
class FinishesAtOnce final : public AEvent<BenchAsyncEvent> {
 protected:
  ET::ETTask Run(EntityScene*, BenchAsyncEvent) override { co_return; }
};
template <int N>
class FinishesAtOnceToo final : public AEvent<BenchWaitingEvent> {
 protected:
  ET::ETTask Run(EntityScene*, BenchWaitingEvent) override { co_return; }
};
class WaitsForTheGate final : public AEvent<BenchWaitingEvent> {
 protected:
  // Awaits a temporary copy of the handle, which leaves the global one in place for the benchmark
  // to complete.
  ET::ETTask Run(EntityScene*, BenchWaitingEvent) override { co_await ET::ETTask(gate); }
};

// The framework singletons over the game catalogue and the bench handlers.
class BenchGame {
 public:
  // The event system has to exist before AddTypes is called through its instance, and Root comes
  // last, once the handler table is registered.
  BenchGame() {
    Game::AddSingleton<TimeInfo>();
    Game::AddSingleton<ObjectPool>();
    Game::AddSingleton<IdGenerator>();
    Game::AddSingleton<EntityEventSystem>();
    TypeTable table = GameCatalogue();
    table.push_back(EventRow<FinishesAtOnce<0>>());
    table.push_back(EventRow<FinishesAtOnce<1>>());
    table.push_back(EventRow<FinishesAtOnce<2>>());
    table.push_back(EventRow<FinishesAtOnce<3>>());
    // One waiting handler and three that finish at once make up the 4 that the benchmark requires
    // for BenchWaitingEvent.
    table.push_back(EventRow<WaitsForTheGate>());
    table.push_back(EventRow<FinishesAtOnceToo<0>>());
    table.push_back(EventRow<FinishesAtOnceToo<1>>());
    table.push_back(EventRow<FinishesAtOnceToo<2>>());
    EntityEventSystem::Instance()->AddTypes(std::move(table));
    Game::AddSingleton<Root>();
  }
  // The library may enter a benchmark function several times while it settles on an iteration
  // count, so each run must take its singletons down before the next adds them again.
  ~BenchGame() { Game::Reset(); }
  EntityEventSystem& Events() { return *EntityEventSystem::Instance(); }
  EntityScene* Scene() { return Root::RootScene(); }
};

// Call it after the timed loop, with a count taken just before it. The casts keep fractions: 3
// allocations over 1,000 iterations report 0.003, not 0.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_publish"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

ET::ETTask Done() { co_return; }

void BM_TwelveCompletedTasksBaseline(benchmark::State& state) {
  for (int i = 0; i < 1000; ++i) Done().Forget();
  std::uint64_t before = bench::AllocationCount();
  // One iteration is a batch of 12 tasks, so its time and its allocation figure compare with one
  // publish to 12 handlers.
  for (auto _ : state)
    for (int i = 0; i < 12; ++i) Done().Forget();
  ReportAllocations(state, before);
}
BENCHMARK(BM_TwelveCompletedTasksBaseline);

// The first producer of the first line of the first world of the running game.
Producer* FirstProducer() {
  using Dict = ConfigIdChildDictComponentSystem;
  auto* worlds = WorldComponentSystem::Instance();
  bench::Require(worlds != nullptr, "PublishToTwelveHandlers", "the game has no worlds");
  // Worlds and lines without children are passed over, because the search returns only from the
  // innermost loop.
  for (const EntityRef<World>& world : Dict::Children<World>(WorldComponentSystem::GetChildDict(worlds))) {
    auto* lines = WorldSystem::GetProductionLineComponent(world.Get());
    for (const EntityRef<ProductionLine>& line :
         Dict::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines))) {
      for (const EntityRef<Producer>& producer : Dict::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get())))
        return producer.Get();
    }
  }
  bench::Fail("PublishToTwelveHandlers", "the game has no producer");
}

void BM_PublishToTwelveHandlers(benchmark::State& state) {
  bench::BenchGameApp game("publish");
  EntityEventSystem& events = *EntityEventSystem::Instance();
  // The 12 is also built into the item count below and into the baseline's batch, so a change in
  // the number of handlers stops the run here instead of skewing the comparison.
  bench::Require(events.HandlerCount(typeid(ProducerLevelUpEvent)) == 12, "PublishToTwelveHandlers",
                 "ProducerLevelUpEvent does not have 12 handlers");
  // Built once outside the loop, so finding the producer is not part of the timing.
  const ProducerLevelUpEvent event{EntityRef<Producer>(FirstProducer())};
  EntityScene* scene = Root::RootScene();
  for (int i = 0; i < 1000; ++i) events.Publish(scene, event);
  game.RequireNoErrors("a publish failed");
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) events.Publish(scene, event);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 12);
  game.RequireNoErrors("a publish failed");
}
BENCHMARK(BM_PublishToTwelveHandlers);

void BM_PublishAsyncToFourHandlers(benchmark::State& state) {
  BenchGame game;
  BenchAsyncEvent event{7};
  bench::Require(game.Events().HandlerCount(typeid(BenchAsyncEvent)) == 4, "PublishAsyncToFourHandlers",
                 "BenchAsyncEvent does not have 4 handlers");
  bench::CheckOnce("PublishAsyncToFourHandlers", [&] {
    ET::ETTask task = game.Events().PublishAsync(game.Scene(), event);
    // Nothing awaits the task here, so GetResult relies on all four handlers having finished
    // inside PublishAsync.
    bench::Require(task.IsCompleted(), "PublishAsyncToFourHandlers", "the publish did not complete");
    task.GetResult();
    return 0;
  });
  for (int i = 0; i < 1000; ++i) game.Events().PublishAsync(game.Scene(), event).GetResult();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    ET::ETTask task = game.Events().PublishAsync(game.Scene(), event);
    task.GetResult();
  }
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PublishAsyncToFourHandlers);

// One of the four waits on a task that is completed right after the publish.
void BM_PublishAsyncToFourHandlersOneWaiting(benchmark::State& state) {
  BenchGame game;
  BenchWaitingEvent event{7};
  // The order matters: the gate is renewed, the publish leaves one handler suspended on it,
  // SetResult lets that handler finish, and only then can the publish's result be taken.
  auto once = [&] {
    gate = ET::ETTask::Create();
    ET::ETTask task = game.Events().PublishAsync(game.Scene(), event);
    gate.SetResult();
    task.GetResult();
  };
  bench::Require(game.Events().HandlerCount(typeid(BenchWaitingEvent)) == 4, "PublishAsyncToFourHandlersOneWaiting",
                 "BenchWaitingEvent does not have 4 handlers");
  bench::CheckOnce("PublishAsyncToFourHandlersOneWaiting", [&] {
    once();
    return 0;
  });
  for (int i = 0; i < 1000; ++i) once();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) once();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PublishAsyncToFourHandlersOneWaiting);

}  // namespace
