#include "windows/ad_offer_window_event_handlers.h"

#include "ui/ui_component.h"
#include "view/ui_util.h"
#include "windows/ui_flying_object.h"
#include "windows/ui_main.h"

namespace Velloran {

ET::ETTask GetFlyingObjectFreeMoneyRefreshEventFlyMoney::Run(EntityScene* scene, GetFlyingObjectFreeMoneyRefreshEvent) {
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  UIMain* hud = ui ? UIMainSystem::Get(ui) : nullptr;
  UIFlyingObject* window = ui ? UIComponentSystem::GetWindow<UIFlyingObject>(ui) : nullptr;
  if (hud == nullptr || window == nullptr) co_return;
  Engine::SceneObject* from = window->View()->ESMoneyText()->View()->uiTransform.Get();
  Engine::Image* to = hud->View()->ESCurrencyBar()->View()->E_FlyMoneyTransImage();
  if (from == nullptr || to == nullptr) co_return;
  UIUtil::FlyMoney(scene, from->GetTransform().Position(), to->GetTransform().Position(), 10);
}

ET::ETTask GetSidebarMessageGemRefreshEventFlyDiamond::Run(EntityScene*, GetSidebarMessageGemRefreshEvent) {
  co_return;
}

ET::ETTask GetSidebarMessageMoneyRefreshEventFlyMoney::Run(EntityScene*, GetSidebarMessageMoneyRefreshEvent) {
  co_return;
}

}  // namespace Velloran
