#include "ui/ad_interstitial_gate_event_handlers.h"

#include "ui/ad_interstitial_view_component.h"

namespace Velloran {

ET::ETTask AdInterstitialShowEventRefresh::Run(EntityScene* scene, AdInterstitialShowEvent) {
  if (AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene)) {
    gate->prepareToShow = true;
    AdInterstitialViewComponentSystem::Show(gate);
  }
  co_return;
}

ET::ETTask CloseWindowEventAdInterstitialShow::Run(EntityScene* scene, CloseWindowEvent a) {
  AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene);
  if (const UIWindow* window = a.data.Get(); gate != nullptr && window != nullptr)
    AdInterstitialViewComponentSystem::RemoveOpenedUI(gate, window->windowId);
  co_return;
}

ET::ETTask HideWindowEventAdInterstitialShow::Run(EntityScene* scene, HideWindowEvent a) {
  AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene);
  if (const UIWindow* window = a.data.Get(); gate != nullptr && window != nullptr) {
    AdInterstitialViewComponentSystem::RemoveOpenedUI(gate, window->windowId);
    AdInterstitialViewComponentSystem::Show(gate);
  }
  co_return;
}

ET::ETTask ShowWindowEventEventAdInterstitialShow::Run(EntityScene* scene, ShowWindowEvent a) {
  AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene);
  if (const UIWindow* window = a.data.Get(); gate != nullptr && window != nullptr)
    AdInterstitialViewComponentSystem::AddOpenedUI(gate, window->windowId);
  co_return;
}

}  // namespace Velloran
