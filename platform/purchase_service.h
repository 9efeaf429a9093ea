#pragma once
// The in-app purchase service: purchase by product id, restore, results to listeners.
// FakePurchaseService is the headless implementation, scripted per product and answering on the
// host's real-time clock.
//
// Delivery contract of every implementation: results arrive on the main thread from Pump(),
// which the host calls every frame (through FramePumps), never inside Purchase or
// RestorePurchases.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frame_pump.h"
#include "platform/realtime_queue.h"
#include "platform/subscription.h"

namespace Engine {

struct ProductDefinition {
  std::string id;
  bool consumable = true;  // false: owned once bought, and restored
};

enum class PurchaseResultKind { Success, Failure, Pending, RestoreFinished };

// Why the fake failed a purchase.
enum class PurchaseFailure { None, Declined, UnknownProduct, NotInitialized, AlreadyOwned };

struct PurchaseResult {
  PurchaseResultKind kind = PurchaseResultKind::Failure;
  std::string productId;  // Success, Failure, Pending
  PurchaseFailure failure = PurchaseFailure::None;
  bool restoreSucceeded = false;                // RestoreFinished
  std::vector<std::string> restoredProductIds;  // RestoreFinished: the owned non-consumables

  static PurchaseResult Of(PurchaseResultKind kind, std::string productId,
                           PurchaseFailure failure = PurchaseFailure::None) {
    PurchaseResult r;
    r.kind = kind;
    r.productId = std::move(productId);
    r.failure = failure;
    return r;
  }
  static PurchaseResult Restore(bool succeeded, std::vector<std::string> restored = {}) {
    PurchaseResult r;
    r.kind = PurchaseResultKind::RestoreFinished;
    r.restoreSucceeded = succeeded;
    r.restoredProductIds = std::move(restored);
    return r;
  }
};

std::string_view PurchaseResultKindName(PurchaseResultKind kind);

class IPurchaseService : public IFramePump {
 public:
  // Registers the products that can be bought. A later call adds the ones not yet known.
  virtual void Initialize(const std::vector<ProductDefinition>& products) = 0;
  virtual bool IsInitialized() const = 0;
  // Starts buying the product; the answer (success, failure or pending, with the product id)
  // reaches the listeners later.
  virtual void Purchase(std::string_view productId) = 0;
  // Starts a restore of earlier purchases; a RestoreFinished result follows.
  virtual void RestorePurchases() = 0;
  // Calls `listener` with each result while the returned handle lives. An empty listener throws
  // std::invalid_argument.
  [[nodiscard]] virtual Subscription AddListener(std::function<void(const PurchaseResult&)> listener) = 0;
};

// One step of a scripted answer: a result of the given kind (Success, Failure or Pending)
// afterMs after the previous step (the first: after the Purchase call), on the real-time clock.
struct PurchaseStep {
  PurchaseResultKind kind;
  std::int64_t afterMs;
};

// The answer to one purchase: its steps in order; no steps is no answer at all.
struct PurchaseScript {
  std::vector<PurchaseStep> steps;

  static PurchaseScript Succeed(std::int64_t afterMs = 1000) {
    return {{{PurchaseResultKind::Success, afterMs}}};
  }
  static PurchaseScript Fail(std::int64_t afterMs = 1000) {
    return {{{PurchaseResultKind::Failure, afterMs}}};
  }
  static PurchaseScript Pend(std::int64_t afterMs = 1000) {
    return {{{PurchaseResultKind::Pending, afterMs}}};
  }
  static PurchaseScript NoAnswer() { return {}; }
  // Pending first, the success lateMs after it.
  static PurchaseScript PendThenSucceed(std::int64_t pendingAfterMs, std::int64_t lateMs) {
    return {{{PurchaseResultKind::Pending, pendingAfterMs}, {PurchaseResultKind::Success, lateMs}}};
  }
};

struct RestoreScript {
  bool answers = true;
  bool succeeds = true;
  std::int64_t afterMs = 1000;  // ms, real-time clock
};

enum class PurchaseCall { Initialize, Purchase, RestorePurchases, AddListener };

struct PurchaseCallRecord {
  PurchaseCall call;
  std::string productId;    // Purchase
  std::int64_t realtimeMs;  // RealtimeQueue::NowMs() at the call
};

class FakePurchaseService final : public IPurchaseService {
 public:
  struct Options {
    // The answer to a purchase of a known product with no script of its own: approval after 1 s.
    PurchaseScript defaultScript = PurchaseScript::Succeed(1000);
    RestoreScript restore;
    // ms from the call to the failure of a purchase the service refuses (unknown product, not
    // initialised, already owned).
    std::int64_t refusalDelayMs = 1000;
  };

  // An invalid script throws std::invalid_argument naming what is wrong. Main thread only.
  FakePurchaseService();
  explicit FakePurchaseService(Options options);
  // Uninstalls itself from Purchases and from FramePumps. Must not be called from its own listeners.
  ~FakePurchaseService() override;
  FakePurchaseService(const FakePurchaseService&) = delete;
  FakePurchaseService& operator=(const FakePurchaseService&) = delete;

  void Initialize(const std::vector<ProductDefinition>& products) override;
  bool IsInitialized() const override { return initialized_; }
  // Refused with a failure, before any script, when the service is not initialised, the product
  // is unknown, or it is a non-consumable already owned.
  void Purchase(std::string_view productId) override;
  // Before Initialize the restore finishes unsuccessfully.
  void RestorePurchases() override;
  [[nodiscard]] Subscription AddListener(std::function<void(const PurchaseResult&)> listener) override;
  void Pump() override;

  // --- Scripting.
  // The answer to every purchase of the product from now on.
  void SetScript(std::string_view productId, PurchaseScript script);
  // The answer to the next purchase of the product only; several queue up in order.
  void QueueScript(std::string_view productId, PurchaseScript script);
  void SetDefaultScript(PurchaseScript script);
  void SetRestoreScript(RestoreScript script);
  // Owned as if bought earlier (another run of the game): restored, and refused when bought again.
  void MarkOwned(std::string_view productId);
  // Sends a result nobody asked for (a store replaying an old transaction) afterMs from now.
  void InjectResult(PurchaseResult result, std::int64_t afterMs = 0);

  // --- Inspection.
  const std::vector<PurchaseCallRecord>& Calls() const { return calls_; }
  // Product ids of the Purchase calls, in order.
  std::vector<std::string> PurchaseRequests() const;
  const std::vector<PurchaseResult>& Results() const { return results_; }
  int ResultCount(PurchaseResultKind kind, std::string_view productId = {}) const;
  bool IsKnown(std::string_view productId) const;
  bool IsOwned(std::string_view productId) const;
  // The owned non-consumables, in the order they became owned.
  const std::vector<std::string>& OwnedProducts() const { return owned_; }
  std::size_t ListenerCount() const { return listeners_.Count(); }
  // Results still waiting on the real-time clock.
  std::size_t PendingCount() const { return queue_.Size(); }
  void ClearRecords();

 private:
  void Refuse(const std::string& productId, PurchaseFailure why);
  void Deliver(const PurchaseResult& result);
  void Record(PurchaseCall call, std::string productId = {});

  Options options_;
  bool initialized_ = false;
  std::map<std::string, bool, std::less<>> products_;  // id -> consumable
  std::map<std::string, PurchaseScript, std::less<>> scripts_;
  std::map<std::string, std::deque<PurchaseScript>, std::less<>> queued_;
  std::vector<std::string> owned_;
  CallbackList<const PurchaseResult&> listeners_;
  RealtimeQueue queue_;
  std::vector<PurchaseCallRecord> calls_;
  std::vector<PurchaseResult> results_;
};

// Process-wide access to the purchase service. An installed service is pumped by the host every frame.
class Purchases {
 public:
  // The installed service; when none is, a FakePurchaseService with the default options is made
  // on first use.
  static IPurchaseService& Service();
  // The installed (or default-made) service, or nullptr: never makes one.
  static IPurchaseService* Installed();
  // Not owned; nullptr uninstalls. Registers the service with FramePumps and unregisters the one
  // it replaces.
  static void SetService(IPurchaseService* service);
};

}  // namespace Engine
