#pragma once
// Cost contexts: check a price against the root scene's wallet, charge it and
// apply a level-up, unlock, reset, availability or replacement in one step.
// Each checks first and returns false without side effects when refused.
#include <cstdint>

#include "framework/entity.h"
#include "model/currency_info.h"

namespace Velloran {

class AvailableComponent;
class WrapInt;
class WrapLevelComponent;
class WrapResetComponent;
class WrapUnlockComponent;

class LevelContext {
 public:
  // The wallet can pay and the level is below its maximum.
  static bool CanLevelUp(const WrapLevelComponent* level, const CurrencyInfo& price);
  // Charges price, then one level up.
  static bool LevelUp(WrapLevelComponent* level, const CurrencyInfo& price);
};

class UnlockContext {
 public:
  // The wallet can pay and the component is locked.
  static bool CanUnlock(const WrapUnlockComponent* unlock, const CurrencyInfo& price);
  // Unlocks (into the unlocked map on collectionOwner's collection), then
  // charges price.
  static bool Unlock(WrapUnlockComponent* unlock, Entity* collectionOwner, const CurrencyInfo& price);
};

class ResetContext {
 public:
  // The wallet can pay and the owner is due a reset (at its maximum level,
  // resets left).
  static bool CanReset(const WrapResetComponent* reset, const CurrencyInfo& price);
  // Charges price, then the reset (which clears the owner's level).
  static bool Reset(WrapResetComponent* reset, const CurrencyInfo& price);
};

class AvailableContext {
 public:
  // The wallet can pay the component's price and the line is not available.
  static bool CanAvailableByCurrency(const AvailableComponent* available);
  // Charges the price and makes the line available (its countdown is not
  // stopped).
  static bool AvailableByCurrency(AvailableComponent* available);
};

class IntReplaceContext {
 public:
  // A first replacement is always allowed; later ones when the wallet can pay.
  static bool CanReplace(const WrapInt* value, const CurrencyInfo& price);
  // value = newId and one more replacement, then charges price (a first
  // replacement that the wallet cannot pay is free).
  static bool Replace(WrapInt* value, std::int32_t newId, const CurrencyInfo& price);
};

}  // namespace Velloran
