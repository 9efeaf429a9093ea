/*
 * Forwards the game's ad and analytics calls to Engine::Ads::Sdk() and holds no state of its own.
 * Ready checks and interstitial shows are passed straight on, while a rewarded show first gets its
 * success callback wrapped so that it runs at most once. The notice methods differ only in ad kind
 * and notice, and the caller must keep the returned subscription for its callback to stay
 * attached.
 */
#include "monetisation/ad_sdk_wrapper.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/log.h"
#include "platform/ad_sdk.h"

namespace Velloran {

namespace {

Engine::Subscription Subscribe(Engine::AdKind kind, Engine::AdNotice notice, std::function<void()> callback) {
  return Engine::Ads::Sdk().Subscribe(kind, notice, std::move(callback));
}

}  // namespace

bool ADSdkWrapper::IsRewardADReady() {
  return Engine::Ads::Sdk().IsRewardedReady();
}

void ADSdkWrapper::ShowRewardAD(std::string_view placement, std::function<void()> successCallback,
                                std::function<void()> failCallback) {
  if (failCallback)
    LogPrinter::Warning("ShowRewardAD " + std::string(placement) + ": a failure callback is never called");
  std::function<void()> once;
  if (successCallback) {
    // The flag is on the heap because a std::function can be copied; the copies then share one
    // flag, so a success through one of them blocks the others. Each show makes its own flag.
    auto fired = std::make_shared<bool>(false);
    // The name is copied into a std::string because the text behind the string_view may be gone
    // when the success arrives.
    once = [fired, place = std::string(placement), callback = std::move(successCallback)] {
      if (*fired) {
        LogPrinter::Warning("ShowRewardAD " + place + ": a second success for one show is ignored");
        return;
      }
      *fired = true;
      // The flag is already set here, so a callback that throws or leads to another success is not
      // run a second time.
      callback();
    };
  }
  Engine::Ads::Sdk().ShowRewarded(placement, std::move(once));
}

Engine::Subscription ADSdkWrapper::OnRewardShownEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Rewarded, Engine::AdNotice::Shown, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnRewardCloseEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Rewarded, Engine::AdNotice::Closed, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnRewardLoadFailEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Rewarded, Engine::AdNotice::LoadFailed, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnRewardFailedToShowEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Rewarded, Engine::AdNotice::FailedToShow, std::move(callback));
}

bool ADSdkWrapper::IsInterstitialADReady() {
  return Engine::Ads::Sdk().IsInterstitialReady();
}

void ADSdkWrapper::ShowInterstitialAD() {
  Engine::Ads::Sdk().ShowInterstitial();
}

Engine::Subscription ADSdkWrapper::OnInterstitialShownEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Interstitial, Engine::AdNotice::Shown, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnInterstitialCloseEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Interstitial, Engine::AdNotice::Closed, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnInterstitialLoadFailEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Interstitial, Engine::AdNotice::LoadFailed, std::move(callback));
}
Engine::Subscription ADSdkWrapper::OnInterstitialFailedToShowEvent(std::function<void()> callback) {
  return Subscribe(Engine::AdKind::Interstitial, Engine::AdNotice::FailedToShow, std::move(callback));
}

void ADSdkWrapper::TrackCustomEvent(std::string_view eventName, std::span<const std::int32_t> values) {
  Engine::Ads::Sdk().TrackCustomEvent(eventName, values);
}

void ADSdkWrapper::TrackCustomEvent(std::string_view eventName, std::initializer_list<std::int32_t> values) {
  // Building the span explicitly selects the other overload; passing values itself would call this
  // one again without end.
  TrackCustomEvent(eventName, std::span<const std::int32_t>(values.begin(), values.size()));
}

}  // namespace Velloran
