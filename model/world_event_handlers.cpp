/*
 * Passes producer level-ups and unlocks on to the progress feature of the producer's world. The
 * handlers work synchronously and return an already completed task, so a publisher awaiting them
 * is not held up.
 */
#include "model/world_event_handlers.h"

#include "model/producer.h"
#include "model/world.h"
#include "model/wrap_level_component.h"

namespace Velloran {

namespace {

// Offers the producer's id and level to its world's progress feature.
void OfferToWorldProgress(const EntityRef<Producer>& ref) {
  // A reference that yields no producer, or a producer without a world, ends the offer quietly.
  Producer* producer = ref.Get();
  World* world = producer ? ProducerSystem::GetWorld(producer) : nullptr;
  if (world == nullptr) return;
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  // A producer without a level component counts as level 1, the level a WrapLevelComponent awakes
  // with.
  WorldSystem::ProgressFeatureActivate(world, ProducerSystem::ConfigId(producer), level ? level->level : 1);
}

}  // namespace

ET::ETTask ProducerLevelUpEventWorldFeature::Run(EntityScene*, ProducerLevelUpEvent a) {
  OfferToWorldProgress(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerStarEventWorldProgress::Run(EntityScene*, ProducerStarEvent) { return ET::ETTask::FromCompleted(); }

ET::ETTask ProducerUnlockEventWorldFeature::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToWorldProgress(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventWorldProgress::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToWorldProgress(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
