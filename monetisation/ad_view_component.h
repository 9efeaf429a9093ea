#pragma once
// AdViewComponent (component of AdComponent, added by the start-up sequence):
// the game's face of the advertising SDK. It shows rewarded ads with their
// placement name and success action and direct interstitials, asks for the
// platform's rate prompt, and turns the SDK's eight notices into pauses and
// resumes of the game clock, the interstitial loop and the no-thanks counter.
// The game clock stays paused while any ad is on the screen: from a shown
// notice to the closed notice of that kind.
#include <cstdint>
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
  std::int32_t rewardedOnScreen = 0;      // rewarded shown notices not yet closed
  std::int32_t interstitialOnScreen = 0;  // interstitial shown notices not yet closed
};

enum class AdViewKind { Rewarded, Interstitial };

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

  // The shown notices: the ad of that kind is on the screen, the game clock
  // pauses, the spawn countdown stops, the no-thanks count is 0.
  static void OnAdShown(AdViewComponent* self, AdViewKind kind);
  // The close (`closed` true), load-failure and failed-to-show notices: a
  // close takes the ad of that kind off the screen; then, once no ad is on
  // the screen, the game clock restarts; the spawn countdown restarts and the
  // no-thanks count is 0 in any case. A failure of one kind (a refused show, a
  // load failure) leaves an ad of either kind on the screen and the clock
  // paused.
  static void OnAdEnded(AdViewComponent* self, AdViewKind kind, bool closed);
  static bool IsAnyAdOnScreen(const AdViewComponent* self);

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
