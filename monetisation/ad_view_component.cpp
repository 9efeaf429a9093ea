/*
 * Shows ads and the rate prompt, and holds the game back while an ad is up. Awake subscribes to
 * the SDK's notices, which arrive at OnAdShown or OnAdEnded; these keep one counter per ad kind
 * and use them to decide when the game clock may run. Both also drive the interstitial loop and
 * reset the no-thanks counter, reached through the parent AdComponent. Rewards take another path:
 * ShowRewarded hands the SDK a guarded callback that runs the action later.
 */
#include "monetisation/ad_view_component.h"

#include <exception>
#include <string>
#include <utility>

#include "framework/log.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "monetisation/ad_component.h"
#include "monetisation/ad_interstitial_loop_component.h"
#include "monetisation/ad_sdk_wrapper.h"
#include "monetisation/ad_view_services.h"
#include "platform/rate_prompt.h"

namespace Velloran {

namespace {

TimeScaleComponent* GameClock() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<TimeScaleComponent>() : nullptr;
}

AdInterstitialComponent* InterstitialOf(const AdViewComponent* self) {
  AdComponent* ads = AdViewComponentSystem::GetAdComponent(self);
  return ads != nullptr ? AdComponentSystem::GetAdInterstitial(ads) : nullptr;
}

void ResetNoThanks(const AdViewComponent* self) {
  AdInterstitialComponent* interstitial = InterstitialOf(self);
  if (interstitial != nullptr && interstitial->noThanksAdInterCounterComponent != nullptr)
    AdInterstitialCounterComponentSystem::Reset(interstitial->noThanksAdInterCounterComponent);
}

AdInterstitialLoopComponent* LoopOf(const AdViewComponent* self) {
  AdInterstitialComponent* interstitial = InterstitialOf(self);
  return interstitial != nullptr ? AdInterstitialComponentSystem::GetAdInterstitialLoop(interstitial)
                                 : nullptr;
}

std::int32_t& OnScreen(AdViewComponent* self, AdViewKind kind) {
  return kind == AdViewKind::Rewarded ? self->rewardedOnScreen : self->interstitialOnScreen;
}

// Logs a std::exception and carries on, so a reward action that throws one does not unwind into
// the SDK callback or the caller of ShowRewarded.
void RunAction(const std::function<void()>& action, std::string_view eventName) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    LogPrinter::Error("ShowRewarded " + std::string(eventName) + ": " + ExceptionText(e));
  }
}

}  // namespace

AdViewComponent* AdViewComponentSystem::Get() {
  AdComponent* ads = AdComponentSystem::Get();
  return ads != nullptr ? ads->GetComponent<AdViewComponent>() : nullptr;
}

AdComponent* AdViewComponentSystem::GetAdComponent(const AdViewComponent* self) {
  return self->GetParent<AdComponent>();
}

bool AdViewComponentSystem::ShowRewarded(AdViewComponent* self, std::string_view eventName,
                                         std::function<void()> successAction,
                                         std::function<void()> failAction, bool doActionIfAdRemoved,
                                         EntityRef<Entity> owner) {
  if (eventName.empty()) {
    LogPrinter::Error("ShowRewarded eventName 不可为空!!!!!!!!!!!!!!!!!!!!!!!");
    return false;
  }
  // Instance id 0 means that no owner was given. This must be told apart from an owner that has
  // since been destroyed: the first lets the show go on, the second ends it here.
  const bool hasOwner = owner.InstanceId() != 0;
  if (hasOwner && !owner) return false;
  AdComponent* ads = GetAdComponent(self);
  // With ads removed but doActionIfAdRemoved false, the code goes on to the ready check and can
  // still show an ad.
  if (ads != nullptr && !AdComponentSystem::IsAdEnable(ads) && doActionIfAdRemoved) {
    RunAction(successAction, eventName);
    return true;
  }
  if (ADSdkWrapper::IsRewardADReady()) {
    std::function<void()> guarded;
    if (successAction) {
      // The existence checks are repeated when the success arrives, since the view or the owner
      // may be destroyed while the ad plays. The name is copied because eventName is only a view.
      guarded = [view = EntityRef<AdViewComponent>(self), owner, hasOwner, name = std::string(eventName),
                 action = std::move(successAction)] {
        if (!view || (hasOwner && !owner)) return;
        RunAction(action, name);
      };
    }
    ADSdkWrapper::ShowRewardAD(eventName, std::move(guarded), std::move(failAction));
    // False although an ad was requested: true is kept for the case where the action has already
    // been run.
    return false;
  }
  AdViewServices::ShowAdNotReady();
  return false;
}

bool AdViewComponentSystem::ShowInterstitial(AdViewComponent* self) {
  AdComponent* ads = GetAdComponent(self);
  if (ads != nullptr && !AdComponentSystem::IsAdEnable(ads)) return false;
  if (!ADSdkWrapper::IsInterstitialADReady()) return false;
  ADSdkWrapper::ShowInterstitialAD();
  return true;
}

void AdViewComponentSystem::ShowRate(AdViewComponent*) {
  Engine::RatePrompts::Prompt().ShowRate();
}

bool AdViewComponentSystem::IsAnyAdOnScreen(const AdViewComponent* self) {
  return self->rewardedOnScreen > 0 || self->interstitialOnScreen > 0;
}

void AdViewComponentSystem::OnAdShown(AdViewComponent* self, AdViewKind kind) {
  ++OnScreen(self, kind);
  if (TimeScaleComponent* clock = GameClock()) clock->Pause();
  if (AdInterstitialLoopComponent* loop = LoopOf(self)) AdInterstitialLoopComponentSystem::Stop(loop);
  ResetNoThanks(self);
}

void AdViewComponentSystem::OnAdEnded(AdViewComponent* self, AdViewKind kind, bool closed) {
  std::int32_t& onScreen = OnScreen(self, kind);
  // A close without a matching shown notice must not take the counter to -1, or the next shown
  // notice would only bring it to 0 and IsAnyAdOnScreen would miss that ad.
  if (closed && onScreen > 0) --onScreen;
  // With a rewarded ad up, an interstitial load failure leaves the counters at 1 and 0, so the
  // clock stays paused, yet the loop below is still restarted.
  if (!IsAnyAdOnScreen(self))
    if (TimeScaleComponent* clock = GameClock()) clock->Restart();
  if (AdInterstitialLoopComponent* loop = LoopOf(self)) AdInterstitialLoopComponentSystem::ReStart(loop);
  ResetNoThanks(self);
}

void AdViewComponentAwakeSystem::Awake(AdViewComponent* self) {
  // The callbacks hold a reference that is checked on use, not the raw pointer, so a notice that
  // comes after the view is destroyed does nothing.
  const EntityRef<AdViewComponent> ref(self);
  const auto shown = [ref](AdViewKind kind) {
    return [ref, kind] {
      if (AdViewComponent* view = ref.Get()) AdViewComponentSystem::OnAdShown(view, kind);
    };
  };
  const auto ended = [ref](AdViewKind kind, bool closed) {
    return [ref, kind, closed] {
      if (AdViewComponent* view = ref.Get()) AdViewComponentSystem::OnAdEnded(view, kind, closed);
    };
  };
  constexpr AdViewKind kRewarded = AdViewKind::Rewarded;
  constexpr AdViewKind kInterstitial = AdViewKind::Interstitial;
  self->subscriptions.clear();
  self->rewardedOnScreen = self->interstitialOnScreen = 0;
  self->subscriptions.push_back(ADSdkWrapper::OnRewardShownEvent(shown(kRewarded)));
  self->subscriptions.push_back(ADSdkWrapper::OnRewardLoadFailEvent(ended(kRewarded, false)));
  self->subscriptions.push_back(ADSdkWrapper::OnRewardFailedToShowEvent(ended(kRewarded, false)));
  self->subscriptions.push_back(ADSdkWrapper::OnRewardCloseEvent(ended(kRewarded, true)));
  self->subscriptions.push_back(ADSdkWrapper::OnInterstitialShownEvent(shown(kInterstitial)));
  self->subscriptions.push_back(ADSdkWrapper::OnInterstitialLoadFailEvent(ended(kInterstitial, false)));
  self->subscriptions.push_back(ADSdkWrapper::OnInterstitialFailedToShowEvent(ended(kInterstitial, false)));
  self->subscriptions.push_back(ADSdkWrapper::OnInterstitialCloseEvent(ended(kInterstitial, true)));
  AdViewServices::AttachInterstitialGate(self);
}

void AdViewComponentDestroySystem::Destroy(AdViewComponent* self) {
  self->subscriptions.clear();
}

}  // namespace Velloran
