/*
 * Pays out gems for as long as the item has claims left. Awake builds the feature and reward
 * children and fills the claims, ClaimReward spends one and credits the wallet, and
 * ResetRewardTimes refills them. The count is held in both the item and its save record, so every
 * change here writes the two together.
 */
#include "monetisation/gem_trade_ad_item.h"

#include "framework/root.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "model/save_restore.h"
#include "model/wrap_feature_component.h"
#include "monetisation/monetisation_events.h"
#include "monetisation/store_reward.h"

namespace Velloran {

namespace {

GemTradeAdItemSaveInfo& Record(GemTradeAdItem* self) { return RecordOf(self->GemTradeAdItemSaveInfo, "GemTradeAdItem"); }

void WriteClaims(GemTradeAdItem* self, std::int32_t value) {
  Record(self).claimedRewardTimes = value;
  self->claimedRewardTimes = value;
}

}  // namespace

const DocGemAd& GemTradeAdItemSystem::DocData(const GemTradeAdItem* self) {
  return ConfigTables().TbGemAd().Get(self->configId);
}

bool GemTradeAdItemSystem::Activate(GemTradeAdItem* self, std::int32_t producerId, std::int32_t level) {
  // A missing feature child counts as not switched on, so no event is published for it.
  if (self->featureComponent == nullptr || !WrapFeatureComponentSystem::Activate(self->featureComponent, producerId, level))
    return false;
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, GemTradeAdItemFeatureActiveEvent{});
  return true;
}

bool GemTradeAdItemSystem::CanClaimReward(const GemTradeAdItem* self) { return self->claimedRewardTimes > 0; }

std::int32_t GemTradeAdItemSystem::GetRewardValue(const GemTradeAdItem* self) {
  return StoreReward::FirstIntValue(self->reward);
}

bool GemTradeAdItemSystem::ClaimReward(GemTradeAdItem* self) {
  if (!CanClaimReward(self)) return false;
  const std::int32_t value = GetRewardValue(self);
  // The claim is spent before the wallet changes and the event goes out, so a handler reading the
  // item during the publish sees the lowered count. With 1 left it drops to 0, and the next call
  // returns false.
  WriteClaims(self, self->claimedRewardTimes - 1);
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  // Adding in 64 bits keeps the sum from overflowing before it is cut to range: 2147483600 + 100
  // ends as 2147483647.
  PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(static_cast<std::int64_t>(wallet->gem) + value));
  if (EntityScene* scene = Root::RootScene())
    EntityEventSystem::Instance()->Publish(scene, GemTradeAdItemClaimRewardEvent{});
  return true;
}

void GemTradeAdItemSystem::ResetRewardTimes(GemTradeAdItem* self) { WriteClaims(self, DocData(self).MaxTimes); }

void GemTradeAdItemSystem::DeserializeSaveInfo(GemTradeAdItem* self) {
  GemTradeAdItemSaveInfo& record = Record(self);
  const RestoredRecord loaded{nullptr, GemTradeAdItemSaveInfo::kSaveName};
  const bool known = ConfigTables().TbGemAd().GetOrDefault(record.configId) != nullptr;
  // The id has to be settled first, because DocData below looks up the row by self->configId to
  // get the upper bound for the claims.
  self->configId = record.configId = HoldRestoredId(loaded, "configId", record.configId, known, self->configId);
  self->claimedRewardTimes = record.claimedRewardTimes =
      HoldRestored(loaded, "claimedRewardTimes", record.claimedRewardTimes, 0, DocData(self).MaxTimes);
}

GemTradeAdItem* GemTradeAdItemSystem::Instance() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<GemTradeAdItem>() : nullptr;
}

void GemTradeAdItemAwakeSystem::Awake(GemTradeAdItem* self, std::int32_t configId) {
  GemTradeAdItemSaveInfo& record = Record(self);
  self->featureComponent =
      WrapFeatureComponentFactory::NewChild(self, ConfigTables().TbCommonConfig()->GemTradeAdItemFeatureId);
  record.WrapFeatureComponentSaveInfo = self->featureComponent->WrapFeatureComponentSaveInfo;
  // Set before the DocData calls that follow, which find the row through it.
  self->configId = record.configId = configId;
  WriteClaims(self, GemTradeAdItemSystem::DocData(self).MaxTimes);
  self->reward = StoreReward::NewChild(self, GemTradeAdItemSystem::DocData(self).RewardId, "gems for an ad");
}

}  // namespace Velloran
