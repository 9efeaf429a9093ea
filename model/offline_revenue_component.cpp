/*
 * Prices the time the player was away and pays it into the wallet. CalRewardValue fills
 * cacheRewardValue from current income and the time since lastLoginTime; a claim empties that
 * cache and passes the amount to Pay, which stamps a new login time. Claims compute nothing
 * themselves, so GetRewardValue or CalRewardValue must run first.
 */
#include "model/offline_revenue_component.h"

#include <algorithm>

#include "framework/root.h"
#include "framework/time_info.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"

namespace Velloran {

namespace {

const OfflineRevenueConfig& Config() { return ConfigTables().TbOfflineRevenueConfig().Data(); }

PlayerInfoComponent* WalletOrNull() {
  EntityScene* scene = Root::RootScene();
  return scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr;
}

void Pay(double amount) {
  PlayerInfoComponent* wallet = WalletOrNull();
  if (wallet == nullptr) return;
  if (amount > 0.0) PlayerInfoComponentSystem::SetMoney(wallet, FiniteMoney(wallet->money + amount));
  // Stamped even when the amount is 0, so the next absence is counted from this claim.
  PlayerInfoComponentSystem::SaveLastLoginTime(wallet);
}

}  // namespace

double OfflineRevenueComponentSystem::GetRewardValue(OfflineRevenueComponent* self) {
  // Zero doubles as "not computed", so an absence worth nothing is worked out again on each call.
  if (self->cacheRewardValue <= 0.0) CalRewardValue(self);
  return self->cacheRewardValue;
}

void OfflineRevenueComponentSystem::CalRewardValue(OfflineRevenueComponent* self) {
  const PlayerInfoComponent* wallet = WalletOrNull();
  if (wallet == nullptr) return;
  const OfflineRevenueConfig& c = Config();
  const std::int64_t away = SaturatingSub(TimeHelper::ClientNowSeconds(), wallet->lastLoginTime);
  const std::int64_t elapsed = std::min<std::int64_t>(away, c.OfflineRevenueMaxDuration);
  // With a period of 60 s, 605 s away counts as 10 periods and the last 5 s earn nothing. The test
  // on the period also prevents division by zero.
  const std::int64_t periods = (elapsed > 0 && c.OfflineRevenueCalDuration > 0) ? elapsed / c.OfflineRevenueCalDuration : 0;
  const double value = NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond() *
                       static_cast<double>(c.OfflineRevenueMul) * static_cast<double>(periods);
  self->cacheRewardValue = std::max(0.0, FiniteMoney(value));
}

std::int32_t OfflineRevenueComponentSystem::GetOfflineAdMul() { return Config().OfflineRevenueAdMul; }

double OfflineRevenueComponentSystem::GetAdRewardValue(const OfflineRevenueComponent* self) {
  return std::max(0.0, FiniteMoney(self->cacheRewardValue * GetOfflineAdMul()));
}

void OfflineRevenueComponentSystem::ClaimReward(OfflineRevenueComponent* self) {
  const double amount = self->cacheRewardValue;
  // Cleared before Pay, so the cache already reads 0 when the money event goes out.
  self->cacheRewardValue = 0.0;
  Pay(amount);
}

void OfflineRevenueComponentSystem::ClaimAdReward(OfflineRevenueComponent* self) {
  const double amount = GetAdRewardValue(self);
  self->cacheRewardValue = 0.0;
  Pay(amount);
}

double OfflineRevenueComponentSystem::GetOfflineRevenue() {
  // A rate per second, without periods or the duration cap.
  return FiniteMoney(NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecond() * Config().OfflineRevenueMul);
}

std::int32_t OfflineRevenueComponentSystem::GetOfflineRevenueMaxDuration() { return Config().OfflineRevenueMaxDuration; }
std::int32_t OfflineRevenueComponentSystem::GetOfflineRevenueCalDuration() { return Config().OfflineRevenueCalDuration; }

}  // namespace Velloran
