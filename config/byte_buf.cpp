/*
 * Reads and writes table values and length-prefixed segments over one byte array, where reader_ <=
 * writer_ <= capacity and the bytes between the two are unread. Reads call Need before they move
 * reader_; writes get room from EnsureWrite and then advance writer_ themselves. The array is
 * owned (storage_) or the caller's (external_), and the first write copies a caller's bytes into
 * an owned array. Compact uints and ulongs show their length in the first byte and go high byte
 * first, while fixed-width and _Unsafe forms are little-endian. Text is checked as UTF-8 when
 * read, unless StringCacheFinder supplies it.
 */
#include "config/byte_buf.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <utility>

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
  // Each further leading one bit of b0 adds a byte: 0x81 starts a form of 2 bytes, 0xC0 one of 3,
  // and 0xFF one of 9.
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

// U+FFFD in UTF-8: three bytes, so replacing a single bad byte lengthens the text by two.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// out = bytes with every invalid UTF-8 sequence replaced (see DecodeUtf8Lossy).
void AssignUtf8Lossy(std::string& out, std::span<const std::uint8_t> bytes);
// True when the n bytes are well-formed UTF-8.
bool IsUtf8(const std::uint8_t* bytes, std::size_t n) noexcept;
// Copies the n bytes to `to` when they are well-formed UTF-8 and returns `to`;
// nullptr (and `to` of no use) when they are not.
std::uint8_t* CopyIfUtf8(std::uint8_t* to, const std::uint8_t* bytes, std::size_t n) noexcept;

}  // namespace

// Shared by all buffers. While it is empty, strings are decoded here; once set, it supplies the
// text of every non-empty string.
ByteBuf::StringFinder ByteBuf::StringCacheFinder;

// --- 1. construction and positions -------------------------------------------

ByteBuf::ByteBuf(int capacity) : storage_(capacity > 0 ? static_cast<std::size_t>(capacity) : 0) {}

ByteBuf::ByteBuf(int capacity, Releaser releaser) : ByteBuf(capacity) {
  releaser_ = std::move(releaser);
}

ByteBuf::ByteBuf(std::span<const std::uint8_t> bytes) noexcept {
  PointAt(bytes, 0, bytes.size());
}

ByteBuf::ByteBuf(std::span<const std::uint8_t> bytes, std::size_t readIndex, std::size_t writeIndex) {
  Replace(bytes, readIndex, writeIndex);
}

// Sets the positions unchecked, so callers pass 0 and the size or check first, as Replace does. A
// non-null external_ is what marks the buffer as external throughout this code.
void ByteBuf::PointAt(std::span<const std::uint8_t> bytes, std::size_t readIndex,
                      std::size_t writeIndex) noexcept {
  external_ = bytes.data();
  externalSize_ = bytes.size();
  // An empty span may carry a null pointer; Data() must never be null for an external buffer.
  if (external_ == nullptr) {
    static constexpr std::uint8_t kNothing = 0;
    external_ = &kNothing;
  }
  reader_ = readIndex;
  writer_ = writeIndex;
}

void ByteBuf::Replace(std::span<const std::uint8_t> bytes) noexcept {
  PointAt(bytes, 0, bytes.size());
}

void ByteBuf::Replace(std::span<const std::uint8_t> bytes, std::size_t beginPos, std::size_t endPos) {
  // Testing the order first and then the end against the size also bounds beginPos, so no further
  // test is needed.
  if (beginPos > endPos || endPos > bytes.size()) {
    throw std::out_of_range("ByteBuf positions " + std::to_string(beginPos) + ".." + std::to_string(endPos) +
                            " outside an array of " + std::to_string(bytes.size()) + " bytes");
  }
  PointAt(bytes, beginPos, endPos);
}

// Copies the whole array and not just the unread part, so both positions stay valid in the copy.
// The copy owns its bytes even when this buffer is external, and the releaser is not carried over.
ByteBuf ByteBuf::Clone() const {
  ByteBuf copy;
  copy.storage_.assign(Data(), Data() + Capacity());
  copy.reader_ = reader_;
  copy.writer_ = writer_;
  return copy;
}

void ByteBuf::Clear() noexcept {
  reader_ = 0;
  writer_ = 0;
}

void ByteBuf::AddReadIndex(std::size_t n) {
  Need(n);
  reader_ += n;
}

void ByteBuf::AddWriteIndex(std::size_t n) {
  // Compared by subtraction, because writer_ + n could wrap around for a huge n. This call never
  // grows the array; it only counts bytes already placed behind writer_ as written.
  if (n > Capacity() - writer_) {
    throw std::out_of_range("ByteBuf::AddWriteIndex " + std::to_string(n) + " past the capacity of " +
                            std::to_string(Capacity()));
  }
  writer_ += n;
}

void ByteBuf::DiscardReadBytes() {
  const std::size_t unread = Size();
  if (external_) {
    // The caller's bytes are never written: the unread bytes move to an owned array.
    std::vector<std::uint8_t> owned(externalSize_);
    // Copied before external_ is cleared. The new array keeps the external size, so the capacity
    // does not shrink.
    if (unread > 0) std::memcpy(owned.data(), external_ + reader_, unread);
    storage_ = std::move(owned);
    external_ = nullptr;
    externalSize_ = 0;
  } else if (reader_ > 0 && unread > 0) {
    // Source and target can overlap, which memcpy does not allow.
    std::memmove(storage_.data(), storage_.data() + reader_, unread);
  }
  reader_ = 0;
  writer_ = unread;
}

void ByteBuf::EnsureRead(std::size_t n) const {
  Need(n);
}

void ByteBuf::Need(std::size_t n) const {
  // Cannot wrap, because reader_ never passes writer_. On failure nothing has moved, and the
  // exception carries the position of the read.
  if (n > writer_ - reader_) {
    throw SerializationException(
        "not enough bytes: " + std::to_string(n) + " needed, " + std::to_string(writer_ - reader_) + " left",
        reader_);
  }
}

// --- 2. the table forms -------------------------------------------------------

std::uint32_t ByteBuf::ReadUintLong() {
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
  // For a first byte of 0xF0 or more the value lies wholly in the next four bytes, and the low
  // bits of b0 are ignored.
  Need(5);
  reader_ += 5;
  return static_cast<std::uint32_t>(BigEndian(p + 1, 4));
}

std::uint64_t ByteBuf::ReadUlongLong() {
  Need(1);
  const std::uint8_t* p = Data() + reader_;
  const int length = UlongLength(p[0]);
  Need(static_cast<std::size_t>(length));
  const int following = length - 1;
  // Bits of b0 that belong to the value: 7, 6, 5, 4, 3, 2, 1, 0, 0 for lengths 1..9.
  const int b0Bits = length <= 8 ? 8 - length : 0;
  // For 8 and 9 bytes the mask is 0, as b0 then holds only the length.
  const std::uint64_t high = p[0] & ((1u << b0Bits) - 1u);
  reader_ += static_cast<std::size_t>(length);
  const std::uint64_t low = BigEndian(p + 1, following);
  // With eight following bytes the shift would be by 64, which is undefined for a 64-bit value, so
  // that form returns the low part alone.
  return following == 8 ? low : (high << (8 * following)) | low;
}

std::string ByteBuf::ReadString() {
  std::string text;
  ReadString(text);
  return text;
}

// The message is built before reader_ goes back, since Remaining() depends on it. Afterwards the
// buffer stands at `start`, as if the string had not been touched.
void ByteBuf::ThrowShortString(std::size_t start, std::size_t length) {
  const std::string message =
      "string of " + std::to_string(length) + " bytes, " + std::to_string(Remaining()) + " left";
  reader_ = start;
  throw SerializationException(message, start);
}

void ByteBuf::ReadString(std::string& out) {
  const std::size_t length = ReadStringLength();
  if (length == 0) {
    out.clear();
    return;
  }
  // The finder gets everything up to writer_ together with the string's offset and length. reader_
  // must therefore still point at the text here and moves only afterwards.
  if (StringCacheFinder)
    out = StringCacheFinder({Data(), writer_}, reader_, length);
  else
    AssignUtf8Lossy(out, {Data() + reader_, length});
  reader_ += length;
}

// Returns text kept in the row storage. Well-formed bytes are copied straight into space taken
// from the storage; otherwise the repaired text is built apart first, as it can be longer than the
// space taken.
std::string_view ByteBuf::ReadString(RowStorage& storage) {
  const std::size_t length = ReadStringLength();
  if (length == 0) return {};
  std::string_view text;
  if (StringCacheFinder) {
    text = storage.Keep(StringCacheFinder({Data(), writer_}, reader_, length));
  } else if (const std::uint8_t* bytes = Data() + reader_;
             auto* at = CopyIfUtf8(reinterpret_cast<std::uint8_t*>(storage.Take(length)), bytes, length)) {
    text = {reinterpret_cast<const char*>(at), length};
  } else {
    std::string decoded;
    AssignUtf8Lossy(decoded, {bytes, length});
    text = storage.Keep(decoded);
  }
  reader_ += length;
  return text;
}

std::size_t ByteBuf::ReadListCount() {
  const std::size_t start = reader_;
  const std::int32_t n = ReadSize();
  if (n < 0) {
    reader_ = start;
    throw SerializationException("negative list count " + std::to_string(n), start);
  }
  // An element takes at least one byte, so the count is capped by the bytes left. A stored count
  // of 1000 with 10 bytes left becomes 10, which keeps a damaged count from reserving a huge
  // array.
  return std::min(static_cast<std::size_t>(n), Remaining());
}

std::vector<std::int32_t> ByteBuf::ReadIntList() {
  const std::size_t count = ReadListCount();
  std::vector<std::int32_t> values;
  values.reserve(count);
  for (std::size_t i = 0; i < count; ++i) values.push_back(ReadInt());
  return values;
}

std::span<const std::int32_t> ByteBuf::ReadIntList(RowStorage& storage) {
  const std::size_t count = ReadListCount();
  if (count == 0) return {};
  // Taken with the alignment of int32, since the storage also hands out text of any length. An
  // empty list has returned above without taking space.
  auto* values = reinterpret_cast<std::int32_t*>(storage.Take(count * sizeof(std::int32_t), alignof(std::int32_t)));
  for (std::size_t i = 0; i < count; ++i) values[i] = ReadInt();
  return {values, count};
}

// Returns the place for n more bytes without moving writer_, so the caller fills them and then
// advances it. If the free tail is too short, the unread bytes move to the front, within the array
// or into a larger one. That resets reader_ to 0, so pointers and absolute positions taken earlier
// no longer hold.
std::uint8_t* ByteBuf::EnsureWrite(std::size_t n) {
  if (!external_ && storage_.size() - writer_ >= n) return storage_.data() + writer_;
  const std::size_t unread = writer_ - reader_;
  // The limit of a quarter of the range keeps both the sum and the doubling below from
  // overflowing.
  if (n > std::numeric_limits<std::size_t>::max() / 4 - unread) throw std::length_error("ByteBuf too large");
  const std::size_t needed = unread + n;
  // Dropping the bytes already read makes enough room, so nothing is allocated. An external array
  // never takes this path, as it must not be written.
  if (!external_ && needed < storage_.size()) {
    std::memmove(storage_.data(), storage_.data() + reader_, unread);
  } else {
    // Doubles until it fits: from 64, with 50 unread bytes and 100 new ones, it goes over 128 to
    // 256. Starting at MIN_CAPACITY saves tiny steps for a new buffer.
    std::size_t capacity = std::max(Capacity(), MIN_CAPACITY);
    while (capacity < needed) capacity *= 2;
    std::vector<std::uint8_t> grown(capacity);
    // Data() still means the old array here, external or owned, so the copy has to come before
    // storage_ and external_ change.
    if (unread > 0) std::memcpy(grown.data(), Data() + reader_, unread);
    storage_ = std::move(grown);
    external_ = nullptr;
    externalSize_ = 0;
  }
  reader_ = 0;
  writer_ = unread;
  return storage_.data() + writer_;
}

void ByteBuf::WriteBool(bool value) {
  WriteByte(value ? 1 : 0);
}

// Picks the shortest form, seven value bits per byte up to four bytes. 20000 is 0x4E20 and lies
// below 2^21, so it becomes 0xC0 0x4E 0x20. The prefix never collides with value bits, because
// each limit keeps those below it.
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
  // The remaining bytes, highest first: for length 3 the shifts are 8 and 0.
  for (int i = 1; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * (length - 1 - i)));
  WriteBytesWithoutSize({bytes, static_cast<std::size_t>(length)});
}

void ByteBuf::WriteInt(std::int32_t value) {
  // A negative value becomes a large unsigned one and takes five bytes: -1 is 0xF0 and four times
  // 0xFF.
  WriteUint(static_cast<std::uint32_t>(value));
}

void ByteBuf::WriteSize(std::int32_t value) {
  WriteInt(value);
}

// The same scheme as WriteUint for 64 bits. Up to seven bytes b0 also carries value bits; from
// 2^49 on it is a bare marker, 0xFE before seven bytes and 0xFF before eight.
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
  WriteBytesWithoutSize({bytes, static_cast<std::size_t>(length)});
}

void ByteBuf::WriteLong(std::int64_t value) {
  WriteUlong(static_cast<std::uint64_t>(value));
}

void ByteBuf::WriteFloat(float value) {
  // The bits are written as they are, so NaN payloads and negative zero survive. Shifting makes
  // the byte order little-endian on any host.
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16),
                                 static_cast<std::uint8_t>(bits >> 24)};
  WriteBytesWithoutSize(bytes);
}

void ByteBuf::WriteDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  std::uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  WriteBytesWithoutSize(bytes);
}

void ByteBuf::WriteString(std::string_view value) {
  // The size is stored as an int32, and anything larger would turn negative and be refused on
  // reading. The bytes go out as given; UTF-8 is checked only by the reader.
  if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("string too long for the table format");
  }
  WriteSize(static_cast<std::int32_t>(value.size()));
  WriteBytesWithoutSize({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void ByteBuf::WriteIntList(std::span<const std::int32_t> values) {
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("list too long for the table format");
  }
  WriteSize(static_cast<std::int32_t>(values.size()));
  for (std::int32_t v : values) WriteInt(v);
}

// --- 3. other forms ------------------------------------------------------------

bool ByteBuf::TryReadByte(std::uint8_t& value) noexcept {
  if (reader_ >= writer_) return false;
  value = Data()[reader_++];
  return true;
}

void ByteBuf::WriteByte(std::uint8_t value) {
  *EnsureWrite(1) = value;
  writer_ += 1;
}

// Builds the value from the last byte down to the first, for n from 1 to 8. All n bytes are
// checked before any is consumed.
std::uint64_t ByteBuf::ReadLittleEndian(int n) {
  Need(static_cast<std::size_t>(n));
  const std::uint8_t* p = Data() + reader_;
  std::uint64_t bits = 0;
  for (int i = n - 1; i >= 0; --i) bits = (bits << 8) | p[i];
  reader_ += static_cast<std::size_t>(n);
  return bits;
}

void ByteBuf::WriteLittleEndian(std::uint64_t bits, int n) {
  std::uint8_t* p = EnsureWrite(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  writer_ += static_cast<std::size_t>(n);
}

// Reads one or two bytes as a compact uint would, but its wide form is 0xFF followed by the low
// and then the high byte. A first byte from 0xC0 to 0xFE is refused with reader_ unmoved.
std::int16_t ByteBuf::ReadShort() {
  Need(1);
  const std::uint8_t* p = Data() + reader_;
  const std::uint32_t b0 = p[0];
  if (b0 < 0x80) {
    reader_ += 1;
    return static_cast<std::int16_t>(b0);
  }
  if (b0 < 0xC0) {
    Need(2);
    reader_ += 2;
    return static_cast<std::int16_t>(((b0 & 0x3F) << 8) | p[1]);
  }
  if (b0 == 0xFF) {
    Need(3);
    reader_ += 3;
    return static_cast<std::int16_t>(p[1] | (p[2] << 8));
  }
  throw SerializationException("bad first byte of a compact short: " + std::to_string(b0), reader_);
}

// Negative values and those from 0x4000 take the three-byte form: -2 is 0xFFFE and goes out as
// 0xFF 0xFE 0xFF, while 300 is 0x81 0x2C.
void ByteBuf::WriteShort(std::int16_t value) {
  if (value >= 0 && value < 0x80) {
    WriteByte(static_cast<std::uint8_t>(value));
  } else if (value >= 0 && value < 0x4000) {
    WriteRawTag(static_cast<std::uint8_t>(0x80 | (value >> 8)), static_cast<std::uint8_t>(value));
  } else {
    const auto bits = static_cast<std::uint16_t>(value);
    WriteRawTag(0xFF, static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8));
  }
}

std::int16_t ByteBuf::ReadFshort() {
  return static_cast<std::int16_t>(ReadLittleEndian(2));
}

void ByteBuf::WriteFshort(std::int16_t value) {
  WriteLittleEndian(static_cast<std::uint16_t>(value), 2);
}

std::int32_t ByteBuf::ReadFint() {
  return static_cast<std::int32_t>(ReadLittleEndian(4));
}

void ByteBuf::WriteFint(std::int32_t value) {
  WriteLittleEndian(static_cast<std::uint32_t>(value), 4);
}

std::int64_t ByteBuf::ReadFlong() {
  return static_cast<std::int64_t>(ReadLittleEndian(8));
}

void ByteBuf::WriteFlong(std::int64_t value) {
  WriteLittleEndian(static_cast<std::uint64_t>(value), 8);
}

// Here the length sits in the low bits of the first byte, so the number is read in one go and
// shifted down. 0xB1 0x04 ends in a single one bit, so it has 2 bytes, and 0x04B1 >> 2 = 300. Only
// WriteUint_Unsafe writes this form; ReadUint would misread it.
std::uint32_t ByteBuf::ReadUint_Unsafe() {
  Need(1);
  const std::uint8_t b0 = Data()[reader_];
  // Trailing one bits of b0: 0 -> 1 byte, 1 -> 2, 2 -> 3, 3 -> 4, 4 or more -> 5.
  const int length = std::min(std::countr_one(b0), 4) + 1;
  Need(static_cast<std::size_t>(length));
  // Four one bits leave no room for value bits, so the marker byte is skipped and the value
  // follows whole.
  if (length == 5) {
    reader_ += 1;
    return static_cast<std::uint32_t>(ReadLittleEndian(4));
  }
  return static_cast<std::uint32_t>(ReadLittleEndian(length) >> length);
}

void ByteBuf::WriteUint_Unsafe(std::uint32_t value) {
  // Takes the first length whose 7 * length bits hold the value. 300 needs 2 bytes: 300 << 2 | 1 =
  // 0x04B1, stored low byte first.
  for (int length = 1; length <= 4; ++length) {
    if (value < (1u << (7 * length))) {
      // `length` - 1 one bits, then a zero, below the value.
      const std::uint64_t marker = (std::uint64_t{1} << (length - 1)) - 1;
      WriteLittleEndian((std::uint64_t{value} << length) | marker, length);
      return;
    }
  }
  // Four trailing one bits, which the reader takes as five bytes in all.
  WriteByte(0x0F);
  WriteLittleEndian(value, 4);
}

std::int32_t ByteBuf::ReadSint() {
  return static_cast<std::int32_t>(std::rotr(ReadUint(), 1));
}

// Rotating moves the sign to bit 0, so 3 is stored as 6. This is not zigzag: the other bits of a
// negative value stay set, and -1 still takes five bytes. ReadSint undoes it by rotating back.
void ByteBuf::WriteSint(std::int32_t value) {
  WriteUint(std::rotl(static_cast<std::uint32_t>(value), 1));
}

std::int64_t ByteBuf::ReadSlong() {
  return static_cast<std::int64_t>(std::rotr(ReadUlong(), 1));
}

void ByteBuf::WriteSlong(std::int64_t value) {
  WriteUlong(std::rotl(static_cast<std::uint64_t>(value), 1));
}

double ByteBuf::ReadLongAsNumber() {
  return static_cast<double>(ReadLong());
}

void ByteBuf::WriteNumberAsLong(double value) {
  // -2^63 is exact as a double; 2^63 is the first value past the range.
  constexpr double kLimit = 9223372036854775808.0;
  // Fractions are dropped towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
  const double whole = std::trunc(value);
  // Written as a negated range so that NaN, which fails every comparison, is refused too.
  if (!(whole >= -kLimit && whole < kLimit)) {
    throw std::invalid_argument("WriteNumberAsLong: " + std::to_string(value) + " is outside the int64 range");
  }
  WriteLong(static_cast<std::int64_t>(whole));
}

// Reads a size and that many bytes as an owned copy. On a negative or too large size reader_
// returns to the size, so the failed call consumes nothing.
std::vector<std::uint8_t> ByteBuf::ReadBytes() {
  const std::size_t start = reader_;
  const std::int32_t n = ReadSize();
  if (n < 0) {
    reader_ = start;
    throw SerializationException("negative byte count " + std::to_string(n), start);
  }
  const auto length = static_cast<std::size_t>(n);
  if (length > Remaining()) {
    const std::string message =
        "byte run of " + std::to_string(length) + " bytes, " + std::to_string(Remaining()) + " left";
    reader_ = start;
    throw SerializationException(message, start);
  }
  std::vector<std::uint8_t> bytes(Data() + reader_, Data() + reader_ + length);
  reader_ += length;
  return bytes;
}

// Steps over what ReadBytes would return, without copying it, and goes back to the size on failure
// in the same way.
void ByteBuf::SkipBytes() {
  const std::size_t start = reader_;
  const std::int32_t n = ReadSize();
  if (n < 0 || static_cast<std::size_t>(n) > Remaining()) {
    const std::string message =
        "cannot skip a byte run of " + std::to_string(n) + " bytes, " + std::to_string(Remaining()) + " left";
    reader_ = start;
    throw SerializationException(message, start);
  }
  reader_ += static_cast<std::size_t>(n);
}

void ByteBuf::WriteBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("byte run too long for a compact size");
  }
  // Checked before the size is written, because WriteSize itself can move the array, and the check
  // inside WriteBytesWithoutSize would then come too late. The copy lies outside the array, so the
  // nested call goes straight through.
  if (Overlaps(bytes)) {
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    WriteBytes(copy);
    return;
  }
  WriteSize(static_cast<std::int32_t>(bytes.size()));
  WriteBytesWithoutSize(bytes);
}

void ByteBuf::WriteBytesWithoutSize(std::span<const std::uint8_t> bytes) {
  // Leaves an external buffer external when there is nothing to write, and keeps memcpy away from
  // a null pointer.
  if (bytes.empty()) return;
  if (Overlaps(bytes)) {
    // Making room may move or free the array the bytes live in.
    const std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    WriteBytesWithoutSize(copy);
    return;
  }
  std::memcpy(EnsureWrite(bytes.size()), bytes.data(), bytes.size());
  writer_ += bytes.size();
}

// Looks only at the first byte: a run from another allocation cannot extend into this one.
// Addresses are compared as integers, since ordering pointers into different arrays is
// unspecified. For an external buffer the answer is false, because making room copies the caller's
// array and leaves it in place.
bool ByteBuf::Overlaps(std::span<const std::uint8_t> bytes) const noexcept {
  if (external_ || storage_.empty() || bytes.empty()) return false;
  const auto begin = reinterpret_cast<std::uintptr_t>(storage_.data());
  const auto p = reinterpret_cast<std::uintptr_t>(bytes.data());
  return p >= begin && p < begin + storage_.size();
}

void ByteBuf::WriteByteBufWithSize(const ByteBuf& other) {
  WriteBytes(other.Unread());
}

void ByteBuf::WriteByteBufWithoutSize(const ByteBuf& other) {
  WriteBytesWithoutSize(other.Unread());
}

std::complex<double> ByteBuf::ReadComplex() {
  // Asks for both halves at once, so a short buffer throws before the real part is consumed.
  Need(16);
  const double real = ReadDouble();
  return {real, ReadDouble()};
}

void ByteBuf::WriteComplex(std::complex<double> value) {
  WriteDouble(value.real());
  WriteDouble(value.imag());
}

// Fills the targets in the order of the pointer array, which is therefore the order on the wire
// and has to match the Write method of the same type. Either all N floats are there or none is
// consumed.
template <std::size_t N>
void ByteBuf::ReadFloats(float* (&out)[N]) {
  Need(4 * N);
  for (float* f : out) *f = ReadFloat();
}

template <std::size_t N>
void ByteBuf::WriteFloats(const float (&values)[N]) {
  for (float f : values) WriteFloat(f);
}

Vector2 ByteBuf::ReadVector2() {
  Vector2 v;
  float* parts[] = {&v.x, &v.y};
  ReadFloats(parts);
  return v;
}

void ByteBuf::WriteVector2(Vector2 value) {
  WriteFloats({value.x, value.y});
}

Vector3 ByteBuf::ReadVector3() {
  Vector3 v;
  float* parts[] = {&v.x, &v.y, &v.z};
  ReadFloats(parts);
  return v;
}

void ByteBuf::WriteVector3(Vector3 value) {
  WriteFloats({value.x, value.y, value.z});
}

Vector4 ByteBuf::ReadVector4() {
  Vector4 v;
  float* parts[] = {&v.x, &v.y, &v.z, &v.w};
  ReadFloats(parts);
  return v;
}

void ByteBuf::WriteVector4(Vector4 value) {
  WriteFloats({value.x, value.y, value.z, value.w});
}

Engine::Quaternion ByteBuf::ReadQuaternion() {
  Engine::Quaternion q;
  float* parts[] = {&q.x, &q.y, &q.z, &q.w};
  ReadFloats(parts);
  return q;
}

void ByteBuf::WriteQuaternion(Engine::Quaternion value) {
  WriteFloats({value.x, value.y, value.z, value.w});
}

Matrix4x4 ByteBuf::ReadMatrix4x4() {
  Matrix4x4 m;
  float* parts[16];
  // Row by row, as WriteMatrix4x4 writes it: the float at i = 6 belongs to m[1][2].
  for (int i = 0; i < 16; ++i) parts[i] = &m.m[i / 4][i % 4];
  ReadFloats(parts);
  return m;
}

void ByteBuf::WriteMatrix4x4(const Matrix4x4& value) {
  for (const auto& row : value.m) WriteFloats(row);
}

void ByteBuf::WriteRawTag(std::uint8_t b1) {
  WriteByte(b1);
}

void ByteBuf::WriteRawTag(std::uint8_t b1, std::uint8_t b2) {
  // Room for the whole tag is made once, so its bytes lie together behind p.
  std::uint8_t* p = EnsureWrite(2);
  p[0] = b1;
  p[1] = b2;
  writer_ += 2;
}

void ByteBuf::WriteRawTag(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  std::uint8_t* p = EnsureWrite(3);
  p[0] = b1;
  p[1] = b2;
  p[2] = b3;
  writer_ += 3;
}

// --- 4. segments and in-place bodies ----------------------------------------

namespace {

// The limit of the four-byte length form. ReadSegment refuses the five-byte form, so a longer
// segment could not be read back.
constexpr std::size_t kMaxSegment = std::size_t{1} << 28;

// Bytes of the compact uint form of a segment length below kMaxSegment.
int SegmentLengthBytes(std::size_t size) noexcept {
  return size < (1u << 7) ? 1 : size < (1u << 14) ? 2 : size < (1u << 21) ? 3 : 4;
}

}  // namespace

// Opens a segment by reserving one byte for its length, which EndWriteSegment fills in. The result
// is the distance from reader_ and not an absolute position, so it survives EnsureWrite moving the
// bytes. Do not read in between, as that would shift it. Segments may nest when the inner one is
// closed first.
std::size_t ByteBuf::BeginWriteSegment() {
  const std::size_t oldSize = Size();
  EnsureWrite(1);
  writer_ += 1;
  return oldSize;
}

void ByteBuf::EndWriteSegment(std::size_t oldSize) {
  // BeginWriteSegment leaves an owned array with at least one byte more than oldSize, so anything
  // else means no matching call.
  if (external_ || oldSize >= Size()) {
    throw std::invalid_argument("EndWriteSegment: no segment begun at size " + std::to_string(oldSize));
  }
  std::size_t start = reader_ + oldSize;
  // Everything behind the reserved byte. A body of 200 needs a length of 2 bytes, so it moves up
  // by one, and 0x80 0xC8 goes in front of it.
  const std::size_t body = writer_ - start - 1;
  if (body >= kMaxSegment) throw SerializationException("exceed max segment size", start);
  const int length = SegmentLengthBytes(body);
  if (length > 1) {
    // Making room may move the unread bytes to the front: the segment keeps its
    // place relative to ReaderIndex.
    EnsureWrite(static_cast<std::size_t>(length - 1));
    start = reader_ + oldSize;
    std::memmove(storage_.data() + start + length, storage_.data() + start + 1, body);
    writer_ += static_cast<std::size_t>(length - 1);
  }
  std::uint8_t* p = storage_.data() + start;
  static constexpr std::uint8_t kPrefix[] = {0x00, 0x80, 0xC0, 0xE0};
  p[0] = static_cast<std::uint8_t>(kPrefix[length - 1] | (body >> (8 * (length - 1))));
  for (int i = 1; i < length; ++i) p[i] = static_cast<std::uint8_t>(body >> (8 * (length - 1 - i)));
}

// Reads the length and steps over the body, giving its place as an index into the whole array. If
// the body is cut short, reader_ returns to the length.
void ByteBuf::ReadSegment(std::size_t& startIndex, std::size_t& segmentSize) {
  const std::size_t start = reader_;
  Need(1);
  if (Data()[reader_] >= 0xF0) throw SerializationException("exceed max size", start);
  const std::uint32_t size = ReadUint();
  if (size > Remaining()) {
    reader_ = start;
    throw SerializationException("segment data not enough", start);
  }
  startIndex = reader_;
  segmentSize = size;
  reader_ += size;
}

// The segment becomes a view of this buffer's array and copies nothing, so it is valid only until
// that array is moved or freed, for instance by a write that needs room.
void ByteBuf::ReadSegment(ByteBuf& segment) {
  std::size_t start = 0;
  std::size_t size = 0;
  ReadSegment(start, size);
  segment.Replace({Data(), Capacity()}, start, start + size);
}

// Narrows the buffer to the segment's body, so reads cannot run past its end. With reader_ at 10,
// writer_ at 100 and a one-byte length of 20, the body is 11..31 and the saved state 31..100. The
// saved indices are absolute, so nothing may move the array before LeaveSegment.
SegmentSaveState ByteBuf::EnterSegment() {
  std::size_t start = 0;
  std::size_t size = 0;
  ReadSegment(start, size);
  const SegmentSaveState saved{reader_, writer_};
  reader_ = start;
  writer_ = start + size;
  return saved;
}

// Because the saved reader position lies behind the segment, whatever was left unread in it is
// skipped.
void ByteBuf::LeaveSegment(const SegmentSaveState& saveState) {
  if (saveState.ReaderIndex > saveState.WriterIndex || saveState.WriterIndex > Capacity()) {
    throw std::out_of_range("LeaveSegment: saved bounds " + std::to_string(saveState.ReaderIndex) + ".." +
                            std::to_string(saveState.WriterIndex) + " outside an array of " +
                            std::to_string(Capacity()) + " bytes");
  }
  reader_ = saveState.ReaderIndex;
  writer_ = saveState.WriterIndex;
}

// Takes one length-prefixed body if it has fully arrived, reporting a result instead of throwing.
// When it answers NOT_ENOUGH or EXCEED_SIZE, reader_ is where it was, so the call can be repeated
// once more bytes are there.
EDeserializeError ByteBuf::TryDeserializeInplaceByteBuf(std::size_t maxSize, ByteBuf& inplaceTempBody) {
  if (Empty()) return EDeserializeError::NOT_ENOUGH;
  const std::uint8_t b0 = Data()[reader_];
  // The length of the size itself is told from its first byte, so ReadUint below cannot run out of
  // bytes and throw.
  const std::size_t sizeBytes = b0 < 0x80 ? 1 : b0 < 0xC0 ? 2 : b0 < 0xE0 ? 3 : b0 < 0xF0 ? 4 : 5;
  if (!CanRead(sizeBytes)) return EDeserializeError::NOT_ENOUGH;
  const std::size_t start = reader_;
  const std::uint32_t n = ReadUint();
  // Tested before completeness, so an oversized body is refused at once and not waited for.
  if (n > maxSize) {
    reader_ = start;
    return EDeserializeError::EXCEED_SIZE;
  }
  if (n > Remaining()) {
    reader_ = start;
    return EDeserializeError::NOT_ENOUGH;
  }
  const std::size_t body = reader_;
  reader_ += n;
  inplaceTempBody.Replace({Data(), Capacity()}, body, body + n);
  return EDeserializeError::OK;
}

// --- 5. debug text, comparison, release -------------------------------------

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

// Parses decimal bytes separated by commas, with blanks around them allowed: "1, 2,255" gives
// three bytes. This is not the dotted hex of ToString, so the two do not reverse each other.
ByteBuf ByteBuf::FromString(std::string_view text) {
  ByteBuf buf;
  if (text.empty()) return buf;
  std::size_t pos = 0;
  while (true) {
    const std::size_t comma = text.find(',', pos);
    std::string_view item = text.substr(pos, comma == std::string_view::npos ? text.npos : comma - pos);
    const std::string_view original = item;
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
    // Refuses an empty item, as after a trailing comma, a sign, trailing characters, and values
    // over 255.
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value > 255) {
      throw std::invalid_argument("ByteBuf::FromString: \"" + std::string(original) + "\" is no byte");
    }
    buf.WriteByte(static_cast<std::uint8_t>(value));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  return buf;
}

// Compares the unread bytes only; capacity, position and ownership do not count.
bool ByteBuf::Equals(const ByteBuf& other) const noexcept {
  const std::size_t n = Size();
  return n == other.Size() && (n == 0 || std::memcmp(Data() + reader_, other.Data() + other.reader_, n) == 0);
}

// FNV-1a over the same unread bytes that Equals compares, so equal buffers have equal hashes.
// Reading or writing changes the hash.
std::int32_t ByteBuf::GetHashCode() const noexcept {
  std::uint32_t h = 2166136261u;
  for (std::size_t i = reader_; i < writer_; ++i) {
    h ^= Data()[i];
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

void ByteBuf::Release() {
  if (releaser_) releaser_(*this);
}

// --- UTF-8 -----------------------------------------------------------------

namespace {

// The well-formed UTF-8 table for a lead byte of 0x80 or more: the sequence's length
// (0: no lead byte) and the allowed range of its second byte.
std::size_t LeadByte(std::uint8_t b0, std::uint8_t& lo, std::uint8_t& hi) noexcept {
  lo = 0x80;
  hi = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) return 2;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    // The narrowed second byte excludes overlong forms after 0xE0 and the surrogates after 0xED.
    // Below, it does the same for overlong forms after 0xF0 and for values over U+10FFFF after
    // 0xF4.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
    return 4;
  }
  return 0;
}

// At bytes[i], a lead byte of 0x80 or more: the length of the well-formed sequence
// there, or 0 with *skip = the length of its maximal invalid subpart (at least 1).
std::size_t SequenceAt(const std::uint8_t* bytes, std::size_t n, std::size_t i, std::size_t* skip) noexcept {
  std::uint8_t lo, hi;
  const std::size_t length = LeadByte(bytes[i], lo, hi);
  if (length == 0) {
    *skip = 1;
    return 0;
  }
  // Counts how far the sequence holds. For 0xE2 0x82 0x41 it stops at 2, so one replacement stands
  // for both bytes and the 0x41 is read again as a letter. The end of the input stops it in the
  // same way.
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
    // The top bit of each byte is set only outside ASCII, so one test covers eight bytes.
    if ((word & 0x8080808080808080ull) != 0) break;
    i += 8;
  }
  // Fewer than eight left: the last eight bytes at once, overlapping what was checked already.
  if (i < n && i + 8 > n && n >= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + n - 8, 8);
    if ((word & 0x8080808080808080ull) == 0) return n;
  }
  while (i < n && bytes[i] < 0x80) ++i;
  return i;
}

bool IsUtf8(const std::uint8_t* bytes, std::size_t n) noexcept {
  std::size_t i = 0;
  while (i < n) {
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      const std::uint64_t high = word & 0x8080808080808080ull;
      if (high == 0) {
        i += 8;
        continue;
      }
      // Straight to the first byte of 0x80 or more (little-endian: the lowest set bit).
      if constexpr (std::endian::native == std::endian::little)
        i += static_cast<std::size_t>(std::countr_zero(high)) / 8;
    }
    const std::uint8_t b0 = bytes[i];
    if (b0 < 0x80) {
      ++i;
      continue;
    }
    std::uint8_t lo, hi;
    const std::size_t length = LeadByte(b0, lo, hi);
    // The length test comes first, so the bytes read below all lie within the input.
    if (length == 0 || n - i < length) return false;
    if (bytes[i + 1] < lo || bytes[i + 1] > hi) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::uint8_t* CopyIfUtf8(std::uint8_t* to, const std::uint8_t* bytes, std::size_t n) noexcept {
  // ASCII (the usual text) is checked a word at a time as it is copied; from the
  // first other byte on, the rest is checked in full, then copied whole.
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  std::size_t i = 0;
  std::uint64_t word;
  for (; i + 8 <= n; i += 8) {
    std::memcpy(&word, bytes + i, 8);
    std::memcpy(to + i, &word, 8);
    // Leaves i at the start of this word. Everything before it is ASCII, so the full check below
    // begins on a character boundary.
    if ((word & kHigh) != 0) break;
  }
  if (i == n) return to;
  if (i + 8 > n) {
    if (n >= 8) {
      // The last eight bytes at once, overlapping what was copied already.
      std::memcpy(&word, bytes + n - 8, 8);
      std::memcpy(to + n - 8, &word, 8);
      if ((word & kHigh) == 0) return to;
    } else {
      std::uint8_t high = 0;
      // ORs all bytes together while copying, so one comparison afterwards tells whether any of
      // them was outside ASCII.
      for (std::size_t k = 0; k < n; ++k) high |= (to[k] = bytes[k]);
      if (high < 0x80) return to;
    }
  }
  if (!IsUtf8(bytes + i, n - i)) return nullptr;
  std::memcpy(to + i, bytes + i, n - i);
  return to;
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
    // Room for the text with one single bad byte replaced: "a", 0xFF, "b" grows from 3 bytes to 5.
    if (out.empty()) out.reserve(n + 2);  // runStart is 0 here only at the first fault
    out.append(reinterpret_cast<const char*>(data + runStart), i - runStart);
    out += kReplacement;
    i += skip;
    runStart = i;
  }
  // A fault moves runStart on by at least one byte, so 0 means there was none and the input is
  // copied as a whole.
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
