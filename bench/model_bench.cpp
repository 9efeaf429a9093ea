// Total income per second with every line and producer unlocked, on a small
// kitchen, on the default content and on a generated one of 10 worlds x 10
// lines x 10 producers; the
// offline revenue for one second and for ten years (the same work: whole
// periods are counted by one division).
#include <benchmark/benchmark.h>

#include <fstream>
#include <span>
#include <stdexcept>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/core/catalogue.h"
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
#include "tests/support/fixture_tables.h"

namespace {

using namespace Velloran;

// Tables of `worlds` worlds, each of `lines` lines of `producers` producers.
void FillKitchen(testsupport::FixtureTables& t, int worlds, int lines, int producers) {
  auto& c = t.One<TbCommonConfig>();
  c.BaseUnlockCost = 1.1f, c.BaseUnlockCostMul = 1, c.FloorBalanceMul = 1;
  c.BaseUpgradeCost = 1.1f, c.BaseUpgradeCostMul = 1.0f, c.BaseIncome = 1.2f, c.LevelIncomeMul = 0.5f;
  c.BaseIncomeMul = 2, c.FixIncome = 1, c.UnitResetBottomNumber = 10, c.HoldHandleSpeedUpMul = 2.0f;
  auto& w = t.One<TbWorldConfig>();
  w.WorldBaseMul = 1, w.WorldIdMul = 1, w.WorldProgressFeatureId = 1;
  auto& o = t.One<TbOfflineRevenueConfig>();
  o.OfflineRevenueCalDuration = 60, o.OfflineRevenueMaxDuration = 400000000, o.OfflineRevenueMul = 1;
  t.Add<TbAvailable>([](DocAvailable& r) { r.Id = 1, r.CostType = CurrencyType::Gem; });
  t.Add<TbChef>([](DocChef& r) { r.Id = 1, r.UnlockCostType = CurrencyType::Money, r.WorkingInterval = 2; });
  t.Add<TbProducerSpeed>([](DocProducerSpeed& r) { r.Id = 1, r.Speed = 0.5f; });
  for (int wi = 1; wi <= worlds; ++wi) {
    t.Add<TbWorld>([&](DocWorld& r) {
      r.Id = wi, r.PreId = wi - 1, r.NextId = wi < worlds ? wi + 1 : 0, r.ProductionLineId = wi * 1000 + 1;
    });
    for (int li = 1; li <= lines; ++li) {
      const int lineId = wi * 1000 + li;
      t.Add<TbProductionLine>([&](DocProductionLine& r) {
        r.Id = lineId, r.PreId = li > 1 ? lineId - 1 : 0, r.NextId = li < lines ? lineId + 1 : 0, r.WorldId = wi;
        r.FirstChildId = lineId * 100 + 1, r.AvailableId = 1;
      });
      for (int pi = 1; pi <= producers; ++pi) {
        const int id = lineId * 100 + pi;
        t.Add<TbProducer>([&](DocProducer& r) {
          r.Id = id, r.PreId = pi > 1 ? id - 1 : 0, r.NextId = pi < producers ? id + 1 : 0;
          r.Floor = (li - 1) * producers + pi, r.MaxLevel = 10, r.ChefId = 1;
        });
      }
    }
  }
}

// The built default content's table assets, found as the game's asset store finds them.
TableBytesLoader DefaultContentLoader() {
  auto store = std::make_shared<Engine::ContentAssetStore>();
  auto files = std::make_shared<std::map<std::string, std::vector<std::uint8_t>>>();
  return [store, files](const std::string& key) -> std::span<const std::uint8_t> {
    auto [it, added] = files->try_emplace(key);
    if (added) {
      const auto path = store->TextAssetPath(key);
      std::ifstream in(path, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + path.string());
      it->second.assign(std::istreambuf_iterator<char>(in), {});
    }
    return it->second;
  };
}

class BenchKitchen {
 public:
  BenchKitchen(int worlds, int lines, int producers) {
    FillKitchen(tables, worlds, lines, producers);
    Build(tables.Loader());
  }
  explicit BenchKitchen(const TableBytesLoader& loader) { Build(loader); }
  ~BenchKitchen() {
    Game::Reset();
    TimeScaleComponent::Instance = nullptr;
    TaviskConfigComponent::Instance = nullptr;
  }

  testsupport::FixtureTables tables;
  PlayerInfoComponent* wallet = nullptr;
  OfflineRevenueComponent* offline = nullptr;

 private:
  void Build(const TableBytesLoader& loader) {
    Game::AddSingleton<TimeInfo>();
    Game::AddSingleton<ObjectPool>();
    Game::AddSingleton<IdGenerator>();
    Game::AddSingleton<EntityEventSystem>();
    EntityEventSystem::Instance()->AddTypes(GameCatalogue());
    Game::AddSingleton<Root>();
    EntityScene* scene = Root::RootScene();
    scene->AddComponent<TimeScaleComponent>();
    scene->AddComponent<TaviskConfigComponent>()->LoadFrom(loader);
    wallet = scene->AddComponent<PlayerInfoComponent>();
    scene->AddComponent<GameStatsComponent>();
    scene->AddComponent<NumericalCalculationComponent>();
    offline = scene->AddComponent<OfflineRevenueComponent>();
    auto* all = scene->AddComponent<WorldComponent>();
    // Every world, line and producer unlocked, without prices.
    using Dict = ConfigIdChildDictComponentSystem;
    for (const EntityRef<World>& world : Dict::Children<World>(WorldComponentSystem::GetChildDict(all))) {
      WorldSystem::Unlock(world.Get(), all);
      auto* lineComponent = WorldSystem::GetProductionLineComponent(world.Get());
      for (const EntityRef<ProductionLine>& line :
           Dict::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lineComponent))) {
        PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
        ProductionLineSystem::Unlock(line.Get(), lineComponent);
        for (const EntityRef<Producer>& producer : Dict::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
          PlayerInfoComponentSystem::SetMoney(wallet, 1e300);
          ProducerSystem::Unlock(producer.Get(), line.Get());
        }
      }
    }
  }
};

void BM_TotalIncomePerSecond(benchmark::State& state) {
  BenchKitchen kitchen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                       static_cast<int>(state.range(2)));
  for (auto _ : state) benchmark::DoNotOptimize(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond());
  state.counters["producers"] = static_cast<double>(state.range(0) * state.range(1) * state.range(2));
}
BENCHMARK(BM_TotalIncomePerSecond)->Args({1, 2, 2})->Args({10, 10, 10});

void BM_TotalIncomePerSecondDefaultContent(benchmark::State& state) {
  BenchKitchen kitchen(DefaultContentLoader());
  for (auto _ : state) benchmark::DoNotOptimize(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond());
}
BENCHMARK(BM_TotalIncomePerSecondDefaultContent);

void BM_OfflineRevenue(benchmark::State& state) {
  BenchKitchen kitchen(1, 2, 2);
  const std::int64_t away = state.range(0);
  for (auto _ : state) {
    kitchen.offline->cacheRewardValue = 0;
    kitchen.wallet->lastLoginTime = TimeHelper::ClientNowSeconds() - away;
    benchmark::DoNotOptimize(OfflineRevenueComponentSystem::GetRewardValue(kitchen.offline));
  }
}
BENCHMARK(BM_OfflineRevenue)->Arg(1)->Arg(10LL * 365 * 24 * 3600);

}  // namespace
