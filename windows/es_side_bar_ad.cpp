/*
 * Drives two side-bar widgets: an ad offer with a countdown, and a message icon. For the offer,
 * ShowWindow binds the data and a child timer, Refresh chooses between hidden, count button and
 * countdown, and a rewarded ad ends in a claim followed by Refresh. StartTimer begins the
 * countdown, whose timer runs redraw the bar until FinishTimer returns control to Refresh. The
 * icon stays hidden after binding until Active shows it, and opening its window hides it again.
 */
#include "windows/es_side_bar_ad.h"

#include "framework/timer_invoke_type.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/ad_view_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_message.h"
#include "ui/ui_component.h"
#include "windows/hud_support.h"

namespace Velloran {
namespace {

constexpr std::int32_t kDoubleSpeed = 2;
constexpr std::int32_t kTempChef = 3;

void ShowCountButton(ESSideBarAdViewComponent* view, bool active) {
  if (ESAdCountBtn1* button = view->ESAdCountBtn1()) ESAdCountBtn1System::SetViewActive(button, active);
}

void ShowCountdown(ESSideBarAdViewComponent* view, bool active) {
  if (ESProgressBar* bar = view->ESProgressBar()) hud::ShowNode(bar->View()->uiTransform.Get(), active);
  if (ESTimeImg* image = view->ESTimeImg()) ESTimeImgSystem::SetViewActive(image, active);
}

bool AllChefsHired() {
  World* world = hud::CurrentWorld();
  ProductionLineComponent* lines = world ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  // Without a current world or its production lines the answer is false, so the offer is not
  // hidden on this ground.
  return lines != nullptr && ProductionLineComponentSystem::AllChefUnlock(lines);
}

}  // namespace

void ESSideBarAdSystem::RegisterUIEvent(ESSideBarAd* self) {
  if (ESAdCountBtn1* button = self->View()->ESAdCountBtn1())
    ESAdCountBtn1System::AddListener(button, [widget = EntityRef<ESSideBarAd>(self)] {
      if (ESSideBarAd* w = widget.Get()) OnAdDouble(w);
    });
}

void ESSideBarAdSystem::ShowWindow(ESSideBarAd* self, Entity* contextData) {
  auto* offer = dynamic_cast<SideBarAd*>(contextData);
  if (offer == nullptr) return;
  self->data = EntityRef<SideBarAd>(offer);
  // The timer is made once as a child of the widget and reused when ShowWindow runs again with
  // another offer.
  if (self->timer.Get() == nullptr)
    self->timer = EntityRef<WrapRepeatedRestTimer>(WrapRepeatedRestTimerFactory::NewChild(self));
  Refresh(self);
}

void ESSideBarAdSystem::Refresh(ESSideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  if (offer == nullptr) return;
  ESSideBarAdViewComponent* view = self->View();
  Engine::SceneObject* node = view->uiTransform.Get();
  const std::int32_t type = SideBarAdSystem::ConfigId(offer);
  // An offer with config id 2 is hidden here in all cases, and one with id 3 once every chef is
  // unlocked. The rest need a feature component that is active.
  if (type == kDoubleSpeed || (type == kTempChef && AllChefsHired()) || offer->featureComponent == nullptr ||
      !offer->featureComponent->active) {
    hud::ShowNode(node, false);
    return;
  }
  hud::ShowNode(node, true);
  // While the reappear timer runs there is no count button. Otherwise it gets the remaining daily
  // times, or 0 for an offer without a daily counter.
  if (offer->reappearTimer != nullptr && WrapRepeatedTimerSystem::HasTimer(offer->reappearTimer))
    ShowCountButton(view, false);
  else if (ESAdCountBtn1* button = view->ESAdCountBtn1())
    ESAdCountBtn1System::Refresh(button, offer->dailyTimes ? offer->dailyTimes->times : 0);
  ShowCountdown(view, false);
  // Checked last so that a running action timer overrides the choices above: the countdown
  // replaces the count button, whatever the daily times say.
  if (offer->actionTimer != nullptr && offer->actionTimer->hasTimer) {
    ShowCountdown(view, true);
    ShowCountButton(view, false);
  }
}

void ESSideBarAdSystem::OnAdDouble(ESSideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  AdViewComponent* ad = AdViewComponentSystem::Get();
  if (offer == nullptr || ad == nullptr) return;
  // The ad can outlive the widget or its offer, so the callback keeps a reference and looks both
  // up again when it runs. If either is gone, no reward is claimed and no daily time is used.
  auto success = [widget = EntityRef<ESSideBarAd>(self)] {
    ESSideBarAd* w = widget.Get();
    SideBarAd* data = w ? w->data.Get() : nullptr;
    if (data == nullptr) return;
    SideBarAdSystem::ClaimAdReward(data);
    if (data->dailyTimes != nullptr) WrapDailyTimesSystem::ReduceTimes(data->dailyTimes);
    // Comes after the claim and the reduced count, so the redraw shows the new state.
    Refresh(w);
  };
  AdViewComponentSystem::ShowRewarded(ad, offer->adRewardEvent, std::move(success), {}, true, EntityRef<Entity>(self));
}

void ESSideBarAdSystem::StartTimer(ESSideBarAd* self) {
  SideBarAd* offer = self->data.Get();
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (offer == nullptr || timer == nullptr || offer->actionTimer == nullptr) return;
  // The widget's own timer takes over the rest time of the offer's action timer, so a countdown
  // already partly run continues from there and not from its full length.
  WrapRepeatedRestTimerSystem::AddRestTimeAndCheckStart(timer, TimerInvokeType::ESSideBarAd,
                                                        offer->actionTimer->restTime);
  ESSideBarAdViewComponent* view = self->View();
  ShowCountButton(view, false);
  ShowCountdown(view, true);
  RefreshTimeText(self);
}

void ESSideBarAdSystem::FinishTimer(ESSideBarAd* self) {
  // Hidden here first because Refresh returns early when the offer is gone. If the offer's action
  // timer still runs, Refresh shows the countdown again.
  ShowCountdown(self->View(), false);
  Refresh(self);
}

void ESSideBarAdSystem::RefreshTimeText(ESSideBarAd* self) { FillCountdownBar(self->View(), self->timer.Get()); }

void FillCountdownBar(ESSideBarAdViewComponent* view, const WrapRepeatedRestTimer* timer) {
  ESProgressBar* bar = view->ESProgressBar();
  // A duration of zero or less would make the division below meaningless, so the bar then keeps
  // its last fill.
  if (timer == nullptr || bar == nullptr || timer->duration <= 0) return;
  // Both values go from milliseconds to seconds before dividing. A rest of 15000 out of 60000
  // gives 15 / 60, a fill of 0.25, so the bar empties as time passes.
  const float rest = static_cast<float>(timer->restTime) / 1000.0f;
  const float duration = static_cast<float>(timer->duration) / 1000.0f;
  SimpleWidgetSystem::SetFillAmount(bar, rest / duration);
}

void ESSideBarAdTimer::Run(ESSideBarAd* self) {
  WrapRepeatedRestTimer* timer = self->timer.Get();
  if (timer == nullptr || self->data.Get() == nullptr) return;
  // Drawn before the timer advances, so the bar shows the rest time from before this run. When the
  // run reports the end, FinishTimer hides the bar anyway.
  ESSideBarAdSystem::RefreshTimeText(self);
  if (WrapRepeatedRestTimerSystem::Run(timer, 0)) ESSideBarAdSystem::FinishTimer(self);
}

// --- side-bar message icon ----------------------------------------------------------------------

void ESSideBarMessageSystem::RegisterUIEvent(ESSideBarMessage* self) {
  Engine::Button* button = self->View()->E_ButtonButton();
  if (button == nullptr) return;
  UIWidgetHelper::AddListenerAsync(button, [widget = EntityRef<ESSideBarMessage>(self)]() -> ET::ETTask {
    ESSideBarMessage* w = widget.Get();
    SideBarMessage* message = w ? w->data.Get() : nullptr;
    UIComponent* ui = w ? hud::UI(w) : nullptr;
    if (message == nullptr || ui == nullptr) co_return;
    // The icon is hidden only after this wait. The widget may be disposed meanwhile, so it is
    // looked up again instead of using `w`.
    co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UISideBarMessage, message);
    if (ESSideBarMessage* again = widget.Get()) hud::ShowNode(again->View()->uiTransform.Get(), false);
  });
}

void ESSideBarMessageSystem::ShowWindow(ESSideBarMessage* self, Entity* contextData) {
  auto* message = dynamic_cast<SideBarMessage*>(contextData);
  if (message == nullptr) return;
  self->data = EntityRef<SideBarMessage>(message);
  Refresh(self);
}

void ESSideBarMessageSystem::Refresh(ESSideBarMessage* self) {
  if (self->data.Get() == nullptr) return;
  // Binding or refreshing a message hides the icon, so Active has to be called after ShowWindow
  // for it to appear.
  hud::ShowNode(self->View()->uiTransform.Get(), false);
}

void ESSideBarMessageSystem::Active(ESSideBarMessage* self) {
  if (self->data.Get() == nullptr) return;
  hud::ShowNode(self->View()->uiTransform.Get(), true);
}

}  // namespace Velloran
