/*
 * Shortens large numbers by dividing them by a base until they fall below it, then adds the symbol
 * the number unit table has for that many divisions. Both ToUnit forms share one routine and
 * differ only in whether the caller supplies the table or the loaded configuration does.
 * CutOffDecimal limits the digits of the scaled value, and KeepDecimalPlace is a separate helper
 * that the conversion does not use.
 */
#include "ui/number_unit_conversion.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "config/tavisk_config_component.h"
#include "ui/number_text.h"

namespace Velloran {

namespace {

const TbNumberUnit& LoadedTable() {
  TaviskConfigComponent* config = TaviskConfigComponent::Instance.Get();
  if (config == nullptr) throw std::logic_error("NumberUnitConversion: no configuration loaded");
  return config->GetTables().TbNumberUnit();
}

// `table` null: the loaded configuration's, read only when a unit is written.
std::string WriteUnit(const TbNumberUnit* table, double value, int g, int maxNumCount) {
  // A base of 1 would never shrink the value, and the loop below would not end.
  if (g < 2) throw std::invalid_argument("NumberUnitConversion.ToUnit: base " + std::to_string(g) + " below 2");
  // Infinity stays infinite however often it is divided, so it has to leave before the loop.
  if (!std::isfinite(value)) return NumberText::General(value, NumberCulture::Current);
  // Values up to and including the base, negative ones too, are written as whole numbers without a
  // unit.
  if (value <= g) return NumberText::General(std::nearbyint(value), NumberCulture::Invariant);
  int units = 0;
  // With a base of 1000, 1500000 becomes 1500 and then 1.5, which makes two units.
  do {
    value /= g;
    ++units;
  } while (value >= g);
  std::string out;
  NumberText::AppendGeneral(out, NumberUnitConversion::CutOffDecimal(value, maxNumCount), NumberCulture::Current);
  out += NumberUnitConversion::GetUnit(table != nullptr ? *table : LoadedTable(), units);
  return out;
}

}  // namespace

std::string NumberUnitConversion::ToUnit(double value, int g, int maxNumCount) {
  return WriteUnit(nullptr, value, g, maxNumCount);
}

std::string NumberUnitConversion::ToUnit(const TbNumberUnit& table, double value, int g, int maxNumCount) {
  return WriteUnit(&table, value, g, maxNumCount);
}

double NumberUnitConversion::CutOffDecimal(double value, int maxNumCount) {
  // Up to 15 digits, a point, a sign and an exponent: kept between calls so that no call allocates.
  static thread_local std::string text;
  text.clear();
  NumberText::AppendGeneral(text, value, NumberCulture::Invariant);
  const std::size_t point = text.find('.');
  const int digits = static_cast<int>(point == std::string::npos ? text.size() : point);
  // The digits before the point use up part of the allowance: 12.345 with 3 digits has 2 there, so
  // the factor is 10 and the result 12.3. It rounds to the nearest value, not down.
  const double factor = std::pow(10.0, maxNumCount - digits);
  return std::nearbyint(value * factor) / factor;
}

std::string NumberUnitConversion::GetUnit(int units) { return GetUnit(LoadedTable(), units); }

std::string NumberUnitConversion::GetUnit(const TbNumberUnit& table, int units) {
  // Counting starts at 1, so one division asks for Get(0). A count out of range gives an empty
  // text, and the number then appears without a symbol.
  if (units < 1 || static_cast<std::size_t>(units) >= table.DataList().size()) return {};
  return std::string(table.Get(units - 1).Symbol);
}

double NumberUnitConversion::KeepDecimalPlace(double value, int mi) {
  const double factor = std::pow(10.0, mi);
  // Cuts toward zero: 2.349 at one place becomes 23 and then 2.3, and -2.349 becomes -2.3.
  const double scaled = std::trunc(value * factor);
  if (std::isnan(scaled)) return scaled;
  constexpr double lo = std::numeric_limits<std::int32_t>::min();
  constexpr double hi = std::numeric_limits<std::int32_t>::max();
  // Clamped first because converting a double outside the integer's range is undefined. At two
  // places the largest result is therefore 21474836.47.
  const auto whole = static_cast<std::int32_t>(scaled < lo ? lo : scaled > hi ? hi : scaled);
  return whole / factor;
}

}  // namespace Velloran
