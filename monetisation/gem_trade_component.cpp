/*
 * Builds the gem packs from the table and pays them out. The component's awake adds one child per
 * row to a dictionary, FindByProductId searches that dictionary for a store product, and Purchase
 * credits the wallet. The amount depends on the pack's isFirstPurchase flag, which starts true and
 * is cleared by the first payout.
 */
#include "monetisation/gem_trade_component.h"

#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/store_reward.h"

namespace Velloran {

ConfigIdChildDictComponent* GemTradeComponentSystem::GetChildDict(const GemTradeComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

GemTradePurchaseItem* GemTradeComponentSystem::FindByProductId(const GemTradeComponent* self,
                                                               std::string_view productId) {
  const ConfigIdChildDictComponent* dict = GetChildDict(self);
  // An empty id is turned away here, so it can never match a row whose ProductId is empty.
  if (dict == nullptr || productId.empty()) return nullptr;
  for (const EntityRef<Entity>& child : dict->childWithConfigIdDict.Values()) {
    // The cast gives null both for a reference with no entity and for a child of another type, and
    // the loop skips either.
    auto* item = dynamic_cast<GemTradePurchaseItem*>(child.Get());
    if (item != nullptr && GemTradePurchaseItemSystem::DocData(item).ProductId == productId) return item;
  }
  return nullptr;
}

const DocGemPurchase& GemTradePurchaseItemSystem::DocData(const GemTradePurchaseItem* self) {
  return ConfigTables().TbGemPurchase().Get(self->configId);
}

std::int32_t GemTradePurchaseItemSystem::GetOriginRewardValue(const GemTradePurchaseItem* self) {
  return StoreReward::FirstIntValue(self->reward);
}

std::int32_t GemTradePurchaseItemSystem::GetFirstTimeRewardValue(const GemTradePurchaseItem* self) {
  // Doubled in 64 bits, then cut to range: 1500000000 would give 3000000000 and is returned as
  // 2147483647.
  return SaturateToInt32(static_cast<std::int64_t>(GetOriginRewardValue(self)) * 2);
}

std::int32_t GemTradePurchaseItemSystem::GetRewardValue(const GemTradePurchaseItem* self) {
  return self->isFirstPurchase ? GetFirstTimeRewardValue(self) : GetOriginRewardValue(self);
}

void GemTradePurchaseItemSystem::Purchase(GemTradePurchaseItem* self) {
  // The value must be read before the flag is cleared below, or the first purchase would lose its
  // double: a 500-gem pack pays 1000 once, then 500.
  const std::int32_t value = GetRewardValue(self);
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(static_cast<std::int64_t>(wallet->gem) + value));
  self->isFirstPurchase = false;
  // Without a root scene the gems are still paid and only the event is left out.
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, GemTradePurchaseItemPurchaseSuccessEvent{self->configId});
}

void GemTradeComponentAwakeSystem::Awake(GemTradeComponent* self) {
  RecordOf(self->GemTradeComponentSaveInfo, "GemTradeComponent");
  ConfigIdChildDictComponent* dict = self->AddComponent<ConfigIdChildDictComponent>();
  for (const DocGemPurchase& row : ConfigTables().TbGemPurchase().DataList())
    ConfigIdChildDictComponentSystem::AddToDict<GemTradePurchaseItem>(dict, row.Id);
}

void GemTradePurchaseItemAwakeSystem::Awake(GemTradePurchaseItem* self, std::int32_t configId) {
  // DocData finds the row by this id, so it is set before the reward is built.
  self->configId = configId;
  self->isFirstPurchase = true;
  self->reward = StoreReward::NewChild(self, GemTradePurchaseItemSystem::DocData(self).RewardId, "gem pack");
}

}  // namespace Velloran
