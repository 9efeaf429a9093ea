#pragma once
// ResearchItem: one purchasable step of a research line (a TbResearchItem
// row), child of a ResearchPage. Its WrapLevelComponent runs from 1 (not
// researched) to 2 (researched); its record ResearchItemSaveInfo links the
// level record.
#include <cstdint>
#include <memory>

#include "config/tables.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"
#include "save/save_records.h"

namespace Velloran {

class ResearchPage;
class World;
class WrapLevelComponent;

class ResearchItem final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::shared_ptr<Velloran::ResearchItemSaveInfo> ResearchItemSaveInfo =
      std::make_shared<Velloran::ResearchItemSaveInfo>();
  std::int32_t configId = 0;  // TbResearchItem id
};

class ResearchItemSystem {
 public:
  // The level at which an item counts as researched.
  static constexpr std::int32_t kResearchedLevel = 2;

  // Its TbResearchItem row; throws the table's error when the id has none.
  static const DocResearchItem& DocData(const ResearchItem* self);
  static WrapLevelComponent* GetLevelComponent(const ResearchItem* self);
  // The page it belongs to and that page's world; null when detached.
  static ResearchPage* GetPage(const ResearchItem* self);
  static World* GetWorld(const ResearchItem* self);

  // Money: {Money, Cost x W of its world} (not rounded; W = 1 without a
  // world); Gem: {Gem, CostGem}; any other currency {None, 0, 0}.
  static CurrencyInfo GetCostValue(const ResearchItem* self, CurrencyType currency);
  // Researched (its level at its maximum).
  static bool IsMax(const ResearchItem* self);
  // Not researched and the wallet can pay the price in `currency`. Always
  // false for a currency other than Money or Gem, whose price would be free.
  static bool CanLevelUp(const ResearchItem* self, CurrencyType currency);
  // Charges the price and researches the item, rebuilds its page's offer list
  // and publishes ResearchUpgradeEvent. False, changing nothing, when refused.
  static bool LevelUp(ResearchItem* self, CurrencyType currency);
  // Researches without a price (an advertisement's reward), then the same
  // refresh and event. False, changing nothing, when already researched.
  static bool DoLevelUp(ResearchItem* self);

  // Links the loaded record and copies its level back, held to 1..2 like
  // every restored level (a level outside it in a damaged save would
  // otherwise make a researched item buyable again or an unresearched one
  // count). A null record, or one
  // without a level record, changes nothing.
  static void DeserializeSaveInfo(ResearchItem* self, const std::shared_ptr<Velloran::ResearchItemSaveInfo>& record);
};

// (item id): configId in item and record; a WrapLevelComponent at level 1
// with maximum 2, its record linked.
class ResearchItemAwakeSystem final : public AwakeSystem<ResearchItem, std::int32_t> {
 protected:
  void Awake(ResearchItem* self, std::int32_t configId) override;
};

}  // namespace Velloran
