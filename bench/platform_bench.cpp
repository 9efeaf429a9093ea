// Engine layer figures: checked handle resolution, find by path, one headless frame over a
// populated scene graph; allocations per operation once warm.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/host.h"
#include "platform/scene.h"

namespace {

using namespace Engine;

// One increment is all the work an update does, so the frame benchmark mainly measures the
// engine's own cost per behaviour.
class Spin : public Behaviour {
 public:
  void OnUpdate() override { benchmark::DoNotOptimize(++ticks); }
  int ticks = 0;
};

// "Launcher/UIRoot/{five roots}" plus `count` objects spread over 10 roots, each with a behaviour.
void Populate(int count) {
  // The scene graph is one shared instance, so it is emptied first and objects of an earlier
  // benchmark cannot add to the figures.
  SceneGraph::Instance().Reset();
  SceneObject& launcher = SceneObject::Create("Launcher");
  SceneObject& ui = SceneObject::Create("UIRoot", &launcher);
  for (const char* n : {"UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot", "OtherRoot"}) SceneObject::Create(n, &ui);
  std::vector<SceneObject*> roots;
  for (int i = 0; i < 10; ++i) roots.push_back(&SceneObject::Create("World" + std::to_string(i)));
  for (int i = 0; i < count; ++i) {
    // The remainder deals the items out evenly: with 1,000 items each root gets 100, and World3
    // holds Item3, Item13, Item23 and so on.
    SceneObject& o = SceneObject::Create("Item" + std::to_string(i), roots[static_cast<std::size_t>(i % 10)]);
    o.AddBehaviour<Spin>();
  }
}

// The caller reads `before` after its set-up and calls this right after the loop, before the graph
// is reset, so neither is counted. 50 allocations over 100 iterations give 0.5.
void ReportAllocations(benchmark::State& state, std::uint64_t before) {
  state.counters["allocs/op"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                   static_cast<double>(state.iterations()));
}

void BM_SceneObjectRefResolve(benchmark::State& state) {
  Populate(1000);
  // The target stays alive through the whole loop, so the figure is for a handle that resolves,
  // not for a stale one.
  const SceneObjectRef ref = SceneObject::Create("Target").Ref();
  for (auto _ : state) benchmark::DoNotOptimize(ref.Get());
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_SceneObjectRefResolve);

void BM_FindByPath(benchmark::State& state) {
  Populate(1000);
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(SceneGraph::Instance().Find("Launcher/UIRoot/PopupRoot"));
  ReportAllocations(state, before);
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_FindByPath);

void BM_HostFrame(benchmark::State& state) {
  Populate(static_cast<int>(state.range(0)));
  HeadlessHost::Options o;
  o.startUtcMs = 1'700'000'000'000;
  HeadlessHost host(o);
  host.RunFrames(3);  // warm
  // The count starts after the warm-up frames, which keeps first-frame allocations out of the
  // average.
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) host.StepFrame();
  ReportAllocations(state, before);
  // Items are behaviour objects updated, not frames: 200 frames over 1,000 objects count as
  // 200,000. The launcher, UI and world roots are left out.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  SceneGraph::Instance().Reset();
}
BENCHMARK(BM_HostFrame)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
