// The update pass of the event system, beside a baseline in the same run, with
// heap allocations per pass once warm:
//   the update pass over 1,000 entities  vs  1,000 virtual calls through a list
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bench_support.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"

namespace {

using namespace Velloran;

class Ticking final : public Entity, public IUpdate {
 public:
  std::int64_t ticks = 0;
};
class TickingUpdate final : public UpdateSystem<Ticking> {
 protected:
  void Update(Ticking* self) override { ++self->ticks; }
};

struct BenchGame {
  BenchGame() {
    Game::AddSingleton<TimeInfo>();
    Game::AddSingleton<ObjectPool>();
    Game::AddSingleton<IdGenerator>();
    Game::AddSingleton<EntityEventSystem>();
    EntityEventSystem::Instance()->AddTypes({SystemRow<TickingUpdate>()});
    Game::AddSingleton<Root>();
  }
  ~BenchGame() { Game::Reset(); }
};

// The update pass: a Root lookup and a lookup of the class's systems per entity.
void BM_UpdatePass1000Entities(benchmark::State& state) {
  BenchGame game;
  std::vector<Ticking*> entities;
  for (int i = 0; i < 1000; ++i) entities.push_back(Root::RootScene()->AddChild<Ticking>());
  EntityEventSystem* events = EntityEventSystem::Instance();
  events->Update();
  bench::Require(entities.front()->ticks == 1 && entities.back()->ticks == 1, "UpdatePass1000Entities",
                 "the update pass did not reach every entity");
  const bench::AllocationWindow allocations;
  for (auto _ : state) events->Update();
  state.counters["allocs/op"] = allocations.Per(state.iterations());
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UpdatePass1000Entities);

class ITick {
 public:
  virtual ~ITick() = default;
  virtual void Tick() = 0;
};
class Ticker final : public ITick {
 public:
  std::int64_t ticks = 0;
  void Tick() override { ++ticks; }
};

void BM_Baseline_1000VirtualCalls(benchmark::State& state) {
  std::vector<std::unique_ptr<ITick>> list;
  for (int i = 0; i < 1000; ++i) list.push_back(std::make_unique<Ticker>());
  for (auto _ : state) {
    for (auto& t : list) t->Tick();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Baseline_1000VirtualCalls);

}  // namespace
