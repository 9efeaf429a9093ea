#include "config/byte_buf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "config/table_writer.h"
#include "config/tables.h"

namespace Velloran {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One worked example: a value in one byte form and its bytes.
struct CompactInt {
  std::int32_t v;
};
struct CompactLong {
  std::int64_t v;
};
using Value =
    std::variant<CompactInt, CompactLong, float, double, bool, std::string, std::vector<std::int32_t>>;

struct Example {
  const char* name;
  Value value;
  Bytes bytes;
};

const Example kExamples[] = {
    {"int 5", CompactInt{5}, {0x05}},
    {"int 127", CompactInt{127}, {0x7F}},
    {"int 128", CompactInt{128}, {0x80, 0x80}},
    {"int 200", CompactInt{200}, {0x80, 0xC8}},
    {"int 16383", CompactInt{16383}, {0xBF, 0xFF}},
    {"int 16384", CompactInt{16384}, {0xC0, 0x40, 0x00}},
    {"int 300000", CompactInt{300000}, {0xC4, 0x93, 0xE0}},
    {"int 2^28", CompactInt{268435456}, {0xF0, 0x10, 0x00, 0x00, 0x00}},
    {"int max", CompactInt{2147483647}, {0xF0, 0x7F, 0xFF, 0xFF, 0xFF}},
    {"int -1", CompactInt{-1}, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"long 1000", CompactLong{1000}, {0x83, 0xE8}},
    {"long 60000", CompactLong{60000}, {0xC0, 0xEA, 0x60}},
    {"long 2^35", CompactLong{34359738368}, {0xF8, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {"long -1", CompactLong{-1}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    {"float 1.5", 1.5f, {0x00, 0x00, 0xC0, 0x3F}},
    {"double 1.5", 1.5, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F}},
    {"bool true", true, {0x01}},
    {"string abc", std::string("abc"), {0x03, 0x61, 0x62, 0x63}},
    {"empty string", std::string(), {0x00}},
    {"list 1,300", std::vector<std::int32_t>{1, 300}, {0x02, 0x01, 0x81, 0x2C}},
};

void Write(ByteBuf& buf, const Value& value) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, CompactInt>) buf.WriteInt(v.v);
        if constexpr (std::is_same_v<T, CompactLong>) buf.WriteLong(v.v);
        if constexpr (std::is_same_v<T, float>) buf.WriteFloat(v);
        if constexpr (std::is_same_v<T, double>) buf.WriteDouble(v);
        if constexpr (std::is_same_v<T, bool>) buf.WriteBool(v);
        if constexpr (std::is_same_v<T, std::string>) buf.WriteString(v);
        if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) buf.WriteIntList(v);
      },
      value);
}

Value Read(ByteBuf& buf, const Value& like) {
  return std::visit(
      [&](const auto& v) -> Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, CompactInt>) return CompactInt{buf.ReadInt()};
        if constexpr (std::is_same_v<T, CompactLong>) return CompactLong{buf.ReadLong()};
        if constexpr (std::is_same_v<T, float>) return buf.ReadFloat();
        if constexpr (std::is_same_v<T, double>) return buf.ReadDouble();
        if constexpr (std::is_same_v<T, bool>) return buf.ReadBool();
        if constexpr (std::is_same_v<T, std::string>) return buf.ReadString();
        if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) return buf.ReadIntList();
      },
      like);
}

bool operator==(CompactInt a, CompactInt b) {
  return a.v == b.v;
}
bool operator==(CompactLong a, CompactLong b) {
  return a.v == b.v;
}

TEST(ByteBuf, WorkedExamplesDecodeAndEncode) {
  for (const Example& ex : kExamples) {
    SCOPED_TRACE(ex.name);
    ByteBuf reader(ex.bytes);
    EXPECT_TRUE(Read(reader, ex.value) == ex.value);
    EXPECT_EQ(reader.ReaderIndex(), ex.bytes.size()) << "every byte of the form is consumed";

    ByteBuf writer;
    Write(writer, ex.value);
    EXPECT_EQ(writer.CopyData(), ex.bytes);
  }
}

TEST(ByteBuf, WorkedTableOfTwoRowsDecodesAndEncodes) {
  const Bytes bytes = {0x02, 0x01, 0x01, 0x4B, 0x02, 0x01, 0x4D};
  const TbNumberUnit table = ReadTable<TbNumberUnit>(bytes);
  ASSERT_EQ(table.DataList().size(), 2u);
  EXPECT_EQ(table.Get(1).Symbol, "K");
  EXPECT_EQ(table.Get(2).Symbol, "M");
  EXPECT_EQ(EncodeTable(table.DataList()), bytes);
}

TEST(ByteBuf, UnusualFormsReadBack) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint64_t expected;
    bool asLong;  // read as compact ulong, else compact uint
  };
  const Case cases[] = {
      {"uint -1 bits", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u, false},
      {"low bits of a five-byte b0 are ignored", {0xF7, 0x00, 0x00, 0x00, 0x01}, 1, false},
      {"longer form than needed", {0x80, 0x05}, 5, false},
      {"ulong 2^48 in eight bytes", {0xFE, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 1ull << 48, true},
      {"ulong max", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ~0ull, true},
      {"ulong five bytes", {0xF3, 0x00, 0x00, 0x00, 0x02}, (3ull << 32) | 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuf buf(c.bytes);
    EXPECT_EQ(c.asLong ? buf.ReadUlong() : buf.ReadUint(), c.expected);
    EXPECT_TRUE(buf.Empty());
  }
}

TEST(ByteBuf, ShortestFormsRoundTripAtEveryLengthBoundary) {
  std::vector<std::uint64_t> values = {0};
  for (int bits = 7; bits < 64; bits += 7) {
    values.push_back((1ull << bits) - 1);
    values.push_back(1ull << bits);
  }
  values.push_back(~0ull);
  for (std::uint64_t v : values) {
    ByteBuf buf;
    buf.WriteUlong(v);
    if (v <= std::numeric_limits<std::uint32_t>::max()) buf.WriteUint(static_cast<std::uint32_t>(v));
    EXPECT_EQ(buf.ReadUlong(), v);
    if (v <= std::numeric_limits<std::uint32_t>::max()) {
      EXPECT_EQ(buf.ReadUint(), v);
    }
    EXPECT_TRUE(buf.Empty());
  }
}

TEST(ByteBuf, StringsAndListsAtTheirLimits) {
  {
    SCOPED_TRACE("negative string size reads as empty and consumes its five bytes");
    const Bytes bytes = {0xF0, 0x80, 0x00, 0x00, 0x00, 0x07};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReaderIndex(), 5u);
  }
  {
    SCOPED_TRACE("a list count beyond the bytes left is clamped");
    const Bytes bytes = {0x0A, 0x01, 0x02, 0x03};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadIntList(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(buf.Empty());
  }
  {
    SCOPED_TRACE("invalid UTF-8 becomes U+FFFD, one per maximal invalid subpart");
    const Bytes bytes = {0x07, 'a', 0xFF, 0xE2, 0x82, 'b', 0xC3, 0xA9};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadString(),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xC3\xA9");
  }
  {
    SCOPED_TRACE("surrogates and overlong forms are invalid");
    EXPECT_EQ(DecodeUtf8Lossy(Bytes{0xED, 0xA0, 0x80}), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(DecodeUtf8Lossy(Bytes{0xC0, 0xAF}), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(DecodeUtf8Lossy(Bytes{0xF0, 0x9F, 0x8D, 0xB3}), "\xF0\x9F\x8D\xB3");
  }
}

TEST(ByteBuf, ShortReadsThrowWithoutReadingPastTheEnd) {
  struct Case {
    const char* name;
    Bytes bytes;
    void (*read)(ByteBuf&);
  };
  const Case cases[] = {
      {"first byte of a two-byte int", {0x80}, [](ByteBuf& b) { b.ReadInt(); }},
      {"five-byte int with four", {0xF0, 0x00, 0x00, 0x00}, [](ByteBuf& b) { b.ReadInt(); }},
      {"nine-byte long with eight", {0xFF, 0, 0, 0, 0, 0, 0, 0}, [](ByteBuf& b) { b.ReadLong(); }},
      {"float with three bytes", {0x00, 0x00, 0xC0}, [](ByteBuf& b) { b.ReadFloat(); }},
      {"double with seven bytes", {0, 0, 0, 0, 0, 0, 0}, [](ByteBuf& b) { b.ReadDouble(); }},
      {"bool of nothing", {}, [](ByteBuf& b) { b.ReadBool(); }},
      {"string longer than the bytes", {0x04, 'a', 'b', 'c'}, [](ByteBuf& b) { b.ReadString(); }},
      {"huge string size", {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 'a'}, [](ByteBuf& b) { b.ReadString(); }},
      {"list element of two bytes at the end", {0x02, 0x01, 0x80}, [](ByteBuf& b) { b.ReadIntList(); }},
      {"negative list count", {0xF0, 0xFF, 0xFF, 0xFF, 0xFE}, [](ByteBuf& b) { b.ReadIntList(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The readable bytes are a prefix of a larger array: bytes behind it must never be used.
    Bytes storage = c.bytes;
    storage.insert(storage.end(), 16, 0x01);
    ByteBuf buf(std::span<const std::uint8_t>(storage.data(), c.bytes.size()));
    EXPECT_THROW(c.read(buf), SerializationException);
    EXPECT_LE(buf.ReaderIndex(), c.bytes.size());
  }
  {
    SCOPED_TRACE("a float read with exactly four bytes left empties the buffer");
    const Bytes bytes = {0x00, 0x00, 0xC0, 0x3F};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadFloat(), 1.5f);
    EXPECT_TRUE(buf.Empty());
  }
}

TEST(ByteBuf, FailedReadLeavesTheReaderAtTheValueAndNamesItsOffset) {
  const Bytes bytes = {0x05, 0xC0, 0x01};
  ByteBuf buf(bytes);
  EXPECT_EQ(buf.ReadInt(), 5);
  try {
    buf.ReadInt();
    FAIL() << "expected a short read";
  } catch (const SerializationException& e) {
    EXPECT_EQ(e.Offset(), 1u);
  }
  EXPECT_EQ(buf.ReaderIndex(), 1u);
}

TEST(ByteBuf, WritingGrowsAndCompactsKeepingUnreadBytes) {
  ByteBuf buf;
  EXPECT_EQ(buf.Capacity(), 0u);
  buf.WriteByte(1);
  EXPECT_EQ(buf.Capacity(), ByteBuf::MIN_CAPACITY);
  for (int i = 2; i <= 40; ++i) buf.WriteByte(static_cast<std::uint8_t>(i));
  EXPECT_EQ(buf.Capacity(), 64u);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(buf.ReadByte(), i);
  // Once the end is reached, the unread bytes plus the new one fit in 64: they
  // move to the front of the same array.
  for (int i = 41; i <= 70; ++i) buf.WriteByte(static_cast<std::uint8_t>(i));
  EXPECT_EQ(buf.Capacity(), 64u);
  EXPECT_EQ(buf.ReaderIndex(), 0u);
  for (int i = 31; i <= 70; ++i) EXPECT_EQ(buf.ReadByte(), i);
  EXPECT_TRUE(buf.Empty());

  // Writing behind a read-only view copies its unread bytes into an owned array.
  const Bytes view = {9, 8, 7};
  ByteBuf over(view);
  EXPECT_EQ(over.ReadByte(), 9);
  over.WriteByte(6);
  EXPECT_EQ(over.CopyData(), (Bytes{8, 7, 6}));
  EXPECT_EQ(view, (Bytes{9, 8, 7}));
}

TEST(ByteBuf, ToStringIsHexOfTheUnreadBytes) {
  const Bytes bytes = {0x00, 0xAB, 0x0F};
  ByteBuf buf(bytes);
  EXPECT_EQ(buf.ToString(), "00.AB.0F");
  buf.ReadByte();
  EXPECT_EQ(buf.ToString(), "AB.0F");
}

// Byte at a time, straight from the well-formed UTF-8 table: the decoder's reference.
std::string ReferenceUtf8Lossy(const Bytes& bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b0 = bytes[i];
    std::size_t length = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                                     : (b0 >= 0xF0 && b0 <= 0xF4)   ? 4 : 0;
    const std::uint8_t lo = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t hi = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
    std::size_t matched = length == 0 ? 0 : 1;
    while (matched > 0 && matched < length && i + matched < bytes.size()) {
      const std::uint8_t b = bytes[i + matched];
      if (matched == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
      ++matched;
    }
    if (length != 0 && matched == length) {
      out.append(reinterpret_cast<const char*>(&bytes[i]), length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      i += matched == 0 ? 1 : matched;
    }
  }
  return out;
}

TEST(ByteBuf, LongTextsDecodeAsByteAtATimeWhereverAFaultFalls) {
  // Runs of ASCII long enough for the word-wide scan, with well-formed and broken
  // sequences at every offset, at the ends and back to back.
  const std::vector<Bytes> sequences = {{0xC3, 0xA9}, {0xE2, 0x82, 0xAC}, {0xF0, 0x9F, 0x8D, 0xB3}, {0xFF},
                                     {0xE2, 0x82}, {0xED, 0xA0, 0x80}, {0xC0, 0xAF}, {0xF4, 0x90, 0x80, 0x80},
                                     {0x80},       {0xF0, 0x9F, 0x8D}};
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    Bytes text;
    const int runs = static_cast<int>(next() % 6);
    for (int r = 0; r < runs; ++r) {
      const int ascii = static_cast<int>(next() % 20);
      for (int a = 0; a < ascii; ++a) text.push_back(static_cast<std::uint8_t>('a' + a % 26));
      const Bytes& sequence = sequences[next() % sequences.size()];
      text.insert(text.end(), sequence.begin(), sequence.end());
    }
    for (int a = static_cast<int>(next() % 12); a > 0; --a) text.push_back('z');
    ASSERT_EQ(DecodeUtf8Lossy(text), ReferenceUtf8Lossy(text)) << "round " << round;
  }
}

}  // namespace
}  // namespace Velloran
