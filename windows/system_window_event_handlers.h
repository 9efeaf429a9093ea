#pragma once
// Handlers that open the system windows.
#include "framework/et_task.h"
#include "framework/event_system.h"
#include "framework/framework_events.h"
#include "monetisation/monetisation_events.h"

namespace Velloran {

// Saves at once on focus loss; shows the offline income window on focus gain.
class AppFocusEventOfflineIncomeShow final : public AEvent<AppFocusEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, AppFocusEvent a) override;
};

// Shows the rate window.
class RateFeatureActivateEventUIRateShow final : public AEvent<RateFeatureActivateEvent> {
 protected:
  ET::ETTask Run(EntityScene* scene, RateFeatureActivateEvent a) override;
};

}  // namespace Velloran
