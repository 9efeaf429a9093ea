/*
 * Sells a timed doubling of income for gems and keeps the countdown behind it. A purchase passes
 * from the offer to the owning component, which takes the gems and then starts or extends the
 * single countdown that all offers share. The timer handler ticks that countdown and announces its
 * end. The income factor is read from the countdown itself, so there is no second flag to keep in
 * step. Awake has to run before a purchase or a load, since it creates the countdown.
 */
#include "monetisation/profit_boost_component.h"

#include <stdexcept>

#include "framework/root.h"
#include "framework/timer_invoke_type.h"
#include "model/config_id_child_dict_component.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "monetisation/in_game_store_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/store_reward.h"

namespace Velloran {

namespace {

// For callers that cannot work without the countdown. GetValue and the timer handler test the
// pointer themselves and treat null as no boost.
WrapRepeatedRestTimer* Timer(const ProfitBoostComponent* self) {
  if (self->actionTimer == nullptr) throw std::logic_error("ProfitBoostComponent has no countdown");
  return self->actionTimer;
}

}  // namespace

ConfigIdChildDictComponent* ProfitBoostComponentSystem::GetChildDict(const ProfitBoostComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

std::int32_t ProfitBoostComponentSystem::GetValue(const ProfitBoostComponent* self) {
  // Boosts do not stack: buying a second one lengthens the countdown, and the factor stays 2.
  return self->actionTimer != nullptr && self->actionTimer->hasTimer ? 2 : 1;
}

std::int32_t ProfitBoostComponentSystem::GetFactor() {
  EntityScene* scene = Root::RootScene();
  // Each missing link gives 1, which leaves a multiplied income unchanged, so callers need no
  // check for a store.
  if (scene == nullptr) return 1;
  const InGameStoreComponent* store = scene->GetComponent<InGameStoreComponent>();
  if (store == nullptr) return 1;
  const ProfitBoostComponent* boost = store->GetComponent<ProfitBoostComponent>();
  return boost != nullptr ? GetValue(boost) : 1;
}

bool ProfitBoostComponentSystem::Purchase(ProfitBoostComponent* self, ProfitBoostPurchaseItem* item) {
  if (item == nullptr) return false;
  // The row, the duration and the countdown are looked up and checked before Cost, because these
  // steps can throw and must not do so once the gems are gone.
  const DocProfitBoost& row = ProfitBoostPurchaseItemSystem::DocData(item);
  const std::int64_t duration = ProfitBoostPurchaseItemSystem::GetRewardValue(item);
  WrapRepeatedRestTimer* timer = Timer(self);
  if (duration <= 0) throw std::out_of_range("profit boost " + std::to_string(row.Id) + " lasts no time");
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  if (!PlayerInfoComponentSystem::Cost(wallet, CurrencyInfo::Gem(row.Price))) return false;
  // With 60000 ms left, an offer of 120000 ms brings the countdown to 180000. No start event
  // follows, as the boost is already on.
  if (WrapRepeatedRestTimerSystem::HasTimer(timer)) {
    WrapRepeatedRestTimerSystem::AddRestTime(timer, duration);
    return true;
  }
  WrapRepeatedRestTimerSystem::Start(timer, TimerInvokeType::StoreProfitBoostAction, duration);
  PublishOn(self, ProfitBoostStartActionEvent{});
  return true;
}

void ProfitBoostComponentSystem::FinishAction(ProfitBoostComponent* self) { PublishOn(self, ProfitBoostStopActionEvent{}); }

void ProfitBoostComponentSystem::DeserializeSaveInfo(ProfitBoostComponent* self) {
  WrapRepeatedRestTimer* timer = Timer(self);
  const ProfitBoostComponentSaveInfo& record = RecordOf(self->ProfitBoostComponentSaveInfo, "ProfitBoostComponent");
  if (!record.WrapRepeatedRestTimerSaveInfo) throw std::logic_error("ProfitBoostComponentSaveInfo has no rest timer");
  timer->WrapRepeatedRestTimerSaveInfo = record.WrapRepeatedRestTimerSaveInfo;
  WrapRepeatedRestTimerSystem::DeserializeSaveInfo(timer);
  // No countdown was saved as running, so there is nothing to resume and no event to publish.
  if (!WrapRepeatedRestTimerSystem::HasTimer(timer)) return;
  // The saved rest time is tested first, so Continue is not called for a countdown at zero. If
  // Continue refuses, the boost ends below as well.
  if (timer->restTime > 0 && WrapRepeatedRestTimerSystem::Continue(timer, TimerInvokeType::StoreProfitBoostAction)) {
    PublishOn(self, ProfitBoostStartActionEvent{});
    return;
  }
  // The countdown is finished before the stop event goes out, so that handlers do not meet a boost
  // still being wound up.
  WrapRepeatedRestTimerSystem::Finish(timer);
  FinishAction(self);
}

const DocProfitBoost& ProfitBoostPurchaseItemSystem::DocData(const ProfitBoostPurchaseItem* self) {
  return ConfigTables().TbProfitBoost().Get(self->configId);
}

bool ProfitBoostPurchaseItemSystem::CanPurchase(const ProfitBoostPurchaseItem* self) {
  return PlayerInfoComponentSystem::Wallet()->gem >= DocData(self).Price;
}

std::int32_t ProfitBoostPurchaseItemSystem::GetRewardValue(const ProfitBoostPurchaseItem* self) {
  return StoreReward::FirstIntValue(self->reward);
}

bool ProfitBoostPurchaseItemSystem::Purchase(ProfitBoostPurchaseItem* self) {
  if (!CanPurchase(self)) return false;
  // The offer sits in the child dictionary, which sits in the component, hence two steps up. An
  // offer placed elsewhere throws before anything is paid.
  Entity* dict = self->Parent();
  ProfitBoostComponent* owner = dict != nullptr ? dynamic_cast<ProfitBoostComponent*>(dict->Parent()) : nullptr;
  if (owner == nullptr) throw std::logic_error("ProfitBoostPurchaseItem is not in a ProfitBoostComponent");
  return ProfitBoostComponentSystem::Purchase(owner, self);
}

void ProfitBoostComponentAwakeSystem::Awake(ProfitBoostComponent* self) {
  self->actionTimer = WrapRepeatedRestTimerFactory::NewChild(self);
  RecordOf(self->ProfitBoostComponentSaveInfo, "ProfitBoostComponent").WrapRepeatedRestTimerSaveInfo =
      self->actionTimer->WrapRepeatedRestTimerSaveInfo;
  ConfigIdChildDictComponent* dict = self->AddComponent<ConfigIdChildDictComponent>();
  for (const DocProfitBoost& row : ConfigTables().TbProfitBoost().DataList())
    ConfigIdChildDictComponentSystem::AddToDict<ProfitBoostPurchaseItem>(dict, row.Id);
}

void ProfitBoostPurchaseItemAwakeSystem::Awake(ProfitBoostPurchaseItem* self, std::int32_t configId) {
  self->configId = configId;
  // DocData reads configId, so the id must be stored before the reward is created.
  self->reward = StoreReward::NewChild(self, ProfitBoostPurchaseItemSystem::DocData(self).RewardId, "profit boost");
}

void ProfitBoostComponentActionTimer::Run(ProfitBoostComponent* self) {
  if (self == nullptr || self->actionTimer == nullptr) return;
  if (WrapRepeatedRestTimerSystem::Run(self->actionTimer)) ProfitBoostComponentSystem::FinishAction(self);
}

}  // namespace Velloran
