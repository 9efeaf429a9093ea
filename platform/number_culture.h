#pragma once
// The number culture: the decimal separator that number formatting in the current culture uses
// ("." by default). The invariant culture always uses ".". A setting for the host and tests.
#include <string>

namespace Engine {

class NumberCulture {
 public:
  static const std::string& DecimalSeparator();
  static constexpr const char* kInvariantDecimalSeparator = ".";
  // An empty separator throws std::invalid_argument.
  static void SetDecimalSeparator(std::string separator);
  // Back to ".".
  static void Reset();
};

}  // namespace Engine
