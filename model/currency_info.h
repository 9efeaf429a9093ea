#pragma once
// CurrencyInfo: a price. Only the member of its type counts (the other is 0);
// a price of type None is free.
#include <cstdint>

#include "config/config_enums.h"

namespace Velloran {

struct CurrencyInfo {
  CurrencyType currencyType = CurrencyType::None;
  double moneyValue = 0.0;  // whole units of money
  std::int32_t gemValue = 0;

  static CurrencyInfo Money(double value) { return {CurrencyType::Money, value, 0}; }
  static CurrencyInfo Gem(std::int32_t value) { return {CurrencyType::Gem, 0.0, value}; }
  static CurrencyInfo Free() { return {}; }

  friend bool operator==(const CurrencyInfo&, const CurrencyInfo&) = default;
};

}  // namespace Velloran
