#include "monetisation/store_reward.h"

#include "model/reward.h"

namespace Velloran {

std::int32_t StoreReward::FirstIntValue(std::int32_t rewardId) {
  return RewardHelper::GetRewardInfoDocDataByIndex(rewardId, 0).IntValue1;
}

}  // namespace Velloran
