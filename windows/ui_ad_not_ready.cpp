/*
 * Shows the "no ad ready" popup through the root scene's window manager and starts a detached wait
 * that hides it.
 */
#include "windows/ui_ad_not_ready.h"

#include "framework/et_task.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

ET::ETTask HideLater() {
  co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), kAdNotReadyShowMs);
  // The scene and its window manager are looked up after the wait, so no pointer is held across
  // it.
  EntityScene* scene = Root::RootScene();
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UIAdNotReady>(ui);
}

}  // namespace

void UIAdNotReadySystem::ShowWindow(UIAdNotReady*, Entity*) { HideLater().Forget(); }

void UIAdNotReadySystem::Show() {
  EntityScene* scene = Root::RootScene();
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::ShowWindow(ui, UIWindowIds::UIAdNotReady).Forget();
}

}  // namespace Velloran
