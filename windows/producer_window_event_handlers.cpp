#include "windows/producer_window_event_handlers.h"

#include "ui/ui_component.h"
#include "windows/ui_new_producer_unlock.h"

namespace Velloran {

ET::ETTask DiamondRefreshEventUIProducerResetRefresh::Run(EntityScene*, GemRefreshEvent) {
  co_return;
}

ET::ETTask MoneyRefreshEventUIUpgradeRefresh::Run(EntityScene*, MoneyRefreshEvent) {
  co_return;
}

ET::ETTask ProducerUnlockEventUINewProducerUnlockShow::Run(EntityScene* scene, ProducerUnlockEvent a) {
  // Without a window manager (the model alone) there is nothing to show.
  if (UIComponent* ui = scene->GetComponent<UIComponent>())
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UINewProducerUnlock, a.data.Get());
}

}  // namespace Velloran
