/*
 * Turns the config tables, entity levels and resets, research sums and running bonuses into costs,
 * incomes and cooking times. Nothing is cached, so a result holds only until the model next
 * changes. Per-second totals run from unlocked worlds through their unlocked lines to unlocked
 * producers, where dish income is divided by finish time. World-wide inputs are gathered once in
 * WorldFactors and handed to helpers that the single-producer methods also use, so both routes
 * agree. Exponents are saturated to int32 before std::pow, and money passes through FiniteMoney
 * last. The tables must be loaded first, since ConfigTables throws otherwise.
 */
#include "model/numerical_calculation_component.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/model_services.h"
#include "model/model_support.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/research_component.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

namespace {

// Looked up again on each call, so no reference to the tables is kept between formulas.
const CommonConfig& Common() { return ConfigTables().TbCommonConfig().Data(); }
const DocWorldConfig& WorldConfig() { return ConfigTables().TbWorldConfig().Data(); }

// int arithmetic of the formulas: 64-bit, narrowed to the int32 range.
std::int32_t IntExpr(std::int64_t v) { return SaturateToInt32(v); }

// An entity without the component counts as level 1, which makes the (level - 1) term of the
// income formula zero.
std::int32_t LevelOf(const Entity* e) {
  const auto* level = e->GetComponent<WrapLevelComponent>();
  return level ? level->level : 1;
}

// An entity without the component counts as never reset, so a power with this as its exponent is
// 1.
std::int32_t ResetOf(const Entity* e) {
  const auto* reset = e->GetComponent<WrapResetComponent>();
  return reset ? reset->reset : 0;
}

// Null both for a producer without a manufacture component and for one with no current item;
// IncomeWith then leaves out the rare-dish terms.
Item* CurrentItemOf(const Producer* producer) {
  const auto* manufacture = producer->GetComponent<ProducerManufactureComponent>();
  return manufacture ? manufacture->currentItem.Get() : nullptr;
}

// A null entity, or one without a WrapUnlockComponent, counts as locked.
bool IsUnlocked(const Entity* e) {
  const auto* unlock = e ? e->GetComponent<WrapUnlockComponent>() : nullptr;
  return unlock != nullptr && unlock->isUnlock;
}

// Calls f for every live child of the collection's unlocked map.
template <class T, class F>
void ForEachUnlocked(const ConfigIdUnlockChildDictComponent* unlocked, F&& f) {
  // A null collection is treated as empty, so callers can pass a getter's result straight in.
  if (unlocked == nullptr) return;
  unlocked->childWithConfigIdDict.ForEach([&](std::int32_t, const EntityRef<Entity>& ref) {
    // A dead reference yields null and a child of another type fails the cast; both are skipped.
    // The unlock flag is tested as well, so being in the map is not enough for a child to count.
    if (auto* child = dynamic_cast<T*>(ref.Get()); child && IsUnlocked(child)) f(child);
  });
}

}  // namespace

// Negative infinity becomes lowest(), the most negative double; min() would be the smallest
// positive one.
double FiniteMoney(double v) {
  if (std::isnan(v)) return 0.0;
  if (std::isinf(v)) return v > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
  return v;
}

// --- NumericalCalculationComponent ------------------------------------------

float NumericalCalculationComponent::BaseUnlockCost() { return Common().BaseUnlockCost; }
std::int32_t NumericalCalculationComponent::BaseUnlockCostMul() { return Common().BaseUnlockCostMul; }
std::int32_t NumericalCalculationComponent::FloorBalanceMul() { return Common().FloorBalanceMul; }
float NumericalCalculationComponent::BaseUpgradeCost() { return Common().BaseUpgradeCost; }
float NumericalCalculationComponent::BaseUpgradeCostMul() { return Common().BaseUpgradeCostMul; }
std::int32_t NumericalCalculationComponent::ResetBottomNumber() { return Common().UnitResetBottomNumber; }
float NumericalCalculationComponent::BaseIncome() { return Common().BaseIncome; }
std::int32_t NumericalCalculationComponent::BaseIncomeMul() { return Common().BaseIncomeMul; }
float NumericalCalculationComponent::LevelIncomeMul() { return Common().LevelIncomeMul; }
std::int32_t NumericalCalculationComponent::FixIncome() { return Common().FixIncome; }
std::int32_t NumericalCalculationComponent::SellRareItemGetGemValue() { return Common().SellRareItemGetGemValue; }
float NumericalCalculationComponent::ChefAutoOperateInterval() { return Common().ChefAutoOperateInterval; }
std::int32_t NumericalCalculationComponent::ClickUITipDuration() { return Common().ClickUITipDuration; }
float NumericalCalculationComponent::HoldHandleSpeedUpMul() { return Common().HoldHandleSpeedUpMul; }
float NumericalCalculationComponent::AnimatorSpeedMul() { return Common().AnimatorSpeedMul; }
float NumericalCalculationComponent::SideBarMessageDuration() { return Common().SideBarMessageDuration; }

// The component that woke last becomes the shared instance.
void NumericalCalculationComponentAwakeSystem::Awake(NumericalCalculationComponent* self) {
  NumericalCalculationComponent::Instance = self;
}

void NumericalCalculationComponentDestroySystem::Destroy(NumericalCalculationComponent* self) {
  // Cleared only while it still points here, so destroying an older component after a newer one
  // woke leaves the newer one in place.
  if (NumericalCalculationComponent::Instance == self) NumericalCalculationComponent::Instance = nullptr;
}

// --- producer and world formulas ----------------------------------------------

using Calc = NumericalCalculationComponentProducerSystem;
using Nc = NumericalCalculationComponent;

// A sum of 0 is neutral for the callers: the price factors become 0 + 1 and the cooking time is
// scaled by 1 - 0.
float Calc::ResearchSum(const World* world, ResearchItemType t) {
  const ResearchComponent* research = world ? WorldSystem::GetResearchComponent(world) : nullptr;
  return research ? ResearchComponentSystem::GetTotalOneTypeSum(research, t, 0) : 0.0f;
}

// With WorldIdMul 3, WorldResetMul 2 and WorldBaseMul 1, world 2 after one reset has inner = 3 x 1
// + 2 x 1 = 5 and a factor of 10^5. World 1 without resets gets 10^0 = 1. The world must not be
// null, because ResetOf reads through it.
double Calc::GetWorldMulValue(const World* world) {
  const DocWorldConfig& c = WorldConfig();
  const std::int64_t id = ConfigIdComponentSystem::ConfigIdOf(world);
  // The factors are widened before multiplying, so IntExpr clamps the 64-bit result instead of
  // receiving an int that has already overflowed.
  const std::int32_t inner = IntExpr(std::int64_t{c.WorldIdMul} * (id - 1) + std::int64_t{c.WorldResetMul} * ResetOf(world));
  const std::int32_t e = IntExpr(std::int64_t{c.WorldBaseMul} * inner);
  return FiniteMoney(std::pow(10.0, static_cast<double>(e)));
}

// A bottom number of 2 and three resets give 8; no resets give 1.
double Calc::GetProducerResetMulValue(const Producer* producer) {
  return FiniteMoney(std::pow(static_cast<double>(Nc::ResetBottomNumber()), static_cast<double>(ResetOf(producer))));
}

// With FloorBalanceMul 2, BaseUnlockCostMul 5 and BaseUnlockCost 10, floor 3 gives k = 5 x (2 x 2
// + 1) = 25 and p = 10^4, so the cost is 250000 times the world factor.
double Calc::GetProducerUnlockCost(const Producer* producer) {
  // Held in 64 bits so that floor - 1 and floor + 1 below cannot overflow an int.
  const std::int64_t floor = ProducerSystem::DocData(producer).Floor;
  const std::int32_t k = IntExpr(std::int64_t{Nc::BaseUnlockCostMul()} *
                                 IntExpr(std::int64_t{Nc::FloorBalanceMul()} * (floor - 1) + 1));
  const double w = GetWorldMulValue(ProducerSystem::GetWorld(producer));
  const double p = std::pow(static_cast<double>(Nc::BaseUnlockCost()), static_cast<double>(floor + 1));
  // Under the default rounding mode a tie goes to the even neighbour: 2.5 becomes 2 and 3.5
  // becomes 4.
  return FiniteMoney(std::nearbyint(w * (p * k)));
}

// Priced from the level the producer holds now. With a base of 5, floor 2, level 3 and a
// multiplier of 2, the steps give 25, 50, 150 and 300 before the reset and world factors. Keep the
// order of the steps: regrouping floating-point products can change the last bits and so the
// rounded price.
double Calc::GetProducerLevelUpCost(const Producer* producer) {
  const std::int32_t floor = ProducerSystem::DocData(producer).Floor;
  double v = std::pow(static_cast<double>(Nc::BaseUpgradeCost()), static_cast<double>(floor));
  v = v * floor;
  v = v * LevelOf(producer);
  v = v * static_cast<double>(Nc::BaseUpgradeCostMul());
  v = GetProducerResetMulValue(producer) * v;
  v = v * GetWorldMulValue(ProducerSystem::GetWorld(producer));
  return FiniteMoney(std::nearbyint(v));
}

std::int32_t Calc::GetProducerResetGemCost(const Producer* producer) {
  const auto* reset = producer->GetComponent<WrapResetComponent>();
  // Answered before the table lookup, so a producer at its maximum needs no row for a further
  // reset.
  if (reset != nullptr && WrapResetComponentSystem::IsMax(reset)) return 0;
  // The row is that of the reset about to be bought: a producer never reset reads row 1.
  const std::int64_t id = std::int64_t{ResetOf(producer)} + 1;
  return ConfigTables().TbProducerReset().Get(IntExpr(id)).ResetCost;
}

namespace {

// What the income and cooking-time formulas read of a producer's world and of the
// running bonuses; the same for every producer of the world within one sum.
struct WorldFactors {
  float r4PlusOne;  // R(EnhanceTheValueOfIngredients) + 1
  float r6PlusOne;  // R(IncreaseInPriceOfAllDishes) + 1
  float r9PlusOne;  // R(IncreaseInThePriceOfGlowingDishes) + 1
  // Kept without the + 1 because it shortens time: OnceTimeWith multiplies by 1 - r5.
  float r5;         // R(IncreaseTheCookingSpeedOfAllPots)
  double doubleIncome;
  double profitBoost;
  // The world factor from GetWorldMulValue, multiplied in last by IncomeWith.
  double w;
};

// The result is a snapshot for one calculation. Keeping it longer would miss later research, world
// resets and changes of the running bonuses.
WorldFactors FactorsOf(const World* world) {
  WorldFactors f{};
  f.r4PlusOne = Calc::ResearchSum(world, ResearchItemType::EnhanceTheValueOfIngredients) + 1.0f;
  f.r6PlusOne = Calc::ResearchSum(world, ResearchItemType::IncreaseInPriceOfAllDishes) + 1.0f;
  f.r9PlusOne = Calc::ResearchSum(world, ResearchItemType::IncreaseInThePriceOfGlowingDishes) + 1.0f;
  f.r5 = Calc::ResearchSum(world, ResearchItemType::IncreaseTheCookingSpeedOfAllPots);
  f.doubleIncome = ModelServices::DoubleIncomeFactor();
  f.profitBoost = ModelServices::ProfitBoostFactor();
  f.w = Calc::GetWorldMulValue(world);
  return f;
}

// The dish income formula, term by term as written, with the producer's level and
// its world's factors given.
double IncomeWith(const Producer* producer, std::int32_t level, const WorldFactors& f) {
  const std::int32_t floor = ProducerSystem::DocData(producer).Floor;
  const double a = std::pow(static_cast<double>(Nc::BaseIncome()), static_cast<double>(floor) - 1.0);
  const float b = Nc::BaseIncome() + Nc::LevelIncomeMul() * static_cast<float>(level - 1);
  const auto* list = producer->GetComponent<ProductionListComponent>();
  // A producer without a production list sells at the plain price.
  const float priceMul = list ? list->priceMul : 1.0f;
  // FixIncome is added inside the bracket, so resets and the price multiplier scale it too.
  double c = ((a * b) * Nc::BaseIncomeMul() + Nc::FixIncome()) * Calc::GetProducerResetMulValue(producer) * priceMul;
  const Item* item = CurrentItemOf(producer);
  const auto* rare = item ? item->GetComponent<RareItemComponent>() : nullptr;
  // Income depends on the dish in the pot right now: a rare one passes through its own multiplier
  // here and also takes the glowing-dish research factor below.
  if (rare) c = RareItemComponentSystem::SetIncomeMul(rare, c);
  double d = c * f.r4PlusOne * f.r6PlusOne;
  if (rare) d = d * f.r9PlusOne;
  return FiniteMoney(d * f.doubleIncome * f.profitBoost * f.w);
}

float OnceTimeWith(std::int32_t level, float r5) {
  const float speed = ConfigTables().TbProducerSpeed().Get(level).Speed;
  // Written as a negated comparison so that NaN is caught along with zero and negative speeds. The
  // 0 returned tells the per-second sum to skip the producer.
  if (!(speed > 0.0f)) return 0.0f;
  // A speed of 2 and r5 of 0.25 give 0.5 x 0.75 = 0.375 s. An r5 of 1 or more gives zero or less,
  // which the per-second sum also skips.
  const float once = (1.0f / speed) * (1.0f - r5);
  return std::isfinite(once) ? once : 0.0f;
}

float FinishTimeWith(const Producer* producer, std::int32_t level, float r5) {
  const float once = OnceTimeWith(level, r5);
  const auto* chef = producer->GetComponent<Chef>();
  const float mul = Nc::HoldHandleSpeedUpMul();
  // A chef who is present but not unlocked changes nothing. With a multiplier of 3, a once time of
  // 0.375 s becomes 0.125 s.
  if (chef != nullptr && chef->isUnlock && mul > 0.0f) return once / mul;
  return once;
}

}  // namespace

double Calc::GetProducerIncome(const Producer* producer) {
  return IncomeWith(producer, LevelOf(producer), FactorsOf(ProducerSystem::GetWorld(producer)));
}

double Calc::GetTotalIncomeInSecondPerWorld(const World* world) {
  double total = 0.0;
  ProductionLineComponent* lines = WorldSystem::GetProductionLineComponent(world);
  if (lines == nullptr) return 0.0;
  // The world's research sums walk every research item: read once for the whole world
  // rather than three times per producer, and each producer's level once (the values,
  // and so the sum, are the same).
  const WorldFactors factors = FactorsOf(world);
  ForEachUnlocked<ProductionLine>(ProductionLineComponentSystem::GetUnlockChildDict(lines), [&](ProductionLine* line) {
    ForEachUnlocked<Producer>(ProductionLineSystem::GetUnlockChildDict(line), [&](Producer* producer) {
      const std::int32_t level = LevelOf(producer);
      const float finish = FinishTimeWith(producer, level, factors.r5);
      // Guards the division below against zero, negative, NaN and infinite times.
      if (!(finish > 0.0f) || !std::isfinite(finish)) return;
      // A dish worth 100 that takes 0.5 s adds 200 per second.
      total += IncomeWith(producer, level, factors) / finish;
    });
  });
  // Each income is finite, but dividing by a tiny time or adding many of them can still overflow,
  // so the total is held again.
  return FiniteMoney(total);
}

double Calc::GetTotalIncomeInSecond(const WorldComponent* worlds) {
  if (worlds == nullptr) return 0.0;
  double total = 0.0;
  ForEachUnlocked<World>(WorldComponentSystem::GetUnlockChildDict(worlds),
                         [&](World* world) { total += GetTotalIncomeInSecondPerWorld(world); });
  // Each world's total is already finite; only their sum can overflow here.
  return FiniteMoney(total);
}

double Calc::GetTotalIncomeInSecond() { return GetTotalIncomeInSecond(WorldComponentSystem::Instance()); }

std::int32_t Calc::GetExcellentStateOfCooking(const Producer* producer) {
  const float r8 = ResearchSum(ProducerSystem::GetWorld(producer), ResearchItemType::TheChanceOfGlowingDishesIncreases);
  const float percent = r8 * 100.0f;
  if (!std::isfinite(percent)) return 0;
  // The clamp comes before the cast because converting a float outside the target range is
  // undefined. The cast drops the fraction, so 5.7 percent counts as 5.
  return SaturateToInt32(static_cast<std::int64_t>(std::clamp(percent, -2.0e9f, 2.0e9f)));
}

float Calc::GetProducerTakeOutTime(const Producer* producer) {
  // The research sum is added in seconds to a base of 15, which is the whole window without
  // research.
  return ResearchSum(ProducerSystem::GetWorld(producer), ResearchItemType::TheCountdownOfThePastePotIsExtended) + 15.0f;
}

double Calc::GetProductionLineUnlockCost(const ProductionLine* line) {
  const DocProductionLine& doc = ProductionLineSystem::DocData(line);
  // An UnlockCost of 25 with a unit of 3 means 25000 before the world factor.
  const double p = std::pow(10.0, static_cast<double>(doc.UnlockCostUnit));
  return FiniteMoney(std::nearbyint((p * doc.UnlockCost) * GetWorldMulValue(ProductionLineSystem::GetWorld(line))));
}

// Uses reset + 1, so it prices the next reset. With WorldResetIdMul 4, WorldResetTimesMul 2 and
// WorldResetBaseMul 1, world 2 before its first reset costs 10^(4 + 2).
double Calc::GetWorldResetCost(const World* world) {
  const DocWorldConfig& c = WorldConfig();
  const std::int64_t id = ConfigIdComponentSystem::ConfigIdOf(world);
  const std::int32_t inner = IntExpr(std::int64_t{c.WorldResetIdMul} * (id - 1) +
                                     std::int64_t{c.WorldResetTimesMul} * (std::int64_t{ResetOf(world)} + 1));
  const std::int32_t e = IntExpr(std::int64_t{c.WorldResetBaseMul} * inner);
  return FiniteMoney(std::pow(10.0, static_cast<double>(e)));
}

CurrencyInfo Calc::GetUnlockCostByType(CurrencyType type, float value) {
  switch (type) {
    case CurrencyType::Gem: {
      // The bounds lie inside the int32 range, so the cast below is defined; it truncates, turning
      // 2.9 into 2 gems.
      const float v = std::isfinite(value) ? std::clamp(value, -2.0e9f, 2.0e9f) : 0.0f;
      return CurrencyInfo::Gem(static_cast<std::int32_t>(v));
    }
    case CurrencyType::Money:
      return CurrencyInfo::Money(FiniteMoney(std::nearbyint(static_cast<double>(value))));
    default:
      throw std::out_of_range("unlock cost type out of range: " + std::to_string(static_cast<int>(type)));
  }
}

// --- cooking formulas ----------------------------------------------------------

using Mc = NumericalCalculationComponentProducerManufactureSystem;

// The speed comes back exactly as the table holds it; the guard against non-positive values sits
// in OnceTimeWith.
float Mc::GetProducerManufactureSpeed(const Producer* producer) {
  return ConfigTables().TbProducerSpeed().Get(LevelOf(producer)).Speed;
}

float Mc::GetProducerManufactureOnceTime(const Producer* producer) {
  return OnceTimeWith(LevelOf(producer), Calc::ResearchSum(ProducerSystem::GetWorld(producer),
                                                  ResearchItemType::IncreaseTheCookingSpeedOfAllPots));
}

// Shares FinishTimeWith with the per-second sum, so a change to the cooking time reaches both.
float Mc::GetProducerManufactureAProductFinishTime(const Producer* producer) {
  return FinishTimeWith(producer, LevelOf(producer), Calc::ResearchSum(ProducerSystem::GetWorld(producer),
                                                    ResearchItemType::IncreaseTheCookingSpeedOfAllPots));
}

// A maxCount of 3 with a countMul of 4 gives 12, multiplied in 64 bits and then clamped. A result
// of zero or less is raised to 1.
std::int32_t Mc::GetProducerManufactureAProductMaxCount(const ProducerManufactureComponent* manufacture) {
  std::int32_t n = manufacture->maxCount;
  const Item* item = manufacture->currentItem.Get();
  if (const auto* rare = item ? item->GetComponent<RareItemComponent>() : nullptr)
    n = SaturateToInt32(std::int64_t{n} * rare->countMul);
  return std::max(n, 1);
}

}  // namespace Velloran
