#pragma once
// AvailableComponent (one per production line): whether an unlocked line has
// been made available, the availability countdown (a rest timer child of the
// owning line, timer id 1228) and the gem price of making it available early.
// isAvailable is in no record of its own: the line saves and restores it.
#include <cstdint>

#include "config/production_records.h"
#include "framework/entity.h"
#include "framework/event_system.h"
#include "model/currency_info.h"

namespace Velloran {

class WrapRepeatedRestTimer;

class AvailableComponent final : public Entity, public IAwakeArgs<std::int32_t> {
 public:
  std::int32_t configId = 0;  // TbAvailable id
  bool isAvailable = false;
  EntityRef<WrapRepeatedRestTimer> actionTimer;  // child of the owning line
  CurrencyInfo currencyInfo;                     // gem price of making the line available now
};

class AvailableAfterUnlockComponentSystem {
 public:
  // Its TbAvailable row; throws the table's error when the id has none.
  static const DocAvailable& DocData(const AvailableComponent* self);
  // currencyInfo = {CostType, money 0, gems Cost}.
  static void InitCurrency(AvailableComponent* self);
  // Gems = Cost - CostReduce * ((CostTime - restTime) / 60), in 64 bits with
  // the division truncating, held inside the int32 range and at 0 or more;
  // restTime is 0 while no countdown runs.
  static void RefreshCurrencyCostByTime(AvailableComponent* self);
  // Makes the line available and stops its countdown; nothing when it is.
  static void Available(AvailableComponent* self);
  static bool IsAvailable(const AvailableComponent* self) { return self->isAvailable; }
  static bool CanAvailable(const AvailableComponent* self) { return !self->isAvailable; }
  static bool HasTimer(const AvailableComponent* self);
  // Starts the countdown of CostTime ms with timer id timerInvokeType.
  static bool StartAction(AvailableComponent* self, std::int32_t timerInvokeType);
  static void StopAction(AvailableComponent* self);
  // One tick; when it ends the countdown the line becomes available. Returns
  // whether it ended.
  static bool Run(AvailableComponent* self);
  static void FinishAction(AvailableComponent* self) { self->isAvailable = true; }
};

// (availableId): not available, the countdown child on the owning line, the
// price from the row.
class AvailableComponentAwakeSystem final : public AwakeSystem<AvailableComponent, std::int32_t> {
 protected:
  void Awake(AvailableComponent* self, std::int32_t availableId) override;
};

}  // namespace Velloran
