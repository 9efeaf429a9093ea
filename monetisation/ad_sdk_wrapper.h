#pragma once
// ADSdkWrapper: the one bridge from the game to the engine's advertising and
// analytics SDK (Engine::Ads). Stateless; main thread only. Notices and
// success callbacks arrive from the SDK's frame pump, never inside the call
// that asked for a show.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/subscription.h"

namespace Velloran {

class ADSdkWrapper {
 public:
  static bool IsRewardADReady();
  // Shows a rewarded ad for `placement`. `successCallback` (may be empty)
  // runs when the reward is earned, at most once per show: a second success
  // for the same show is ignored with a warning. `failCallback` must be
  // empty: the SDK reports failures only as notices; a non-empty one is
  // logged as a warning and never called.
  static void ShowRewardAD(std::string_view placement, std::function<void()> successCallback,
                           std::function<void()> failCallback = {});

  // Each keeps `callback` on the notice while the returned handle lives. An
  // empty callback throws std::invalid_argument.
  [[nodiscard]] static Engine::Subscription OnRewardShownEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnRewardCloseEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnRewardLoadFailEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnRewardFailedToShowEvent(std::function<void()> callback);

  static bool IsInterstitialADReady();
  static void ShowInterstitialAD();
  [[nodiscard]] static Engine::Subscription OnInterstitialShownEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnInterstitialCloseEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnInterstitialLoadFailEvent(std::function<void()> callback);
  [[nodiscard]] static Engine::Subscription OnInterstitialFailedToShowEvent(std::function<void()> callback);

  // A custom analytics event with one or two values.
  static void TrackCustomEvent(std::string_view eventName, std::span<const std::int32_t> values);
  static void TrackCustomEvent(std::string_view eventName, std::initializer_list<std::int32_t> values);
};

}  // namespace Velloran
