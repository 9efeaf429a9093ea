#pragma once
// OfflineRevenueComponent (root scene): the money earned while the game did
// not run, computed once from the time since the last save and kept until
// claimed. Never negative: an absence that comes out negative pays nothing.
#include "framework/entity.h"

namespace Velloran {

class OfflineRevenueComponent final : public Entity {
 public:
  double cacheRewardValue = 0.0;  // money; 0 = none computed
};

class OfflineRevenueComponentSystem {
 public:
  // cacheRewardValue, computed first while it is not positive.
  static double GetRewardValue(OfflineRevenueComponent* self);
  // cacheRewardValue = total income per second x OfflineRevenueMul x whole
  // periods of OfflineRevenueCalDuration in min(now - lastLoginTime,
  // OfflineRevenueMaxDuration); 0 for a negative absence or a period of 0.
  // Nothing without a PlayerInfoComponent.
  static void CalRewardValue(OfflineRevenueComponent* self);
  static double GetAdRewardValue(const OfflineRevenueComponent* self);
  static std::int32_t GetOfflineAdMul();
  // Pays cacheRewardValue (or its ad multiple), clears it and stamps the login
  // time, so the same absence is never paid twice.
  static void ClaimReward(OfflineRevenueComponent* self);
  static void ClaimAdReward(OfflineRevenueComponent* self);
  static double GetOfflineRevenue();
  static std::int32_t GetOfflineRevenueMaxDuration();
  static std::int32_t GetOfflineRevenueCalDuration();
};

}  // namespace Velloran
