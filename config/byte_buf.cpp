#include "config/byte_buf.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Velloran {

namespace {

// Big-endian number of `count` bytes.
std::uint64_t BigEndian(const std::uint8_t* p, int count) noexcept {
  std::uint64_t v = 0;
  for (int i = 0; i < count; ++i) v = (v << 8) | p[i];
  return v;
}

// The length of a compact ulong from its first byte.
int UlongLength(std::uint8_t b0) noexcept {
  if (b0 < 0x80) return 1;
  if (b0 < 0xC0) return 2;
  if (b0 < 0xE0) return 3;
  if (b0 < 0xF0) return 4;
  if (b0 < 0xF8) return 5;
  if (b0 < 0xFC) return 6;
  if (b0 < 0xFE) return 7;
  if (b0 < 0xFF) return 8;
  return 9;
}

constexpr char kReplacement[] = "\xEF\xBF\xBD";

// out = bytes with every invalid UTF-8 sequence replaced (see DecodeUtf8Lossy).
void AssignUtf8Lossy(std::string& out, std::span<const std::uint8_t> bytes);

}  // namespace

ByteBuf::ByteBuf(std::span<const std::uint8_t> bytes) noexcept
    : external_(bytes.data()), externalSize_(bytes.size()), writer_(bytes.size()) {
  // An empty span may carry a null pointer; Data() must never be null for an external buffer.
  if (external_ == nullptr) {
    static constexpr std::uint8_t kNothing = 0;
    external_ = &kNothing;
  }
}

void ByteBuf::Clear() noexcept {
  reader_ = 0;
  writer_ = 0;
}

std::string ByteBuf::ToString() const {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = reader_; i < writer_; ++i) {
    if (i != reader_) text += '.';
    text += kHex[Data()[i] >> 4];
    text += kHex[Data()[i] & 0xF];
  }
  return text;
}

void ByteBuf::Need(std::size_t n) const {
  if (n > writer_ - reader_) {
    throw SerializationException(
        "not enough bytes: " + std::to_string(n) + " needed, " + std::to_string(writer_ - reader_) + " left",
        reader_);
  }
}

// --- reading ---------------------------------------------------------------

std::uint8_t ByteBuf::ReadByte() {
  Need(1);
  return Data()[reader_++];
}

bool ByteBuf::ReadBool() {
  return ReadByte() != 0;
}

std::uint32_t ByteBuf::ReadUint() {
  Need(1);
  const std::uint8_t* p = Data() + reader_;
  const std::uint32_t b0 = p[0];
  if (b0 < 0x80) [[likely]] {
    reader_ += 1;
    return b0;
  }
  if (b0 < 0xC0) {
    Need(2);
    reader_ += 2;
    return ((b0 & 0x3F) << 8) | p[1];
  }
  if (b0 < 0xE0) {
    Need(3);
    reader_ += 3;
    return ((b0 & 0x1F) << 16) | static_cast<std::uint32_t>(BigEndian(p + 1, 2));
  }
  if (b0 < 0xF0) {
    Need(4);
    reader_ += 4;
    return ((b0 & 0x0F) << 24) | static_cast<std::uint32_t>(BigEndian(p + 1, 3));
  }
  Need(5);
  reader_ += 5;
  return static_cast<std::uint32_t>(BigEndian(p + 1, 4));
}

std::int32_t ByteBuf::ReadInt() {
  return static_cast<std::int32_t>(ReadUint());
}

std::int32_t ByteBuf::ReadSize() {
  return ReadInt();
}

std::uint64_t ByteBuf::ReadUlong() {
  Need(1);
  const std::uint8_t* p = Data() + reader_;
  const int length = UlongLength(p[0]);
  Need(static_cast<std::size_t>(length));
  const int following = length - 1;
  // Bits of b0 that belong to the value: 7, 6, 5, 4, 3, 2, 1, 0, 0 for lengths 1..9.
  const int b0Bits = length <= 8 ? 8 - length : 0;
  const std::uint64_t high = p[0] & ((1u << b0Bits) - 1u);
  reader_ += static_cast<std::size_t>(length);
  const std::uint64_t low = BigEndian(p + 1, following);
  return following == 8 ? low : (high << (8 * following)) | low;
}

std::int64_t ByteBuf::ReadLong() {
  return static_cast<std::int64_t>(ReadUlong());
}

float ByteBuf::ReadFloat() {
  Need(4);
  const std::uint8_t* p = Data() + reader_;
  const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                             static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  reader_ += 4;
  return std::bit_cast<float>(bits);
}

double ByteBuf::ReadDouble() {
  Need(8);
  const std::uint8_t* p = Data() + reader_;
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  reader_ += 8;
  return std::bit_cast<double>(bits);
}

std::string ByteBuf::ReadString() {
  std::string text;
  ReadString(text);
  return text;
}

void ByteBuf::ReadString(std::string& out) {
  const std::size_t start = reader_;
  const std::int32_t n = ReadSize();
  if (n < 1) {
    out.clear();
    return;
  }
  const auto length = static_cast<std::size_t>(n);
  if (length > Remaining()) {
    throw SerializationException(
        "string of " + std::to_string(length) + " bytes, " + std::to_string(Remaining()) + " left", start);
  }
  AssignUtf8Lossy(out, {Data() + reader_, length});
  reader_ += length;
}

std::vector<std::int32_t> ByteBuf::ReadIntList() {
  const std::size_t start = reader_;
  const std::int32_t n = ReadSize();
  if (n < 0) throw SerializationException("negative list count " + std::to_string(n), start);
  const std::size_t count = std::min(static_cast<std::size_t>(n), Remaining());
  std::vector<std::int32_t> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(ReadInt());
  return values;
}

// --- writing ---------------------------------------------------------------

std::uint8_t* ByteBuf::EnsureWrite(std::size_t n) {
  if (!external_ && storage_.size() - writer_ >= n) return storage_.data() + writer_;
  const std::size_t unread = writer_ - reader_;
  if (n > std::numeric_limits<std::size_t>::max() / 4 - unread) throw std::length_error("ByteBuf too large");
  const std::size_t needed = unread + n;
  if (!external_ && needed < storage_.size()) {
    std::memmove(storage_.data(), storage_.data() + reader_, unread);
  } else {
    std::size_t capacity = std::max(Capacity(), MIN_CAPACITY);
    while (capacity < needed) capacity *= 2;
    std::vector<std::uint8_t> grown(capacity);
    if (unread > 0) std::memcpy(grown.data(), Data() + reader_, unread);
    storage_ = std::move(grown);
    external_ = nullptr;
    externalSize_ = 0;
  }
  reader_ = 0;
  writer_ = unread;
  return storage_.data() + writer_;
}

void ByteBuf::WriteByte(std::uint8_t value) {
  *EnsureWrite(1) = value;
  writer_ += 1;
}

void ByteBuf::WriteBool(bool value) {
  WriteByte(value ? 1 : 0);
}

void ByteBuf::WriteUint(std::uint32_t v) {
  if (v < (1u << 7)) {
    WriteByte(static_cast<std::uint8_t>(v));
    return;
  }
  std::uint8_t bytes[5];
  int length;
  if (v < (1u << 14)) {
    length = 2;
    bytes[0] = static_cast<std::uint8_t>(0x80 | (v >> 8));
  } else if (v < (1u << 21)) {
    length = 3;
    bytes[0] = static_cast<std::uint8_t>(0xC0 | (v >> 16));
  } else if (v < (1u << 28)) {
    length = 4;
    bytes[0] = static_cast<std::uint8_t>(0xE0 | (v >> 24));
  } else {
    length = 5;
    bytes[0] = 0xF0;
  }
  for (int i = 1; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * (length - 1 - i)));
  WriteBytes({bytes, static_cast<std::size_t>(length)});
}

void ByteBuf::WriteInt(std::int32_t value) {
  WriteUint(static_cast<std::uint32_t>(value));
}

void ByteBuf::WriteSize(std::int32_t value) {
  WriteInt(value);
}

void ByteBuf::WriteUlong(std::uint64_t v) {
  // Prefix bits of b0 for the forms of 1 to 7 bytes.
  static constexpr std::uint8_t kPrefix[] = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};
  std::uint8_t bytes[9];
  int length = 0;
  for (int form = 1; form <= 7; ++form) {
    if (v < (std::uint64_t{1} << (7 * form))) {
      length = form;
      bytes[0] = static_cast<std::uint8_t>(kPrefix[form - 1] | (v >> (8 * (form - 1))));
      break;
    }
  }
  if (length == 0) {
    length = v < (std::uint64_t{1} << 56) ? 8 : 9;
    bytes[0] = length == 8 ? 0xFE : 0xFF;
  }
  for (int i = 1; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * (length - 1 - i)));
  WriteBytes({bytes, static_cast<std::size_t>(length)});
}

void ByteBuf::WriteLong(std::int64_t value) {
  WriteUlong(static_cast<std::uint64_t>(value));
}

void ByteBuf::WriteFloat(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16),
                                 static_cast<std::uint8_t>(bits >> 24)};
  WriteBytes(bytes);
}

void ByteBuf::WriteDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  WriteBytes(bytes);
}

void ByteBuf::WriteString(std::string_view value) {
  if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("string too long for the table format");
  }
  WriteSize(static_cast<std::int32_t>(value.size()));
  WriteBytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void ByteBuf::WriteIntList(std::span<const std::int32_t> values) {
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("list too long for the table format");
  }
  WriteSize(static_cast<std::int32_t>(values.size()));
  for (std::int32_t v : values) WriteInt(v);
}

void ByteBuf::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  std::memcpy(EnsureWrite(bytes.size()), bytes.data(), bytes.size());
  writer_ += bytes.size();
}

// --- UTF-8 -----------------------------------------------------------------

namespace {

// At bytes[i], a lead byte of 0x80 or more: the length of the well-formed sequence
// there, or 0 with *skip = the length of its maximal invalid subpart (at least 1).
std::size_t SequenceAt(const std::uint8_t* bytes, std::size_t n, std::size_t i, std::size_t* skip) noexcept {
  const std::uint8_t b0 = bytes[i];
  // Length and the allowed range of the second byte (well-formed UTF-8 table).
  std::size_t length = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  }
  if (length == 0) {
    *skip = 1;
    return 0;
  }
  std::size_t matched = 1;
  while (matched < length && i + matched < n) {
    const std::uint8_t b = bytes[i + matched];
    const bool ok = matched == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!ok) break;
    ++matched;
  }
  if (matched == length) return length;
  *skip = matched;
  return 0;
}

// The end of the run of ASCII bytes that starts at i.
std::size_t AsciiRunEnd(const std::uint8_t* bytes, std::size_t n, std::size_t i) noexcept {
  while (i + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    if ((word & 0x8080808080808080ull) != 0) break;
    i += 8;
  }
  while (i < n && bytes[i] < 0x80) ++i;
  return i;
}

void AssignUtf8Lossy(std::string& out, std::span<const std::uint8_t> bytes) {
  const std::uint8_t* data = bytes.data();
  const std::size_t n = bytes.size();
  // Well-formed text (the usual case) is copied whole once it has been checked; from the
  // first fault on, each well-formed run is appended whole, then U+FFFD for the fault.
  out.clear();
  std::size_t runStart = 0;
  std::size_t i = 0;
  while (i < n) {
    i = AsciiRunEnd(data, n, i);
    if (i == n) break;
    std::size_t skip = 0;
    if (const std::size_t length = SequenceAt(data, n, i, &skip); length != 0) {
      i += length;
      continue;
    }
    if (out.empty()) out.reserve(n + 2);  // runStart is 0 here only at the first fault
    out.append(reinterpret_cast<const char*>(data + runStart), i - runStart);
    out += kReplacement;
    i += skip;
    runStart = i;
  }
  if (runStart == 0) {
    out.assign(reinterpret_cast<const char*>(data), n);
    return;
  }
  out.append(reinterpret_cast<const char*>(data + runStart), n - runStart);
}

}  // namespace

std::string DecodeUtf8Lossy(std::span<const std::uint8_t> bytes) {
  std::string out;
  AssignUtf8Lossy(out, bytes);
  return out;
}

}  // namespace Velloran
