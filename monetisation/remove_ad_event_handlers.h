#pragma once
// Handlers of the remove-ads offers.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Completes a remove-ads offer whose product id was bought.
class IAPPurchaseSuccessEventRemoveAd final : public AEvent<IAPPurchaseSuccessEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, IAPPurchaseSuccessEvent a) override;
};

}  // namespace Velloran
