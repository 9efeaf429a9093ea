/*
 * Ties each paid change of a model component to the player's wallet. Every operation repeats its
 * own check before it acts, so a caller need not ask first, and the wallet is looked up anew for
 * each check and each charge.
 */
#include "model/cost_contexts.h"

#include "model/available_component.h"
#include "model/player_info_component.h"
#include "model/wrap_int.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_unlock_component.h"

namespace Velloran {

namespace {

bool CanCost(const CurrencyInfo& price) {
  return PlayerInfoComponentSystem::CanCost(PlayerInfoComponentSystem::Wallet(), price);
}

bool Cost(const CurrencyInfo& price) {
  return PlayerInfoComponentSystem::Cost(PlayerInfoComponentSystem::Wallet(), price);
}

}  // namespace

bool LevelContext::CanLevelUp(const WrapLevelComponent* level, const CurrencyInfo& price) {
  return CanCost(price) && WrapLevelComponentSystem::CanLevelUp(level);
}

bool LevelContext::LevelUp(WrapLevelComponent* level, const CurrencyInfo& price) {
  if (!CanLevelUp(level, price)) return false;
  Cost(price);
  WrapLevelComponentSystem::DoLevelUp(level);
  return true;
}

bool UnlockContext::CanUnlock(const WrapUnlockComponent* unlock, const CurrencyInfo& price) {
  return CanCost(price) && WrapUnlockComponentSystem::CanUnlock(unlock);
}

bool UnlockContext::Unlock(WrapUnlockComponent* unlock, Entity* collectionOwner, const CurrencyInfo& price) {
  if (!CanUnlock(unlock, price)) return false;
  // The unlock can still refuse after the check has passed, so the charge waits for its success;
  // charging first would take the price for a component that stayed locked.
  if (!WrapUnlockComponentSystem::Unlock(unlock, collectionOwner)) return false;
  Cost(price);
  return true;
}

bool ResetContext::CanReset(const WrapResetComponent* reset, const CurrencyInfo& price) {
  return CanCost(price) && WrapResetComponentSystem::IsRequiredReset(reset);
}

bool ResetContext::Reset(WrapResetComponent* reset, const CurrencyInfo& price) {
  if (!CanReset(reset, price)) return false;
  Cost(price);
  WrapResetComponentSystem::DoReset(reset);
  return true;
}

bool AvailableContext::CanAvailableByCurrency(const AvailableComponent* available) {
  // Both the price and the flag are read from the component, so it must not be null.
  return CanCost(available->currencyInfo) && !available->isAvailable;
}

bool AvailableContext::AvailableByCurrency(AvailableComponent* available) {
  if (!CanAvailableByCurrency(available)) return false;
  Cost(available->currencyInfo);
  available->isAvailable = true;
  return true;
}

bool IntReplaceContext::CanReplace(const WrapInt* value, const CurrencyInfo& price) {
  return value->replaceTimes <= 0 || CanCost(price);
}

bool IntReplaceContext::Replace(WrapInt* value, std::int32_t newId, const CurrencyInfo& price) {
  if (!CanReplace(value, price)) return false;
  // This counts the replacement, so CanReplace has to be asked before it: at replaceTimes 0 any
  // price passes, but at 1 the wallet must be able to pay.
  WrapConfigIdReplaceComponentSystem::Replace(value, newId);
  Cost(price);
  return true;
}

}  // namespace Velloran
