#pragma once
// ByteBuf: the compact byte encoding of the configuration tables.
//
// A buffer either reads a caller's bytes in place (the span constructor: nothing
// is copied, the bytes must outlive every read) or owns a growable array that the
// writers fill. Reads never look at a byte at or past WriterIndex(): a value that
// does not fit throws SerializationException naming its offset, and leaves
// ReaderIndex() at the start of that value.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/serialization_exception.h"

namespace Velloran {

class ByteBuf {
 public:
  static constexpr std::size_t MIN_CAPACITY = 16;

  // An empty, owned buffer for writing.
  ByteBuf() = default;
  // Reads `bytes` in place: ReaderIndex 0, WriterIndex = bytes.size().
  explicit ByteBuf(std::span<const std::uint8_t> bytes) noexcept;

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
  // Both positions back to 0; an owned array is kept for reuse.
  void Clear() noexcept;
  // The unread bytes as upper-case hex pairs joined by "." (debug text).
  std::string ToString() const;

  // --- reading -------------------------------------------------------------
  std::uint8_t ReadByte();
  bool ReadBool();
  std::uint32_t ReadUint();
  std::int32_t ReadInt();
  // A signed count or length (same bytes as ReadInt).
  std::int32_t ReadSize();
  std::uint64_t ReadUlong();
  std::int64_t ReadLong();
  float ReadFloat();
  double ReadDouble();
  // Size, then UTF-8; a size below 1 gives "". Invalid UTF-8 sequences become U+FFFD.
  std::string ReadString();
  // ReadString into out, reusing its storage (the text is copied once).
  void ReadString(std::string& out);
  // Count clamped to the bytes left, then that many compact ints. A negative
  // count throws SerializationException.
  std::vector<std::int32_t> ReadIntList();

  // --- writing (shortest forms) --------------------------------------------
  void WriteByte(std::uint8_t value);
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
  void WriteBytes(std::span<const std::uint8_t> bytes);

 private:
  const std::uint8_t* Data() const noexcept { return external_ ? external_ : storage_.data(); }
  // Throws unless n bytes remain to be read.
  void Need(std::size_t n) const;
  // Room for n bytes behind WriterIndex (the growth rule: compact in place when
  // the unread bytes and n fit, else double from max(capacity, MIN_CAPACITY)).
  std::uint8_t* EnsureWrite(std::size_t n);

  const std::uint8_t* external_ = nullptr;
  std::size_t externalSize_ = 0;
  std::vector<std::uint8_t> storage_;
  std::size_t reader_ = 0;
  std::size_t writer_ = 0;
};

// Replaces every invalid UTF-8 sequence (each maximal invalid subpart) with U+FFFD.
std::string DecodeUtf8Lossy(std::span<const std::uint8_t> bytes);

}  // namespace Velloran
