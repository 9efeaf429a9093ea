// The kitchen's world-space panels in the running game on the default content: one Refresh of
// each panel family, and the upgrade panels of all 24 producers after one money change (the
// money set outside the timing, flipping between an amount that pays every level-up and one that
// pays only the cheaper ones); allocations per refresh once warm.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "bench_game.h"
#include "bench_support.h"
#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/world_view.h"

namespace {

using namespace Velloran;

World* FirstWorld() { return WorldComponentSystem::GetFirstChild(WorldComponentSystem::Instance()); }
PlayerInfoComponent* Wallet() { return Root::RootScene()->GetComponent<PlayerInfoComponent>(); }

// Collects plain pointers out of the dictionary's references, in its order. They hold nothing
// alive, so use them only while the entities exist.
template <class T>
std::vector<T*> All(ConfigIdChildDictComponent* dict) {
  std::vector<T*> out;
  for (const auto& ref : ConfigIdChildDictComponentSystem::Children<T>(dict)) out.push_back(ref.Get());
  return out;
}
std::vector<ProductionLine*> Lines() {
  return All<ProductionLine>(ProductionLineComponentSystem::GetChildDict(WorldSystem::GetProductionLineComponent(FirstWorld())));
}
// Flattens the kitchen line by line: index 0 is the first producer of the first line that has one,
// and the producers of a later line follow those of an earlier one.
std::vector<Producer*> Producers() {
  std::vector<Producer*> out;
  for (ProductionLine* line : Lines())
    for (Producer* p : All<Producer>(ProductionLineSystem::GetChildDict(line))) out.push_back(p);
  return out;
}

// Shared body of the single-panel benchmarks. The null check turns a panel that was never made
// into a named failure, and the error check after the loop keeps a run that logged errors from
// passing as a measurement.
template <class W>
void RefreshLoop(benchmark::State& state, bench::BenchGameApp& game, W* panel, const char* what) {
  bench::Require(panel != nullptr, what, "no panel");
  ESPanelSystem::Refresh(panel);  // warm: widgets made, labels at their size
  ESPanelSystem::Refresh(panel);
  // Opened after the two warm-up refreshes, so what they allocate is left out of the figure.
  const bench::AllocationWindow allocs;
  for (auto _ : state) ESPanelSystem::Refresh(panel);
  state.counters["allocs/refresh"] = allocs.Per(state.iterations());
  game.RequireNoErrors(what);
}

// The values are the benchmark's arguments, and the registration runs from the first name to the
// last. A new family needs a case in the switch and a place inside that range.
enum Family { WorldReset, LineUnlock, LineAvailable, ProducerUnlock, ProducerUpgrade, BoardUnlock };

// Arg: the family. The second line, producer and board are the ones on offer after the start.
void BM_PanelRefresh(benchmark::State& state) {
  bench::BenchGameApp game("world_space_panels");
  // The panels are looked up only after these frames have run and the money is set.
  game.App().RunFrames(10);
  PlayerInfoComponentSystem::SetMoney(Wallet(), 500);
  // at() throws when the content has fewer than two lines, so a content change stops the run
  // instead of reading past the end.
  ProductionLine* line = Lines().at(1);
  Producer* producer = Producers().at(1);
  Producer* first = Producers().at(0);
  CuttingBoard* board =
      All<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(WorldSystem::GetCuttingBoardComponent(FirstWorld()))).at(1);
  // Each argument starts its own game above, so no family sees panels already refreshed by
  // another.
  switch (state.range(0)) {
    case WorldReset:
      state.SetLabel("ESWorldResetInfo");
      RefreshLoop(state, game, WorldViewSystem::Of(FirstWorld())->GetComponent<WorldReset3DView>()->esWorldResetInfo.Get(),
                  "reset panel");
      break;
    case LineUnlock:
      state.SetLabel("ESProductionLineUnlockInfo");
      RefreshLoop(state, game,
                  ProductionLineViewSystem::Of(line)->GetComponent<ProductionLineUnlock3DView>()->esProductionLineUnlockInfo.Get(),
                  "line panel");
      break;
    case LineAvailable:
      state.SetLabel("ESProductionLineAvailableInfo");
      RefreshLoop(
          state, game,
          ProductionLineViewSystem::Of(line)->GetComponent<ProductionLineAvailable3DView>()->esProductionLineAvailableInfo.Get(),
          "availability panel");
      break;
    case ProducerUnlock:
      state.SetLabel("ESProducerUnlockInfo");
      RefreshLoop(state, game,
                  producer->GetComponent<ProducerView>()->GetComponent<ProducerUnlock3DView>()->esProducerUnlockInfo.Get(),
                  "producer unlock panel");
      break;
    case ProducerUpgrade:
      state.SetLabel("ESProducerUpgradeInfo");
      // The upgrade panel is taken from the first producer, while the unlock panel above belongs
      // to the second.
      RefreshLoop(state, game,
                  first->GetComponent<ProducerView>()->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get(),
                  "upgrade panel");
      break;
    case BoardUnlock:
      state.SetLabel("ESCuttingBoardUnlockInfo");
      RefreshLoop(state, game,
                  board->GetComponent<CuttingBoardView>()->GetComponent<CuttingBoardUnlock3DView>()->esCuttingBoardUnlockInfo.Get(),
                  "board panel");
      break;
  }
}
// Six runs, for the arguments 0 to 5.
BENCHMARK(BM_PanelRefresh)->DenseRange(WorldReset, BoardUnlock)->Unit(benchmark::kNanosecond);

// Unlocks the whole kitchen first, so that every producer takes part with its upgrade panel, then
// times one pass over all the panels per money change.
void BM_AllUpgradePanelsAfterAMoneyChange(benchmark::State& state) {
  bench::BenchGameApp game("world_space_panels_all");
  game.App().RunFrames(10);
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e30);
  ProductionLineComponent* lineComponent = WorldSystem::GetProductionLineComponent(FirstWorld());
  for (ProductionLine* line : Lines()) {
    // A line is unlocked before its producers, and what the start has already unlocked is left
    // alone.
    if (!ProductionLineSystem::IsUnlock(line)) ProductionLineSystem::Unlock(line, lineComponent);
    for (Producer* p : All<Producer>(ProductionLineSystem::GetChildDict(line)))
      if (!ProducerSystem::IsUnlock(p)) ProducerSystem::Unlock(p, line);
  }
  // Gathered once, after all unlocking, so the timed loop holds nothing but refreshes.
  std::vector<ESProducerUpgradeInfo*> panels;
  for (Producer* p : Producers())
    panels.push_back(p->GetComponent<ProducerView>()->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get());
  // The per-panel figure below divides by a fixed 24, so another number of producers has to stop
  // the run here.
  bench::Require(panels.size() == 24, "upgrade panels", "not 24 producers");
  // The warm-up ends on 1e6 and the timed loop begins with 1e30, so the first iteration is a real
  // change as well.
  const double amounts[] = {1e30, 1e6};
  for (const double money : amounts) {  // warm both states
    PlayerInfoComponentSystem::SetMoney(Wallet(), money);
    for (ESProducerUpgradeInfo* panel : panels) ESPanelSystem::Refresh(panel);
  }
  // Allocations are summed by hand because a window over the whole loop would also count those of
  // SetMoney.
  std::int64_t i = 0;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlayerInfoComponentSystem::SetMoney(Wallet(), amounts[i++ & 1]);
    // Read after SetMoney and before the clock restarts, so neither the money change nor this call
    // enters the figures.
    const std::uint64_t before = bench::AllocationCount();
    state.ResumeTiming();
    for (ESProducerUpgradeInfo* panel : panels) ESPanelSystem::Refresh(panel);
    allocations += bench::AllocationCount() - before;
  }
  // Per panel and iteration: 240 allocations over 5 iterations are 240 / (5 * 24) = 2.
  state.counters["allocs/panel"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * 24);
  game.RequireNoErrors("upgrade panels");
}
BENCHMARK(BM_AllUpgradePanelsAfterAMoneyChange)->Unit(benchmark::kMicrosecond);

}  // namespace
