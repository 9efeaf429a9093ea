/*
 * Lets producers switch on side-bar messages. Unlock and level-up events both end in one helper,
 * which reads the producer's id and level once and offers them to each message of the root scene's
 * component, or to none when there is no component.
 */
#include "monetisation/side_bar_message_event_handlers.h"

#include "monetisation/side_bar_message.h"
#include "monetisation/side_bar_message_component.h"
#include "monetisation/side_bar_offer_support.h"

namespace Velloran {

namespace {

void ActivateEveryMessage(const EntityRef<Producer>& data) {
  const Producer* producer = data.Get();
  // A producer that is gone by now is ignored; ProducerFeatureKey would throw.
  if (producer == nullptr) return;
  const auto [id, level] = ProducerFeatureKey(producer);
  SideBarMessageComponentSystem::ForEach(SideBarMessageComponentSystem::Instance(), [id = id, level = level](SideBarMessage* message) {
    SideBarMessageSystem::Activate(message, id, level);
  });
}

}  // namespace

ET::ETTask ProducerLevelUpEventSideBarMessageFeature::Run(EntityScene*, ProducerLevelUpEvent a) {
  ActivateEveryMessage(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventSideBarMessageFeature::Run(EntityScene*, ProducerUnlockEvent a) {
  ActivateEveryMessage(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
