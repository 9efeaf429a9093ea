// Framework costs, each beside a baseline in the same run, with heap
// allocations per operation once warm:
//   entity create + attach + dispose   vs  new + delete of an object of the same size
//   GetComponent                       vs  a lookup in a small std::unordered_map
//   a task that completes at once      vs  a direct call
//   a suspend and resume               vs  a direct callback through std::function
//   timer update with nothing due; with 10,000 armed of which 1,000 fall due
#include <benchmark/benchmark.h>

#include <functional>
#include <unordered_map>

#include "alloc_counter.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "platform/clock.h"
#include "platform/time.h"

namespace {

using namespace Velloran;

// Puts the entity, task and timer primitives through tight loops, with plain C++ counterparts
// beside them. Benchmarks that need entities or timers build a BenchGame, which installs a
// hand-driven wall clock and the singletons and removes them again at the end; the task benchmarks
// and the baselines run without it. Timer benchmarks move time only through Frame, which makes the
// number of timers due in a frame predictable. Loops whose pools need filling are run untimed
// before the allocation count is taken.
class Node final : public Entity {
 public:
  std::int64_t payload[4] = {};
};
// Three empty types that serve as keys: the component benchmark attaches one of each, and the map
// baseline uses the same three.
class TagA final : public Entity {};
class TagB final : public Entity {};
class TagC final : public Entity {};

class Owner final : public Entity {
 public:
  std::int64_t fired = 0;
};
// Runs on each firing of a timer armed with the id it is registered under, and counts on the
// owner, so the benchmark can tell how many timers really fired.
class OwnerTimer final : public ATimer<Owner> {
 protected:
  void Run(Owner* self) override { ++self->fired; }
};

struct BenchGame {
  // As a member it exists before the constructor body installs its address, and it outlives the
  // destructor body that takes the address out again.
  Engine::ManualWallClock clock{1773576000000LL};
  BenchGame() {
    Engine::Clock::SetWall(&clock);
    Game::AddSingleton<TimeInfo>();
    Game::AddSingleton<ObjectPool>();
    Game::AddSingleton<IdGenerator>();
    Game::AddSingleton<EntityEventSystem>();
    // The id 1227 links OwnerTimer to the timers: the NewRepeatedTimer calls below must pass the
    // same number to reach it.
    EntityEventSystem::Instance()->AddTypes({SystemRow<TimeScaleComponentAwakeSystem>(),
                                             SystemRow<TimeScaleComponentUpdateSystem>(), InvokeRow<OwnerTimer>(1227)});
    Game::AddSingleton<Root>();
    Game::AddSingleton<TimerComponent>();
  }
  ~BenchGame() {
    // The singletons go while the manual clock is still installed; the clock pointer is cleared
    // afterwards, before the member it points to is destroyed.
    Game::Reset();
    Engine::Clock::SetWall(nullptr);
  }
};

void ReportAllocs(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void BM_EntityCreateAttachDispose(benchmark::State& state) {
  BenchGame game;
  EntityScene* scene = Root::RootScene();
  for (int i = 0; i < 1000; ++i) scene->AddChildFromPool<Node>()->Dispose();  // warm
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    Node* n = scene->AddChildFromPool<Node>();
    benchmark::DoNotOptimize(n);
    // Disposing in every iteration keeps the scene from gathering children, so the cost does not
    // grow with the iteration count.
    n->Dispose();
  }
  ReportAllocs(state, before);
}
BENCHMARK(BM_EntityCreateAttachDispose);

void BM_Baseline_NewDelete(benchmark::State& state) {
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    auto* n = new Node();
    benchmark::DoNotOptimize(n);
    delete n;
  }
  ReportAllocs(state, before);
}
BENCHMARK(BM_Baseline_NewDelete);

void BM_GetComponent(benchmark::State& state) {
  BenchGame game;
  Entity* e = Root::RootScene()->AddChild<Node>();
  e->AddComponent<TagA>();
  e->AddComponent<TagB>();
  e->AddComponent<TagC>();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(e->GetComponent<TagB>());
  ReportAllocs(state, before);
}
BENCHMARK(BM_GetComponent);

void BM_Baseline_SmallMapLookup(benchmark::State& state) {
  // The values stay null because only the search is timed; the key looked up is the same type that
  // BM_GetComponent asks for.
  std::unordered_map<std::type_index, void*> map{{typeid(TagA), nullptr}, {typeid(TagB), nullptr}, {typeid(TagC), nullptr}};
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(map.find(typeid(TagB)));
  ReportAllocs(state, before);
}
BENCHMARK(BM_Baseline_SmallMapLookup);

ET::ETTask CompletesAtOnce(int* counter) {
  ++*counter;
  co_return;
}
// One call starts two coroutines, this one and the task it awaits, which has already completed
// when the await is reached.
ET::ETTask AwaitsCompleted(int* counter) { co_await CompletesAtOnce(counter); }

void BM_TaskCompletesAtOnce(benchmark::State& state) {
  int counter = 0;
  for (int i = 0; i < 100; ++i) AwaitsCompleted(&counter).Forget();
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) AwaitsCompleted(&counter).Forget();
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TaskCompletesAtOnce);

// Without noinline the compiler could fold the increment into the loop, and no call would be left
// to measure.
__attribute__((noinline)) void DirectCall(int* counter) { ++*counter; }

void BM_Baseline_DirectCall(benchmark::State& state) {
  int counter = 0;
  for (auto _ : state) DirectCall(&counter);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Baseline_DirectCall);

// The gate comes in by value, so the coroutine frame keeps its own handle while suspended. The
// counter is a plain pointer and must outlive the resume.
ET::ETTask AwaitsGate(ET::ETTask gate, int* counter) {
  co_await gate;
  ++*counter;
}

void BM_TaskSuspendResume(benchmark::State& state) {
  int counter = 0;
  for (int i = 0; i < 100; ++i) {
    ET::ETTask gate = ET::ETTask::Create();
    AwaitsGate(gate, &counter).Forget();
    gate.SetResult();
  }
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    ET::ETTask gate = ET::ETTask::Create();
    // The coroutine runs up to the closed gate and suspends there; SetResult on the next line
    // resumes it, and the counter goes up.
    AwaitsGate(gate, &counter).Forget();
    gate.SetResult();
  }
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_TaskSuspendResume);

void BM_Baseline_Callback(benchmark::State& state) {
  int counter = 0;
  std::function<void()> callback = [&] { ++counter; };
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) {
    std::function<void()>* stored = &callback;
    // Hides from the compiler which function the pointer leads to, so the call through
    // std::function is not optimised into a bare increment.
    benchmark::DoNotOptimize(stored);
    (*stored)();
  }
  ReportAllocs(state, before);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Baseline_Callback);

// Advances the wall clock and begins the engine frame before the update, so the systems see the
// new time. The engine takes seconds: 100 ms becomes 0.1. With 0 ms an update runs without time
// moving.
void Frame(BenchGame& game, std::int64_t ms) {
  game.clock.Advance(ms);
  Engine::Time::HostAccess::BeginFrame(static_cast<float>(ms) / 1000.0f, 1, 0.0);
  Game::Update();
}

void BM_TimerUpdateNothingDue(benchmark::State& state) {
  BenchGame game;
  auto* scale = Root::RootScene()->AddComponent<TimeScaleComponent>();
  Owner* owner = Root::RootScene()->AddChild<Owner>();
  // The periods run from 3,600,000 to 3,600,099 ms, while the clock moves by 20 ms in all, so none
  // falls due however many iterations the library chooses.
  for (int i = 0; i < 100; ++i)
    ScaleTimerComponentSystem::NewRepeatedTimer(scale->unscaleTimerComponent, 3600000 + i, 1227, Ref<Object>(owner));
  Frame(game, 20);
  std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) Frame(game, 0);
  ReportAllocs(state, before);
}
BENCHMARK(BM_TimerUpdateNothingDue);

// 10,000 repeated timers, periods spread so that 1,000 fall due in each frame
// of 100 ms; each re-arms one period after it fired.
void BM_TimerUpdate10000Armed1000Due(benchmark::State& state) {
  BenchGame game;
  auto* scale = Root::RootScene()->AddComponent<TimeScaleComponent>();
  Owner* owner = Root::RootScene()->AddChild<Owner>();
  // Arm 1,000 per frame over ten frames of 100 ms, so that 1,000 fall due in every frame.
  for (int f = 0; f < 10; ++f) {
    // All timers have a period of 1,000 ms and differ only in when they are armed: the batch of
    // frame f starts at f x 100 ms and is due at 1,000 + f x 100 ms, so the ten batches take
    // turns, one in each frame.
    for (int i = 0; i < 1000; ++i)
      ScaleTimerComponentSystem::NewRepeatedTimer(scale->unscaleTimerComponent, 1000, 1227, Ref<Object>(owner));
    Frame(game, 100);
  }
  // Twenty frames are 2,000 ms, two full periods, so every batch has fired and been armed again
  // before counting starts.
  for (int f = 0; f < 20; ++f) Frame(game, 100);
  std::uint64_t before = bench::AllocationCount();
  std::int64_t firedBefore = owner->fired;
  for (auto _ : state) Frame(game, 100);
  ReportAllocs(state, before);
  // Shows whether the load was as intended: with the batches evenly spread it comes to 1,000.
  state.counters["fired/frame"] =
      benchmark::Counter(static_cast<double>(owner->fired - firedBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TimerUpdate10000Armed1000Due);

}  // namespace
