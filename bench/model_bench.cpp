// Total income per second with every line and producer unlocked: the default
// kitchen (24 producers) and generated kitchens of 1,000 and 10,000 producers (the
// default content with more lines of copied producers); the offline revenue for one
// second and for ten years (the same work: whole periods are counted by one division).
#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/catalogue.h"
#include "bench_game.h"
#include "bench_support.h"
#include "config/tavisk_config_component.h"
#include "framework/event_system.h"
#include "framework/game.h"
#include "framework/id_generator.h"
#include "framework/object_pool.h"
#include "framework/root.h"
#include "framework/time_info.h"
#include "framework/timer.h"
#include "model/config_id_child_dict_component.h"
#include "model/game_stats_component.h"
#include "model/numerical_calculation_component.h"
#include "model/offline_revenue_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "platform/content_asset_store.h"

namespace {

using namespace Velloran;

using Assets = std::map<std::string, std::vector<std::uint8_t>>;

// Arg 0: the default content; otherwise a generated kitchen of that many producers.
const Assets& AssetsOf(std::int64_t producers) {
  // Google Benchmark may call a benchmark function several times while it settles on an iteration
  // count, so the static map keeps each generated kitchen and builds it once per producer count.
  // Adding an entry to a std::map leaves the others in place, so references returned earlier stay
  // valid.
  static std::map<std::int64_t, Assets> made;
  if (producers == 0) return bench::DefaultTableAssets();
  auto [it, added] = made.try_emplace(producers);
  if (added) it->second = bench::GeneratedTableAssets(static_cast<int>(producers));
  return it->second;
}

// The kitchen lives in process-wide singletons and static Instance pointers, so two objects of
// this class must not exist at the same time.
class BenchKitchen {
 public:
  explicit BenchKitchen(const Assets& assets) {
    // The spans view bytes owned by the map, which therefore has to outlive the loading. A table
    // key that is absent makes at() throw std::out_of_range and ends the build.
    Build([&](const std::string& key) -> std::span<const std::uint8_t> { return assets.at(key); });
  }
  ~BenchKitchen() {
    // The two static pointers are cleared after the reset, so that none of them still points into
    // this kitchen when the next one is built.
    Game::Reset();
    TimeScaleComponent::Instance = nullptr;
    TaviskConfigComponent::Instance = nullptr;
  }

  PlayerInfoComponent* wallet = nullptr;
  OfflineRevenueComponent* offline = nullptr;
  std::int64_t unlockedProducers = 0;

 private:
  void Build(const TableBytesLoader& loader) {
    Game::AddSingleton<TimeInfo>();
    Game::AddSingleton<ObjectPool>();
    Game::AddSingleton<IdGenerator>();
    Game::AddSingleton<EntityEventSystem>();
    // The catalogue's types are registered before Root and the first component are created, so
    // everything added to the scene from here on finds them in place.
    EntityEventSystem::Instance()->AddTypes(GameCatalogue());
    Game::AddSingleton<Root>();
    EntityScene* scene = Root::RootScene();
    scene->AddComponent<TimeScaleComponent>();
    scene->AddComponent<TaviskConfigComponent>()->LoadFrom(loader);
    wallet = scene->AddComponent<PlayerInfoComponent>();
    scene->AddComponent<GameStatsComponent>();
    scene->AddComponent<NumericalCalculationComponent>();
    offline = scene->AddComponent<OfflineRevenueComponent>();
    // The world tree comes last, after the tables, the wallet and the calculation components; its
    // children are walked straight away, without running a frame.
    auto* all = scene->AddComponent<WorldComponent>();
    // Every world, line and producer unlocked, without prices.
    using Dict = ConfigIdChildDictComponentSystem;
    for (const EntityRef<World>& world : Dict::Children<World>(WorldComponentSystem::GetChildDict(all))) {
      WorldSystem::Unlock(world.Get(), all);
      auto* lineComponent = WorldSystem::GetProductionLineComponent(world.Get());
      for (const EntityRef<ProductionLine>& line :
           Dict::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lineComponent))) {
        // The wallet is refilled before each line and producer, so whatever an earlier unlock took
        // cannot leave a later one short.
        PlayerInfoComponentSystem::SetMoney(wallet, std::numeric_limits<double>::max());
        ProductionLineSystem::Unlock(line.Get(), lineComponent);
        for (const EntityRef<Producer>& producer : Dict::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
          PlayerInfoComponentSystem::SetMoney(wallet, std::numeric_limits<double>::max());
          ProducerSystem::Unlock(producer.Get(), line.Get());
          // The state is read back after the call, so a producer that stayed locked shows up as a
          // shortfall in the count the income benchmark checks.
          if (ProducerSystem::IsUnlock(producer.Get())) ++unlockedProducers;
        }
      }
    }
  }
};

void BM_TotalIncomePerSecond(benchmark::State& state) {
  const Assets& assets = AssetsOf(state.range(0));
  BenchKitchen kitchen(assets);
  // The expected count comes from the loaded tables because argument 0 selects the default content
  // and is not a count itself.
  const std::int64_t producers =
      static_cast<std::int64_t>(TaviskConfigComponent::Instance->GetTables().TbProducer().DataList().size());
  bench::Require(kitchen.unlockedProducers == producers, "TotalIncomePerSecond", "not every producer is unlocked");
  const double once = bench::CheckOnce("TotalIncomePerSecond",
                                       [] { return NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond(); });
  // NaN already fails the first test; infinity passes it and is caught by isfinite.
  bench::Require(once > 0 && std::isfinite(once), "TotalIncomePerSecond", "the income per second is not positive");
  for (auto _ : state) benchmark::DoNotOptimize(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond());
  state.counters["producers"] = static_cast<double>(producers);
  state.counters["income/s"] = once;
}
BENCHMARK(BM_TotalIncomePerSecond)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OfflineRevenue(benchmark::State& state) {
  BenchKitchen kitchen(AssetsOf(0));
  const std::int64_t away = state.range(0);
  // The absence is simulated by moving the last login back: with argument 1 the player left one
  // second ago.
  kitchen.wallet->lastLoginTime = TimeHelper::ClientNowSeconds() - away;
  const double once = bench::CheckOnce("OfflineRevenue", [&] { return OfflineRevenueComponentSystem::GetRewardValue(kitchen.offline); });
  // An absence below 60 seconds may earn nothing, so the one-second case passes with 0, while the
  // ten-year case must give a positive sum.
  bench::Require(away < 60 || once > 0, "OfflineRevenue", "no revenue for a long absence");
  for (auto _ : state) {
    // Both fields are set again on each pass, inside the timed part: the cached reward so that no
    // pass starts from the previous result, the login time so that the absence stays the same
    // while the clock moves on.
    kitchen.offline->cacheRewardValue = 0;
    kitchen.wallet->lastLoginTime = TimeHelper::ClientNowSeconds() - away;
    benchmark::DoNotOptimize(OfflineRevenueComponentSystem::GetRewardValue(kitchen.offline));
  }
}
// The second argument is 10 * 365 * 24 * 3600 = 315,360,000 seconds, ten years without leap days.
BENCHMARK(BM_OfflineRevenue)->Arg(1)->Arg(10LL * 365 * 24 * 3600);

}  // namespace
