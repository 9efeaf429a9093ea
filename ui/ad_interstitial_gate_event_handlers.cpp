/*
 * Passes interstitial requests and window events on to the scene's gate: a shown window is added
 * to the gate's list, a closed or hidden one is taken out. The request and hide handlers also
 * start the gate, without waiting for it to finish.
 */
#include "ui/ad_interstitial_gate_event_handlers.h"

#include "ui/ad_interstitial_view_component.h"

namespace Velloran {
namespace {

// `action` (gate, window id) when the scene has the gate and the window still exists.
template <class Action>
void WithGate(EntityScene* scene, const EntityRef<UIWindow>& data, Action action) {
  AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene);
  const UIWindow* window = data.Get();
  if (gate != nullptr && window != nullptr) action(gate, window->windowId);
}

}  // namespace

ET::ETTask AdInterstitialShowEventRefresh::Run(EntityScene* scene, AdInterstitialShowEvent) {
  if (AdInterstitialViewComponent* gate = AdInterstitialViewComponentSystem::Of(scene)) {
    // Set before Show, since the gate ends at once when nothing is requested.
    gate->prepareToShow = true;
    AdInterstitialViewComponentSystem::Show(gate);
  }
  co_return;
}

ET::ETTask CloseWindowEventAdInterstitialShow::Run(EntityScene* scene, CloseWindowEvent a) {
  // Starts no gate run here; a pending request waits for a later hide or request event.
  WithGate(scene, a.data, &AdInterstitialViewComponentSystem::RemoveOpenedUI);
  co_return;
}

ET::ETTask HideWindowEventAdInterstitialShow::Run(EntityScene* scene, HideWindowEvent a) {
  WithGate(scene, a.data, [](AdInterstitialViewComponent* gate, WindowId id) {
    // The id goes first: were this the one listed window, Show would still find it and stop.
    AdInterstitialViewComponentSystem::RemoveOpenedUI(gate, id);
    AdInterstitialViewComponentSystem::Show(gate);
  });
  co_return;
}

ET::ETTask ShowWindowEventEventAdInterstitialShow::Run(EntityScene* scene, ShowWindowEvent a) {
  WithGate(scene, a.data, &AdInterstitialViewComponentSystem::AddOpenedUI);
  co_return;
}

}  // namespace Velloran
