#pragma once
// ByteBuf: the compact byte encoding of the configuration tables.
//
// A buffer either reads a caller's bytes in place (the span constructors, Wrap
// and Replace: nothing is copied, the bytes must outlive every read) or owns a
// growable array that the writers fill. A buffer over a caller's bytes never
// writes into them: the first write moves the unread bytes into an owned array.
// Reads never look at a byte at or past WriterIndex(): a value that does not fit
// throws SerializationException naming its offset, and leaves ReaderIndex() at
// the start of that value.
//
// Index
//   1. Construction and positions
//   2. The table forms (compact uint/int/size/ulong/long, float, double, bool,
//      string, list of int32)
//   3. Other forms: raw byte, compact short, fixed widths, the second compact
//      uint form, rotated sint/slong, long-as-number, byte runs, vectors, tags
//   4. Segments and in-place bodies
//   5. Debug text, comparison, release
#include <bit>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/row_storage.h"
#include "config/serialization_exception.h"
#include "framework/vector_types.h"

namespace Velloran {

// Four floats (x, y, z, w), as the buffer carries them.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// A 4x4 float matrix, m[row][column]; carried row by row (m11, m12, ... m44).
struct Matrix4x4 {
  float m[4][4] = {};
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

// The result of ByteBuf::TryDeserializeInplaceByteBuf.
enum class EDeserializeError : std::int32_t { OK = 0, NOT_ENOUGH = 1, EXCEED_SIZE = 2 };

// The bounds that EnterSegment saves and LeaveSegment puts back.
struct SegmentSaveState {
  std::size_t ReaderIndex = 0;
  std::size_t WriterIndex = 0;
};

class ByteBuf {
 public:
  static constexpr std::size_t MIN_CAPACITY = 16;

  // Called by Release, typically to give the buffer back to a pool.
  using Releaser = std::function<void(ByteBuf& buf)>;
  // Gives the text of the `length` bytes at `offset` of `bytes` (the buffer's
  // bytes up to WriterIndex) in place of decoding them as UTF-8.
  using StringFinder =
      std::function<std::string(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t length)>;
  // Absent by default; when set, ReadString asks it for every non-empty text.
  static StringFinder StringCacheFinder;

  // --- 1. construction and positions ---------------------------------------

  // An empty, owned buffer for writing.
  ByteBuf() = default;
  // An owned buffer of `capacity` zero bytes, both positions 0; 0 or less gives none.
  explicit ByteBuf(int capacity);
  ByteBuf(int capacity, Releaser releaser);
  // Reads `bytes` in place: ReaderIndex 0, WriterIndex = bytes.size().
  explicit ByteBuf(std::span<const std::uint8_t> bytes) noexcept;
  // Reads `bytes` in place between the two positions; throws std::out_of_range
  // unless readIndex <= writeIndex <= bytes.size().
  ByteBuf(std::span<const std::uint8_t> bytes, std::size_t readIndex, std::size_t writeIndex);
  // A buffer reading `bytes` in place.
  static ByteBuf Wrap(std::span<const std::uint8_t> bytes) noexcept { return ByteBuf(bytes); }

  // Re-points the buffer at `bytes` (read in place), over all of them or between
  // the two positions (std::out_of_range as for the constructor).
  void Replace(std::span<const std::uint8_t> bytes) noexcept;
  void Replace(std::span<const std::uint8_t> bytes, std::size_t beginPos, std::size_t endPos);

  // The whole array, Capacity() bytes; valid until the next write.
  std::span<const std::uint8_t> Bytes() const noexcept { return {Data(), Capacity()}; }
  std::size_t ReaderIndex() const noexcept { return reader_; }
  std::size_t WriterIndex() const noexcept { return writer_; }
  // Bytes still unread.
  std::size_t Size() const noexcept { return writer_ - reader_; }
  std::size_t Remaining() const noexcept { return writer_ - reader_; }
  std::size_t Capacity() const noexcept { return external_ ? externalSize_ : storage_.size(); }
  bool Empty() const noexcept { return writer_ <= reader_; }
  bool NotEmpty() const noexcept { return writer_ > reader_; }

  // The unread bytes; valid until the next write.
  std::span<const std::uint8_t> Unread() const noexcept { return {Data() + reader_, Size()}; }
  std::vector<std::uint8_t> CopyData() const { return {Data() + reader_, Data() + writer_}; }
  // An owned copy of the whole array with the same positions and no releaser.
  ByteBuf Clone() const;
  // Both positions back to 0; an owned array is kept for reuse.
  void Clear() noexcept;
  // Skips n unread bytes; throws SerializationException when fewer remain.
  void AddReadIndex(std::size_t n);
  // Takes the n bytes behind WriterIndex as written (after filling the room that
  // EnsureWrite gave); throws std::out_of_range past Capacity().
  void AddWriteIndex(std::size_t n);
  // Moves the unread bytes to the front of the array: ReaderIndex becomes 0.
  void DiscardReadBytes();
  bool CanRead(std::size_t n) const noexcept { return n <= writer_ - reader_; }
  // Throws SerializationException unless n bytes remain to be read.
  void EnsureRead(std::size_t n) const;
  // Room for n bytes at WriterIndex, by the growth rule: when they do not fit
  // behind it, the unread bytes move to the front of the same array if they and
  // n need less than its capacity, else to a new array whose capacity doubles
  // from max(capacity, MIN_CAPACITY) until they fit; either way ReaderIndex
  // becomes 0. Returns where the n bytes go; valid until the next write.
  std::uint8_t* EnsureWrite(std::size_t n);
  // Bytes that can be written behind WriterIndex without moving anything
  // (0 for a buffer over a caller's bytes).
  std::size_t NotCompactWritable() const noexcept { return external_ ? 0 : storage_.size() - writer_; }

  // --- 2. the table forms ----------------------------------------------------
  // The readers the tables use work on the bytes in place and allocate only for
  // the text or list they return.

  // The one-byte forms and fixed widths that fit are read inline; the rest, and
  // every failure, out of line.
  bool ReadBool() { return ReadByte() != 0; }
  std::uint32_t ReadUint() {
    if (writer_ - reader_ >= 2) [[likely]] {
      // The one- and two-byte forms (values below 0x4000) inline.
      const std::uint8_t* p = Data() + reader_;
      const std::uint32_t b0 = p[0];
      if (b0 < 0x80) {
        reader_ += 1;
        return b0;
      }
      if (b0 < 0xC0) {
        reader_ += 2;
        return ((b0 & 0x3F) << 8) | p[1];
      }
    }
    return ReadUintLong();
  }
  std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadUint()); }
  // A signed count or length (same bytes as ReadInt).
  std::int32_t ReadSize() { return ReadInt(); }
  std::uint64_t ReadUlong() {
    std::uint8_t b0 = 0;
    return TakeOneByteForm(b0) ? b0 : ReadUlongLong();
  }
  std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadUlong()); }
  float ReadFloat() {
    if (writer_ - reader_ < 4) [[unlikely]]
      Need(4);
    const std::uint8_t* p = Data() + reader_;
    const std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    reader_ += 4;
    return std::bit_cast<float>(bits);
  }
  double ReadDouble() {
    if (writer_ - reader_ < 8) [[unlikely]]
      Need(8);
    const std::uint8_t* p = Data() + reader_;
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    reader_ += 8;
    return std::bit_cast<double>(bits);
  }
  // Size, then UTF-8; a size below 1 gives "". Invalid UTF-8 sequences become U+FFFD.
  std::string ReadString();
  // ReadString into out, reusing its storage (the text is copied once).
  void ReadString(std::string& out);
  // Count clamped to the bytes left, then that many compact ints. A negative
  // count throws SerializationException; so does a short element, which leaves
  // ReaderIndex at that element.
  std::vector<std::int32_t> ReadIntList();
  // The same two forms, their text or values kept in `storage` (no allocation of
  // their own while the storage's block has room); the same bytes, results and errors.
  std::string_view ReadString(RowStorage& storage);
  std::span<const std::int32_t> ReadIntList(RowStorage& storage);

  // Writers use the shortest form.
  void WriteBool(bool value);
  void WriteUint(std::uint32_t value);
  void WriteInt(std::int32_t value);
  void WriteSize(std::int32_t value);
  void WriteUlong(std::uint64_t value);
  void WriteLong(std::int64_t value);
  void WriteFloat(float value);
  void WriteDouble(double value);
  // Throws std::length_error for a text longer than INT32_MAX bytes.
  void WriteString(std::string_view value);
  void WriteIntList(std::span<const std::int32_t> values);

  // --- 3. other forms ----------------------------------------------------------

  std::uint8_t ReadByte() {
    if (reader_ >= writer_) [[unlikely]]
      Need(1);
    return Data()[reader_++];
  }
  // false (and nothing read) when the buffer is empty.
  bool TryReadByte(std::uint8_t& value) noexcept;
  void WriteByte(std::uint8_t value);
  void Append(std::uint8_t value) { WriteByte(value); }

  // Compact 16-bit: 0..0x7F in one byte, 0x80..0x3FFF in two (b0 = 0x80 | high
  // bits), anything else as 0xFF and the 16 bits little-endian. Another first
  // byte throws SerializationException.
  std::int16_t ReadShort();
  void WriteShort(std::int16_t value);

  // Fixed 2, 4 and 8 bytes, little-endian. The _Safe forms are the same bytes.
  std::int16_t ReadFshort();
  void WriteFshort(std::int16_t value);
  std::int32_t ReadFint();
  void WriteFint(std::int32_t value);
  std::int32_t ReadFint_Safe() { return ReadFint(); }
  void WriteFint_Safe(std::int32_t value) { WriteFint(value); }
  std::int64_t ReadFlong();
  void WriteFlong(std::int64_t value);

  // A second compact uint form: little-endian, its length in the trailing one
  // bits of the first byte. b0 = xxxxxxx0: 1 byte, value = b0 >> 1 (7 bits);
  // xxxxxx01: 2 bytes, value = LE16 >> 2; xxxxx011: 3 bytes, LE24 >> 3;
  // xxxx0111: 4 bytes, LE32 >> 4; xxxx1111: 5 bytes, the next 4 bytes LE (the
  // high bits of b0 are ignored). Writers use the shortest form.
  std::uint32_t ReadUint_Unsafe();
  void WriteUint_Unsafe(std::uint32_t value);

  // Compact int / long of the value rotated left by one bit (the sign bit
  // travels in bit 0).
  std::int32_t ReadSint();
  void WriteSint(std::int32_t value);
  std::int64_t ReadSlong();
  void WriteSlong(std::int64_t value);

  // A number carried as the compact long of its value truncated toward
  // zero. Throws std::invalid_argument for NaN, infinities and numbers outside
  // the int64 range.
  double ReadLongAsNumber();
  void WriteNumberAsLong(double value);

  // A compact size, then that many bytes. A negative or too large size throws
  // SerializationException.
  std::vector<std::uint8_t> ReadBytes();
  void SkipBytes();
  void WriteBytes(std::span<const std::uint8_t> bytes);
  void WriteBytesWithoutSize(std::span<const std::uint8_t> bytes);
  // The unread bytes of `other` (which may be this buffer), with or without a size.
  void WriteByteBufWithSize(const ByteBuf& other);
  void WriteByteBufWithoutSize(const ByteBuf& other);

  // Two doubles (real, imaginary); two, three and four floats; a quaternion's
  // x, y, z, w; sixteen floats.
  std::complex<double> ReadComplex();
  void WriteComplex(std::complex<double> value);
  Vector2 ReadVector2();
  void WriteVector2(Vector2 value);
  Vector3 ReadVector3();
  void WriteVector3(Vector3 value);
  Vector4 ReadVector4();
  void WriteVector4(Vector4 value);
  Engine::Quaternion ReadQuaternion();
  void WriteQuaternion(Engine::Quaternion value);
  Matrix4x4 ReadMatrix4x4();
  void WriteMatrix4x4(const Matrix4x4& value);

  // Raw bytes, as given.
  void WriteRawTag(std::uint8_t b1);
  void WriteRawTag(std::uint8_t b1, std::uint8_t b2);
  void WriteRawTag(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3);

  // --- 4. segments and in-place bodies ----------------------------------------
  // A segment is a compact uint length (1 to 4 bytes, so below 2^28) and that
  // many bytes of body.

  // Starts a segment: reserves its length byte. Returns the size to hand to
  // EndWriteSegment; nothing may be read from the buffer until then.
  std::size_t BeginWriteSegment();
  // Ends the segment begun at oldSize: everything written since is its body.
  // A body of 2^28 bytes or more throws SerializationException("exceed max
  // segment size"); an oldSize that no BeginWriteSegment gave throws
  // std::invalid_argument.
  void EndWriteSegment(std::size_t oldSize);
  // Reads a segment's length and skips its body, giving where the body starts
  // and its size. A length form of five bytes throws SerializationException("exceed
  // max size"), a body past WriterIndex ("segment data not enough"); ReaderIndex
  // is then unchanged.
  void ReadSegment(std::size_t& startIndex, std::size_t& segmentSize);
  // As above, pointing `segment` at the body (in place: valid until this buffer
  // is written or destroyed).
  void ReadSegment(ByteBuf& segment);
  // Reads a segment and narrows this buffer to its body; LeaveSegment puts the
  // saved bounds back (std::out_of_range for bounds outside the array).
  SegmentSaveState EnterSegment();
  void LeaveSegment(const SegmentSaveState& saveState);

  // Reads a compact size n and points inplaceTempBody at the n bytes after it
  // (in place, as ReadSegment). EXCEED_SIZE when n (taken unsigned) is above
  // maxSize; NOT_ENOUGH when the size or the body is not all there yet. On
  // anything but OK, ReaderIndex and inplaceTempBody are unchanged.
  EDeserializeError TryDeserializeInplaceByteBuf(std::size_t maxSize, ByteBuf& inplaceTempBody);

  // --- 5. debug text, comparison, release -------------------------------------

  // The unread bytes as upper-case hex pairs joined by "." (debug text).
  std::string ToString() const;
  // An owned buffer of the comma-separated decimal bytes ("1,2,255"; "" gives
  // none); spaces around a number are allowed. Throws std::invalid_argument
  // naming the first item that is no number from 0 to 255.
  static ByteBuf FromString(std::string_view text);
  // The unread bytes compared byte by byte.
  bool Equals(const ByteBuf& other) const noexcept;
  friend bool operator==(const ByteBuf& a, const ByteBuf& b) noexcept { return a.Equals(b); }
  // A hash of the unread bytes (equal buffers hash equal).
  std::int32_t GetHashCode() const noexcept;
  // Hands the buffer to its releaser, if it has one.
  void Release();

 private:
  // Reads a compact number's one-byte form (below 0x80) when it comes next.
  bool TakeOneByteForm(std::uint8_t& value) noexcept {
    if (reader_ >= writer_) [[unlikely]]
      return false;
    value = Data()[reader_];
    if (value >= 0x80) return false;
    ++reader_;
    return true;
  }
  // Reads a text's size and checks that its bytes are there; the length (0 for a
  // size below 1), ReaderIndex left at the text's bytes.
  std::size_t ReadStringLength() {
    const std::size_t start = reader_;
    const std::int32_t n = ReadSize();
    if (n < 1) return 0;
    if (static_cast<std::size_t>(n) > writer_ - reader_) [[unlikely]]
      ThrowShortString(start, static_cast<std::size_t>(n));
    return static_cast<std::size_t>(n);
  }
  // Puts ReaderIndex back at `start` and throws for a text of `length` bytes that are not all there.
  [[noreturn]] void ThrowShortString(std::size_t start, std::size_t length);
  // Reads a list's count: throws for a negative one, clamps it to the bytes left.
  std::size_t ReadListCount();
  // The forms of more than one byte.
  std::uint32_t ReadUintLong();
  std::uint64_t ReadUlongLong();
  const std::uint8_t* Data() const noexcept { return external_ ? external_ : storage_.data(); }
  // Throws unless n bytes remain to be read.
  void Need(std::size_t n) const;
  // Reads n bytes little-endian.
  std::uint64_t ReadLittleEndian(int n);
  void WriteLittleEndian(std::uint64_t bits, int n);
  // Points at a caller's bytes; positions checked by the callers.
  void PointAt(std::span<const std::uint8_t> bytes, std::size_t readIndex, std::size_t writeIndex) noexcept;
  // True when `bytes` start inside the owned array (which making room may move or free).
  bool Overlaps(std::span<const std::uint8_t> bytes) const noexcept;
  template <std::size_t N>
  void ReadFloats(float* (&out)[N]);
  template <std::size_t N>
  void WriteFloats(const float (&values)[N]);

  const std::uint8_t* external_ = nullptr;
  std::size_t externalSize_ = 0;
  std::vector<std::uint8_t> storage_;
  std::size_t reader_ = 0;
  std::size_t writer_ = 0;
  Releaser releaser_;
};

// Replaces every invalid UTF-8 sequence (each maximal invalid subpart) with U+FFFD.
std::string DecodeUtf8Lossy(std::span<const std::uint8_t> bytes);

}  // namespace Velloran
