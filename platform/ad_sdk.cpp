/*
 * Simulates an ad SDK on a real-time queue and holds the process-wide pointer to the SDK in use.
 * Loads and shows only schedule work; Pump runs what is due, and that work changes the state,
 * records the delivery and calls subscribers. Two numbers decide whether queued work still counts:
 * a load is dropped when its kind's load generation has moved on, and a shown ad's later steps are
 * dropped when its show number is no longer the one on the screen. Both ad kinds share that one
 * screen, while scripts, readiness and subscribers are kept per kind.
 */
#include "platform/ad_sdk.h"

#include <atomic>
#include <stdexcept>
#include <utility>

#include "platform/console.h"

namespace Engine {

namespace {

constexpr const char* kQueueLabel = "ad sdk";

void CheckScript(const AdScript& s, AdKind kind) {
  const auto check = [kind](bool ok, const char* field, std::int64_t value) {
    if (!ok) {
      throw std::invalid_argument(std::string("AdScript of ") + std::string(AdKindName(kind)) + ": " + field +
                                  " must not be negative, got " + std::to_string(value));
    }
  };
  check(s.loadDelayMs >= 0, "loadDelayMs", s.loadDelayMs);
  check(s.showDelayMs >= 0, "showDelayMs", s.showDelayMs);
  check(s.watchMs >= 0, "watchMs", s.watchMs);
  check(s.failingLoads >= 0, "failingLoads", s.failingLoads);
}

// Success is refused because it goes to the callback of its own show, not to the subscribers.
AdNotice NoticeOf(AdDeliveryKind what) {
  switch (what) {
    case AdDeliveryKind::Shown:
      return AdNotice::Shown;
    case AdDeliveryKind::Closed:
      return AdNotice::Closed;
    case AdDeliveryKind::LoadFailed:
      return AdNotice::LoadFailed;
    case AdDeliveryKind::FailedToShow:
      return AdNotice::FailedToShow;
    case AdDeliveryKind::Success:
      break;
  }
  throw std::logic_error("FakeAdSdk: a success is no notice");
}

}  // namespace

std::string_view AdKindName(AdKind kind) {
  return kind == AdKind::Rewarded ? "Rewarded" : "Interstitial";
}

std::string AdNoticeName(AdKind kind, AdNotice notice) {
  // Indexed by the value of AdNotice, so the order here must match the enumerators.
  static constexpr const char* kNames[] = {"Shown", "Closed", "LoadFailed", "FailedToShow"};
  return std::string(AdKindName(kind)) + kNames[static_cast<int>(notice)];
}

FakeAdSdk::FakeAdSdk() : FakeAdSdk(Options{}) {}

FakeAdSdk::FakeAdSdk(Options options)
    : recordLimit_(options.recordLimit), showTimeOutMs_(options.showTimeOutMs) {
  if (showTimeOutMs_ <= 0)
    throw std::invalid_argument("FakeAdSdk: showTimeOutMs must be above 0, got " +
                                std::to_string(showTimeOutMs_));
  // Applying a script can already queue the first load, so loading times count from construction.
  SetScript(AdKind::Rewarded, options.rewarded);
  SetScript(AdKind::Interstitial, options.interstitial);
}

FakeAdSdk::~FakeAdSdk() {
  if (Ads::Installed() == this) Ads::SetSdk(nullptr);
  FramePumps::Unregister(this);
}

template <class T>
void FakeAdSdk::Keep(std::deque<T>& list, T item) {
  // Without this check a limit of 0 would reach pop_front on an empty list, as 0 >= 0 holds.
  if (recordLimit_ == 0) return;
  if (list.size() >= recordLimit_) list.pop_front();
  list.push_back(std::move(item));
}

void FakeAdSdk::Record(AdCall call, AdKind kind, std::string name, bool answer) {
  Keep(calls_, AdCallRecord{call, kind, std::move(name), answer, RealtimeQueue::NowMs()});
}

// --- IAdSdk

bool FakeAdSdk::IsReady(AdKind kind) {
  // The question is recorded too, so polling for readiness fills the call list and can push out
  // older entries.
  const bool ready = State(kind).ready;
  Record(AdCall::IsReady, kind, {}, ready);
  return ready;
}

void FakeAdSdk::ShowRewarded(std::string_view placement, std::function<void()> onSuccess) {
  Show(AdKind::Rewarded, placement, std::move(onSuccess));
}

void FakeAdSdk::ShowInterstitial() {
  Show(AdKind::Interstitial, {}, nullptr);
}

void FakeAdSdk::Show(AdKind kind, std::string_view placement, std::function<void()> onSuccess) {
  Record(AdCall::Show, kind, std::string(placement));
  KindState& st = State(kind);
  ++st.shows;
  // Failed requests use up a number as well, and numbering starts at 1 because 0 means an empty
  // screen.
  const int show = ++lastShow_;
  const AdScript& script = st.script;
  // This path uses Deliver, not EndShow: the ad on the screen must stay there, no reload is due,
  // and a queued outcome is left for the next show that finds an ad.
  if (!st.ready || onScreen_ != 0) {
    // Nothing to show (or the screen is taken): the ad in hand, if any, stays ready.
    queue_.Schedule(script.showDelayMs,
                    [this, kind, show] { Deliver(kind, AdDeliveryKind::FailedToShow, show); });
    return;
  }
  st.ready = false;
  // The ad is used up now; the new generation keeps a load queued earlier from making the kind
  // ready during the show.
  ++st.loadGeneration;
  st.loading = false;
  AdOutcome outcome = script.outcome;
  if (!st.outcomes.empty()) {
    outcome = st.outcomes.front();
    st.outcomes.pop_front();
  }
  if (outcome == AdOutcome::FailedToShow) {
    queue_.Schedule(script.showDelayMs,
                    [this, kind, show] { EndShow(kind, AdDeliveryKind::FailedToShow, show); });
    return;
  }
  // The screen is taken from the request on, not from the shown notice, so a second request during
  // showDelayMs fails.
  onScreen_ = show;
  queue_.Schedule(script.showDelayMs, [this, kind, show] {
    // With a showDelayMs longer than the time-out the show is closed first, and this check then
    // drops the late shown notice.
    if (onScreen_ == show) Deliver(kind, AdDeliveryKind::Shown, show);
  });
  // The defaults give 0 + 1000 = 1000 ms, below 120000, so no time-out is queued. A watchMs of
  // 130000 closes at 120000, and the reward and close due at 130000 find another screen number and
  // do nothing.
  const std::int64_t endMs = script.showDelayMs + script.watchMs;
  if (outcome == AdOutcome::NeverCloses || endMs > showTimeOutMs_) {
    queue_.Schedule(showTimeOutMs_, [this, kind, show] {
      if (onScreen_ != show) return;
      Console::Warning("ad sdk: " + std::string(AdKindName(kind)) + " show " + std::to_string(show) +
                       " did not close in time, closed by the time-out");
      CloseIfOnScreen(kind, show);
    });
  }
  if (outcome == AdOutcome::NeverCloses) return;
  if (outcome == AdOutcome::Completed && kind == AdKind::Rewarded) {
    // This piece of work runs once, so the callback does too.
    queue_.Schedule(
        endMs, [this, kind, show, place = std::string(placement), callback = std::move(onSuccess)] {
          if (onScreen_ != show) return;  // closed by the time-out: no reward
          Keep(deliveries_, AdDelivery{kind, AdDeliveryKind::Success, show, RealtimeQueue::NowMs()});
          if (!callback) return;
          // A standard exception from the game's callback is logged here, so it does not escape
          // into the pump.
          try {
            callback();
          } catch (const std::exception& e) {
            Console::Error("ad sdk: success callback of placement " + place + ": " + e.what());
          }
        });
  }
  // Shares its due time with the reward and is queued after it; a close that ran first would clear
  // the screen and the reward would be dropped.
  queue_.Schedule(endMs, [this, kind, show] { CloseIfOnScreen(kind, show); });
}

Subscription FakeAdSdk::Subscribe(AdKind kind, AdNotice notice, std::function<void()> callback) {
  if (!callback) {
    throw std::invalid_argument("FakeAdSdk::Subscribe: empty callback for " + AdNoticeName(kind, notice));
  }
  Record(AdCall::Subscribe, kind, AdNoticeName(kind, notice));
  return State(kind).notices[static_cast<int>(notice)].Add(std::move(callback));
}

void FakeAdSdk::TrackCustomEvent(std::string_view name, std::span<const std::int32_t> values) {
  Record(AdCall::TrackCustomEvent, AdKind::Rewarded, std::string(name));
  // The values are copied, since the span does not own them; the warnings below do not stop the
  // event from being kept.
  Keep(events_, AnalyticsEvent{std::string(name), std::vector<std::int32_t>(values.begin(), values.end())});
  if (name.empty()) Console::Warning("ad sdk: analytics event without a name");
  if (values.empty() || values.size() > 2) {
    Console::Warning("ad sdk: analytics event " + std::string(name) + " with " +
                     std::to_string(values.size()) + " values, expected one or two");
  }
}

void FakeAdSdk::Pump() {
  queue_.RunDue(kQueueLabel);
}

// --- Deliveries

void FakeAdSdk::Deliver(AdKind kind, AdDeliveryKind what, int show) {
  // Recorded before subscribers run, so a callback that inspects the deliveries finds its own
  // notice there.
  Keep(deliveries_, AdDelivery{kind, what, show, RealtimeQueue::NowMs()});
  const AdNotice notice = NoticeOf(what);
  State(kind).notices[static_cast<int>(notice)].Invoke("ad sdk notice " + AdNoticeName(kind, notice));
}

void FakeAdSdk::CloseIfOnScreen(AdKind kind, int show) {
  if (onScreen_ == show) EndShow(kind, AdDeliveryKind::Closed, show);
}

void FakeAdSdk::EndShow(AdKind kind, AdDeliveryKind what, int show) {
  // A show that failed never held the screen, and another kind's ad may have taken it during the
  // delay, so only the owner clears it.
  if (onScreen_ == show) onScreen_ = 0;
  // The reload starts before the notice goes out, so a subscriber that calls SetReady or SetScript
  // has the last word.
  if (State(kind).script.readiness != AdReadiness::NotReady) StartLoad(kind);
  Deliver(kind, what, show);
}

// --- Scripting

void FakeAdSdk::SetScript(AdKind kind, const AdScript& script) {
  // Checked before anything is stored, so an invalid script leaves the old one in force. Outcomes
  // already queued survive a change of script.
  CheckScript(script, kind);
  KindState& st = State(kind);
  st.script = script;
  st.failingLoadsLeft = script.failingLoads;
  ApplyReadiness(kind);
}

const AdScript& FakeAdSdk::Script(AdKind kind) const {
  return State(kind).script;
}

void FakeAdSdk::ApplyReadiness(AdKind kind) {
  KindState& st = State(kind);
  switch (st.script.readiness) {
    case AdReadiness::Ready:
      // No load runs here, so failingLoads is first used up by the reload after a show.
      SetReady(kind, true);
      break;
    case AdReadiness::NotReady:
      SetReady(kind, false);
      break;
    case AdReadiness::AfterLoadDelay:
      SetReady(kind, false);
      StartLoad(kind);
      break;
  }
}

void FakeAdSdk::QueueOutcome(AdKind kind, AdOutcome outcome) {
  State(kind).outcomes.push_back(outcome);
}

void FakeAdSdk::SetReady(AdKind kind, bool ready) {
  KindState& st = State(kind);
  st.ready = ready;
  st.loading = false;
  // Cancels a load in progress: its queued work still runs but finds an outdated generation.
  ++st.loadGeneration;
}

void FakeAdSdk::StartLoad(AdKind kind) {
  KindState& st = State(kind);
  st.ready = false;
  st.loading = true;
  const std::uint64_t generation = ++st.loadGeneration;
  const bool fails = st.failingLoadsLeft > 0;
  // Counted when the load starts, so a failing load that is dropped still uses one up. With
  // failingLoads 2 and loadDelayMs 2000, pumped on time, loads fail at 2000 and 4000 ms and the
  // kind is ready at 6000.
  if (fails) --st.failingLoadsLeft;
  queue_.Schedule(st.script.loadDelayMs, [this, kind, generation, fails] {
    KindState& s = State(kind);
    if (s.loadGeneration != generation) return;
    s.loading = false;
    if (!fails) {
      s.ready = true;
      return;
    }
    // The SDK tries again on its own.
    StartLoad(kind);
    // Sent after the retry has begun, so subscribers see the kind as loading and their own changes
    // are not overwritten.
    Deliver(kind, AdDeliveryKind::LoadFailed, 0);
  });
}

void FakeAdSdk::FailLoad(AdKind kind) {
  KindState& st = State(kind);
  st.ready = false;
  st.loading = false;
  const std::uint64_t generation = ++st.loadGeneration;
  // A delay of 0 still waits for the pump, so subscribers are not called from inside FailLoad.
  queue_.Schedule(0, [this, kind, generation] {
    KindState& s = State(kind);
    // If the load state was changed before the pump, that change stands and no new load starts,
    // but the notice is still sent.
    if (s.loadGeneration == generation && s.script.readiness != AdReadiness::NotReady) StartLoad(kind);
    Deliver(kind, AdDeliveryKind::LoadFailed, 0);
  });
}

// --- Inspection

std::vector<std::string> FakeAdSdk::Placements() const {
  // Built from the call records, so requests dropped by the record limit or by ClearRecords are
  // absent.
  std::vector<std::string> out;
  for (const AdCallRecord& c : calls_)
    if (c.call == AdCall::Show && c.kind == AdKind::Rewarded) out.push_back(c.name);
  return out;
}

int FakeAdSdk::DeliveryCount(AdKind kind, AdDeliveryKind what) const {
  int n = 0;
  for (const AdDelivery& d : deliveries_)
    if (d.kind == kind && d.what == what) ++n;
  return n;
}

int FakeAdSdk::ShowCount(AdKind kind) const {
  // A running counter, unaffected by the record limit and ClearRecords, unlike DeliveryCount.
  return State(kind).shows;
}

std::size_t FakeAdSdk::SubscriberCount(AdKind kind, AdNotice notice) const {
  return State(kind).notices[static_cast<int>(notice)].Count();
}

void FakeAdSdk::ClearRecords() {
  calls_.clear();
  events_.clear();
  deliveries_.clear();
}

// --- Ads

namespace {
std::atomic<IAdSdk*> gSdk{nullptr};
}  // namespace

IAdSdk& Ads::Sdk() {
  if (IAdSdk* s = gSdk.load()) return *s;
  // Lives until the process exits, so after SetSdk(nullptr) the next call installs this same fake
  // again with its earlier state and records.
  static FakeAdSdk defaultSdk;
  IAdSdk* expected = nullptr;
  // Installs the default only if the slot is still empty, so an SDK set in the meantime wins and
  // the fake is not pumped.
  if (gSdk.compare_exchange_strong(expected, &defaultSdk)) FramePumps::Register(&defaultSdk);
  return *gSdk.load();
}

IAdSdk* Ads::Installed() {
  return gSdk.load();
}

void Ads::SetSdk(IAdSdk* sdk) {
  IAdSdk* previous = gSdk.exchange(sdk);
  // Setting the same SDK again leaves its pump registration untouched.
  if (previous == sdk) return;
  if (previous != nullptr) FramePumps::Unregister(previous);
  if (sdk != nullptr) FramePumps::Register(sdk);
}

}  // namespace Engine
