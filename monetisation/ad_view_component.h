#pragma once
// AdViewComponent (component of AdComponent, added by the start-up sequence):
// the game's face of the advertising SDK. It shows rewarded ads with their
// placement name and success action and direct interstitials, asks for the
// platform's rate prompt, and turns the SDK's eight notices into pauses and
// resumes of the game clock, the interstitial loop and the no-thanks counter.
#include <functional>
#include <string_view>
#include <vector>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/subscription.h"

namespace Velloran {

class AdComponent;

class AdViewComponent final : public Entity, public IAwake, public IDestroy {
 public:
  // The eight SDK notices, in subscription order; removed on destroy.
  std::vector<Engine::Subscription> subscriptions;
};

class AdViewComponentSystem {
 public:
  // The root scene's AdComponent's AdViewComponent, or null.
  static AdViewComponent* Get();

  // A rewarded ad for placement `eventName`; `successAction` grants the reward.
  // - empty name: logs "ShowRewarded eventName 不可为空!!!!!!!!!!!!!!!!!!!!!!!", false;
  // - ads removed and doActionIfAdRemoved: successAction at once, true;
  // - an ad ready: the SDK shows it, false; successAction runs in its success
  //   callback, at most once, and only while this component and `owner`
  //   (when one is given) still exist;
  // - otherwise UIAdNotReady (through AdViewServices), false.
  // `failAction` must be empty (see ADSdkWrapper::ShowRewardAD).
  static bool ShowRewarded(AdViewComponent* self, std::string_view eventName,
                           std::function<void()> successAction, std::function<void()> failAction = {},
                           bool doActionIfAdRemoved = true, EntityRef<Entity> owner = {});
  // An interstitial straight away (no tip, no window filter): false, calling
  // no SDK operation, while ads are removed; false when none is ready; else
  // shown and true.
  static bool ShowInterstitial(AdViewComponent* self);
  // The platform's rate prompt (Engine::RatePrompts).
  static void ShowRate(AdViewComponent* self);

  // The shown notices: the game clock pauses, the spawn countdown stops, the
  // no-thanks count is 0.
  static void OnAdShown(AdViewComponent* self);
  // The close, load-failure and failed-to-show notices: the game clock
  // restarts, the spawn countdown restarts, the no-thanks count is 0.
  static void OnAdEnded(AdViewComponent* self);

  static AdComponent* GetAdComponent(const AdViewComponent* self);
};

// Subscribes to rewarded shown, load failure, failure to show, closed, then
// the same four of interstitials; then the interstitial gate.
class AdViewComponentAwakeSystem final : public AwakeSystem<AdViewComponent> {
 protected:
  void Awake(AdViewComponent* self) override;
};

// Removes the SDK subscriptions.
class AdViewComponentDestroySystem final : public DestroySystem<AdViewComponent> {
 protected:
  void Destroy(AdViewComponent* self) override;
};

}  // namespace Velloran
