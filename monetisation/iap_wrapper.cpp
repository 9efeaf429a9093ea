#include "monetisation/iap_wrapper.h"

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/event_system.h"
#include "framework/log.h"
#include "framework/root.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/monetisation_events.h"
#include "platform/frame_pump.h"
#include "platform/purchase_service.h"
#include "platform/realtime_queue.h"
#include "platform/subscription.h"

namespace Velloran {

namespace {

struct OpenPurchase {
  std::string productId;
  std::int64_t deadlineMs = 0;  // real-time clock
  bool answered = false;        // a failure, pending or time-out was published
};

struct OpenRestore {
  std::int64_t deadlineMs = 0;
};

template <class E>
void PublishOnRoot(const E& e) {
  EntityScene* scene = Root::RootScene();
  if (scene == nullptr || EntityEventSystem::Instance() == nullptr) {
    LogPrinter::Warning("purchase result dropped: no root scene");
    return;
  }
  EntityEventSystem::Instance()->Publish(scene, e);
}

class Bridge final : public Engine::IFramePump {
 public:
  static Bridge& Get() {
    static Bridge bridge;
    return bridge;
  }

  void Attach(Engine::IPurchaseService* service) {
    if (service == nullptr) throw std::invalid_argument("IAPWrapper::Attach: no purchase service");
    if (service == service_) return;
    Detach();
    service_ = service;
    subscription_ = service->AddListener([this](const Engine::PurchaseResult& r) { inbox_.push_back(r); });
    Engine::FramePumps::Register(this);
  }

  void Release(const Engine::IPurchaseService* service) {
    if (service == service_) Detach();
  }

  // The bound service, with the store's products registered on its first use
  // (the tables are loaded by then); null when none is bound.
  Engine::IPurchaseService* Service() {
    if (service_ != nullptr && !productsRegistered_) {
      std::vector<Engine::ProductDefinition> products;
      for (const StoreProduct& p : InGameStoreComponentSystem::Products()) products.push_back({p.id, p.consumable});
      service_->Initialize(products);
      productsRegistered_ = true;
    }
    return service_;
  }

  void Purchase(std::string_view productId) {
    const std::string id(productId);
    Engine::IPurchaseService* service = Service();
    if (service == nullptr) {
      LogPrinter::Warning("purchase refused, no purchase service: " + id);
      Refuse(id);
      return;
    }
    if (!InGameStoreComponentSystem::CanRequest(id)) {
      LogPrinter::Warning("purchase refused, the store does not sell it now: " + id);
      Refuse(id);
      return;
    }
    // A product bought once must not be charged by a second request while the first may still succeed.
    if (!InGameStoreComponentSystem::IsConsumable(id) && Find(id) != purchases_.end()) {
      LogPrinter::Warning("purchase refused, one for it is still open: " + id);
      Refuse(id);
      return;
    }
    purchases_.push_back({id, Engine::RealtimeQueue::NowMs() + IAPWrapper::kAnswerTimeOutMs, false});
    service->Purchase(id);
  }

  void Restore() {
    Engine::IPurchaseService* service = Service();
    restores_.push_back({Engine::RealtimeQueue::NowMs() + IAPWrapper::kAnswerTimeOutMs});
    if (service == nullptr) {
      LogPrinter::Warning("restore refused, no purchase service");
      restores_.back().deadlineMs = Engine::RealtimeQueue::NowMs();
      RegisterPump();
      return;
    }
    service->RestorePurchases();
  }

  void Pump() override {
    if (inbox_.empty() && refusals_.empty()) {  // the usual frame: nothing to build, nothing allocated
      ExpireOverdue(Engine::RealtimeQueue::NowMs());
      return;
    }
    std::deque<Engine::PurchaseResult> results;
    results.swap(inbox_);
    std::vector<std::string> refusals;
    refusals.swap(refusals_);
    for (const std::string& id : refusals) PublishOnRoot(IAPPurchaseFailEvent{id});
    for (const Engine::PurchaseResult& r : results) Handle(r);
    ExpireOverdue(Engine::RealtimeQueue::NowMs());
  }

  std::size_t OpenCount() const { return purchases_.size(); }
  bool IsAttachedTo(const Engine::IPurchaseService* service) const { return service != nullptr && service == service_; }

 private:
  void Detach() {
    subscription_.Reset();
    service_ = nullptr;
    productsRegistered_ = false;
    inbox_.clear();
    refusals_.clear();
    purchases_.clear();
    restores_.clear();
    Engine::FramePumps::Unregister(this);
  }

  // Answered with IAPPurchaseFailEvent on the next pump, never inside the request.
  void Refuse(const std::string& productId) {
    refusals_.push_back(productId);
    RegisterPump();
  }

  void RegisterPump() {
    if (!Engine::FramePumps::IsRegistered(this)) Engine::FramePumps::Register(this);
  }

  // The oldest open request for productId, or end().
  std::vector<OpenPurchase>::iterator Find(const std::string& productId) {
    return std::find_if(purchases_.begin(), purchases_.end(),
                        [&](const OpenPurchase& p) { return p.productId == productId; });
  }

  // The open request a result for productId answers, or end(): the oldest one still waiting for
  // its first answer, else the oldest answered one. A result names only its product, so one for an
  // older request that is already answered (pending, timed out) may arrive while a newer request
  // waits; giving it to the waiting one answers what the player is waiting for, and the answered
  // request stays open for the result still owed to it.
  std::vector<OpenPurchase>::iterator Match(const std::string& productId) {
    auto waiting = std::find_if(purchases_.begin(), purchases_.end(), [&](const OpenPurchase& p) {
      return p.productId == productId && !p.answered;
    });
    return waiting != purchases_.end() ? waiting : Find(productId);
  }

  void Handle(const Engine::PurchaseResult& r) {
    switch (r.kind) {
      case Engine::PurchaseResultKind::Success: {
        auto open = Match(r.productId);
        if (open == purchases_.end()) {
          LogPrinter::Warning("purchase success that no request waits for, nothing granted: " + r.productId);
          return;
        }
        purchases_.erase(open);
        if (!InGameStoreComponentSystem::IsStoreProduct(r.productId)) {
          LogPrinter::Warning("purchase success for a product the store does not sell: " + r.productId);
          PublishOnRoot(IAPPurchaseFailEvent{r.productId});
          return;
        }
        PublishOnRoot(IAPPurchaseSuccessEvent{r.productId});
        return;
      }
      case Engine::PurchaseResultKind::Failure: {
        auto open = Match(r.productId);
        if (open == purchases_.end()) return;
        const bool answered = open->answered;
        purchases_.erase(open);
        if (!answered) PublishOnRoot(IAPPurchaseFailEvent{r.productId});
        return;
      }
      case Engine::PurchaseResultKind::Pending: {
        auto open = Match(r.productId);
        if (open == purchases_.end() || open->answered) return;
        open->answered = true;
        PublishOnRoot(IAPPurchasePendingEvent{r.productId});
        return;
      }
      case Engine::PurchaseResultKind::RestoreFinished:
        if (restores_.empty()) return;
        restores_.pop_front();
        PublishOnRoot(IAPPurchaseRestoreResultEvent{r.restoreSucceeded});
        return;
    }
  }

  void ExpireOverdue(std::int64_t now) {
    for (OpenPurchase& p : purchases_) {
      if (p.answered || now < p.deadlineMs) continue;
      p.answered = true;
      LogPrinter::Warning("purchase not answered in time, taken as failed: " + p.productId);
      PublishOnRoot(IAPPurchaseFailEvent{p.productId});
    }
    while (!restores_.empty() && now >= restores_.front().deadlineMs) {
      restores_.pop_front();
      PublishOnRoot(IAPPurchaseRestoreResultEvent{false});
    }
  }

  Engine::IPurchaseService* service_ = nullptr;  // not owned: the owning game's
  bool productsRegistered_ = false;
  Engine::Subscription subscription_;
  std::deque<Engine::PurchaseResult> inbox_;
  std::vector<std::string> refusals_;
  std::vector<OpenPurchase> purchases_;
  std::deque<OpenRestore> restores_;
};

}  // namespace

void IAPWrapper::Attach(Engine::IPurchaseService* service) { Bridge::Get().Attach(service); }

void IAPWrapper::Release(const Engine::IPurchaseService* service) { Bridge::Get().Release(service); }

bool IAPWrapper::IsAttachedTo(const Engine::IPurchaseService* service) { return Bridge::Get().IsAttachedTo(service); }

void IAPWrapper::Init(EntityScene*) { Bridge::Get().Service(); }

void IAPWrapper::Purchase(std::string_view productId) { Bridge::Get().Purchase(productId); }

void IAPWrapper::RestorePurchase() { Bridge::Get().Restore(); }

std::size_t IAPWrapper::OpenRequestCount() { return Bridge::Get().OpenCount(); }

}  // namespace Velloran
