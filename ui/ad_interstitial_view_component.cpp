/*
 * Holds a requested interstitial until no unfiltered window is listed, then shows a tip, waits and
 * hands the request to the SDK. Show starts RunGate, a coroutine that checks the gate's fields,
 * raises isCountering and looks the gate up again after each wait. AddOpenedUI can cut the timer
 * short through the shared token; RealShow repeats the window and request checks before it clears
 * the request.
 */
#include "ui/ad_interstitial_view_component.h"

#include <algorithm>
#include <utility>

#include "framework/root.h"
#include "framework/timer.h"
#include "model/model_support.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_sdk_wrapper.h"
#include "monetisation/ad_view_component.h"
#include "ui/ui_component.h"

namespace Velloran {
namespace {

UIComponent* WindowManager() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
}

// Clears the countdown flag when the procedure ends, by any path (a fault of
// the tip's show, a wait dropped at quit).
struct CounteringFlag {
  EntityRef<AdInterstitialViewComponent> gate;
  ~CounteringFlag() {
    if (AdInterstitialViewComponent* self = gate.Get()) self->isCountering = false;
  }
};

ET::ETTask RunGate(EntityRef<AdInterstitialViewComponent> gate) {
  AdInterstitialViewComponent* self = gate.Get();
  if (self == nullptr) co_return;
  AdComponent* ads = AdInterstitialViewComponentSystem::GetAdComponent(self);
  if (ads != nullptr && !AdComponentSystem::IsAdEnable(ads)) co_return;
  if (!self->prepareToShow) co_return;
  if (AdInterstitialViewComponentSystem::CheckHasOpenUI(self)) co_return;
  if (self->isCountering) co_return;
  UIComponent* ui = WindowManager();
  if (ui == nullptr) co_return;

  self->isCountering = true;
  // Created after the early returns, so that a second call turned away by isCountering cannot
  // clear the flag of the running one.
  const CounteringFlag flag{gate};
  const EntityRef<UIWindow> tip = co_await UIComponentSystem::ShowWindow(ui, UIWindowIds::UIAdInterstitialTip);
  // The gate may have been disposed during the wait, so the old pointer must not be used.
  self = gate.Get();
  if (self == nullptr || !tip) co_return;

  // The local copy keeps the token alive through the wait even if the gate is destroyed meanwhile.
  auto token = std::make_shared<ET::ETCancellationToken>();
  self->counteringCancellationToken = token;
  co_await ScaleTimerComponentSystem::WaitAsync(GameTimers(), ConfigTables().TbAdConfig()->AdInterstitialUITipDuration,
                                                token.get());
  self = gate.Get();
  if (self == nullptr) co_return;
  // A cancelled wait resumes here just as an elapsed one does; on this branch prepareToShow stays
  // true.
  if (token->IsDispose()) {
    UIComponentSystem::HideWindow(WindowManager(), UIWindowIds::UIAdInterstitialTip);
  } else {
    AdInterstitialViewComponentSystem::RealShow(self);
  }
}

}  // namespace

AdInterstitialViewComponent* AdInterstitialViewComponentSystem::Of(EntityScene* scene) {
  AdComponent* ads = scene != nullptr ? scene->GetComponent<AdComponent>() : nullptr;
  AdViewComponent* view = ads != nullptr ? ads->GetComponent<AdViewComponent>() : nullptr;
  return view != nullptr ? view->GetComponent<AdInterstitialViewComponent>() : nullptr;
}

AdComponent* AdInterstitialViewComponentSystem::GetAdComponent(const AdInterstitialViewComponent* self) {
  const AdViewComponent* view = self->GetParent<AdViewComponent>();
  return view != nullptr ? AdViewComponentSystem::GetAdComponent(view) : nullptr;
}

void AdInterstitialViewComponentSystem::AddOpenedUI(AdInterstitialViewComponent* self, WindowId windowId) {
  const auto& filter = self->filterUIList;
  // The tip is in the filter; were it listed, RealShow would see an open window and return.
  if (std::find(filter.begin(), filter.end(), windowId) != filter.end()) return;
  auto& opened = self->openedOtherUIList;
  if (std::find(opened.begin(), opened.end(), windowId) == opened.end()) opened.push_back(windowId);
  // Runs for an id that was already listed, too.
  if (self->counteringCancellationToken) self->counteringCancellationToken->Cancel();
}

void AdInterstitialViewComponentSystem::RemoveOpenedUI(AdInterstitialViewComponent* self, WindowId windowId) {
  auto& opened = self->openedOtherUIList;
  opened.erase(std::remove(opened.begin(), opened.end(), windowId), opened.end());
}

bool AdInterstitialViewComponentSystem::CheckHasOpenUI(const AdInterstitialViewComponent* self) {
  return !self->openedOtherUIList.empty();
}

void AdInterstitialViewComponentSystem::Show(AdInterstitialViewComponent* self) {
  RunGate(EntityRef<AdInterstitialViewComponent>(self)).Forget();
}

void AdInterstitialViewComponentSystem::RealShow(AdInterstitialViewComponent* self) {
  // A window shown while the tip was still being shown finds no token of this countdown to cancel,
  // so the list is checked again; the request then stays pending.
  if (CheckHasOpenUI(self) || !self->prepareToShow) return;
  if (ADSdkWrapper::IsInterstitialADReady()) ADSdkWrapper::ShowInterstitialAD();
  self->prepareToShow = false;
}

}  // namespace Velloran
