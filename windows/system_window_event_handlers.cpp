#include "windows/system_window_event_handlers.h"

#include "save/save_component.h"
#include "save/save_io_component.h"

namespace Velloran {

// Focus lost: save at once (the periodic save restarts from now). Focus gained:
// the offline income window, which comes with the windows.
ET::ETTask AppFocusEventOfflineIncomeShow::Run(EntityScene* scene, AppFocusEvent a) {
  if (!a.isFocus) {
    auto* saves = scene ? scene->GetComponent<SaveComponent>() : nullptr;
    if (auto* io = saves ? saves->GetComponent<SaveIOComponent>() : nullptr) SaveIOComponentSystem::SaveImmediate(io);
  }
  return ET::ETTask::FromCompleted();
}

ET::ETTask RateFeatureActivateEventUIRateShow::Run(EntityScene*, RateFeatureActivateEvent) { co_return; }

}  // namespace Velloran
