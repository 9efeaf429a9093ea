/*
 * Converts saved text between UTF-8 and UTF-16 and replaces broken sequences instead of rejecting
 * them. ScanUtf8 and Utf8Lossy walk the bytes the same way: ASCII takes a short path, and other
 * lead bytes go to DecodeOne, whose return value moves the index on. AppendUtf8 encodes the
 * results for both lossy converters. Because the scan and the conversion share one decoder, they
 * agree on where a broken sequence ends.
 */
#include "save/save_utf8.h"

namespace Velloran {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at bytes[i]. Returns the bytes consumed (at least 1) and
// sets cp; a maximal ill-formed subpart gives kReplacement and clears wellFormed.
std::size_t DecodeOne(const std::uint8_t* bytes, std::size_t size, std::size_t i, char32_t& cp,
                      bool& wellFormed) noexcept {
  const std::uint8_t b0 = bytes[i];
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  std::size_t need;
  std::uint8_t lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms, F5 and above would pass U+10FFFF, and 80 to BF
  // cannot lead, so these fall through to the replacement branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // These limits reject overlong forms (E0 A0 80 is U+0800, the first to need three bytes) and
    // surrogates (ED 9F BF is U+D7FF, the last before them).
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte range.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    cp = kReplacement;
    wellFormed = false;
    return 1;
  }
  for (std::size_t k = 1; k <= need; ++k) {
    if (i + k >= size) {
      cp = kReplacement;
      wellFormed = false;
      return k;
    }
    const std::uint8_t b = bytes[i + k];
    const bool ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!ok) {
      cp = kReplacement;
      wellFormed = false;
      // The offending byte is not consumed, since it may start a character: E2 82 41 returns 2,
      // and 41 is then read as 'A'.
      return k;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  return need + 1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

Utf8Scan ScanUtf8(std::string_view text) noexcept {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t size = text.size();
  Utf8Scan scan;
  std::size_t i = 0;
  while (i < size) {
    if (bytes[i] < 0x80) {
      ++i;
      ++scan.utf16Units;
      continue;
    }
    char32_t cp;
    const std::size_t used = DecodeOne(bytes, size, i, cp, scan.wellFormed);
    scan.utf16Units += cp >= 0x10000 ? 2 : 1;
    i += used;
  }
  return scan;
}

std::string Utf8Lossy(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] < 0x80) {
      out.push_back(static_cast<char>(bytes[i++]));
      continue;
    }
    char32_t cp;
    bool wellFormed = true;
    i += DecodeOne(bytes.data(), bytes.size(), i, cp, wellFormed);
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf16LeToUtf8Lossy(std::span<const std::uint8_t> bytes) {
  std::string out;
  const std::size_t units = bytes.size() / 2;
  out.reserve(units);
  auto unitAt = [&](std::size_t k) -> char32_t { return bytes[2 * k] | (bytes[2 * k + 1] << 8); };
  for (std::size_t k = 0; k < units; ++k) {
    const char32_t u = unitAt(k);
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
      const char32_t v = unitAt(k + 1);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra increment below
        // skips the low half.
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
        ++k;
        continue;
      }
    }
    AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
  }
  return out;
}

}  // namespace Velloran
