#pragma once
// A small kitchen for the production model's tests. World 1: lines 10 -> 11,
// producers 100 -> 101 on line 10 and 110 -> 111 on line 11 (floors 1 to 4),
// boards 1 (free) -> 2 (2.9 gems), ingredients 1 -> 2. World 2: line 20 with
// producer 200 (floor 5), no boards. Speeds 0.5 x level, chef 1 costs 50 money
// and works every 2 s, star interval 3, resets cost 5 then 10 gems.
//
// Worked values, world 1 without resets (W = 1):
//   unlock   100: 0 (first of the game); 101: 2^3 x 3 x (2 x 1 + 1) = 72;
//            110: 2^4 x 3 x 5 = 240
//   level-up floor f at level n: 1.5^f x f x n x 2
//   dish     floor f at level n: (2^(f-1) x (2 + 0.5 (n-1)) x 3 + 1)
//   once time at level n: 1 / (0.5 n) s; halved with a chef
//   lines    10: free; 11: 10^2 x 5 = 500
//   world reset: 10^(2 (reset + 1)) for world 1; W = 10^(2 (id - 1) + reset)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/event_system.h"
#include "model/chef.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/model_services.h"
#include "model/numerical_calculation_component.h"
#include "model/offline_revenue_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "support/game_fixture.h"

namespace testsupport {

// One log of event names across event types, in the order they arrive.
inline std::vector<std::string>& EventOrder() {
  static std::vector<std::string> order;
  return order;
}

template <class E>
class OrderRecorder final : public Velloran::AEvent<E> {
 public:
  static inline const char* name = "";

 protected:
  ET::ETTask Run(Velloran::EntityScene*, E) override {
    EventOrder().push_back(name);
    return ET::ETTask::FromCompleted();
  }
};

class ProductionFixture : public GameFixture {
 protected:
  void ConfigureTables(FixtureTables& t) override {
    using namespace Velloran;
    auto& c = t.One<TbCommonConfig>();
    c.FirstWorldId = 1;
    c.OriginMoney = 100;
    c.BaseUnlockCost = 2.0f;
    c.BaseUnlockCostMul = 3;
    c.FloorBalanceMul = 2;
    c.BaseUpgradeCost = 1.5f;
    c.BaseUpgradeCostMul = 2.0f;
    c.BaseIncome = 2.0f;
    c.LevelIncomeMul = 0.5f;
    c.BaseIncomeMul = 3;
    c.FixIncome = 1;
    c.UnitResetBottomNumber = 10;
    c.HoldHandleSpeedUpMul = 2.0f;
    c.ChefAutoOperateInterval = 2.7f;
    c.SellRareItemGetGemValue = 1;
    auto& w = t.One<TbWorldConfig>();
    w.WorldBaseMul = 1;
    w.WorldIdMul = 2;
    w.WorldResetMul = 1;
    w.WorldResetBaseMul = 1;
    w.WorldResetIdMul = 1;
    w.WorldResetTimesMul = 2;
    w.WorldProgressFeatureId = 1;
    t.One<TbProducerConfig>().ProducerStarInterval = 3;
    t.One<TbResearchConfig>().ResearchFeatureId = 1;
    t.One<TbResearchConfig>().ResearchAddOptionFeatureId = 1;
    auto& o = t.One<TbOfflineRevenueConfig>();
    o.OfflineRevenueCalDuration = 60;
    o.OfflineRevenueMaxDuration = 7200;
    o.OfflineRevenueMul = 1;
    o.OfflineRevenueAdMul = 3;
    t.Add<TbWorld>([](DocWorld& r) { r = WorldRow(1, 0, 2, 10, 1, 1); });
    t.Add<TbWorld>([](DocWorld& r) { r = WorldRow(2, 1, 0, 20, 0, 0); });
    t.Add<TbProductionLine>([](DocProductionLine& r) { r = LineRow(10, 0, 11, 1, 100, 0, 0); });
    t.Add<TbProductionLine>([](DocProductionLine& r) { r = LineRow(11, 10, 0, 1, 110, 5, 2); });
    t.Add<TbProductionLine>([](DocProductionLine& r) { r = LineRow(20, 0, 0, 2, 200, 1, 1); });
    t.Add<TbProducer>([](DocProducer& r) { r = ProducerRow(100, 0, 101, 1, 1); });
    t.Add<TbProducer>([](DocProducer& r) { r = ProducerRow(101, 100, 0, 2, 2); });
    t.Add<TbProducer>([](DocProducer& r) { r = ProducerRow(110, 0, 111, 3, 1); });
    t.Add<TbProducer>([](DocProducer& r) { r = ProducerRow(111, 110, 0, 4, 2); });
    t.Add<TbProducer>([](DocProducer& r) { r = ProducerRow(200, 0, 0, 5, 1); });
    for (int level = 1; level <= 10; ++level)
      t.Add<TbProducerSpeed>([&](DocProducerSpeed& r) {
        r.Id = level;
        r.Speed = 0.5f * static_cast<float>(level);
      });
    t.Add<TbProducerReset>([](DocProducerReset& r) { r.Id = 1, r.ResetCost = 5; });
    t.Add<TbProducerReset>([](DocProducerReset& r) { r.Id = 2, r.ResetCost = 10; });
    t.Add<TbAvailable>([](DocAvailable& r) {
      r.Id = 1;
      r.CostTime = 600;
      r.CostType = CurrencyType::Gem;
      r.Cost = 8;
    });
    t.Add<TbChef>([](DocChef& r) {
      r.Id = 1;
      r.UnlockCostType = CurrencyType::Money;
      r.UnlockCostValue = 50.0f;
      r.WorkingInterval = 2;
    });
    t.Add<TbCuttingBoard>([](DocCuttingBoard& r) {
      r.Id = 1, r.NextId = 2, r.UnlockCostType = CurrencyType::Money, r.UnlockCostValue = 0.0f, r.FoodId = 1;
    });
    t.Add<TbCuttingBoard>([](DocCuttingBoard& r) {
      r.Id = 2, r.PreId = 1, r.UnlockCostType = CurrencyType::Gem, r.UnlockCostValue = 2.9f, r.FoodId = 2;
    });
    t.Add<TbFoodIngredient>([](DocFoodIngredient& r) { r.Id = 1, r.NextId = 2; });
    t.Add<TbFoodIngredient>([](DocFoodIngredient& r) { r.Id = 2, r.PreId = 1; });
    EditTables(t);
  }
  // Further edits by a derived fixture.
  virtual void EditTables(FixtureTables&) {}

  void SetUp() override {
    GameFixture::SetUp();
    EventOrder().clear();
    Velloran::ModelServices::Reset();
    wallet = Scene()->AddComponent<Velloran::PlayerInfoComponent>();
    stats = Scene()->AddComponent<Velloran::GameStatsComponent>();
    numerical = Scene()->AddComponent<Velloran::NumericalCalculationComponent>();
    offline = Scene()->AddComponent<Velloran::OfflineRevenueComponent>();
    worlds = Scene()->AddComponent<Velloran::WorldComponent>();
  }
  void TearDown() override {
    Velloran::ModelServices::Reset();
    GameFixture::TearDown();
    EventOrder().clear();
  }

  template <class E>
  static void RecordOrder(Velloran::TypeTable& t, const char* name) {
    OrderRecorder<E>::name = name;
    t.push_back(Velloran::EventRow<OrderRecorder<E>>());
  }

  Velloran::World* World1() const { return Velloran::WorldComponentSystem::GetChild(worlds, 1); }
  Velloran::World* World2() const { return Velloran::WorldComponentSystem::GetChild(worlds, 2); }
  Velloran::ProductionLineComponent* Lines(Velloran::World* w = nullptr) const {
    return Velloran::WorldSystem::GetProductionLineComponent(w ? w : World1());
  }
  Velloran::ProductionLine* Line(std::int32_t id) const {
    for (auto* w : {World1(), World2()})
      if (auto* l = Velloran::ProductionLineComponentSystem::GetChild(Lines(w), id)) return l;
    return nullptr;
  }
  Velloran::Producer* ProducerOf(std::int32_t id) const {
    for (std::int32_t line : {10, 11, 20})
      if (auto* p = Velloran::ProductionLineSystem::GetChild(Line(line), id)) return p;
    return nullptr;
  }
  Velloran::CuttingBoardComponent* Boards() const { return Velloran::WorldSystem::GetCuttingBoardComponent(World1()); }
  void SetMoney(double v) { Velloran::PlayerInfoComponentSystem::SetMoney(wallet, v); }
  void SetGem(std::int32_t v) { Velloran::PlayerInfoComponentSystem::SetGem(wallet, v); }
  // Unlocks line 10 with producers 100 and 101 (72 money).
  void UnlockFirstLine() {
    SetMoney(1000);
    Velloran::ProductionLineComponentSystem::UnlockFirstChild(Lines());
    ASSERT_TRUE(Velloran::ProductionLineSystem::UnlockChild(Line(10), 101));
  }

  Velloran::PlayerInfoComponent* wallet = nullptr;
  Velloran::GameStatsComponent* stats = nullptr;
  Velloran::NumericalCalculationComponent* numerical = nullptr;
  Velloran::OfflineRevenueComponent* offline = nullptr;
  Velloran::WorldComponent* worlds = nullptr;

 private:
  static Velloran::DocWorld WorldRow(int id, int pre, int next, int line, int board, int food) {
    Velloran::DocWorld r;
    r.Id = id, r.PreId = pre, r.NextId = next, r.ProductionLineId = line, r.CuttingBoardId = board;
    r.FoodIngredientId = food, r.NextProgress = 10;
    return r;
  }
  static Velloran::DocProductionLine LineRow(int id, int pre, int next, int world, int first, int cost, int unit) {
    Velloran::DocProductionLine r;
    r.Id = id, r.PreId = pre, r.NextId = next, r.WorldId = world, r.FirstChildId = first;
    r.UnlockCost = cost, r.UnlockCostUnit = unit, r.AvailableId = 1;
    return r;
  }
  static Velloran::DocProducer ProducerRow(int id, int pre, int next, int floor, int food) {
    Velloran::DocProducer r;
    r.Id = id, r.PreId = pre, r.NextId = next, r.Floor = floor, r.MaxLevel = 10, r.MaxReset = 2;
    r.OriginItemId = id * 10, r.ChefId = 1, r.FoodIngredientId = food, r.Random = 0;
    return r;
  }
};

}  // namespace testsupport
