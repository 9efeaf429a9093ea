// The flying object's figures in the running game on the default content: its view's per-frame
// update while it wanders, a whole game frame with it wandering beside the same frame with it
// hidden, and one wandering leg (the next target, the five path points and the path tween with
// its first step, which samples the Catmull-Rom curve) beside the path points alone; with
// allocations per operation once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "monetisation/flying_object.h"
#include "model/wrap_feature_component.h"
#include "monetisation/flying_object_component.h"
#include "platform/time.h"
#include "platform/tween.h"
#include "view/flying_object_view.h"

namespace {

using namespace Velloran;

// The feature on and its rest ended at once: the object that appeared, on its entry.
FlyingObjectView* Appeared(const char* name) {
  FlyingObjectComponent* objects = FlyingObjectComponentSystem::Instance();
  bench::Require(objects != nullptr, name, "no flying objects");
  objects->featureComponent->active = true;
  FlyingObjectComponentSystem::FinishReappear(objects);
  FlyingObjectView* shown = nullptr;
  FlyingObjectComponentSystem::ForEach(objects, [&](FlyingObject* object) {
    FlyingObjectView* view = FlyingObjectViewSystem::Of(object);
    if (view != nullptr && !view->IsRecycle) shown = view;
  });
  bench::Require(shown != nullptr, name, "no flying object appeared");
  return shown;
}

void ReportAllocations(benchmark::State& state, std::uint64_t allocations, const char* per) {
  state.counters[per] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void BM_FlyingObjectViewUpdate(benchmark::State& state) {
  bench::BenchGameApp game("flying_object_update");
  FlyingObjectView* view = Appeared("flying object update");
  game.App().RunFrames(150);  // on its first leg
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    FlyingObjectViewSystem::Update(view);
    allocations += bench::AllocationCount() - before;
  }
  bench::Require(!view->IsRecycle, "flying object update", "the object left during the run");
  game.RequireNoErrors("flying object update");
  ReportAllocations(state, allocations, "allocs/update");
}
BENCHMARK(BM_FlyingObjectViewUpdate);

// Arg 1: the object wandering (its show kept from timing out); 0: hidden (the baseline).
void BM_GameFrameWithFlyingObject(benchmark::State& state) {
  bench::BenchGameApp game("flying_object_frame");
  FlyingObjectView* view = state.range(0) == 1 ? Appeared("flying object frame") : nullptr;
  game.App().RunFrames(200);  // warm
  std::uint64_t allocations = 0;
  const bench::Stopwatch watch;
  for (auto _ : state) {
    if (view != nullptr) view->StartTime = Engine::Time::RealtimeSinceStartup();
    const std::uint64_t before = bench::AllocationCount();
    game.App().StepFrame();
    allocations += bench::AllocationCount() - before;
  }
  const double seconds = watch.SecondsPer(state.iterations());
  if (view == nullptr) bench::FileBaseline("flying_object_hidden_frame", seconds);
  if (view != nullptr) {
    bench::Require(!view->IsRecycle, "flying object frame", "the object left during the run");
    bench::SetRatio(state, "x_hidden", seconds, bench::Baseline("flying_object_hidden_frame"));
  }
  game.RequireNoErrors("flying object frame");
  ReportAllocations(state, allocations, "allocs/frame");
}
BENCHMARK(BM_GameFrameWithFlyingObject)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Baseline_LegPathPoints(benchmark::State& state) {
  bench::BenchGameApp game("flying_object_points");
  std::vector<Engine::Vector3> points;
  Engine::Vector3 from{-0.8f, 12.0f, -4.0f};
  FlyingObjectViewSystem::GetMovePath(from, {-from.x, 12.0f, -6.6f}, FlyingObjectView::kPathPoints, points);  // warm
  std::uint64_t allocations = 0;
  const bench::Stopwatch watch;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    FlyingObjectViewSystem::GetMovePath(from, {-from.x, 12.0f, -6.6f}, FlyingObjectView::kPathPoints, points);
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(points.data());
    from.x = -from.x;
  }
  bench::FileBaseline("flying_object_leg_points", watch.SecondsPer(state.iterations()));
  game.RequireNoErrors("flying object points");
  ReportAllocations(state, allocations, "allocs/leg");
}
BENCHMARK(BM_Baseline_LegPathPoints);

void BM_WanderingLeg(benchmark::State& state) {
  bench::BenchGameApp game("flying_object_leg");
  FlyingObjectView* view = Appeared("flying object leg");
  FlyingObjectViewSystem::StopAnim(view);
  Engine::Tweens& tweens = Engine::Tweens::Instance();
  for (int i = 0; i < 10; ++i) {  // warm: the tween slot and the path keep their storage
    FlyingObjectViewSystem::RepeatMove(view);
    tweens.Pump();
    FlyingObjectViewSystem::StopAnim(view);
  }
  std::uint64_t allocations = 0;
  const bench::Stopwatch watch;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCount();
    FlyingObjectViewSystem::RepeatMove(view);
    tweens.Pump();  // the first step builds the sampled curve
    allocations += bench::AllocationCount() - before;
    bench::Require(tweens.IsActive(view->RepeatTw), "flying object leg", "no path tween");
    FlyingObjectViewSystem::StopAnim(view);
  }
  bench::SetRatio(state, "x_points", watch.SecondsPer(state.iterations()), bench::Baseline("flying_object_leg_points"));
  game.RequireNoErrors("flying object leg");
  ReportAllocations(state, allocations, "allocs/leg");
}
BENCHMARK(BM_WanderingLeg);

}  // namespace
