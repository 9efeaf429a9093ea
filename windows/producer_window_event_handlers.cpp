/*
 * Connects gem, money and producer-unlock events to the producer windows. The two refresh handlers
 * look the window up through the scene's UI component and do nothing when either is missing, while
 * the unlock handler awaits the showing of a new window.
 */
#include "windows/producer_window_event_handlers.h"

#include "ui/ui_component.h"
#include "windows/ui_new_producer_unlock.h"
#include "windows/ui_producer_reset.h"
#include "windows/ui_upgrade.h"

namespace Velloran {

ET::ETTask DiamondRefreshEventUIProducerResetRefresh::Run(EntityScene* scene, GemRefreshEvent) {
  UIComponent* ui = scene->GetComponent<UIComponent>();
  if (auto* window = ui ? UIComponentSystem::GetWindow<UIProducerReset>(ui) : nullptr)
    UIProducerResetSystem::RefreshButton(window);
  // Nothing is awaited above; this statement is what makes the function a coroutine that can
  // return an ETTask.
  co_return;
}

ET::ETTask MoneyRefreshEventUIUpgradeRefresh::Run(EntityScene* scene, MoneyRefreshEvent) {
  UIComponent* ui = scene->GetComponent<UIComponent>();
  if (auto* window = ui ? UIComponentSystem::GetWindow<UIUpgrade>(ui) : nullptr) UIUpgradeSystem::Refresh(window);
  co_return;
}

ET::ETTask ProducerUnlockEventUINewProducerUnlockShow::Run(EntityScene* scene, ProducerUnlockEvent a) {
  // Without a window manager (the model alone) there is nothing to show.
  if (UIComponent* ui = scene->GetComponent<UIComponent>())
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UINewProducerUnlock, a.data.Get());
}

}  // namespace Velloran
