// The research window on the default content: one money change while it is shown (every handler
// of the wallet's event, the window rebuilding its whole list of page One among them), beside the
// same change with the window hidden; allocations per change once warm.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "ui/ui_component.h"
#include "windows/ui_research.h"

namespace {

using namespace Velloran;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }

// Arg 1: the research window shown; 0: shown once, then hidden.
void BM_MoneyChangeWithResearchWindow(benchmark::State& state) {
  bench::BenchGameApp game("research_money");
  UIComponentSystem::ShowWindow(Ui(), UIWindowIds::UIResearch).Forget();
  game.App().StepFrame();
  game.App().StepFrame();
  if (state.range(0) == 0) {
    UIComponentSystem::HideWindow(Ui(), UIWindowIds::UIResearch);
    game.App().StepFrame();
  }
  UIResearch* window = UIComponentSystem::GetWindow<UIResearch>(Ui());
  bench::Require(window != nullptr && window->isShow == (state.range(0) == 1), "research money",
                 "the research window is not as asked");
  game.TimeMoneyChanges(state, "research money");
}
// A fixed count: every change makes new entities, and the ids of one virtual second are limited.
BENCHMARK(BM_MoneyChangeWithResearchWindow)
    ->ArgName("shown")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
