/*
 * Connects ad and producer events to the interstitial subtree of the scene that each event arrives
 * on. Enabling or removing ads drives the spawn timer, and a producer's unlock or level-up is
 * offered to the feature that switches the loop on. The handlers finish their work before
 * returning, so they hand back completed tasks. When a part of the subtree is missing, the event
 * is ignored.
 */
#include "monetisation/ad_event_handlers.h"

#include "model/config_id_component.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"

namespace Velloran {

namespace {

AdInterstitialComponent* InterstitialOf(EntityScene* scene) {
  AdComponent* ads = scene != nullptr ? scene->GetComponent<AdComponent>() : nullptr;
  return ads != nullptr ? AdComponentSystem::GetAdInterstitial(ads) : nullptr;
}

// Walks from scene to AdComponent, interstitial, loop and timer, and gives null at the first
// missing link.
WrapRepeatedRestTimer* SpawnTimerOf(EntityScene* scene) {
  AdInterstitialComponent* interstitial = InterstitialOf(scene);
  AdInterstitialLoopComponent* loop =
      interstitial != nullptr ? AdInterstitialComponentSystem::GetAdInterstitialLoop(interstitial) : nullptr;
  return loop != nullptr ? loop->spawnTimer : nullptr;
}

void OfferToInterstitialFeature(EntityScene* scene, const EntityRef<Producer>& data) {
  // The event holds a reference, not a plain pointer, so a producer that is already gone comes
  // back as null and is skipped.
  Producer* producer = data.Get();
  AdInterstitialComponent* interstitial = InterstitialOf(scene);
  if (producer == nullptr || interstitial == nullptr) return;
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  // A producer without a level component is offered as level 1. The result is not needed, because
  // Activate itself updates the record and starts the loop.
  AdInterstitialComponentSystem::Activate(interstitial, ConfigIdComponentSystem::ConfigIdOf(producer),
                                          level != nullptr ? level->level : 1);
}

}  // namespace

ET::ETTask EnableAdEventAdInterStart::Run(EntityScene* scene, EnableAdEvent) {
  // Follows EnableAllAds, which publishes only when no permanent removal is set.
  if (WrapRepeatedRestTimer* timer = SpawnTimerOf(scene)) WrapRepeatedRestTimerSystem::ReStart(timer);
  return ET::ETTask::FromCompleted();
}

ET::ETTask RemoveAdEventAdInterStop::Run(EntityScene* scene, RemoveAdEvent) {
  // Both the timed and the permanent removal publish this event, so either one stops the
  // countdown.
  if (WrapRepeatedRestTimer* timer = SpawnTimerOf(scene)) WrapRepeatedRestTimerSystem::Stop(timer);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerLevelUpEventAdFeature::Run(EntityScene* scene, ProducerLevelUpEvent a) {
  OfferToInterstitialFeature(scene, a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventAdFeature::Run(EntityScene* scene, ProducerUnlockEvent a) {
  OfferToInterstitialFeature(scene, a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
