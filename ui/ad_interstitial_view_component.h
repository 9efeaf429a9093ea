#pragma once
// AdInterstitialViewComponent (component of AdViewComponent, added when it
// wakes): the gate in front of every requested interstitial. It holds the
// request while a window other than the HUD or the tip is shown, then shows
// UIAdInterstitialTip and counts TbAdConfig.AdInterstitialUITipDuration ms of
// the unscaled game clock; a window shown meanwhile cancels the countdown
// (the tip is hidden and the request waits for the next hide). A countdown
// that runs out hands the request to the SDK and clears it, shown or not;
// the tip then hides itself. Nothing of it is saved.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/entity.h"
#include "framework/et_task.h"
#include "ui/window_id.h"

namespace Velloran {

class AdComponent;
class AdViewComponent;
class EntityScene;

class AdInterstitialViewComponent final : public Entity {
 public:
  bool prepareToShow = false;  // requested and not yet handed to the SDK
  // The windows shown now, but the filtered ones, in show order, each once.
  std::vector<WindowId> openedOtherUIList;
  const std::vector<WindowId> filterUIList{UIWindowIds::UIMain, UIWindowIds::UIAdInterstitialTip};
  bool isCountering = false;  // a countdown (with the tip's show before it) is running
  // The current or last countdown's token; null before the first countdown.
  std::shared_ptr<ET::ETCancellationToken> counteringCancellationToken;
};

class AdInterstitialViewComponentSystem {
 public:
  // The gate below the scene's AdComponent and its AdViewComponent, or null
  // when any of the three is missing.
  static AdInterstitialViewComponent* Of(EntityScene* scene);
  static AdComponent* GetAdComponent(const AdInterstitialViewComponent* self);

  // A filtered window changes nothing; another is listed once and cancels a
  // running countdown.
  static void AddOpenedUI(AdInterstitialViewComponent* self, WindowId windowId);
  static void RemoveOpenedUI(AdInterstitialViewComponent* self, WindowId windowId);
  static bool CheckHasOpenUI(const AdInterstitialViewComponent* self);
  // Starts the gate without waiting: nothing while ads are removed, nothing is
  // requested, another window is open or a countdown runs; else the tip and
  // the countdown. The countdown flag is cleared however the procedure ends;
  // a tip that fails to show (logged) leaves the request pending for the
  // next hidden window. A gate disposed during a wait stops there quietly.
  static void Show(AdInterstitialViewComponent* self);
  // With the request still pending and no other window open: the SDK's
  // interstitial when one is ready; the request is cleared either way.
  static void RealShow(AdInterstitialViewComponent* self);
};

}  // namespace Velloran
