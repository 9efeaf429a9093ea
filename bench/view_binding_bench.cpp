// View binding: the first binding of a window view of 100 elements (each found
// by its path below the window's root, then cached) beside reading the same
// 100 getters once cached (the baseline); allocations per read.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "platform/scene.h"
#include "platform/ui_graphics.h"
#include "ui/view_binding.h"

namespace {

using namespace Velloran;

// A multiple of ten: BoundView builds kElements / 10 groups of ten, so with 105 the last five
// paths would have no object.
constexpr std::size_t kElements = 100;

// "Group<g>/E_Item<i>": ten groups of ten labels.
const std::array<std::string, kElements>& Paths() {
  static const std::array<std::string, kElements> paths = [] {
    std::array<std::string, kElements> p;
    for (std::size_t i = 0; i < kElements; ++i)
      p[i] = "Group" + std::to_string(i / 10) + "/E_Item" + std::to_string(i);
    return p;
  }();
  return paths;
}

// Each row of kRows names one element by its path, and Item(i) reads the element of row i, so rows
// and Paths() share one index.
class BenchViewComponent final : public ViewComponentOf<BenchViewComponent> {
 public:
  // Calling Paths() here builds its function-local static first, so the rows do not depend on the
  // order in which globals are initialized.
  static inline const std::array<Engine::BindingRow, kElements> kRows = [] {
    std::array<Engine::BindingRow, kElements> rows{};
    for (std::size_t i = 0; i < kElements; ++i) rows[i] = {"E_ItemText", Paths()[i], "Label"};
    return rows;
  }();
  Engine::Label* Item(std::size_t i) { return Element<Engine::Label>(i); }
};

// The game is a member with an initializer, so it is running before the constructor body asks for
// the scene graph and the root scene.
struct BoundView {
  bench::BenchGameApp game{"view_binding"};
  BenchViewComponent* view = nullptr;
  Engine::SceneObjectRef root;

  BoundView() {
    Engine::SceneObject* layer = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot", true);
    bench::Require(layer != nullptr, "view_binding", "no NormalRoot");
    Engine::SceneObject& window = Engine::SceneObject::Create("UI_Bench", layer);
    for (std::size_t g = 0; g < kElements / 10; ++g) {
      // Object names must match Paths() exactly: element 37 sits at Group3/E_Item37, made here
      // with g = 3 and i = 37.
      Engine::SceneObject& group = Engine::SceneObject::Create("Group" + std::to_string(g), &window);
      for (std::size_t i = g * 10; i < g * 10 + 10; ++i)
        Engine::SceneObject::Create("E_Item" + std::to_string(i), &group).AddBehaviour<Engine::Label>("x");
    }
    root = window.Ref();
    view = Root::RootScene()->AddChild<Entity>()->AddComponent<BenchViewComponent>();
    // The paths are resolved below this object, so it has to be set before the first Item call.
    view->uiTransform = root;
  }
  // Every getter once; fails the run on a miss.
  void ReadAll() {
    for (std::size_t i = 0; i < kElements; ++i)
      if (view->Item(i) == nullptr) bench::Fail("view_binding", "element not bound: " + Paths()[i]);
  }
};

void BM_ViewFirstBinding100(benchmark::State& state) {
  BoundView b;
  const bench::AllocationWindow allocations;
  for (auto _ : state) {
    b.view->DestroyWidget();  // forget every reference: the next reads bind again
    // The root is handed over again before the reads, since they look up their paths below it.
    // Both statements are part of the timed iteration.
    b.view->uiTransform = b.root;
    b.ReadAll();
  }
  // One iteration reads every element, so the divisor is iterations times 100 and the figure is
  // per getter, not per pass.
  state.counters["allocs/read"] = allocations.Per(state.iterations() * static_cast<std::int64_t>(kElements));
  // The rate is elements per second over all iterations, and the inversion makes it seconds per
  // element: a pass of 5 us gives 50 ns.
  state.counters["s/read"] =
      benchmark::Counter(static_cast<double>(kElements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Baseline_ViewCachedRead100(benchmark::State& state) {
  BoundView b;
  // Binds all elements before the allocation window opens, so the loop below meets only cached
  // references.
  b.ReadAll();
  const bench::AllocationWindow allocations;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kElements; ++i) benchmark::DoNotOptimize(b.view->Item(i));
  }
  state.counters["allocs/read"] = allocations.Per(state.iterations() * static_cast<std::int64_t>(kElements));
  state.counters["s/read"] =
      benchmark::Counter(static_cast<double>(kElements),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Baseline_ViewCachedRead100);
BENCHMARK(BM_ViewFirstBinding100);

}  // namespace
