/*
 * Passes events about producers and their cooking on to the pot view, and for a chef unlock or a
 * finished cook to the producer's view as well. Each handler takes its entity out of the reference
 * in the event and skips whatever is gone: the entity, the pot view or the producer's view. None
 * of them awaits anything, so the view calls of one event follow each other directly.
 */
#include "view/cooking_pot_view_event_handlers.h"

#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "view/cooking_pot_view.h"
#include "view/producer_view.h"

namespace Velloran {

namespace {

// Accepts null, so handlers can pass the event's reference straight in; a missing component and a
// missing view both come back as null.
ProducerManufactureComponentView* PotOf(const ProducerManufactureComponent* manufacture) {
  return manufacture != nullptr ? manufacture->GetComponent<ProducerManufactureComponentView>() : nullptr;
}

}  // namespace

ET::ETTask ProducerChefUnlockEventManufactureViewRefresh::Run(EntityScene*, ProducerChefUnlockEvent a) {
  Producer* producer = a.data.Get();
  if (producer == nullptr) co_return;
  const EntityRef<Producer> ref(producer);
  if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::Refresh(view);
  // The raw pointer is fetched again because the refresh above runs view code that may have
  // disposed of the producer; ref yields null in that case.
  if ((producer = ref.Get()) == nullptr) co_return;
  if (ProducerManufactureComponentView* pot = ProducerManufactureComponentViewSystem::Of(producer)) {
    ProducerManufactureComponentViewSystem::Refresh(pot);
    ProducerManufactureComponentViewSystem::StartAnimation(pot);
  }
}

ET::ETTask ProducerManufactureFinishEventHandle::Run(EntityScene*, ProducerManufactureFinishEvent a) {
  ProducerManufactureComponent* manufacture = a.data.Get();
  if (manufacture == nullptr) co_return;
  const EntityRef<ProducerManufactureComponent> ref(manufacture);
  if (ProducerManufactureComponentView* pot = PotOf(manufacture)) ProducerManufactureComponentViewSystem::Finish(pot);
  // Finish runs first, so the pot is already idle when the take-out wait begins. The component is
  // then read again through ref before its producer is looked up.
  if ((manufacture = ref.Get()) == nullptr) co_return;
  if (ProducerView* view = ProducerViewSystem::Of(ProducerManufactureComponentSystem::GetProducer(manufacture)))
    ProducerViewSystem::WaitTakeOut(view);
}

ET::ETTask ProducerManufactureOnceEventHandle::Run(EntityScene*, ProducerManufactureOnceEvent a) {
  if (ProducerManufactureComponentView* pot = PotOf(a.data.Get())) ProducerManufactureComponentViewSystem::PlayOnce(pot);
  co_return;
}

ET::ETTask ProducerManufactureStartEventHandle::Run(EntityScene*, ProducerManufactureStartEvent a) {
  if (ProducerManufactureComponentView* pot = PotOf(a.data.Get())) ProducerManufactureComponentViewSystem::Start(pot);
  co_return;
}

ET::ETTask ProducerManufactureStopEventHandle::Run(EntityScene*, ProducerManufactureStopEvent a) {
  if (ProducerManufactureComponentView* pot = PotOf(a.data.Get())) ProducerManufactureComponentViewSystem::Stop(pot);
  co_return;
}

}  // namespace Velloran
