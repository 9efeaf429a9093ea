// The main HUD's figures in the running game on the default kitchen: loading, registering and
// first showing the HUD (the template completes on the next pump, as in the game), beside
// instantiating its template alone through the root scene's asset container; and one money
// change with the HUD loaded (every handler of the wallet's event: the research view, the
// currency bar, the income label, the next-line shortcut and the kitchen's views), with
// allocations per change once warm, beside the same change with the HUD unloaded.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/asset_container.h"
#include "framework/root.h"
#include "platform/scene.h"
#include "ui/ui_component.h"
#include "windows/ui_main.h"

namespace {

using namespace Velloran;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }

void BM_Baseline_InstantiateHudTemplate(benchmark::State& state) {
  bench::BenchGameApp game("hud_template");
  auto* assets = Root::RootScene()->GetComponent<AssetContainerComponent>();
  Engine::SceneObject* parent = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/NormalRoot");
  bench::Require(parent != nullptr, "hud template", "no normal layer root");
  for (auto _ : state) {
    Engine::SceneObject* instance = AssetContainerComponentSystem::Instantiate(assets, "UI_Main", parent);
    state.PauseTiming();
    AssetContainerComponentSystem::ReleaseInstance(assets, instance);
    game.App().StepFrame();  // the deferred destruction
    state.ResumeTiming();
  }
  game.RequireNoErrors("hud template");
}
BENCHMARK(BM_Baseline_InstantiateHudTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadRegisterAndShowHud(benchmark::State& state) {
  bench::BenchGameApp game("hud_show");
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    UIComponentSystem::UnloadWindow(Ui(), UIWindowIds::UIMain);
    game.App().StepFrame();
    state.ResumeTiming();
    const std::uint64_t before = bench::AllocationCount();
    bool done = false;
    [](bool* flag) -> ET::ETTask {
      co_await UIComponentSystem::ShowWindow(Ui(), UIWindowIds::UIMain);
      *flag = true;
    }(&done).Forget();
    while (!done) game.App().StepFrame();  // the template completes on the next pump
    allocations += bench::AllocationCount() - before;
  }
  bench::Require(UIMainSystem::Get(Root::RootScene()) != nullptr, "hud show", "the HUD is not loaded");
  game.RequireNoErrors("hud show");
  state.counters["allocs/show"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadRegisterAndShowHud)->Unit(benchmark::kMicrosecond);

// Arg 1: with the HUD loaded; 0: the HUD unloaded first (the other handlers alone).
void BM_MoneyChange(benchmark::State& state) {
  bench::BenchGameApp game("hud_money");
  if (state.range(0) == 0) {
    UIComponentSystem::UnloadWindow(Ui(), UIWindowIds::UIMain);
    game.App().StepFrame();
  }
  bench::Require((UIMainSystem::Get(Root::RootScene()) != nullptr) == (state.range(0) == 1), "hud money",
                 "the HUD is not as asked");
  game.TimeMoneyChanges(state, "hud money");
}
BENCHMARK(BM_MoneyChange)->ArgName("hud")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
