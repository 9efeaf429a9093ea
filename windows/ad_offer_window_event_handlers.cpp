/*
 * Answers reward events by flying coins or gems from a window's money text to the HUD's currency
 * bar. The handlers reach the HUD and the source window through the scene's UIComponent and end
 * quietly when one of them, or either end of the flight, is missing. The two side-bar handlers
 * share one lookup, while the flying-object handler does its own. No balance is changed here; the
 * handlers only start the visual effect.
 */
#include "windows/ad_offer_window_event_handlers.h"

#include "ui/ui_component.h"
#include "view/ui_util.h"
#include "windows/ui_flying_object.h"
#include "windows/ui_main.h"
#include "windows/ui_side_bar_message.h"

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

namespace {

// The message window's money text and the HUD's currency bar, when both are loaded.
struct MessageFlight {
  Engine::SceneObject* from = nullptr;
  ESCurrencyBarViewComponent* bar = nullptr;
};
MessageFlight MessageFlightOf(EntityScene* scene) {
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  UIMain* hud = ui ? UIMainSystem::Get(ui) : nullptr;
  UISideBarMessage* window = ui ? UIComponentSystem::GetWindow<UISideBarMessage>(ui) : nullptr;
  // The empty result has both pointers null, so the callers' tests of the two ends also cover a
  // missing scene, HUD or window.
  if (hud == nullptr || window == nullptr) return {};
  // Even with the window loaded, the text's object may be null, which is why callers test it apart
  // from the bar.
  return {window->View()->ESMoneyText()->View()->uiTransform.Get(), hud->View()->ESCurrencyBar()->View()};
}

}  // namespace

ET::ETTask GetSidebarMessageGemRefreshEventFlyDiamond::Run(EntityScene* scene, GetSidebarMessageGemRefreshEvent) {
  const MessageFlight flight = MessageFlightOf(scene);
  Engine::Image* to = flight.bar ? flight.bar->E_FlyGemTransImage() : nullptr;
  if (flight.from == nullptr || to == nullptr) co_return;
  // Started but not awaited, so the handler finishes without waiting for the flight to end.
  UIUtil::FlyADiamond(scene, flight.from->GetTransform().Position(), to->GetTransform().Position(), 5).Forget();
}

ET::ETTask GetSidebarMessageMoneyRefreshEventFlyMoney::Run(EntityScene* scene, GetSidebarMessageMoneyRefreshEvent) {
  const MessageFlight flight = MessageFlightOf(scene);
  Engine::Image* to = flight.bar ? flight.bar->E_FlyMoneyTransImage() : nullptr;
  if (flight.from == nullptr || to == nullptr) co_return;
  UIUtil::FlyMoney(scene, flight.from->GetTransform().Position(), to->GetTransform().Position(), 10);
}

}  // namespace Velloran
