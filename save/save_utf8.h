#pragma once
// UTF-8 and UTF-16 conversions of saved texts. Ill-formed input never fails: each
// maximal ill-formed subpart (and each lone UTF-16 surrogate) becomes U+FFFD.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Velloran {

struct Utf8Scan {
  bool wellFormed = true;
  std::size_t utf16Units = 0;  // length in UTF-16 code units; counts U+FFFD for each ill-formed subpart
};

Utf8Scan ScanUtf8(std::string_view text) noexcept;

// Well-formed UTF-8 of bytes, ill-formed subparts replaced by U+FFFD.
std::string Utf8Lossy(std::span<const std::uint8_t> bytes);

// Well-formed UTF-8 of little-endian UTF-16 bytes (an odd last byte is ignored).
std::string Utf16LeToUtf8Lossy(std::span<const std::uint8_t> bytes);

}  // namespace Velloran
