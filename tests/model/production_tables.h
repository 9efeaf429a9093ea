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
//
// The tables alone, so that tests of other layers (the balance report) can
// load the same kitchen.
#include "config/tables.h"
#include "support/fixture_tables.h"

namespace testsupport {

namespace detail {

inline Velloran::DocWorld WorldRow(int id, int pre, int next, int line, int board, int food) {
  Velloran::DocWorld r;
  r.Id = id, r.PreId = pre, r.NextId = next, r.ProductionLineId = line, r.CuttingBoardId = board;
  r.FoodIngredientId = food, r.NextProgress = 10;
  return r;
}
inline Velloran::DocProductionLine LineRow(int id, int pre, int next, int world, int first, int cost, int unit) {
  Velloran::DocProductionLine r;
  r.Id = id, r.PreId = pre, r.NextId = next, r.WorldId = world, r.FirstChildId = first;
  r.UnlockCost = cost, r.UnlockCostUnit = unit, r.AvailableId = 1;
  return r;
}
inline Velloran::DocProducer ProducerRow(int id, int pre, int next, int floor, int food) {
  Velloran::DocProducer r;
  r.Id = id, r.PreId = pre, r.NextId = next, r.Floor = floor, r.MaxLevel = 10, r.MaxReset = 2;
  r.OriginItemId = id * 10, r.ChefId = 1, r.FoodIngredientId = food, r.Random = 0;
  return r;
}

}  // namespace detail

inline void ConfigureProductionTables(FixtureTables& t) {
  using namespace Velloran;
  using detail::LineRow;
  using detail::ProducerRow;
  using detail::WorldRow;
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
}

}  // namespace testsupport
