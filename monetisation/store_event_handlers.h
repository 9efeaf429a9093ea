#pragma once
// Handlers of the store model: feature switches, the gems-for-ad item and gem packs.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Offers the producer's id and level to the store and no-ads feature switches.
class ProducerLevelUpEventInGameStore final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to the store and no-ads feature switches.
class ProducerUnlockEventInGameStore final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

// Resets the gems-for-ad item's daily reward count.
class DailyMidnightCycleEventGemTradeAdItemReset final : public AEvent<DailyMidnightCycleEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, DailyMidnightCycleEvent a) override;
};

// Completes the purchase of the first gem pack whose product id was bought.
class IAPPurchaseSuccessEventGemTrade final : public AEvent<IAPPurchaseSuccessEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchaseSuccessEvent a) override;
};

// Offers the producer's id and level to the gems-for-ad item's feature switch.
class ProducerLevelUpEventGemTradeAdItem final : public AEvent<ProducerLevelUpEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerLevelUpEvent a) override;
};

// Offers the new producer's id and level to the gems-for-ad item's feature switch.
class ProducerUnlockEventGemTradeAdItem final : public AEvent<ProducerUnlockEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, ProducerUnlockEvent a) override;
};

}  // namespace Velloran
