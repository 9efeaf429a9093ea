/*
 * Makes the reward child of a store offer and reads an offer's amount, either from the table by
 * reward id or from the reward child already made.
 */
#include "monetisation/store_reward.h"

#include <stdexcept>
#include <string>

#include "model/reward.h"

namespace Velloran {

Reward* StoreReward::NewChild(Entity* offer, std::int32_t rewardId, const char* offerName) {
  try {
    // Checked before the child is made, so a bad row leaves no half-built reward behind.
    RewardHelper::GetRewardInfoDocDataByIndex(rewardId, 0);
  } catch (const std::out_of_range& e) {
    // An offer name "X" and a message "m" give "X: m"; other exception types pass through
    // unchanged.
    throw std::out_of_range(std::string(offerName) + ": " + e.what());
  }
  return RewardFactory::NewChild(offer, rewardId);
}

std::int32_t StoreReward::FirstIntValue(std::int32_t rewardId) {
  return RewardHelper::GetRewardInfoDocDataByIndex(rewardId, 0).IntValue1;
}

std::int32_t StoreReward::FirstIntValue(const Reward* reward) {
  if (reward == nullptr) throw std::logic_error("a store offer has no reward child");
  // An empty list and a first info that is gone both become null and share the error below.
  const RewardInfo* info = reward->childList.empty() ? nullptr : reward->childList.front().Get();
  if (info == nullptr)
    throw std::logic_error("reward " + std::to_string(reward->configId) + " of a store offer has no reward info");
  return RewardInfoSystem::DocData(info).IntValue1;
}

}  // namespace Velloran
