/*
 * Runs the countdown that leads to an interstitial request. Start arms spawnTimer, each tick of
 * AdInterstitialSpawnTimer takes dt off it, and the tick that ends it calls FinishSpawn, which
 * goes to the parent's Show. CanStart gates Start and ReStart, so the feature must be active and
 * blockKeyList empty. Stop has no such condition.
 */
#include "monetisation/ad_interstitial_loop_component.h"

#include <algorithm>

#include "framework/timer.h"
#include "framework/timer_invoke_type.h"
#include "model/model_support.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_idle_speed_up_component.h"

namespace Velloran {

AdInterstitialComponent* AdInterstitialLoopComponentSystem::GetParentInterstitial(
    const AdInterstitialLoopComponent* self) {
  return self->GetParent<AdInterstitialComponent>();
}

bool AdInterstitialLoopComponentSystem::CanStart(const AdInterstitialLoopComponent* self) {
  const AdInterstitialComponent* interstitial = GetParentInterstitial(self);
  const WrapFeatureComponent* feature =
      interstitial ? AdInterstitialComponentSystem::GetFeature(interstitial) : nullptr;
  // Checks the parent's feature on each call and keeps no copy, so a switch made by Activate or a
  // restore counts at once.
  return feature != nullptr && feature->active && !HasBlockKey(self);
}

void AdInterstitialLoopComponentSystem::Start(AdInterstitialLoopComponent* self) {
  if (!CanStart(self) || self->spawnTimer == nullptr) return;
  // Refused while a countdown is running, so repeated calls to Start do not set it back to full
  // length; ReStart does that.
  WrapRepeatedRestTimerSystem::Start(self->spawnTimer, TimerInvokeType::AdInterstitialLoopSpawn,
                                     ConfigTables().TbAdConfig()->AdInterstitialLoopSpawnDuration);
  // Reached even when the spawn timer refused the start, as its result is not looked at here.
  if (auto* idle = self->GetComponent<AdInterstitialLoopIdleSpeedUpComponent>())
    AdInterstitialLoopIdleSpeedUpComponentSystem::Start(idle);
}

void AdInterstitialLoopComponentSystem::ReStart(AdInterstitialLoopComponent* self) {
  if (!CanStart(self) || self->spawnTimer == nullptr) return;
  WrapRepeatedRestTimerSystem::ReStart(self->spawnTimer);
}

void AdInterstitialLoopComponentSystem::Stop(AdInterstitialLoopComponent* self) {
  if (self->spawnTimer != nullptr) WrapRepeatedRestTimerSystem::Stop(self->spawnTimer);
}

void AdInterstitialLoopComponentSystem::FinishSpawn(AdInterstitialLoopComponent* self) {
  if (AdInterstitialComponent* interstitial = GetParentInterstitial(self))
    AdInterstitialComponentSystem::Show(interstitial);
}

void AdInterstitialLoopComponentSystem::AddBlockKey(AdInterstitialLoopComponent* self, std::int64_t key) {
  // Keys are not made unique: a key added twice has to be removed twice before the loop can start
  // again.
  self->blockKeyList.push_back(key);
  Stop(self);
}

void AdInterstitialLoopComponentSystem::RemoveBlockKey(AdInterstitialLoopComponent* self, std::int64_t key) {
  // Erases just one match. With keys 7 and 7, the first removal leaves one 7 and Start is refused;
  // the second empties the list and Start goes ahead. An unknown key erases nothing, but Start is
  // still tried.
  auto it = std::find(self->blockKeyList.begin(), self->blockKeyList.end(), key);
  if (it != self->blockKeyList.end()) self->blockKeyList.erase(it);
  Start(self);
}

void AdInterstitialLoopComponentAwakeSystem::Awake(AdInterstitialLoopComponent* self) {
  // Set before dt, which copies it; ResetDeltaTime later returns dt to this value.
  self->defaultDeltaTime = TimeScaleComponent::milliSecondUnit;
  self->dt = self->defaultDeltaTime;
  self->blockKeyList.clear();
  self->AddComponent<AdInterstitialLoopIdleSpeedUpComponent>();
  // spawnTimer is null until this line, which is why Start, ReStart, Stop and the tick handler
  // test it.
  self->spawnTimer = WrapRepeatedRestTimerFactory::NewChild(self);
}

void AdInterstitialSpawnTimer::Run(AdInterstitialLoopComponent* self) {
  if (self == nullptr || self->spawnTimer == nullptr) return;
  // A larger dt shortens the wait without touching the tick rate: a 60000 ms countdown takes 60
  // ticks at dt 1000 and 30 at dt 2000.
  if (WrapRepeatedRestTimerSystem::Run(self->spawnTimer, self->dt))
    AdInterstitialLoopComponentSystem::FinishSpawn(self);
}

}  // namespace Velloran
