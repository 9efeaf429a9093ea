#pragma once
// The amount of a store offer: IntValue1 of the first reward info of its
// reward row (gems, ms or seconds, by offer).
#include <cstdint>

namespace Velloran {

class StoreReward {
 public:
  // Throws std::out_of_range naming the reward when the row or its first info
  // is missing (a configuration fault).
  static std::int32_t FirstIntValue(std::int32_t rewardId);
};

}  // namespace Velloran
