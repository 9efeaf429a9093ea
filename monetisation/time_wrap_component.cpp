/*
 * Sells time warps: gems are exchanged for the money earned in a number of seconds at the current
 * income rate. The component's awake step fills its child dictionary with one purchase item per
 * table row, and each item keeps only its config id and looks up price and reward when asked. The
 * income rate comes from a replaceable function shared by the whole process.
 */
#include "monetisation/time_wrap_component.h"

#include <cmath>
#include <utility>

#include "model/config_id_child_dict_component.h"
#include "model/model_support.h"
#include "model/player_info_component.h"
#include "monetisation/store_reward.h"

namespace Velloran {

namespace {

// The static is built on first call, so a source can be installed even during static
// initialisation.
std::function<double()>& IncomeSource() {
  static std::function<double()> source;
  return source;
}

}  // namespace

ConfigIdChildDictComponent* TimeWrapComponentSystem::GetChildDict(const TimeWrapComponent* self) {
  return self->GetComponent<ConfigIdChildDictComponent>();
}

double TimeWrapComponentSystem::GetTotalIncomeInSecond() {
  const std::function<double()>& source = IncomeSource();
  return source ? source() : 0.0;
}

void TimeWrapComponentSystem::SetIncomeSource(std::function<double()> source) { IncomeSource() = std::move(source); }

const DocTimeWrap& TimeWrapPurchaseItemSystem::DocData(const TimeWrapPurchaseItem* self) {
  return ConfigTables().TbTimeWrap().Get(self->configId);
}

bool TimeWrapPurchaseItemSystem::CanPurchase(const TimeWrapPurchaseItem* self) {
  return PlayerInfoComponentSystem::Wallet()->gem >= DocData(self).Price;
}

double TimeWrapPurchaseItemSystem::GetRewardValue(const TimeWrapPurchaseItem* self) {
  const double value = TimeWrapComponentSystem::GetTotalIncomeInSecond() *
                       static_cast<double>(StoreReward::FirstIntValue(DocData(self).RewardId));
  // An income of 2.5 and 3600 seconds give 9000; the finite check is what stops infinity, which
  // would pass the comparison.
  return std::isfinite(value) && value > 0.0 ? value : 0.0;
}

bool TimeWrapPurchaseItemSystem::Purchase(TimeWrapPurchaseItem* self) {
  if (!CanPurchase(self)) return false;
  // Worked out before the gems are taken, so a missing reward row throws while the wallet is still
  // unchanged.
  const double value = GetRewardValue(self);
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  if (!PlayerInfoComponentSystem::Cost(wallet, CurrencyInfo::Gem(DocData(self).Price))) return false;
  PlayerInfoComponentSystem::SetMoney(wallet, wallet->money + value);
  return true;
}

void TimeWrapComponentAwakeSystem::Awake(TimeWrapComponent* self) {
  RecordOf(self->TimeWrapComponentSaveInfo, "TimeWrapComponent");
  ConfigIdChildDictComponent* dict = self->AddComponent<ConfigIdChildDictComponent>();
  for (const DocTimeWrap& row : ConfigTables().TbTimeWrap().DataList())
    ConfigIdChildDictComponentSystem::AddToDict<TimeWrapPurchaseItem>(dict, row.Id);
}

void TimeWrapPurchaseItemAwakeSystem::Awake(TimeWrapPurchaseItem* self, std::int32_t configId) {
  self->configId = configId;
}

}  // namespace Velloran
