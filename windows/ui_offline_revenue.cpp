/*
 * Pays out the money earned while the game was away and decides when its offer appears. Two
 * coroutines open the window when the reward is above 0. ShowWindow then lays out the buttons by
 * whether ads are enabled, and each click checks that state again. Both paying routes claim
 * through the scene's OfflineRevenueComponent and then publish GetOfflineMoneyRefreshEvent; the
 * window keeps no amount of its own.
 */
#include "windows/ui_offline_revenue.h"

#include "framework/event_system.h"
#include "framework/game_var_settings.h"
#include "model/offline_revenue_component.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "ui/ui_component.h"
#include "view/view_events.h"

namespace Velloran {
namespace {

// Null without a scene or the component, so callers test the result before they read or claim an
// amount.
OfflineRevenueComponent* Revenue(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  return scene ? scene->GetComponent<OfflineRevenueComponent>() : nullptr;
}

// A scene without an AdComponent counts as ads disabled, and the multiple is then offered without
// an ad.
bool AdsEnabled(Entity* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  AdComponent* ads = scene ? scene->GetComponent<AdComponent>() : nullptr;
  return ads != nullptr && AdComponentSystem::IsAdEnable(ads);
}

void PublishClaimed(Entity* self) {
  EntityEventSystem::Instance()->Publish(EntitySceneHelper::DomainScene(self), GetOfflineMoneyRefreshEvent{});
}

// The multiple paid, the fly published and the window closed.
void ClaimAdRewardAndClose(UIOfflineRevenue* self) {
  if (OfflineRevenueComponent* revenue = Revenue(self)) OfflineRevenueComponentSystem::ClaimAdReward(revenue);
  PublishClaimed(self);
  UIOfflineRevenueSystem::OnClose(self);
}

}  // namespace

void UIOfflineRevenueSystem::RegisterUIEvent(UIOfflineRevenue* self) {
  // The listeners hold a reference instead of the raw pointer, so a click that arrives after the
  // window is gone finds null and does nothing.
  const EntityRef<UIOfflineRevenue> window(self);
  auto adReward = [window] {
    if (UIOfflineRevenue* w = window.Get()) OnGetAdReward(w);
  };
  UIOfflineRevenueViewComponent* view = self->View();
  if (Engine::Button* ad = view->ESAdCurrencyValueBtn()->View()->ButtonAt(0))
    ad->onClick.AddListener(adReward);
  // Both buttons share one handler: ShowWindow makes one of them visible, and OnGetAdReward
  // chooses between the ad and direct payment.
  ESMoneyBtnSystem::AddListener(view->ESMoneyBtn(), adReward);
  // The widget's own hide is registered before the payment listener below, which is why
  // OnGetReward does not close the window itself.
  ESCloseBtn1System::RegisterUIEvent(view->ESCloseBtn1());
  if (Engine::Button* close = view->ESCloseBtn1()->View()->E_CloseButtonButton())
    close->onClick.AddListener([window] {
      if (UIOfflineRevenue* w = window.Get()) OnGetReward(w);
    });
}

void UIOfflineRevenueSystem::ShowWindow(UIOfflineRevenue* self, Entity*) {
  UIOfflineRevenueViewComponent* view = self->View();
  ESCloseBtn1System::ShowWindow(view->ESCloseBtn1(), self->Parent());
  OfflineRevenueComponent* revenue = Revenue(self);
  if (revenue == nullptr) return;
  const bool ads = AdsEnabled(self);
  ESMoneyTextSystem::SetViewActive(view->ESMoneyText(), ads);
  ESAdCurrencyValueBtnSystem::SetViewActive(view->ESAdCurrencyValueBtn(), ads);
  ESMoneyBtnSystem::SetViewActive(view->ESMoneyBtn(), !ads);
  if (ads) {
    ESMoneyTextSystem::SetText(view->ESMoneyText(), OfflineRevenueComponentSystem::GetRewardValue(revenue));
    ESAdCurrencyValueBtnSystem::SetText(view->ESAdCurrencyValueBtn(),
                                        OfflineRevenueComponentSystem::GetAdRewardValue(revenue));
    ESAdCurrencyValueBtnSystem::SetMulText(view->ESAdCurrencyValueBtn(),
                                           OfflineRevenueComponentSystem::GetOfflineAdMul());
  } else {
    // Without ads the button shows the multiplied amount, because its click goes straight to
    // ClaimAdReward.
    ESMoneyBtnSystem::SetText(view->ESMoneyBtn(), OfflineRevenueComponentSystem::GetAdRewardValue(revenue));
  }
}

void UIOfflineRevenueSystem::OnGetReward(UIOfflineRevenue* self) {
  if (OfflineRevenueComponent* revenue = Revenue(self)) {
    if (AdsEnabled(self))
      OfflineRevenueComponentSystem::ClaimReward(revenue);
    else
      OfflineRevenueComponentSystem::ClaimAdReward(revenue);
  }
  PublishClaimed(self);
}

void UIOfflineRevenueSystem::OnGetAdReward(UIOfflineRevenue* self) {
  if (!AdsEnabled(self)) {
    ClaimAdRewardAndClose(self);
    return;
  }
  AdViewComponent* ads = AdViewComponentSystem::Get();
  // No ad view means no payment and no close, so the offer stays on screen.
  if (ads == nullptr) return;
  const EntityRef<UIOfflineRevenue> window(self);
  AdViewComponentSystem::ShowRewarded(
      ads, AdType::OfflineRevenueReward(),
      [window] {
        // The claim sits in the success callback, so starting an ad pays nothing by itself.
        if (UIOfflineRevenue* w = window.Get()) ClaimAdRewardAndClose(w);
      },
      {}, true, EntityRef<Entity>(self));
}

void UIOfflineRevenueSystem::OnClose(UIOfflineRevenue* self) {
  UIComponentSystem::HideWindow<UIOfflineRevenue>(
      EntitySceneHelper::DomainScene(self)->GetComponent<UIComponent>());
}

ET::ETTask UIOfflineIncomeHelper::ShowOfflineIncome(EntityScene* scene) {
  auto* revenue = scene ? scene->GetComponent<OfflineRevenueComponent>() : nullptr;
  if (revenue == nullptr || OfflineRevenueComponentSystem::GetRewardValue(revenue) <= 0) co_return;
  if (UIComponent* ui = scene->GetComponent<UIComponent>())
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIOfflineRevenue);
}

ET::ETTask OfflineRevenueViewComponentSystem::ShowOfflineRevenue(OfflineRevenueViewComponent* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr;
  // This component must be a direct child of the OfflineRevenueComponent; under another parent the
  // cast gives null and nothing is hidden or shown.
  auto* revenue = dynamic_cast<OfflineRevenueComponent*>(self->Parent());
  if (ui == nullptr || revenue == nullptr) co_return;
  // Hidden before the reward test, so a window still open does not keep an old offer once the
  // reward is 0.
  if (UIComponentSystem::IsWindowInVisible(ui, UIWindowIds::UIOfflineRevenue))
    UIComponentSystem::HideWindow(ui, UIWindowIds::UIOfflineRevenue);
  if (OfflineRevenueComponentSystem::GetRewardValue(revenue) > 0)
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIOfflineRevenue);
}

}  // namespace Velloran
