// Publishing costs: Publish to the 12 handlers of ProducerLevelUpEvent in the
// game catalogue (all finish at once), PublishAsync to 4 handlers, and the heap
// allocations per publish once the pools are warm (target: zero). Baseline:
// the same number of completed coroutine tasks started and forgotten directly.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/core/catalogue.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "model/model_events.h"
#include "model/producer.h"

namespace {

using namespace Velloran;

struct BenchAsyncEvent {
  std::int32_t value = 0;
};
struct BenchWaitingEvent {
  std::int32_t value = 0;
};

ET::ETTask gate;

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
  ET::ETTask Run(EntityScene*, BenchWaitingEvent) override { co_await ET::ETTask(gate); }
};

// The framework singletons over the game catalogue and the bench handlers.
class BenchGame {
 public:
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
    table.push_back(EventRow<WaitsForTheGate>());
    table.push_back(EventRow<FinishesAtOnceToo<0>>());
    table.push_back(EventRow<FinishesAtOnceToo<1>>());
    table.push_back(EventRow<FinishesAtOnceToo<2>>());
    EntityEventSystem::Instance()->AddTypes(std::move(table));
    Game::AddSingleton<Root>();
  }
  ~BenchGame() { Game::Reset(); }
  EntityEventSystem& Events() { return *EntityEventSystem::Instance(); }
  EntityScene* Scene() { return Root::RootScene(); }
};

void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs_per_publish"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

ET::ETTask Done() { co_return; }

void BM_TwelveCompletedTasksBaseline(benchmark::State& state) {
  for (int i = 0; i < 1000; ++i) Done().Forget();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state)
    for (int i = 0; i < 12; ++i) Done().Forget();
  ReportAllocations(state, before);
}
BENCHMARK(BM_TwelveCompletedTasksBaseline);

void BM_PublishToTwelveHandlers(benchmark::State& state) {
  BenchGame game;
  if (game.Events().HandlerCount(typeid(ProducerLevelUpEvent)) != 12) {
    state.SkipWithError("ProducerLevelUpEvent does not have 12 handlers");
    return;
  }
  ProducerLevelUpEvent event{EntityRef<Producer>(game.Scene()->AddChild<Producer>())};
  for (int i = 0; i < 1000; ++i) game.Events().Publish(game.Scene(), event);
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) game.Events().Publish(game.Scene(), event);
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_PublishToTwelveHandlers);

void BM_PublishAsyncToFourHandlers(benchmark::State& state) {
  BenchGame game;
  BenchAsyncEvent event{7};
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
  auto once = [&] {
    gate = ET::ETTask::Create();
    ET::ETTask task = game.Events().PublishAsync(game.Scene(), event);
    gate.SetResult();
    task.GetResult();
  };
  for (int i = 0; i < 1000; ++i) once();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) once();
  ReportAllocations(state, before);
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PublishAsyncToFourHandlersOneWaiting);

}  // namespace
