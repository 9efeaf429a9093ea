/*
 * Runs the window of a side-bar offer, which is claimed through a rewarded ad or for gems.
 * ShowWindow stores the offer in data, and Refresh and both claim handlers start from that
 * reference and stop if the offer is gone. The gem claim completes within the click, while the ad
 * claim waits for the ad's success callback; both end in OnClose.
 */
#include "windows/ui_side_bar_ad.h"

#include "monetisation/ad_component.h"
#include "monetisation/ad_view_component.h"
#include "ui/ui_button_group_helper.h"
#include "ui/ui_component.h"
#include "windows/ad_offer_support.h"

namespace Velloran {

void UISideBarAdSystem::RegisterUIEvent(UISideBarAd* self) {
  UISideBarAdViewComponent* view = self->View();
  ESAdBtnSystem::AddListener(view->ESAdBtn(), WindowAction<UISideBarAd, &OnGetAdReward>(self));
  ESGemBtnSystem::AddListener(view->ESGemBtn(), WindowAction<UISideBarAd, &OnGetGemReward>(self));
  ESNoThanksBtnSystem::RegisterUIEvent(view->ESNoThanksBtn());
}

void UISideBarAdSystem::ShowWindow(UISideBarAd* self, Entity* contextData) {
  auto* offer = dynamic_cast<SideBarAd*>(contextData);
  if (offer == nullptr) return;
  self->data = EntityRef<SideBarAd>(offer);
  UISideBarAdViewComponent* view = self->View();
  // Kept as a checked reference, since the switcher belongs to the view and can be destroyed apart
  // from this entity. The offer's row picks which info it shows.
  self->infoSwitcher = Engine::BehaviourRef<ObjectSwitcher>(view->EG_Bg4ObjectSwitcher());
  if (ObjectSwitcher* switcher = self->infoSwitcher.Get())
    switcher->Show(SideBarAdSystem::DocData(offer).UIInfoSwitcherIndex);
  ESNoThanksBtnSystem::ShowWindow(view->ESNoThanksBtn(), self->Parent());
  Refresh(self);
}

void UISideBarAdSystem::Refresh(UISideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  if (offer == nullptr) return;
  UISideBarAdViewComponent* view = self->View();
  ESTimeImgSystem::SetText(view->ESTimeImg(), ETimeFormatType::One, SideBarAdSystem::GetActionDuration(offer));
  AdComponent* ads = AdComponentSystem::Get();
  // Without an AdComponent the window falls back to the ad button; the gem layout needs a
  // component that reports ads as disabled.
  if (ads != nullptr && !AdComponentSystem::IsAdEnable(ads)) {
    UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Gem, nullptr, nullptr, nullptr, view->ESGemBtn(),
                                         view->ESGemGrayBtn(), view->ESAdBtn(), nullptr);
    // The group pattern comes first, then this call chooses between the normal and the gray gem
    // button from the claim check and the cost.
    UIButtonGroupHelper::SetGemBtnActive(view->ESGemBtn(), view->ESGemGrayBtn(),
                                         SideBarAdSystem::CanClaimGemReward(offer),
                                         SideBarAdSystem::GetGemRewardCost(offer));
  } else {
    UIButtonGroupHelper::SetGroupPattern(EUIButtonGroupPattern::Ad, nullptr, nullptr, nullptr, view->ESGemBtn(),
                                         view->ESGemGrayBtn(), view->ESAdBtn(), nullptr);
  }
}

void UISideBarAdSystem::OnGetAdReward(UISideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  AdViewComponent* ads = AdViewComponentSystem::Get();
  if (offer == nullptr || ads == nullptr) return;
  // Runs after the ad, when the window or its offer may be gone, so both are looked up again and
  // nothing is claimed if either is missing.
  auto success = [window = EntityRef<UISideBarAd>(self)] {
    UISideBarAd* w = window.Get();
    SideBarAd* o = w ? w->data.Get() : nullptr;
    if (o == nullptr) return;
    SideBarAdSystem::ClaimAdReward(o);
    // Claiming runs other code that may dispose the window, hence the second lookup before
    // closing.
    if ((w = window.Get()) != nullptr) OnClose(w);
  };
  AdViewComponentSystem::ShowRewarded(ads, offer->adRewardEvent, std::move(success), {}, true, EntityRef<Entity>(self));
}

void UISideBarAdSystem::OnGetGemReward(UISideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  if (offer == nullptr) return;
  SideBarAdSystem::ClaimGemReward(offer);
  OnClose(self);
}

// Hides by window type through the scene's UIComponent; without a scene or that component nothing
// happens.
void UISideBarAdSystem::OnClose(UISideBarAd* self) {
  EntityScene* scene = EntitySceneHelper::DomainScene(self);
  if (UIComponent* ui = scene ? scene->GetComponent<UIComponent>() : nullptr)
    UIComponentSystem::HideWindow<UISideBarAd>(ui);
}

}  // namespace Velloran
