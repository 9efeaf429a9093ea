#include "monetisation/store_reward.h"

#include <stdexcept>
#include <string>

#include "model/model_support.h"

namespace Velloran {

std::int32_t StoreReward::FirstIntValue(std::int32_t rewardId) {
  const Tables& tables = ConfigTables();
  const DocReward* reward = tables.TbReward().GetOrDefault(rewardId);
  if (reward == nullptr) throw std::out_of_range("store reward " + std::to_string(rewardId) + " has no TbReward row");
  if (reward->InfoIds.empty())
    throw std::out_of_range("store reward " + std::to_string(rewardId) + " has no reward info");
  const DocRewardInfo* info = tables.TbRewardInfo().GetOrDefault(reward->InfoIds.front());
  if (info == nullptr)
    throw std::out_of_range("store reward " + std::to_string(rewardId) + " names reward info " +
                            std::to_string(reward->InfoIds.front()) + ", which has no TbRewardInfo row");
  return info->IntValue1;
}

}  // namespace Velloran
