/*
 * Builds reward entities from configuration rows and pays reward rows into the player's wallet.
 * The two paths are independent: a Reward creates its children while it awakes, whereas the payout
 * reads the tables directly and needs no entity. The payout runs in two passes, checking the row
 * completely before it touches the wallet.
 */
#include "model/reward.h"

#include <stdexcept>
#include <string>

#include "framework/root.h"
#include "model/model_support.h"
#include "model/player_info_component.h"

namespace Velloran {

namespace {

std::string RewardName(std::int32_t rewardId) { return "reward " + std::to_string(rewardId); }

// A scene that has no wallet of its own falls back to the global one, just as a null scene does.
PlayerInfoComponent* WalletOf(EntityScene* scene) {
  if (scene != nullptr)
    if (auto* wallet = scene->GetComponent<PlayerInfoComponent>()) return wallet;
  return PlayerInfoComponentSystem::Wallet();
}

}  // namespace

const DocReward& RewardSystem::DocData(const Reward* self) { return ConfigTables().TbReward().Get(self->configId); }

RewardInfo* RewardSystem::AddItem(Reward* self) { return RewardInfoFactory::NewChild(self, 0); }

const DocRewardInfo& RewardInfoSystem::DocData(const RewardInfo* self) {
  return ConfigTables().TbRewardInfo().Get(self->configId);
}

Reward* RewardFactory::NewChild(Entity* parent, std::int32_t rewardId) {
  return parent->AddChild<Reward, std::int32_t>(rewardId);
}

RewardInfo* RewardInfoFactory::NewChild(Reward* parent, std::int32_t infoId) {
  auto* info = parent->AddChild<RewardInfo, std::int32_t>(infoId);
  // RewardDestroySystem disposes the children it finds in this list, so a RewardInfo attached to
  // the reward by another path would not be reached by it.
  parent->childList.emplace_back(info);
  return info;
}

const DocRewardInfo& RewardHelper::GetRewardInfoDocDataByIndex(std::int32_t rewardId, std::int32_t index) {
  const Tables& tables = ConfigTables();
  // The null-returning lookup is used so that the error can name the reward.
  const DocReward* reward = tables.TbReward().GetOrDefault(rewardId);
  if (reward == nullptr) throw std::out_of_range(RewardName(rewardId) + " has no TbReward row");
  // With three InfoIds the valid indexes are 0 to 2, and both -1 and 3 throw. An empty list
  // refuses every index.
  if (index < 0 || static_cast<std::size_t>(index) >= reward->InfoIds.size())
    throw std::out_of_range(RewardName(rewardId) + " has no reward info at index " + std::to_string(index) + " (it has " +
                            std::to_string(reward->InfoIds.size()) + ")");
  const std::int32_t infoId = reward->InfoIds[static_cast<std::size_t>(index)];
  const DocRewardInfo* info = tables.TbRewardInfo().GetOrDefault(infoId);
  if (info == nullptr)
    throw std::out_of_range(RewardName(rewardId) + " names reward info " + std::to_string(infoId) +
                            ", which has no TbRewardInfo row");
  return *info;
}

void RewardHelper::ParseAndGainReward(EntityScene* scene, std::int32_t rewardId) {
  const Tables& tables = ConfigTables();
  const DocReward* reward = tables.TbReward().GetOrDefault(rewardId);
  if (reward == nullptr) throw std::out_of_range(RewardName(rewardId) + " has no TbReward row");
  std::vector<const DocRewardInfo*> infos;
  // First pass: if the third entry is bad, the first two have not been paid yet. An id that is
  // listed twice is collected, and later paid, twice.
  for (std::size_t i = 0; i < reward->InfoIds.size(); ++i) {
    const DocRewardInfo& info = GetRewardInfoDocDataByIndex(rewardId, static_cast<std::int32_t>(i));
    if (info.Type != ERewardInfoType::None && info.Type != ERewardInfoType::Money && info.Type != ERewardInfoType::Gem)
      throw std::out_of_range(RewardName(rewardId) + ": reward info " + std::to_string(info.Id) +
                              " has a type out of range: " + std::to_string(static_cast<int>(info.Type)));
    infos.push_back(&info);
  }
  PlayerInfoComponent* wallet = nullptr;
  for (const DocRewardInfo* info : infos) {
    // The wallet is looked up at the first entry that pays, so a reward with no entries or only
    // None entries does not need one.
    if (info->Type != ERewardInfoType::None && wallet == nullptr) wallet = WalletOf(scene);
    switch (info->Type) {
      case ERewardInfoType::Money:
        PlayerInfoComponentSystem::SetMoney(wallet, wallet->money + static_cast<double>(info->IntValue1));
        break;
      case ERewardInfoType::Gem:
        // The sum is formed in 64 bits and then held to the 32-bit range: 2147483647 gems plus 10
        // stay at 2147483647 instead of overflowing.
        PlayerInfoComponentSystem::SetGem(wallet, SaturateToInt32(std::int64_t{wallet->gem} + info->IntValue1));
        break;
      default:
        break;
    }
  }
}

void RewardAwakeSystem::Awake(Reward* self, std::int32_t rewardId) {
  // The id has to be set first, because DocData finds the row through it. An id without a row
  // throws before a child is created.
  self->configId = rewardId;
  for (std::int32_t infoId : RewardSystem::DocData(self).InfoIds) RewardInfoFactory::NewChild(self, infoId);
}

void RewardDestroySystem::Destroy(Reward* self) {
  self->configId = -1;
  // A child that was disposed earlier leaves an empty reference, which is skipped.
  for (const EntityRef<RewardInfo>& ref : self->childList)
    if (RewardInfo* info = ref.Get()) info->Dispose();
  self->childList.clear();
}

void RewardInfoAwakeSystem::Awake(RewardInfo* self, std::int32_t infoId) { self->configId = infoId; }

void RewardInfoDestroySystem::Destroy(RewardInfo* self) { self->configId = -1; }

}  // namespace Velloran
