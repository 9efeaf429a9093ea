#pragma once
// Handlers of the store entries' reward notices.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Marks the bought gem pack's entry as purchased.
class GemTradePurchaseItemPurchaseSuccessEventHandleUIRewardInfo final
    : public AEvent<GemTradePurchaseItemPurchaseSuccessEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, GemTradePurchaseItemPurchaseSuccessEvent a) override;
};

// Marks the remove-ads-for-days entry as purchased.
class RemoveAllAdsForDaysPurchaseEventHandleUIRewardInfo final : public AEvent<RemoveAllAdsForDaysPurchaseEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAllAdsForDaysPurchaseEvent a) override;
};

// Marks the remove-ads-for-good entry as purchased.
class RemoveAllAdsPermanentlyPurchaseEventHandleUIRewardInfo final
    : public AEvent<RemoveAllAdsPermanentlyPurchaseEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RemoveAllAdsPermanentlyPurchaseEvent a) override;
};

}  // namespace Velloran
