#include "windows/system_window_event_handlers.h"

#include "save/save_component.h"
#include "save/save_io_component.h"
#include "ui/ui_component.h"
#include "windows/ui_offline_revenue.h"

namespace Velloran {

// Focus lost: save at once (the periodic save restarts from now). Focus gained:
// the offline income, once the main HUD is loaded; before that the start-up
// offers it, so that the window is put on its layer above the HUD.
ET::ETTask AppFocusEventOfflineIncomeShow::Run(EntityScene* scene, AppFocusEvent a) {
  if (!a.isFocus) {
    auto* saves = scene ? scene->GetComponent<SaveComponent>() : nullptr;
    if (auto* io = saves ? saves->GetComponent<SaveIOComponent>() : nullptr)
      SaveIOComponentSystem::SaveImmediate(io);
    co_return;
  }
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  UIWindow* hud = ui ? UIComponentSystem::GetWindow(ui, UIWindowIds::UIMain) : nullptr;
  if (hud == nullptr || !hud->IsLoad() || hud->IsLoading) co_return;
  co_await UIOfflineIncomeHelper::ShowOfflineIncome(scene);
}

ET::ETTask RateFeatureActivateEventUIRateShow::Run(EntityScene* scene, RateFeatureActivateEvent) {
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIRate);
}

}  // namespace Velloran
