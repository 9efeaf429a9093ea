#pragma once
// NumberUnitConversion: big amounts as a short mantissa and a unit symbol of TbNumberUnit.
#include <string>

namespace Velloran {

struct TbNumberUnit;

struct NumberUnitConversion {
  // A value up to g: rounded half to even, invariant general format, no unit. Above g: divided by
  // g until below g (at least once), cut to maxNumCount significant digits by CutOffDecimal and
  // written in the current culture followed by GetUnit of the number of divisions. A value that is
  // not finite is written "NaN", "Infinity" or "-Infinity" without a unit. Throws
  // std::invalid_argument for g below 2 (the division would never end).
  static std::string ToUnit(double value, int g, int maxNumCount);
  static std::string ToUnit(const TbNumberUnit& table, double value, int g, int maxNumCount);
  // Half-to-even rounding of value to maxNumCount digits, counting the digits before the "." of
  // its invariant general text (the whole text when it has none).
  static double CutOffDecimal(double value, int maxNumCount);
  // The symbol of row units - 1 when 1 <= units < the row count, else "". The table is the loaded
  // configuration's (std::logic_error while none is loaded); a missing row throws as the table's
  // lookup does.
  static std::string GetUnit(int units);
  static std::string GetUnit(const TbNumberUnit& table, int units);
  // value * 10^mi truncated toward zero to a 32-bit integer (held to that range), divided by
  // 10^mi: 4.37 with mi 1 -> 4.3, -4.37 -> -4.3. NaN stays NaN.
  static double KeepDecimalPlace(double value, int mi);
};

}  // namespace Velloran
