/*
 * Passes game events on to the store model: producer level-ups and unlocks, the daily midnight
 * cycle and successful purchases. Both producer events take the same path: a helper looks up the
 * target instance, reads the producer's config id and level through its reference, and hands them
 * to the target's activation calls. A missing target, producer or gem pack ends the handler
 * quietly. The work is done before Run returns, so the task handed back is already completed.
 */
#include "monetisation/store_event_handlers.h"

#include "model/config_id_component.h"
#include "model/producer.h"
#include "model/wrap_level_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/gem_trade_component.h"
#include "monetisation/in_game_store_component.h"

namespace Velloran {

namespace {

struct ProducerProgress {
  std::int32_t configId = 0;
  std::int32_t level = 0;
};

// The producer's config id and level; false when it is gone.
bool ReadProducer(const EntityRef<Producer>& ref, ProducerProgress* out) {
  const Entity* producer = ref.Get();
  // Returns before writing, so *out keeps its old values when the producer is gone.
  if (producer == nullptr) return false;
  out->configId = ConfigIdComponentSystem::ConfigIdOf(producer);
  const WrapLevelComponent* level = producer->GetComponent<WrapLevelComponent>();
  // A producer without a level component counts as level 0, so its config id is still offered.
  out->level = level != nullptr ? level->level : 0;
  return true;
}

// Both switches get the same id and level, from a single read of the producer.
void OfferToStore(const EntityRef<Producer>& ref) {
  ProducerProgress p;
  InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  if (store == nullptr || !ReadProducer(ref, &p)) return;
  InGameStoreComponentSystem::FeatureActivate(store, p.configId, p.level);
  InGameStoreComponentSystem::NoAdFeatureActivate(store, p.configId, p.level);
}

void OfferToGemTradeAdItem(const EntityRef<Producer>& ref) {
  ProducerProgress p;
  GemTradeAdItem* item = GemTradeAdItemSystem::Instance();
  if (item == nullptr || !ReadProducer(ref, &p)) return;
  GemTradeAdItemSystem::Activate(item, p.configId, p.level);
}

}  // namespace

ET::ETTask ProducerLevelUpEventInGameStore::Run(EntityScene*, ProducerLevelUpEvent a) {
  OfferToStore(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventInGameStore::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToStore(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask DailyMidnightCycleEventGemTradeAdItemReset::Run(EntityScene*, DailyMidnightCycleEvent) {
  if (GemTradeAdItem* item = GemTradeAdItemSystem::Instance()) GemTradeAdItemSystem::ResetRewardTimes(item);
  return ET::ETTask::FromCompleted();
}

ET::ETTask IAPPurchaseSuccessEventGemTrade::Run(EntityScene*, IAPPurchaseSuccessEvent a) {
  InGameStoreComponent* store = InGameStoreComponentSystem::Instance();
  if (store == nullptr) return ET::ETTask::FromCompleted();
  const GemTradeComponent* gemTrade = store->GetComponent<GemTradeComponent>();
  if (gemTrade == nullptr) return ET::ETTask::FromCompleted();
  // An id that matches no gem pack gives null here, and the event then changes nothing.
  if (GemTradePurchaseItem* pack = GemTradeComponentSystem::FindByProductId(gemTrade, a.id))
    GemTradePurchaseItemSystem::Purchase(pack);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerLevelUpEventGemTradeAdItem::Run(EntityScene*, ProducerLevelUpEvent a) {
  OfferToGemTradeAdItem(a.data);
  return ET::ETTask::FromCompleted();
}

ET::ETTask ProducerUnlockEventGemTradeAdItem::Run(EntityScene*, ProducerUnlockEvent a) {
  OfferToGemTradeAdItem(a.data);
  return ET::ETTask::FromCompleted();
}

}  // namespace Velloran
