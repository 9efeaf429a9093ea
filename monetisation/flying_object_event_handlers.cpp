/*
 * Routes three events to the root scene's flying-object component: midnight refills its daily
 * times, while a producer's unlock or level-up goes to its feature switch. Without that component
 * the handlers change nothing, and they always return an already completed task.
 */
#include "monetisation/flying_object_event_handlers.h"

#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_offer_support.h"

namespace Velloran {

namespace {

// Shared by unlock and level-up, so both offer the same key; a reference that yields no producer
// is dropped before the key is read.
void OfferToFeature(const EntityRef<Producer>& data) {
  const Producer* producer = data.Get();
  if (producer == nullptr) return;
  FlyingObjectComponent* component = FlyingObjectComponentSystem::Instance();
  if (component == nullptr) return;
  const auto [id, level] = ProducerFeatureKey(producer);
  FlyingObjectComponentSystem::Activate(component, id, level);
}

}  // namespace

ET::ETTask DailyMidnightCycleEventFlyingObjectReset::Run(EntityScene*, DailyMidnightCycleEvent) {
  if (FlyingObjectComponent* component = FlyingObjectComponentSystem::Instance())
    FlyingObjectComponentSystem::DailyTimesReset(component);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerLevelUpEventFlyingObjectFeature::Run(EntityScene*, ProducerLevelUpEvent a) {
  OfferToFeature(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventFlyingObjectFeature::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToFeature(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
