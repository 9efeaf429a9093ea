/*
 * Keeps one process-wide decimal separator that the getter, the setter and the reset share.
 */
#include "platform/number_culture.h"

#include <stdexcept>

namespace Engine {

namespace {
std::string& Separator() {
  // Never freed, so code running during static destruction can still read it.
  static std::string* separator = new std::string(".");
  return *separator;
}
}  // namespace

const std::string& NumberCulture::DecimalSeparator() { return Separator(); }

void NumberCulture::SetDecimalSeparator(std::string separator) {
  if (separator.empty()) throw std::invalid_argument("NumberCulture::SetDecimalSeparator: empty separator");
  Separator() = std::move(separator);
}

void NumberCulture::Reset() { Separator().assign(1, '.'); }

}  // namespace Engine
