/*
 * Keeps the dish in a producer's pot, from its creation to its release after the sale. Start makes
 * the dish, prices it and sets its cooking time; Finish announces it and empties the pot;
 * ReleaseItem disposes it later. The weak reference currentItem decides what each call may do:
 * Start needs it empty, Finish needs it set, and ReleaseItem leaves that dish alone.
 */
#include "model/producer_manufacture_component.h"

#include <cmath>

#include "framework/root.h"
#include "model/cutting_board.h"
#include "model/model_events.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "model/wrap_repeated_timer.h"

namespace Velloran {

namespace {

// Seconds truncated to whole milliseconds.
float WholeMs(float seconds) {
  // NaN, infinity and negative times become 0 before the integer conversion, which is undefined
  // for values out of range. For example, 1.2345 s becomes 1234 ms and then 1.234 s.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return 0.0f;
  const auto ms = static_cast<std::int64_t>(seconds * 1000.0f);
  return static_cast<float>(ms) / 1000.0f;
}

}  // namespace

Producer* ProducerManufactureComponentSystem::GetProducer(const ProducerManufactureComponent* self) {
  return dynamic_cast<Producer*>(self->Parent());
}

void ProducerManufactureComponentSystem::Start(ProducerManufactureComponent* self) {
  if (self->currentItem.Get() != nullptr) return;
  self->count = 0;
  // The dish is made first, so the cooking time is worked out with it in the pot, and the start
  // event goes out when both are ready.
  GenCurrentItem(self);
  if (Producer* producer = GetProducer(self))
    self->producingOnceTime =
        WholeMs(NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureOnceTime(producer));
  PublishOn(self, ProducerManufactureStartEvent{EntityRef<ProducerManufactureComponent>(self)});
}

Item* ProducerManufactureComponentSystem::GenCurrentItem(ProducerManufactureComponent* self) {
  Producer* producer = GetProducer(self);
  auto* rare = producer ? producer->GetComponent<ProducerGemRareItemComponent>() : nullptr;
  const std::int32_t id = rare ? ProducerGemRareItemComponentSystem::GenRareItemId(rare) : -1;
  // A dish per cook: taken from the pool, so its fields are set here whatever its last life left.
  auto* item = self->AddChildFromPool<Item>();
  item->price = 0.0;
  // Without a rare result the dish comes from the producer's current choice, or is 0 when there is
  // none.
  if (id <= 0) {
    const auto* list = producer ? producer->GetComponent<ProductionListComponent>() : nullptr;
    item->configId = list ? ItemProductionComponentSystem::GetItemId(list) : 0;
  } else {
    item->configId = id;
    item->AddComponentFromPool<RareItemComponent>();  // nothing changes its fields
  }
  self->currentItem = EntityRef<Item>(item);
  if (producer != nullptr) {
    if (CuttingBoard* board = producer->cuttingBoard.Get()) board->currentItem = EntityRef<Item>(item);
    // Priced last, after pot and board both refer to the dish. Without a producer the price stays
    // at the 0 set above.
    item->price = NumericalCalculationComponentProducerSystem::GetProducerIncome(producer);
  }
  return item;
}

void ProducerManufactureComponentSystem::Finish(ProducerManufactureComponent* self) {
  Item* item = self->currentItem.Get();
  if (item == nullptr) return;
  Producer* producer = GetProducer(self);
  if (ItemSystem::IsRare(item) && producer != nullptr) {
    if (auto* rare = producer->GetComponent<ProducerGemRareItemComponent>()) ProducerGemRareItemComponentSystem::StartCoolDown(rare);
  }
  EntityRef<ProducerManufactureComponent> ref(self);
  // Handlers still see the dish as currentItem, so a ReleaseItem call made from one of them does
  // nothing. The reference is cleared only afterwards, and a second Finish then returns early.
  PublishOn(self, ProducerManufactureFinishEvent{ref});
  if (ref.Get() != nullptr) self->currentItem = EntityRef<Item>();
}

void ProducerManufactureComponentSystem::ReleaseItem(ProducerManufactureComponent* self, Item* item) {
  if (item == nullptr || item->IsDisposed() || item->Parent() != self || self->currentItem.Get() == item) return;
  item->Dispose();
}

void ProducerManufactureComponentAwakeSystem::Awake(ProducerManufactureComponent* self) {
  self->onceTimer = WrapRepeatedTimerFactory::NewChild(self);
  self->count = 0;
  self->maxCount = 0;
  // Computed once at creation; nothing here refreshes it later.
  self->maxCount = NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureAProductMaxCount(self);
}

void ProductionOnceTimer::Run(ProducerManufactureComponent* self) {
  if (self == nullptr || self->IsDisposed()) return;
  ++self->count;
  EntityRef<ProducerManufactureComponent> ref(self);
  PublishOn(self, ProducerManufactureOnceEvent{ref});
  if (ref.Get() != nullptr && ProducerManufactureComponentSystem::IsFinish(self)) {
    // Stopped before Finish, whose event may dispose this component and its timer. With maxCount 1
    // the first step already ends the cooking.
    WrapRepeatedTimerSystem::Stop(self->onceTimer);
    ProducerManufactureComponentSystem::Finish(self);
  }
}

}  // namespace Velloran
