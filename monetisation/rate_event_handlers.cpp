/*
 * Feeds producer progress into the rate feature. Both handlers pass the producer's config id and
 * level through one helper; a level-up goes on to ask for the rate window when that offer switches
 * the feature on, while an unlock drops the result. Neither waits for anything, so both return a
 * completed task.
 */
#include "monetisation/rate_event_handlers.h"

#include "model/config_id_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/rate_component.h"

namespace Velloran {

namespace {

// Offers the producer's (id, level) to the scene's rate feature; whether it switched on now.
bool OfferToRateFeature(EntityScene* scene, const EntityRef<Producer>& data) {
  Producer* producer = data.Get();
  RateComponent* rate = scene != nullptr ? scene->GetComponent<RateComponent>() : nullptr;
  if (producer == nullptr || rate == nullptr) return false;
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  // A producer without a level component is offered as level 1.
  return RateComponentSystem::Activate(rate, ConfigIdComponentSystem::ConfigIdOf(producer),
                                       level != nullptr ? level->level : 1);
}

}  // namespace

ET::ETTask ProducerLevelUpEventRateFeature::Run(EntityScene* scene, ProducerLevelUpEvent a) {
  if (OfferToRateFeature(scene, a.data)) {
    const auto* player = scene->GetComponent<PlayerInfoComponent>();
    // A missing player record counts as not having rated, so the event still goes out.
    if (player == nullptr || !player->hasRate)
      EntityEventSystem::Instance()->Publish(scene, RateFeatureActivateEvent{});
  }
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventRateFeature::Run(EntityScene* scene, ProducerUnlockEvent a) {
  OfferToRateFeature(scene, a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
