/*
 * Hands producer and midnight events on to the side-bar offers of the root scene's component.
 * Unlock and level-up share one path, which turns the producer into an (id, level) pair and
 * activates each offer with it. The handlers finish their work before returning an already
 * completed task.
 */
#include "monetisation/side_bar_ad_event_handlers.h"

#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "monetisation/side_bar_offer_support.h"

namespace Velloran {

namespace {

void ActivateEveryOffer(const EntityRef<Producer>& data) {
  const Producer* producer = data.Get();
  // The event carries a reference; once its producer is gone this stops before ProducerFeatureKey,
  // which throws on null.
  if (producer == nullptr) return;
  const auto [id, level] = ProducerFeatureKey(producer);
  SideBarAdComponentSystem::ForEach(SideBarAdComponentSystem::Instance(),
                                    [id = id, level = level](SideBarAd* offer) { SideBarAdSystem::Activate(offer, id, level); });
}

}  // namespace

ET::ETTask DailyMidnightCycleEventSideBarAdReset::Run(EntityScene*, DailyMidnightCycleEvent) {
  SideBarAdComponentSystem::ForEach(SideBarAdComponentSystem::Instance(),
                                    [](SideBarAd* offer) { SideBarAdSystem::DailyTimesReset(offer); });
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerLevelUpEventSideBarFeature::Run(EntityScene*, ProducerLevelUpEvent a) {
  ActivateEveryOffer(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventSideBarFeature::Run(EntityScene*, ProducerUnlockEvent a) {
  ActivateEveryOffer(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
