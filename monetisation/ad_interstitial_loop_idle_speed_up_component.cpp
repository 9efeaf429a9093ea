/*
 * Makes the interstitial countdown run faster while the player is idle. Awake creates the idle
 * timer and Start begins its wait; timer ticks go through Run, which calls Finish once the wait is
 * over. Finish multiplies the parent loop's dt, and OnAction sets dt back to defaultDeltaTime and
 * restarts the wait.
 */
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"

#include <limits>

#include "framework/timer_invoke_type.h"
#include "model/model_support.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_interstitial_loop_component.h"

namespace Velloran {

AdInterstitialLoopComponent* AdInterstitialLoopIdleSpeedUpComponentSystem::GetLoop(
    const AdInterstitialLoopIdleSpeedUpComponent* self) {
  return self->GetParent<AdInterstitialLoopComponent>();
}

void AdInterstitialLoopIdleSpeedUpComponentSystem::Start(AdInterstitialLoopIdleSpeedUpComponent* self) {
  if (self->idleTimer == nullptr) return;
  WrapRepeatedRestTimerSystem::Start(self->idleTimer, TimerInvokeType::AdInterstitialLoopSpeedUp,
                                     ConfigTables().TbAdConfig()->AdInterstitialLoopIdleSpeedUpDuration);
}

void AdInterstitialLoopIdleSpeedUpComponentSystem::Finish(AdInterstitialLoopIdleSpeedUpComponent* self) {
  AdInterstitialLoopComponent* loop = GetLoop(self);
  if (loop == nullptr) return;
  const std::int64_t mul = self->speedUpMulValue;
  const std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  // Comparing with limit / mul before multiplying keeps the product from overflowing: with mul 3,
  // a dt of 1000 becomes 3000, while a dt above limit / 3 is set to limit. The mul > 0 test also
  // keeps the division away from zero.
  loop->dt = mul > 0 && loop->dt > limit / mul ? limit : loop->dt * mul;
}

void AdInterstitialLoopIdleSpeedUpComponentSystem::OnAction(AdInterstitialLoopIdleSpeedUpComponent* self) {
  if (AdInterstitialLoopComponent* loop = GetLoop(self)) loop->dt = loop->defaultDeltaTime;
  if (self->idleTimer != nullptr) WrapRepeatedRestTimerSystem::ReStart(self->idleTimer);
}

void AdInterstitialLoopIdleSpeedUpComponentAwakeSystem::Awake(AdInterstitialLoopIdleSpeedUpComponent* self) {
  self->speedUpMulValue = 3;
  self->idleTimer = WrapRepeatedRestTimerFactory::NewComponent(self);
}

void AdInterstitialLoopIdleSpeedUpComponentTimer::Run(AdInterstitialLoopIdleSpeedUpComponent* self) {
  if (self == nullptr || self->idleTimer == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->idleTimer))
    AdInterstitialLoopIdleSpeedUpComponentSystem::Finish(self);
}

}  // namespace Velloran
