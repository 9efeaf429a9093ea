/*
 * Plays the part of a store: it takes purchase and restore calls, decides their answers from
 * scripts and sends them to listeners later. Purchase either refuses or picks a script, and puts
 * one closure per step into queue_. The host's Pump runs the closures that are due, and these end
 * in Deliver, which updates ownership, logs the result and then calls the listeners. Initialize
 * has to come first, or purchases and restores are answered with NotInitialized. The Purchases
 * functions share one atomic pointer to the installed service and keep its FramePumps registration
 * in step with it.
 */
#include "platform/purchase_service.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <utility>

#include "platform/console.h"

namespace Engine {

namespace {

// The constructor and the script setters call this before a script can be used, so Purchase adds
// up delays without checking them again. RestoreFinished is rejected because a step's result is
// built with a product id and no restore data.
void CheckScript(const PurchaseScript& script, std::string_view what) {
  for (const PurchaseStep& step : script.steps) {
    if (step.kind == PurchaseResultKind::RestoreFinished) {
      throw std::invalid_argument("purchase script of " + std::string(what) +
                                  ": a step cannot finish a restore");
    }
    if (step.afterMs < 0) {
      throw std::invalid_argument("purchase script of " + std::string(what) + ": negative step delay " +
                                  std::to_string(step.afterMs) + " ms");
    }
  }
}

void CheckDelay(std::int64_t ms, const char* what) {
  if (ms < 0)
    throw std::invalid_argument(std::string(what) + " must not be negative, got " + std::to_string(ms) +
                                " ms");
}

}  // namespace

std::string_view PurchaseResultKindName(PurchaseResultKind kind) {
  switch (kind) {
    case PurchaseResultKind::Success:
      return "Success";
    case PurchaseResultKind::Failure:
      return "Failure";
    case PurchaseResultKind::Pending:
      return "Pending";
    case PurchaseResultKind::RestoreFinished:
      return "RestoreFinished";
  }
  // Reached only by a value outside the enum, such as a bad cast.
  return "?";
}

FakePurchaseService::FakePurchaseService() : FakePurchaseService(Options{}) {}

FakePurchaseService::FakePurchaseService(Options options) : options_(std::move(options)) {
  CheckScript(options_.defaultScript, "the default");
  CheckDelay(options_.restore.afterMs, "RestoreScript.afterMs");
  CheckDelay(options_.refusalDelayMs, "FakePurchaseService refusalDelayMs");
}

FakePurchaseService::~FakePurchaseService() {
  // Clears the global pointer first, so that Purchases cannot hand out a destroyed object. A
  // different installed service is left alone. The second Unregister runs even when this fake was
  // not the installed one.
  if (Purchases::Installed() == this) Purchases::SetService(nullptr);
  FramePumps::Unregister(this);
}

void FakePurchaseService::Record(PurchaseCall call, std::string productId) {
  calls_.push_back({call, std::move(productId), RealtimeQueue::NowMs()});
}

// --- IPurchaseService

void FakePurchaseService::Initialize(const std::vector<ProductDefinition>& products) {
  Record(PurchaseCall::Initialize);
  for (const ProductDefinition& p : products) {
    if (p.id.empty()) {
      Console::Warning("purchase service: a product without an id is ignored");
      continue;
    }
    // emplace keeps an existing entry: a repeated id does not change the consumable flag it was
    // first given.
    products_.emplace(p.id, p.consumable);
  }
  initialized_ = true;
}

void FakePurchaseService::Purchase(std::string_view productId) {
  const std::string id(productId);
  Record(PurchaseCall::Purchase, id);
  // The refusals come before the script is chosen, so a refused purchase does not use up a queued
  // script.
  if (!initialized_) {
    Console::Warning("purchase service: Purchase(" + id + ") before Initialize");
    Refuse(id, PurchaseFailure::NotInitialized);
    return;
  }
  const auto product = products_.find(id);
  if (product == products_.end()) {
    Refuse(id, PurchaseFailure::UnknownProduct);
    return;
  }
  // Ownership is granted at delivery, not here. A second purchase of a non-consumable made while
  // the first is still waiting therefore passes this check and plays its own script.
  if (!product->second && IsOwned(id)) {
    Refuse(id, PurchaseFailure::AlreadyOwned);
    return;
  }
  PurchaseScript script = options_.defaultScript;
  // A queued script is used once and goes before the lasting script of the product, which goes
  // before the default. The deque stays in the map after its last script is taken, hence the test
  // for empty.
  if (auto q = queued_.find(id); q != queued_.end() && !q->second.empty()) {
    script = std::move(q->second.front());
    q->second.pop_front();
  } else if (auto s = scripts_.find(id); s != scripts_.end()) {
    script = s->second;
  }
  // Step delays are relative, while the queue wants delays from now, so they are summed.
  // PendThenSucceed(500, 2000) gives Pending at 500 ms and Success at 2500 ms. With no steps
  // nothing is scheduled.
  std::int64_t at = 0;
  for (const PurchaseStep& step : script.steps) {
    at += step.afterMs;
    PurchaseResult result = PurchaseResult::Of(
        step.kind, id,
        step.kind == PurchaseResultKind::Failure ? PurchaseFailure::Declined : PurchaseFailure::None);
    queue_.Schedule(at, [this, result = std::move(result)] { Deliver(result); });
  }
}

// Refusals go through the queue as well, which keeps the promise that no listener runs inside
// Purchase.
void FakePurchaseService::Refuse(const std::string& productId, PurchaseFailure why) {
  PurchaseResult result = PurchaseResult::Of(PurchaseResultKind::Failure, productId, why);
  queue_.Schedule(options_.refusalDelayMs, [this, result = std::move(result)] { Deliver(result); });
}

void FakePurchaseService::RestorePurchases() {
  Record(PurchaseCall::RestorePurchases);
  if (!initialized_) {
    Console::Warning("purchase service: RestorePurchases before Initialize");
    queue_.Schedule(options_.refusalDelayMs, [this] {
      PurchaseResult result = PurchaseResult::Restore(false);
      result.failure = PurchaseFailure::NotInitialized;
      Deliver(result);
    });
    return;
  }
  const RestoreScript& script = options_.restore;
  if (!script.answers) return;
  // Success is fixed at the time of the call, but owned_ is read when the closure runs, so a
  // product that becomes owned during the wait is among the restored ones.
  queue_.Schedule(script.afterMs, [this, ok = script.succeeds] {
    Deliver(PurchaseResult::Restore(ok, ok ? owned_ : std::vector<std::string>{}));
  });
}

Subscription FakePurchaseService::AddListener(std::function<void(const PurchaseResult&)> listener) {
  if (!listener) throw std::invalid_argument("FakePurchaseService::AddListener: empty listener");
  Record(PurchaseCall::AddListener);
  return listeners_.Add(std::move(listener));
}

void FakePurchaseService::Pump() {
  queue_.RunDue("purchase service");
}

// Scripted, refused, restored and injected results all end here. Ownership and the log are updated
// before the listeners run, so a listener that asks IsOwned or Results sees the new state.
void FakePurchaseService::Deliver(const PurchaseResult& result) {
  if (result.kind == PurchaseResultKind::Success) {
    const auto product = products_.find(result.productId);
    // Consumables and unknown products are not recorded as owned, so a consumable can be bought
    // again. The IsOwned test keeps owned_ free of duplicates when two successes arrive for one
    // product.
    if (product != products_.end() && !product->second && !IsOwned(result.productId)) {
      owned_.push_back(result.productId);
    }
  }
  results_.push_back(result);
  listeners_.Invoke("purchase service listener (" + std::string(PurchaseResultKindName(result.kind)) + " " +
                        result.productId + ")",
                    result);
}

// --- Scripting

void FakePurchaseService::SetScript(std::string_view productId, PurchaseScript script) {
  CheckScript(script, productId);
  scripts_.insert_or_assign(std::string(productId), std::move(script));
}

void FakePurchaseService::QueueScript(std::string_view productId, PurchaseScript script) {
  CheckScript(script, productId);
  queued_[std::string(productId)].push_back(std::move(script));
}

void FakePurchaseService::SetDefaultScript(PurchaseScript script) {
  CheckScript(script, "the default");
  options_.defaultScript = std::move(script);
}

void FakePurchaseService::SetRestoreScript(RestoreScript script) {
  CheckDelay(script.afterMs, "RestoreScript.afterMs");
  options_.restore = script;
}

// Does not consult products_, so a product can be marked before Initialize has made it known.
void FakePurchaseService::MarkOwned(std::string_view productId) {
  if (!IsOwned(productId)) owned_.emplace_back(productId);
}

void FakePurchaseService::InjectResult(PurchaseResult result, std::int64_t afterMs) {
  CheckDelay(afterMs, "FakePurchaseService::InjectResult afterMs");
  queue_.Schedule(afterMs, [this, result = std::move(result)] { Deliver(result); });
}

// --- Inspection

std::vector<std::string> FakePurchaseService::PurchaseRequests() const {
  std::vector<std::string> out;
  for (const PurchaseCallRecord& c : calls_)
    if (c.call == PurchaseCall::Purchase) out.push_back(c.productId);
  return out;
}

int FakePurchaseService::ResultCount(PurchaseResultKind kind, std::string_view productId) const {
  // An empty productId matches every product, which is also how RestoreFinished results, made
  // without an id, are normally counted.
  return static_cast<int>(std::count_if(results_.begin(), results_.end(), [&](const PurchaseResult& r) {
    return r.kind == kind && (productId.empty() || r.productId == productId);
  }));
}

bool FakePurchaseService::IsKnown(std::string_view productId) const {
  return products_.find(productId) != products_.end();
}

bool FakePurchaseService::IsOwned(std::string_view productId) const {
  return std::find(owned_.begin(), owned_.end(), productId) != owned_.end();
}

// Only the logs go: ownership, scripts, listeners and results still waiting in queue_ stay.
void FakePurchaseService::ClearRecords() {
  calls_.clear();
  results_.clear();
}

// --- Purchases

namespace {
std::atomic<IPurchaseService*> gService{nullptr};
}  // namespace

IPurchaseService& Purchases::Service() {
  if (IPurchaseService* s = gService.load()) return *s;
  // Built once and kept for the rest of the process. After SetService(nullptr) the next call
  // installs this same object again, with the ownership and records it had.
  static FakePurchaseService defaultService;
  IPurchaseService* expected = nullptr;
  // Only the call that actually installs the default registers it. If another service got in
  // first, the exchange fails and the reload below picks up that one.
  if (gService.compare_exchange_strong(expected, &defaultService)) FramePumps::Register(&defaultService);
  return *gService.load();
}

IPurchaseService* Purchases::Installed() {
  return gService.load();
}

void Purchases::SetService(IPurchaseService* service) {
  IPurchaseService* previous = gService.exchange(service);
  // Installing the current service again changes nothing, so its pump registration is not dropped
  // and remade.
  if (previous == service) return;
  if (previous != nullptr) FramePumps::Unregister(previous);
  if (service != nullptr) FramePumps::Register(service);
}

}  // namespace Engine
