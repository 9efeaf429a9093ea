#include "monetisation/iap_wrapper.h"

#include <algorithm>
#include <deque>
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

  // The service, initialised with the store's products and listened to; a
  // service installed since the last call replaces the old one.
  Engine::IPurchaseService& Service() {
    Engine::IPurchaseService& service = Engine::Purchases::Service();
    if (&service != service_) {
      Forget();
      service_ = &service;
      std::vector<Engine::ProductDefinition> products;
      for (const StoreProduct& p : InGameStoreComponentSystem::Products()) products.push_back({p.id, p.consumable});
      service.Initialize(products);
      subscription_ = service.AddListener([this](const Engine::PurchaseResult& r) { inbox_.push_back(r); });
    }
    if (!Engine::FramePumps::IsRegistered(this)) Engine::FramePumps::Register(this);
    return service;
  }

  void Purchase(std::string_view productId) {
    const std::string id(productId);
    Engine::IPurchaseService& service = Service();
    const std::int64_t now = Engine::RealtimeQueue::NowMs();
    if (!InGameStoreComponentSystem::CanRequest(id)) {
      LogPrinter::Warning("purchase refused, the store does not sell it now: " + id);
      refusals_.push_back(id);
      return;
    }
    purchases_.push_back({id, now + IAPWrapper::kAnswerTimeOutMs, false});
    service.Purchase(id);
  }

  void Restore() {
    Engine::IPurchaseService& service = Service();
    restores_.push_back({Engine::RealtimeQueue::NowMs() + IAPWrapper::kAnswerTimeOutMs});
    service.RestorePurchases();
  }

  void Pump() override {
    std::deque<Engine::PurchaseResult> results;
    results.swap(inbox_);
    std::vector<std::string> refusals;
    refusals.swap(refusals_);
    for (const std::string& id : refusals) PublishOnRoot(IAPPurchaseFailEvent{id});
    for (const Engine::PurchaseResult& r : results) Handle(r);
    ExpireOverdue(Engine::RealtimeQueue::NowMs());
  }

  void Reset() {
    Forget();
    service_ = nullptr;
    Engine::FramePumps::Unregister(this);
  }

  std::size_t OpenCount() const { return purchases_.size(); }

 private:
  void Forget() {
    subscription_.Reset();
    inbox_.clear();
    refusals_.clear();
    purchases_.clear();
    restores_.clear();
  }

  // The oldest open request for productId, or end().
  std::vector<OpenPurchase>::iterator Find(const std::string& productId) {
    return std::find_if(purchases_.begin(), purchases_.end(),
                        [&](const OpenPurchase& p) { return p.productId == productId; });
  }

  void Handle(const Engine::PurchaseResult& r) {
    switch (r.kind) {
      case Engine::PurchaseResultKind::Success: {
        auto open = Find(r.productId);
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
        auto open = Find(r.productId);
        if (open == purchases_.end()) return;
        const bool answered = open->answered;
        purchases_.erase(open);
        if (!answered) PublishOnRoot(IAPPurchaseFailEvent{r.productId});
        return;
      }
      case Engine::PurchaseResultKind::Pending: {
        auto open = std::find_if(purchases_.begin(), purchases_.end(), [&](const OpenPurchase& p) {
          return p.productId == r.productId && !p.answered;
        });
        if (open == purchases_.end()) return;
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

  Engine::IPurchaseService* service_ = nullptr;
  Engine::Subscription subscription_;
  std::deque<Engine::PurchaseResult> inbox_;
  std::vector<std::string> refusals_;
  std::vector<OpenPurchase> purchases_;
  std::deque<OpenRestore> restores_;
};

}  // namespace

void IAPWrapper::Init(EntityScene*) { Bridge::Get().Service(); }

void IAPWrapper::Purchase(std::string_view productId) { Bridge::Get().Purchase(productId); }

void IAPWrapper::RestorePurchase() { Bridge::Get().Restore(); }

void IAPWrapper::Reset() { Bridge::Get().Reset(); }

std::size_t IAPWrapper::OpenRequestCount() { return Bridge::Get().OpenCount(); }

}  // namespace Velloran
