#pragma once
// TimeWrapComponent (a component of the store): time warps bought with gems,
// each paying at once the money the kitchen earns in some seconds at its
// current total income per second. One TimeWrapPurchaseItem per TbTimeWrap row.
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "save/save_records.h"

namespace Velloran {

class ConfigIdChildDictComponent;
struct DocTimeWrap;

class TimeWrapComponent final : public Entity, public IAwake {
 public:
  std::shared_ptr<Velloran::TimeWrapComponentSaveInfo> TimeWrapComponentSaveInfo =
      std::make_shared<Velloran::TimeWrapComponentSaveInfo>();
};

class TimeWrapPurchaseItem final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t configId = 0;  // TbTimeWrap id
};

class TimeWrapComponentSystem {
 public:
  static ConfigIdChildDictComponent* GetChildDict(const TimeWrapComponent* self);
  // The kitchen's total income per second. Until set (or after an empty
  // function) it is 0; the production model installs its total.
  static double GetTotalIncomeInSecond();
  static void SetIncomeSource(std::function<double()> source);
};

class TimeWrapPurchaseItemSystem {
 public:
  static const DocTimeWrap& DocData(const TimeWrapPurchaseItem* self);
  // The player has at least Price gems.
  static bool CanPurchase(const TimeWrapPurchaseItem* self);
  // Income per second x the warp's seconds; 0 when that is not a finite,
  // non-negative number.
  static double GetRewardValue(const TimeWrapPurchaseItem* self);
  // When CanPurchase: pays Price gems, then adds GetRewardValue to the money;
  // true. Else false and nothing changes.
  static bool Purchase(TimeWrapPurchaseItem* self);
};

// One warp per TbTimeWrap row, in table order.
class TimeWrapComponentAwakeSystem final : public AwakeSystem<TimeWrapComponent> {
 protected:
  void Awake(TimeWrapComponent* self) override;
};

class TimeWrapPurchaseItemAwakeSystem final : public AwakeSystem<TimeWrapPurchaseItem, std::int32_t> {
 protected:
  void Awake(TimeWrapPurchaseItem* self, std::int32_t configId) override;
};

}  // namespace Velloran
