#pragma once
// Configuration records of the production model (16 types).
//
// Index
//   1. Global constants ........ CommonConfig, DocWorldConfig, DocProducerConfig, OfflineRevenueConfig
//   2. Worlds and lines ........ DocWorld, DocProductionLine, DocAvailable, DocFeature
//   3. Producers ............... DocProducer, DocProducerSpeed, DocProducerReset, DocChef
//   4. Boards and food ......... DocCuttingBoard, DocFoodIngredient
//   5. Plain chains ............ DocProduction, DocUnit
//
// Each field list is a file format: the order is the order of the bytes in a row.
// Fields ending in Id name a row of another table, in FeatureId a DocFeature row,
// in Path an asset key; PreId/NextId chain rows of one table until an id names no
// row. Durations are seconds unless the field says milliseconds. Texts are views of
// their table's storage, valid for the table's life: whatever keeps one longer
// copies it into a std::string.
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "config/bean_base.h"
#include "config/config_enums.h"

#define VELLORAN_FIELD(name) MakeField(#name, &Self::name)

namespace Velloran {

// =============================================================================
// 1. Global constants
// =============================================================================

// The global game constants (one-row table TbCommonConfig).
struct CommonConfig final : Bean<CommonConfig> {
  using Self = CommonConfig;
  static constexpr std::string_view Name = "CommonConfig";

  std::int32_t FirstWorldId = 0;
  std::int32_t OriginMoney = 0;
  // Unlock price: BaseUnlockCost^(Floor+1) * BaseUnlockCostMul * (FloorBalanceMul*(Floor-1)+1).
  float BaseUnlockCost = 0;
  std::int32_t BaseUnlockCostMul = 0;
  std::int32_t FloorBalanceMul = 0;
  // Level-up price: BaseUpgradeCost^Floor * Floor * level * BaseUpgradeCostMul.
  float BaseUpgradeCost = 0;
  float BaseUpgradeCostMul = 0;
  // Dish income: BaseIncome^(Floor-1) * (BaseIncome + LevelIncomeMul*(level-1)) * BaseIncomeMul + FixIncome.
  float BaseIncome = 0;
  float LevelIncomeMul = 0;
  std::int32_t BaseIncomeMul = 0;
  std::int32_t FixIncome = 0;
  std::int32_t UnitResetBottomNumber = 0;  // reset factor = this ^ resets done
  std::int32_t ProductionLineSpacing = 0;
  float ChefAutoOperateInterval = 0;  // s; whole seconds count
  std::int32_t ClickUITipDuration = 0;
  std::int32_t SellRareItemGetGemValue = 0;
  float HoldHandleSpeedUpMul = 0;
  float SideBarMessageDuration = 0;  // s; whole seconds count
  float AnimatorSpeedMul = 0;
  std::int32_t FlyingObjectFeatureId = 0;
  float FlyingObjectDisappearDuration = 0;
  float FlyingObjectReappearDuration = 0;  // s; whole seconds count
  std::int32_t GemTradeAdItemFeatureId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(FirstWorldId),
                      VELLORAN_FIELD(OriginMoney),
                      VELLORAN_FIELD(BaseUnlockCost),
                      VELLORAN_FIELD(BaseUnlockCostMul),
                      VELLORAN_FIELD(FloorBalanceMul),
                      VELLORAN_FIELD(BaseUpgradeCost),
                      VELLORAN_FIELD(BaseUpgradeCostMul),
                      VELLORAN_FIELD(BaseIncome),
                      VELLORAN_FIELD(LevelIncomeMul),
                      VELLORAN_FIELD(BaseIncomeMul),
                      VELLORAN_FIELD(FixIncome),
                      VELLORAN_FIELD(UnitResetBottomNumber),
                      VELLORAN_FIELD(ProductionLineSpacing),
                      VELLORAN_FIELD(ChefAutoOperateInterval),
                      VELLORAN_FIELD(ClickUITipDuration),
                      VELLORAN_FIELD(SellRareItemGetGemValue),
                      VELLORAN_FIELD(HoldHandleSpeedUpMul),
                      VELLORAN_FIELD(SideBarMessageDuration),
                      VELLORAN_FIELD(AnimatorSpeedMul),
                      VELLORAN_FIELD(FlyingObjectFeatureId),
                      VELLORAN_FIELD(FlyingObjectDisappearDuration),
                      VELLORAN_FIELD(FlyingObjectReappearDuration),
                      VELLORAN_FIELD(GemTradeAdItemFeatureId)};
  }
};

// The world multiplier is 10^(WorldBaseMul * (WorldIdMul*(id-1) + WorldResetMul*resets));
// the next world reset costs 10^(WorldResetBaseMul * (WorldResetIdMul*(id-1) +
// WorldResetTimesMul*(resets+1))) money. One-row table TbWorldConfig.
struct DocWorldConfig final : Bean<DocWorldConfig> {
  using Self = DocWorldConfig;
  static constexpr std::string_view Name = "DocWorldConfig";

  std::int32_t WorldBaseMul = 0;
  std::int32_t WorldIdMul = 0;
  std::int32_t WorldResetMul = 0;
  std::int32_t WorldResetBaseMul = 0;
  std::int32_t WorldResetIdMul = 0;
  std::int32_t WorldResetTimesMul = 0;
  std::int32_t WorldProgressFeatureId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(WorldBaseMul),          VELLORAN_FIELD(WorldIdMul),
                      VELLORAN_FIELD(WorldResetMul),         VELLORAN_FIELD(WorldResetBaseMul),
                      VELLORAN_FIELD(WorldResetIdMul),       VELLORAN_FIELD(WorldResetTimesMul),
                      VELLORAN_FIELD(WorldProgressFeatureId)};
  }
};

// Constants shared by all producers (one-row table TbProducerConfig).
struct DocProducerConfig final : Bean<DocProducerConfig> {
  using Self = DocProducerConfig;
  static constexpr std::string_view Name = "DocProducerConfig";

  std::int32_t ProducerStarInterval = 0;  // level-ups per star
  std::int32_t ProducerRareItemFeatureId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(ProducerStarInterval), VELLORAN_FIELD(ProducerRareItemFeatureId)};
  }
};

// Revenue for the time the game was closed: income/s * OfflineRevenueMul per whole
// OfflineRevenueCalDuration step, counting at most OfflineRevenueMaxDuration seconds.
struct OfflineRevenueConfig final : Bean<OfflineRevenueConfig> {
  using Self = OfflineRevenueConfig;
  static constexpr std::string_view Name = "OfflineRevenueConfig";

  std::int32_t OfflineRevenueCalDuration = 0;  // s
  std::int32_t OfflineRevenueMaxDuration = 0;  // s
  std::int32_t OfflineRevenueMul = 0;
  std::int32_t OfflineRevenueAdMul = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(OfflineRevenueCalDuration), VELLORAN_FIELD(OfflineRevenueMaxDuration),
                      VELLORAN_FIELD(OfflineRevenueMul), VELLORAN_FIELD(OfflineRevenueAdMul)};
  }
};

// =============================================================================
// 2. Worlds and lines
// =============================================================================

// A world (a kitchen). Worlds are built for every row, in file order.
struct DocWorld final : Bean<DocWorld> {
  using Self = DocWorld;
  static constexpr std::string_view Name = "DocWorld";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::string_view PrefabPath;
  std::int32_t ProductionLineId = 0;  // first line of the world's chain
  std::int32_t CuttingBoardId = 0;    // first board of the world's chain
  std::int32_t FoodIngredientId = 0;  // first ingredient of the world's chain
  std::int32_t ResearchId = 0;
  std::int32_t AchievementId = 0;  // not a table reference
  std::int32_t NextProgress = 0;   // end value of the world's progress bar
  std::int32_t Offset = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(PreId),
                      VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(PrefabPath),
                      VELLORAN_FIELD(ProductionLineId),
                      VELLORAN_FIELD(CuttingBoardId),
                      VELLORAN_FIELD(FoodIngredientId),
                      VELLORAN_FIELD(ResearchId),
                      VELLORAN_FIELD(AchievementId),
                      VELLORAN_FIELD(NextProgress),
                      VELLORAN_FIELD(Offset)};
  }
};

// A production line. Unlock price: UnlockCost * 10^UnlockCostUnit * world multiplier.
struct DocProductionLine final : Bean<DocProductionLine> {
  using Self = DocProductionLine;
  static constexpr std::string_view Name = "DocProductionLine";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::int32_t WorldId = 0;
  std::int32_t FirstChildId = 0;  // first producer of the line's chain
  std::int32_t UnlockCost = 0;
  std::int32_t UnlockCostUnit = 0;
  std::int32_t AvailableId = 0;
  bool ShowAdInterstitial = false;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(PreId),
                      VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(WorldId),
                      VELLORAN_FIELD(FirstChildId),
                      VELLORAN_FIELD(UnlockCost),
                      VELLORAN_FIELD(UnlockCostUnit),
                      VELLORAN_FIELD(AvailableId),
                      VELLORAN_FIELD(ShowAdInterstitial)};
  }
};

// The countdown before an unlocked line becomes available; the price falls by
// CostReduce for every 60 ms of elapsed countdown.
struct DocAvailable final : Bean<DocAvailable> {
  using Self = DocAvailable;
  static constexpr std::string_view Name = "DocAvailable";

  std::int32_t Id = 0;
  std::int32_t CostTime = 0;  // ms
  CurrencyType CostType = CurrencyType::None;
  std::int32_t Cost = 0;
  std::int32_t CostReduce = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(CostTime), VELLORAN_FIELD(CostType),
                      VELLORAN_FIELD(Cost), VELLORAN_FIELD(CostReduce)};
  }
};

// A one-way feature switch: on for good once a producer with Id >= ActiveId
// reaches level ActiveValue.
struct DocFeature final : Bean<DocFeature> {
  using Self = DocFeature;
  static constexpr std::string_view Name = "DocFeature";

  std::int32_t Id = 0;
  std::int32_t ActiveId = 0;  // a producer rank, not a table reference
  std::int32_t ActiveValue = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(ActiveId), VELLORAN_FIELD(ActiveValue)};
  }
};

// =============================================================================
// 3. Producers
// =============================================================================

// A producer (stove, pot and chef). Id is also its rank in the game's progression.
struct DocProducer final : Bean<DocProducer> {
  using Self = DocProducer;
  static constexpr std::string_view Name = "DocProducer";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::int32_t Floor = 0;  // tier: the exponent of the price and income formulas
  std::int32_t MaxLevel = 0;
  std::int32_t MaxReset = 0;
  std::int32_t OriginItemId = 0;  // not a table reference
  std::string_view UnlockAvatarPath;
  std::int32_t ChefId = 0;
  std::int32_t FoodIngredientId = 0;
  std::int32_t Random = 0;  // percent chance of a rare dish
  std::string_view StovePath;
  std::string_view PotPath;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),           VELLORAN_FIELD(PreId),
                      VELLORAN_FIELD(NextId),       VELLORAN_FIELD(Floor),
                      VELLORAN_FIELD(MaxLevel),     VELLORAN_FIELD(MaxReset),
                      VELLORAN_FIELD(OriginItemId), VELLORAN_FIELD(UnlockAvatarPath),
                      VELLORAN_FIELD(ChefId),       VELLORAN_FIELD(FoodIngredientId),
                      VELLORAN_FIELD(Random),       VELLORAN_FIELD(StovePath),
                      VELLORAN_FIELD(PotPath)};
  }
};

// Cooking speed by level (Id = level, from 1).
struct DocProducerSpeed final : Bean<DocProducerSpeed> {
  using Self = DocProducerSpeed;
  static constexpr std::string_view Name = "DocProducerSpeed";

  std::int32_t Id = 0;
  float Speed = 0;  // dishes per second

  static constexpr auto Fields() { return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(Speed)}; }
};

// One reset step (Id = the reset's number, from 1).
struct DocProducerReset final : Bean<DocProducerReset> {
  using Self = DocProducerReset;
  static constexpr std::string_view Name = "DocProducerReset";

  std::int32_t Id = 0;
  std::int32_t ResetCost = 0;  // gems
  std::string_view PrefabPath;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(ResetCost), VELLORAN_FIELD(PrefabPath)};
  }
};

// The chef of a producer.
struct DocChef final : Bean<DocChef> {
  using Self = DocChef;
  static constexpr std::string_view Name = "DocChef";

  std::int32_t Id = 0;
  std::string_view UnlockIconPath;
  CurrencyType UnlockCostType = CurrencyType::None;  // Money or Gem
  float UnlockCostValue = 0;
  std::int32_t WorkingInterval = 0;  // s between work cycles

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(UnlockIconPath), VELLORAN_FIELD(UnlockCostType),
                      VELLORAN_FIELD(UnlockCostValue), VELLORAN_FIELD(WorkingInterval)};
  }
};

// =============================================================================
// 4. Boards and food
// =============================================================================

// A cutting board of a world, where dishes are laid out and sold.
struct DocCuttingBoard final : Bean<DocCuttingBoard> {
  using Self = DocCuttingBoard;
  static constexpr std::string_view Name = "DocCuttingBoard";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::int32_t Floor = 0;
  CurrencyType UnlockCostType = CurrencyType::None;  // Money or Gem
  float UnlockCostValue = 0;
  std::string_view CuttingBoardPath;
  std::string_view PlatePath;
  std::int32_t FoodId = 0;  // DocFoodIngredient id

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(PreId),
                      VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(Floor),
                      VELLORAN_FIELD(UnlockCostType),
                      VELLORAN_FIELD(UnlockCostValue),
                      VELLORAN_FIELD(CuttingBoardPath),
                      VELLORAN_FIELD(PlatePath),
                      VELLORAN_FIELD(FoodId)};
  }
};

// A food ingredient with its raw, cooked and burnt scene objects.
struct DocFoodIngredient final : Bean<DocFoodIngredient> {
  using Self = DocFoodIngredient;
  static constexpr std::string_view Name = "DocFoodIngredient";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::string_view FoodIngredientPath;
  std::string_view FinishedFoodIngredientPath;
  std::string_view BurntFoodIngredientPath;
  std::string_view FinishedProductPath;
  std::string_view BurntProductPath;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id),
                      VELLORAN_FIELD(PreId),
                      VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(FoodIngredientPath),
                      VELLORAN_FIELD(FinishedFoodIngredientPath),
                      VELLORAN_FIELD(BurntFoodIngredientPath),
                      VELLORAN_FIELD(FinishedProductPath),
                      VELLORAN_FIELD(BurntProductPath)};
  }
};

// =============================================================================
// 5. Plain chains
// =============================================================================

struct DocProduction final : Bean<DocProduction> {
  using Self = DocProduction;
  static constexpr std::string_view Name = "DocProduction";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;
  std::string_view ProductionPath;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(PreId), VELLORAN_FIELD(NextId),
                      VELLORAN_FIELD(ProductionPath)};
  }
};

struct DocUnit final : Bean<DocUnit> {
  using Self = DocUnit;
  static constexpr std::string_view Name = "DocUnit";

  std::int32_t Id = 0;
  std::int32_t PreId = 0;
  std::int32_t NextId = 0;

  static constexpr auto Fields() {
    return std::tuple{VELLORAN_FIELD(Id), VELLORAN_FIELD(PreId), VELLORAN_FIELD(NextId)};
  }
};

}  // namespace Velloran

#undef VELLORAN_FIELD
