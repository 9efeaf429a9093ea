#pragma once
// The advertising and analytics SDK: rewarded ads and interstitials with their notices, and
// custom analytics events. FakeAdSdk is the headless implementation, scripted per ad kind and
// answering on the host's real-time clock.
//
// Delivery contract of every implementation: notices and success callbacks arrive on the main
// thread from Pump(), which the host calls every frame (through FramePumps), never inside the
// call that asked for the show; a show's success callback runs at most once. One ad is on the
// screen at a time: a show asked for while one is on the screen gets the failed-to-show notice.
// Every show ends with exactly one closed or failed-to-show notice, and one that was shown ends
// with closed: an ad that never closes by itself is closed by the SDK's time-out.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_pump.h"
#include "platform/realtime_queue.h"
#include "platform/subscription.h"

namespace Engine {

enum class AdKind { Rewarded, Interstitial };
enum class AdNotice { Shown, Closed, LoadFailed, FailedToShow };
// "Rewarded" or "Interstitial"; "RewardedShown", "InterstitialFailedToShow", ...
std::string_view AdKindName(AdKind kind);
std::string AdNoticeName(AdKind kind, AdNotice notice);

class IAdSdk : public IFramePump {
 public:
  virtual bool IsRewardedReady() = 0;
  // Shows a rewarded ad for the placement. `onSuccess` (may be empty) runs once when the reward is
  // earned; how the show went otherwise arrives only as notices.
  virtual void ShowRewarded(std::string_view placement, std::function<void()> onSuccess) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;
  // Calls `callback` on each such notice while the returned handle lives. An empty callback throws
  // std::invalid_argument.
  [[nodiscard]] virtual Subscription Subscribe(AdKind kind, AdNotice notice,
                                               std::function<void()> callback) = 0;
  // Sends a custom analytics event with its values (the game sends one or two).
  virtual void TrackCustomEvent(std::string_view name, std::span<const std::int32_t> values) = 0;
};

// How an ad kind becomes ready.
enum class AdReadiness {
  Ready,           // ready at once; reloads after a show take loadDelayMs
  NotReady,        // loads only when told (SetReady, StartLoad), also after a show
  AfterLoadDelay,  // the first load and every reload after a show take loadDelayMs
};

// What one show does.
enum class AdOutcome {
  Completed,     // shown; after watchMs the reward (rewarded ads only), then closed
  ClosedEarly,   // shown; after watchMs closed without reward
  FailedToShow,  // the failed-to-show notice only
  NeverCloses,   // shown and never closed by the ad: the SDK's time-out closes it, without reward
};

struct AdScript {
  AdReadiness readiness = AdReadiness::AfterLoadDelay;
  std::int64_t loadDelayMs = 2000;           // ms, real-time clock: one load, first or after a show
  AdOutcome outcome = AdOutcome::Completed;  // of every show with no queued outcome
  std::int64_t showDelayMs = 0;              // ms from the show request to the shown or failed-to-show notice
  std::int64_t watchMs = 1000;               // ms from the shown notice to the reward and the close
  int failingLoads = 0;  // so many loads from now on fail (load-failed notice, then a retry)
};

enum class AdCall { IsReady, Show, Subscribe, TrackCustomEvent };

struct AdCallRecord {
  AdCall call;
  AdKind kind;              // Rewarded for TrackCustomEvent
  std::string name;         // the placement of a rewarded show, the name of an analytics event
  bool answer = false;      // IsReady's answer
  std::int64_t realtimeMs;  // RealtimeQueue::NowMs() at the call
};

struct AnalyticsEvent {
  std::string name;
  std::vector<std::int32_t> values;
  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

enum class AdDeliveryKind { Shown, Success, Closed, LoadFailed, FailedToShow };

struct AdDelivery {
  AdKind kind;
  AdDeliveryKind what;
  int show;                 // 1-based number of the show among all shows of the fake; 0 for load failures
  std::int64_t realtimeMs;  // when it was delivered
};

class FakeAdSdk final : public IAdSdk {
 public:
  struct Options {
    AdScript rewarded;
    AdScript interstitial;
    // Each record list keeps at most this many entries, dropping the oldest (long simulations).
    std::size_t recordLimit = 10000;
    // ms, real-time clock, from a show request that found an ad ready: a show still on the screen
    // then is closed by the SDK (the closed notice, no reward; a later reward or close of that
    // show is dropped). Must be above 0.
    std::int64_t showTimeOutMs = 120000;
  };

  // The default script is the phone-like one of the headless game: ready 2 s after the fake is
  // made, every show is shown, rewarded after 1 s and closed, then reloads in 2 s. Main thread only. An
  // invalid script throws std::invalid_argument naming the field.
  FakeAdSdk();
  explicit FakeAdSdk(Options options);
  // Uninstalls itself from Ads and from FramePumps. Must not be called from its own callbacks.
  ~FakeAdSdk() override;
  FakeAdSdk(const FakeAdSdk&) = delete;
  FakeAdSdk& operator=(const FakeAdSdk&) = delete;

  bool IsRewardedReady() override { return IsReady(AdKind::Rewarded); }
  void ShowRewarded(std::string_view placement, std::function<void()> onSuccess) override;
  bool IsInterstitialReady() override { return IsReady(AdKind::Interstitial); }
  void ShowInterstitial() override;
  [[nodiscard]] Subscription Subscribe(AdKind kind, AdNotice notice, std::function<void()> callback) override;
  void TrackCustomEvent(std::string_view name, std::span<const std::int32_t> values) override;
  void Pump() override;

  // --- Scripting. Changes take effect at once; deliveries already queued stay queued.
  // Replaces the kind's script and restarts its loading from it (a load in progress is dropped).
  void SetScript(AdKind kind, const AdScript& script);
  const AdScript& Script(AdKind kind) const;
  // The outcome of the next show of the kind that finds an ad ready; later ones follow in order,
  // then the script's outcome.
  void QueueOutcome(AdKind kind, AdOutcome outcome);
  // Makes the kind ready or not ready at once; a load in progress is dropped.
  void SetReady(AdKind kind, bool ready);
  // Starts a load of the kind now (loadDelayMs, subject to failingLoads), dropping one in progress.
  void StartLoad(AdKind kind);
  // A load failure out of the blue: the kind is not ready from now on, its load-failed notice
  // comes at the next pump, and then (unless the script says NotReady) a new load starts.
  void FailLoad(AdKind kind);

  // --- Inspection.
  const std::deque<AdCallRecord>& Calls() const { return calls_; }
  // Placements of the rewarded show requests, in order.
  std::vector<std::string> Placements() const;
  const std::deque<AnalyticsEvent>& AnalyticsEvents() const { return events_; }
  const std::deque<AdDelivery>& Deliveries() const { return deliveries_; }
  int DeliveryCount(AdKind kind, AdDeliveryKind what) const;
  // Show requests of the kind, also those that failed.
  int ShowCount(AdKind kind) const;
  bool IsLoading(AdKind kind) const { return State(kind).loading; }
  // Whether an ad is on the screen: from a show request that found one ready until its close.
  bool IsAdOnScreen() const { return onScreen_ != 0; }
  std::size_t SubscriberCount(AdKind kind, AdNotice notice) const;
  // Deliveries still waiting on the real-time clock.
  std::size_t PendingCount() const { return queue_.Size(); }
  // Forgets the recorded calls, events and deliveries; scripts and state stay.
  void ClearRecords();

 private:
  struct KindState {
    AdScript script;
    std::deque<AdOutcome> outcomes;
    bool ready = false;
    bool loading = false;
    std::uint64_t loadGeneration = 0;  // a load whose generation is no longer current is dropped
    int failingLoadsLeft = 0;
    int shows = 0;
    CallbackList<> notices[4];
  };
  KindState& State(AdKind kind) { return kinds_[static_cast<int>(kind)]; }
  const KindState& State(AdKind kind) const { return kinds_[static_cast<int>(kind)]; }
  bool IsReady(AdKind kind);
  void Show(AdKind kind, std::string_view placement, std::function<void()> onSuccess);
  void ApplyReadiness(AdKind kind);
  void Deliver(AdKind kind, AdDeliveryKind what, int show);
  void EndShow(AdKind kind, AdDeliveryKind what, int show);
  // EndShow with closed, unless the show has already ended.
  void CloseIfOnScreen(AdKind kind, int show);
  void Record(AdCall call, AdKind kind, std::string name = {}, bool answer = false);
  template <class T>
  void Keep(std::deque<T>& list, T item);

  std::size_t recordLimit_;
  std::int64_t showTimeOutMs_;
  KindState kinds_[2];
  RealtimeQueue queue_;
  int onScreen_ = 0;  // number of the show on the screen, 0: none
  int lastShow_ = 0;
  std::deque<AdCallRecord> calls_;
  std::deque<AnalyticsEvent> events_;
  std::deque<AdDelivery> deliveries_;
};

// Process-wide access to the ad SDK. An installed SDK is pumped by the host every frame.
class Ads {
 public:
  // The installed SDK; when none is, a FakeAdSdk with the default script is made on first use.
  static IAdSdk& Sdk();
  // The installed (or default-made) SDK, or nullptr: never makes one.
  static IAdSdk* Installed();
  // Not owned; nullptr uninstalls. Registers the SDK with FramePumps and unregisters the one it
  // replaces.
  static void SetSdk(IAdSdk* sdk);
};

}  // namespace Engine
