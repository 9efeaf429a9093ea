/*
 * Offers a flying object's reward and pays it out. ShowWindow stores the object, and Refresh and
 * both button handlers read its type from there to choose layout and payout. The ad path pays in a
 * callback after the ad, the other path at once; both end in OnClose, which starts the rest before
 * the next object and hides the window.
 */
#include "windows/ui_flying_object.h"

#include <stdexcept>
#include <string>

#include "monetisation/ad_view_component.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/monetisation_events.h"
#include "ui/ui_component.h"
#include "view/view_events.h"
#include "windows/ad_offer_support.h"

namespace Velloran {
namespace {

// Being noreturn, it ends the default case of both payout switches: the exception leaves before
// the window is closed or a decline is counted.
[[noreturn]] void NoReward(const FlyingObject* object) {
  throw std::out_of_range("flying object type " +
                          std::to_string(static_cast<int>(FlyingObjectSystem::DocData(object).Type)) +
                          " has no reward");
}

// The money is added before the event is published, so handlers run after the payment.
void PayMoney(UIFlyingObject* self, double amount) {
  AddOfferMoney(amount);
  EntityEventSystem::Instance()->Publish(EntitySceneHelper::DomainScene(self), GetFlyingObjectFreeMoneyRefreshEvent{});
}

}  // namespace

void UIFlyingObjectSystem::RegisterUIEvent(UIFlyingObject* self) {
  // Both ad buttons share one handler, because Refresh shows just one of them for each type it
  // lays out.
  UIFlyingObjectViewComponent* view = self->View();
  ESAdBtnSystem::AddListener(view->ESAdBtn(), WindowAction<UIFlyingObject, &OnGetAdReward>(self));
  // The kit's money-ad button offers no listener: its button is bound directly.
  if (Engine::Button* moneyAd = view->ESMoneyAdBtn()->View()->ButtonAt(0))
    moneyAd->onClick.AddListener(WindowAction<UIFlyingObject, &OnGetAdReward>(self));
  if (Engine::Button* decline = view->ESMessageNoThanksBtn()->View()->E_ButtonButton())
    decline->onClick.AddListener(WindowAction<UIFlyingObject, &OnGetReward>(self));
}

void UIFlyingObjectSystem::ShowWindow(UIFlyingObject* self, Entity* contextData) {
  auto* object = dynamic_cast<FlyingObject*>(contextData);
  // The cast also gives null for a null context, so the previous object and layout stay.
  if (object == nullptr) return;
  self->data = EntityRef<FlyingObject>(object);
  UIFlyingObjectViewComponent* view = self->View();
  self->infoSwitcher = Engine::BehaviourRef<ObjectSwitcher>(view->EG_Bg4ObjectSwitcher());
  if (ObjectSwitcher* switcher = self->infoSwitcher.Get())
    switcher->Show(FlyingObjectSystem::DocData(object).UIInfoSwitcherIndex);
  ESMessageNoThanksBtnSystem::ShowWindow(view->ESMessageNoThanksBtn(), self->Parent());
  Refresh(self);
}

void UIFlyingObjectSystem::Refresh(UIFlyingObject* self) {
  FlyingObject* object = self->data.Get();
  if (object == nullptr) return;
  UIFlyingObjectViewComponent* view = self->View();
  // The window is reused for both types, so the parts are first set to a common state; otherwise
  // the time or amount of the last offer could stay visible.
  ESTimeImgSystem::SetViewActive(view->ESTimeImg(), false);
  ESMoneyTextSystem::SetViewActive(view->ESMoneyText(), false);
  ESMoneyAdBtnSystem::SetViewActive(view->ESMoneyAdBtn(), true);
  switch (FlyingObjectSystem::DocData(object).Type) {
    case EFlyingObjectType::SpeedUp:
      ESTimeImgSystem::SetViewActive(view->ESTimeImg(), true);
      ESTimeImgSystem::SetText(view->ESTimeImg(), ETimeFormatType::Five,
                               FlyingObjectSystem::GetActionDuration(object));
      ESAdBtnSystem::SetViewActive(view->ESAdBtn(), true);
      ESMoneyAdBtnSystem::SetViewActive(view->ESMoneyAdBtn(), false);
      // The same button is a refusal here but collects the free amount for FreeMoney, hence the
      // two captions.
      ESMessageNoThanksBtnSystem::SetText(view->ESMessageNoThanksBtn(), "No,Thanks");
      break;
    case EFlyingObjectType::FreeMoney:
      ESMoneyTextSystem::SetViewActive(view->ESMoneyText(), true);
      ESMoneyTextSystem::SetText(view->ESMoneyText(), FlyingObjectSystem::GetReward(object));
      ESMoneyAdBtnSystem::SetText(view->ESMoneyAdBtn(), FlyingObjectSystem::GetADReward(object));
      ESAdBtnSystem::SetViewActive(view->ESAdBtn(), false);
      ESMessageNoThanksBtnSystem::SetText(view->ESMessageNoThanksBtn(), "COLLECT");
      break;
  }
}

void UIFlyingObjectSystem::OnGetAdReward(UIFlyingObject* self) {
  FlyingObject* object = self->data.Get();
  AdViewComponent* ads = AdViewComponentSystem::Get();
  if (object == nullptr || ads == nullptr) return;
  // The callback may run long after the click, so it captures a reference instead of a raw pointer
  // and reads the window and its object again. If either is gone, nothing is paid.
  auto success = [window = EntityRef<UIFlyingObject>(self)] {
    UIFlyingObject* w = window.Get();
    FlyingObject* o = w ? w->data.Get() : nullptr;
    if (o == nullptr) return;
    switch (FlyingObjectSystem::DocData(o).Type) {
      case EFlyingObjectType::FreeMoney:
        PayMoney(w, FlyingObjectSystem::GetADReward(o));
        break;
      case EFlyingObjectType::SpeedUp:
        FlyingObjectSystem::ClaimSpeedUpAdReward(o);
        break;
      default:
        NoReward(o);
    }
    // Paying publishes an event whose handlers could dispose the window, so the reference is read
    // again before closing.
    if ((w = window.Get()) != nullptr) OnClose(w);
  };
  AdViewComponentSystem::ShowRewarded(ads, object->adRewardEvent, std::move(success), {}, true,
                                      EntityRef<Entity>(self));
}

void UIFlyingObjectSystem::OnGetReward(UIFlyingObject* self) {
  FlyingObject* object = self->data.Get();
  if (object == nullptr) return;
  switch (FlyingObjectSystem::DocData(object).Type) {
    case EFlyingObjectType::FreeMoney:
      PayMoney(self, FlyingObjectSystem::GetReward(object));
      break;
    // Declining the speed-up pays nothing, but still goes on to the count and the close.
    case EFlyingObjectType::SpeedUp:
      break;
    default:
      NoReward(object);
  }
  // Reached for both types, so collecting the free money without the ad also counts as a decline.
  CountOfferDecline();
  OnClose(self);
}

void UIFlyingObjectSystem::OnClose(UIFlyingObject* self) {
  // The rest is started independently of the window manager, so it begins even when there is no
  // manager to hide the window.
  if (FlyingObjectComponent* objects = FlyingObjectComponentSystem::Instance())
    FlyingObjectComponentSystem::StartReappear(objects);
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UIFlyingObject>(ui);
}

}  // namespace Velloran
