#pragma once
// NumericalCalculationComponent (root scene): the balancing formulas. Every
// formula is recomputed on each call from the tables and the live model.
// float where the tables hold float, double elsewhere; ties-to-even rounding
// with std::nearbyint; products evaluated left to right as written. Every
// money value returned is finite: an overflow gives the largest double, a
// value that is not a number gives 0.
#include <cstdint>

#include "config/config_enums.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"

namespace Velloran {

class Chef;
class CuttingBoard;
class Producer;
class ProducerManufactureComponent;
class ProductionLine;
class World;
class WorldComponent;

class NumericalCalculationComponent final : public Entity, public IAwake, public IDestroy {
 public:
  static inline NumericalCalculationComponent* Instance = nullptr;

  // CommonConfig values.
  static float BaseUnlockCost();
  static std::int32_t BaseUnlockCostMul();
  static std::int32_t FloorBalanceMul();
  static float BaseUpgradeCost();
  static float BaseUpgradeCostMul();
  static std::int32_t ResetBottomNumber();
  static float BaseIncome();
  static std::int32_t BaseIncomeMul();
  static float LevelIncomeMul();
  static std::int32_t FixIncome();
  static std::int32_t SellRareItemGetGemValue();
  static float ChefAutoOperateInterval();
  static std::int32_t ClickUITipDuration();
  static float HoldHandleSpeedUpMul();
  static float AnimatorSpeedMul();
  static float SideBarMessageDuration();
};

// Formulas of a producer and of worlds.
class NumericalCalculationComponentProducerSystem {
 public:
  // Research sum of type t (condition 0) of the world; 0 without research.
  static float ResearchSum(const World* world, ResearchItemType t);
  // 10^(WorldBaseMul x (WorldIdMul x (id - 1) + WorldResetMul x reset)).
  static double GetWorldMulValue(const World* world);
  // ResetBottomNumber^reset.
  static double GetProducerResetMulValue(const Producer* producer);
  static double GetProducerUnlockCost(const Producer* producer);
  static double GetProducerLevelUpCost(const Producer* producer);
  // Gems; 0 once the resets reached a positive maximum. Throws the table's
  // error when TbProducerReset has no row reset + 1.
  static std::int32_t GetProducerResetGemCost(const Producer* producer);
  // Money of one dish, not rounded.
  static double GetProducerIncome(const Producer* producer);
  // Sum of income / finish time over the unlocked producers of the unlocked
  // lines; a producer whose finish time is not positive adds nothing.
  static double GetTotalIncomeInSecondPerWorld(const World* world);
  // The same over the unlocked worlds of the root scene's collection; 0 without one.
  static double GetTotalIncomeInSecond();
  static double GetTotalIncomeInSecond(const WorldComponent* worlds);
  // Rare-dish chance bonus in percent: (int)(R(8) x 100).
  static std::int32_t GetExcellentStateOfCooking(const Producer* producer);
  // Take-out window in s: R(7) + 15.
  static float GetProducerTakeOutTime(const Producer* producer);
  // Even(10^UnlockCostUnit x UnlockCost x W).
  static double GetProductionLineUnlockCost(const ProductionLine* line);
  // 10^(WorldResetBaseMul x (WorldResetIdMul x (id - 1) + WorldResetTimesMul x (reset + 1))).
  static double GetWorldResetCost(const World* world);
  // {Gem, trunc(value)} or {Money, Even(value)}; std::out_of_range for any other type.
  static CurrencyInfo GetUnlockCostByType(CurrencyType type, float value);
};

// Formulas of the cooking.
class NumericalCalculationComponentProducerManufactureSystem {
 public:
  // TbProducerSpeed row of the producer's level (the table's error when absent).
  static float GetProducerManufactureSpeed(const Producer* producer);
  // (1 / speed) x (1 - R(5)) s; 0 for a speed that is not positive.
  static float GetProducerManufactureOnceTime(const Producer* producer);
  // Once time / HoldHandleSpeedUpMul with the chef hired (a factor that is not
  // positive is ignored), else the once time.
  static float GetProducerManufactureAProductFinishTime(const Producer* producer);
  // maxCount (x countMul for a rare dish), at least 1.
  static std::int32_t GetProducerManufactureAProductMaxCount(const ProducerManufactureComponent* manufacture);
};

// A money result made finite: +-infinity held at the largest double, NaN as 0.
double FiniteMoney(double v);

class NumericalCalculationComponentAwakeSystem final : public AwakeSystem<NumericalCalculationComponent> {
 protected:
  void Awake(NumericalCalculationComponent* self) override;
};

class NumericalCalculationComponentDestroySystem final : public DestroySystem<NumericalCalculationComponent> {
 protected:
  void Destroy(NumericalCalculationComponent* self) override;
};

}  // namespace Velloran
