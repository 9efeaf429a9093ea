/*
 * Passes producer level-ups and unlocks on to the research of the producer's world. Both handlers
 * give the event's entity reference to one helper, which walks from producer to world to
 * ResearchComponent and makes two activation calls with the same id and level. Nothing here waits,
 * so each handler returns a completed task.
 */
#include "model/research_event_handlers.h"

#include "model/producer.h"
#include "model/research_component.h"
#include "model/world.h"
#include "model/wrap_level_component.h"

namespace Velloran {

namespace {

// Offers the producer's id and level to its world's research and add-option features.
void OfferToResearch(const EntityRef<Producer>& ref) {
  Producer* producer = ref.Get();
  World* world = producer ? ProducerSystem::GetWorld(producer) : nullptr;
  ResearchComponent* research = world ? WorldSystem::GetResearchComponent(world) : nullptr;
  // A dead reference, a producer without a world and a world without research all end here.
  if (research == nullptr) return;
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  const std::int32_t id = ProducerSystem::ConfigId(producer);
  // A producer without a level component counts as level 1.
  const std::int32_t value = level ? level->level : 1;
  ResearchComponentSystem::Activate(research, id, value);
  ResearchComponentSystem::ActivateAddOption(research, id, value);
}

}  // namespace

ET::ETTask ProducerLevelUpEventResearchFeature::Run(EntityScene*, ProducerLevelUpEvent a) {
  OfferToResearch(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventResearchFeature::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToResearch(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
