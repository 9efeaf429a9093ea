/*
 * Takes a line from unlocked to available, either by waiting out a countdown or at once through
 * Available. StartAction arms the timer that Awake created, Run ticks it, and both ways end with
 * isAvailable set. Run leaves currencyInfo alone, so the price follows the countdown only when
 * RefreshCurrencyCostByTime is called.
 */
#include "model/available_component.h"

#include <stdexcept>

#include "model/model_support.h"
#include "model/wrap_repeated_rest_timer.h"

namespace Velloran {

namespace {

// For StartAction and Run, which cannot work without the timer; the other methods read the handle
// themselves and take a missing timer as no countdown.
WrapRepeatedRestTimer* Timer(const AvailableComponent* self) {
  WrapRepeatedRestTimer* timer = self->actionTimer.Get();
  if (timer == nullptr) throw std::logic_error("AvailableComponent has no countdown");
  return timer;
}

}  // namespace

const DocAvailable& AvailableAfterUnlockComponentSystem::DocData(const AvailableComponent* self) {
  return ConfigTables().TbAvailable().Get(self->configId);
}

void AvailableAfterUnlockComponentSystem::InitCurrency(AvailableComponent* self) {
  const DocAvailable& row = DocData(self);
  self->currencyInfo = {row.CostType, 0.0, row.Cost};
}

void AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(AvailableComponent* self) {
  const DocAvailable& row = DocData(self);
  const WrapRepeatedRestTimer* timer = self->actionTimer.Get();
  // With no countdown all of CostTime counts as elapsed. For Cost 100, CostReduce 2 and CostTime
  // 3000, a restTime of 1200 gives 1800 / 60 = 30 steps and 40 gems; a restTime of 0 gives 50
  // steps and 0 gems.
  const std::int64_t restTime = timer && timer->hasTimer ? timer->restTime : 0;
  // Held inside the int32 range, so that the product fits in 64 bits.
  const std::int64_t elapsedSteps = SaturateToInt32(SaturatingSub(row.CostTime, restTime) / 60);
  const std::int64_t gems =
      static_cast<std::int64_t>(row.Cost) - static_cast<std::int64_t>(row.CostReduce) * elapsedSteps;
  self->currencyInfo.gemValue = gems < 0 ? 0 : SaturateToInt32(gems);
}

void AvailableAfterUnlockComponentSystem::Available(AvailableComponent* self) {
  if (self->isAvailable) return;
  self->isAvailable = true;
  if (WrapRepeatedRestTimer* timer = self->actionTimer.Get()) WrapRepeatedRestTimerSystem::Stop(timer);
}

bool AvailableAfterUnlockComponentSystem::HasTimer(const AvailableComponent* self) {
  const WrapRepeatedRestTimer* timer = self->actionTimer.Get();
  return timer != nullptr && timer->hasTimer;
}

bool AvailableAfterUnlockComponentSystem::StartAction(AvailableComponent* self,
                                                      std::int32_t timerInvokeType) {
  return WrapRepeatedRestTimerSystem::Start(Timer(self), timerInvokeType, DocData(self).CostTime);
}

void AvailableAfterUnlockComponentSystem::StopAction(AvailableComponent* self) {
  if (WrapRepeatedRestTimer* timer = self->actionTimer.Get()) WrapRepeatedRestTimerSystem::Stop(timer);
}

bool AvailableAfterUnlockComponentSystem::Run(AvailableComponent* self) {
  if (!WrapRepeatedRestTimerSystem::Run(Timer(self))) return false;
  self->isAvailable = true;
  return true;
}

void AvailableComponentAwakeSystem::Awake(AvailableComponent* self, std::int32_t availableId) {
  self->configId = availableId;
  self->isAvailable = false;
  Entity* line = self->Parent();
  if (line == nullptr) throw std::logic_error("AvailableComponent without an owning line");
  // The timer belongs to the line and can go before this component does, hence the checked handle.
  self->actionTimer = EntityRef<WrapRepeatedRestTimer>(WrapRepeatedRestTimerFactory::NewChild(line));
  // Needs configId set above to find the row. It puts the gems back to the full Cost, so it must
  // precede the refresh, which overwrites gemValue alone.
  AvailableAfterUnlockComponentSystem::InitCurrency(self);
  AvailableAfterUnlockComponentSystem::RefreshCurrencyCostByTime(self);
}

}  // namespace Velloran
