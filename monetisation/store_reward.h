#pragma once
// The reward child of a store offer and its amount: IntValue1 of the reward's
// first info (gems, ms or seconds, by offer).
#include <cstdint>

namespace Velloran {

class Entity;
class Reward;

class StoreReward {
 public:
  // A Reward child of `offer` for the TbReward row `rewardId`, with its infos.
  // Throws std::out_of_range naming the offer and the reward when the row or
  // its first info is missing (a configuration fault), adding nothing.
  static Reward* NewChild(Entity* offer, std::int32_t rewardId, const char* offerName);
  // IntValue1 of the reward's first info. A null reward or one without infos
  // throws std::logic_error.
  static std::int32_t FirstIntValue(const Reward* reward);
  // IntValue1 of the first info of the TbReward row `rewardId` (an offer
  // without a reward child, the time warp). Throws std::out_of_range naming
  // the reward when the row or its first info is missing.
  static std::int32_t FirstIntValue(std::int32_t rewardId);
};

}  // namespace Velloran
