/*
 * Checks a growable byte buffer against byte sequences written out by hand, mostly through tables
 * of cases that are encoded, compared and read back. A buffer either owns its array or looks at
 * the caller's bytes, and the tests compare data pointers to tell the two apart. Readers must fail
 * at the readable end and stay at the start of the value, so several tests put further bytes
 * behind that end, where an overrun would succeed unnoticed. The remaining tests cover growth and
 * compaction, nested segments, parsing in place, the string hook, and the UTF-8 decoder against a
 * slow reference.
 */
#include "config/byte_buf.h"

#include <gtest/gtest.h>

#include <bit>
#include <complex>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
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
  // The wrapper makes the compact int an alternative of its own in Value, distinct from the
  // compact long. The two differ in bytes: -1 takes five bytes as an int and nine as a long.
  std::int32_t v;
};
struct CompactLong {
  std::int64_t v;
};
using Value =
    std::variant<CompactInt, CompactLong, float, double, bool, std::string, std::vector<std::int32_t>>;

struct Example {
  const char* name;
  // Does double duty: it is the expected result, and its held type selects which read and write
  // methods run.
  Value value;
  Bytes bytes;
};

// In the compact forms the leading one bits of the first byte count the bytes that follow, and the
// value comes high byte first. For 300000, which is 0x0493E0, two bytes follow, so the first is
// 0xC0 with the top bits 0x04 added: C4 93 E0. Floats and doubles are low byte first. Strings and
// lists begin with a compact count, so the list 1, 300 is 02, then 01, then 81 2C.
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
  // The lambda is instantiated once for each alternative, and the constexpr conditions leave just
  // the call that fits that type.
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

// Takes from `like` the type to read and ignores its value, so the expected value cannot leak into
// the result.
Value Read(ByteBuf& buf, const Value& like) {
  // The return type is spelled out because the branches return different types. A new alternative
  // in Value needs a branch here too, since control would otherwise run off the end of the lambda.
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

// Comparing two variants compares the held alternatives with their own operator, so both wrappers
// have to supply one.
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
    // Compares the exact bytes, so a writer that chose a longer form than needed would fail
    // although it reads back.
    EXPECT_EQ(writer.CopyData(), ex.bytes);
  }
}

TEST(ByteBuf, WorkedTableOfTwoRowsDecodesAndEncodes) {
  // The row count 2 comes first. Each row is then a compact id and a string: 01, 01 4B is id 1
  // with "K", and 02, 01 4D is id 2 with "M".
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
  // These are forms that the reader accepts but the shortest-form writer need not produce. 80 05
  // is the value 5 in two bytes. The low three bits of a five-byte first byte are dropped for a
  // uint, so F7 acts like F0, while a ulong uses them: F3 followed by 00 00 00 02 is 3 * 2^32 + 2.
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
  // Each further byte adds seven bits of room, so the lengths change at powers of two with
  // exponents 7, 14, 21 and so on. Both neighbours are tested: 127 is the last one-byte value and
  // 128 the first two-byte one.
  for (int bits = 7; bits < 64; bits += 7) {
    values.push_back((1ull << bits) - 1);
    values.push_back(1ull << bits);
  }
  values.push_back(~0ull);
  for (std::uint64_t v : values) {
    ByteBuf buf;
    buf.WriteUlong(v);
    // Both forms go into one buffer, so a ulong read that took a byte too many or too few would
    // also break the uint behind it. Values above 32 bits have no uint form.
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
    // The size decodes to 0x80000000, which is the smallest int and therefore negative. The last
    // byte, 07, belongs to whatever follows and stays unread.
    const Bytes bytes = {0xF0, 0x80, 0x00, 0x00, 0x00, 0x07};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadString(), "");
    EXPECT_EQ(buf.ReaderIndex(), 5u);
  }
  {
    SCOPED_TRACE("a list count beyond the bytes left is clamped");
    // The count says 10 but three bytes are left. An element takes at least one byte, so at most
    // three can follow.
    const Bytes bytes = {0x0A, 0x01, 0x02, 0x03};
    ByteBuf buf(bytes);
    EXPECT_EQ(buf.ReadIntList(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(buf.Empty());
  }
  {
    SCOPED_TRACE("invalid UTF-8 becomes U+FFFD, one per maximal invalid subpart");
    // After the size 7, FF is invalid alone, E2 82 is the start of a three-byte sequence cut off
    // by 'b', and C3 A9 is well formed. This gives two replacement characters, not three.
    const Bytes bytes = {0x07, 'a', 0xFF, 0xE2, 0x82, 'b', 0xC3, 0xA9};
    ByteBuf buf(bytes);
    // The literal is split before the b because b is a hex digit and would otherwise be taken into
    // the escape before it.
    EXPECT_EQ(buf.ReadString(),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xC3\xA9");
  }
  {
    SCOPED_TRACE("surrogates and overlong forms are invalid");
    // ED accepts 80 to 9F as its second byte, so A0 ends the sequence after one byte. The two
    // remaining bytes cannot start a sequence, which makes three replacements in all.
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
  // Note the contrast with strings and long lists: a negative list count throws, while a negative
  // string size reads as empty, and a count that is merely too large is clamped. In the case 02 01
  // 80 the count fits the two bytes left, but the second element needs two bytes and has one.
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
    // The extra bytes are valid one-byte values, so an overrun would quietly produce a result and
    // the missing exception would expose it.
    storage.insert(storage.end(), 16, 0x01);
    ByteBuf buf(std::span<const std::uint8_t>(storage.data(), c.bytes.size()));
    EXPECT_THROW(c.read(buf), SerializationException);
    // Asks for less than the start of the value, because a list may fail after some of its
    // elements were taken. The exact position is checked in the tests below.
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
  // 05 is a whole value. C0 announces a three-byte int, of which one more byte is there.
  const Bytes bytes = {0x05, 0xC0, 0x01};
  ByteBuf buf(bytes);
  EXPECT_EQ(buf.ReadInt(), 5);
  try {
    buf.ReadInt();
    FAIL() << "expected a short read";
  } catch (const SerializationException& e) {
    // The offset is that of the value's first byte and not of the place where the bytes ran out,
    // which would be 3.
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
  // An array that is full doubles, so the forty bytes end up in 64 and not in an array of exactly
  // their size.
  EXPECT_EQ(buf.Capacity(), 64u);
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(buf.ReadByte(), i);
  // Once the end is reached, the unread bytes plus the new one fit in 64: they
  // move to the front of the same array.
  for (int i = 41; i <= 70; ++i) buf.WriteByte(static_cast<std::uint8_t>(i));
  EXPECT_EQ(buf.Capacity(), 64u);
  // The writer stood at 40, so the values 41 to 64 filled the array. Writing 65 found 34 unread
  // bytes, which moved to the front and set the reader back to 0.
  EXPECT_EQ(buf.ReaderIndex(), 0u);
  for (int i = 31; i <= 70; ++i) EXPECT_EQ(buf.ReadByte(), i);
  EXPECT_TRUE(buf.Empty());

  // Writing behind a read-only view copies its unread bytes into an owned array.
  const Bytes view = {9, 8, 7};
  ByteBuf over(view);
  EXPECT_EQ(over.ReadByte(), 9);
  over.WriteByte(6);
  EXPECT_EQ(over.CopyData(), (Bytes{8, 7, 6}));
  // The view is borrowed, so a write must leave it alone. The byte 6 went into the copy.
  EXPECT_EQ(view, (Bytes{9, 8, 7}));
}

TEST(ByteBuf, ToStringIsHexOfTheUnreadBytes) {
  const Bytes bytes = {0x00, 0xAB, 0x0F};
  ByteBuf buf(bytes);
  EXPECT_EQ(buf.ToString(), "00.AB.0F");
  buf.ReadByte();
  EXPECT_EQ(buf.ToString(), "AB.0F");
}

// Little-endian bytes of floats and doubles, for the expected forms below.
Bytes Le(std::uint64_t bits, int n) {
  Bytes out;
  // Takes the lowest byte first by shifting, so the result does not depend on the byte order of
  // the machine. For 1.5f, whose bits are 0x3FC00000, it gives 00 00 C0 3F.
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  return out;
}
Bytes F(std::initializer_list<float> values) {
  Bytes out;
  for (float v : values) {
    // The 32-bit pattern is widened without change, and the length 4 leaves the zero upper half
    // out.
    const Bytes b = Le(std::bit_cast<std::uint32_t>(v), 4);
    out.insert(out.end(), b.begin(), b.end());
  }
  return out;
}
Bytes D(double v) {
  return Le(std::bit_cast<std::uint64_t>(v), 8);
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The short form has one byte up to 127 and two up to 0x3FFF. Other values take the marker FF and
// then two bytes with the low byte first, so 0x4000 becomes FF 00 40. The sint and slong forms
// rotate the bits left by one and then write a compact number: 1 becomes 2, the smallest int
// becomes 1, and -1 keeps all its bits and still takes five bytes.
TEST(ByteBuf, OtherFormsWriteTheirBytesAndReadBack) {
  struct Case {
    const char* name;
    std::function<void(ByteBuf&)> write;
    Bytes bytes;
    std::function<void(ByteBuf&)> readAndCheck;
  };
  Matrix4x4 matrix;
  // Sixteen different values, so swapped rows and columns would change the bytes. Halves are exact
  // in a float, which keeps the comparisons exact.
  for (int i = 0; i < 16; ++i) matrix.m[i / 4][i % 4] = static_cast<float>(i) + 0.5f;
  Bytes matrixBytes;
  for (int i = 0; i < 16; ++i) matrixBytes = Cat({matrixBytes, F({static_cast<float>(i) + 0.5f})});
  // The two buffer cases look at these bytes without owning them, so the array has to live until
  // the loop at the end has run.
  const Bytes seven8 = {7, 8};
  // In the "second uint" form the length sits in the low bits of the first byte and the number
  // follows low byte first. For 128 the value is shifted by two and tagged with 1: 128 * 4 + 1 =
  // 0x0201, written 01 02. For 2^14 it is shifted by three and tagged with 3, giving 03 00 02.
  // From 2^28 on the first byte is 0F and four plain bytes follow.
  const Case cases[] = {
      {"byte", [](ByteBuf& b) { b.WriteByte(0xAB); }, {0xAB}, [](ByteBuf& b) { EXPECT_EQ(b.ReadByte(), 0xAB); }},
      {"append, try-read", [](ByteBuf& b) { b.Append(7); }, {0x07},
       [](ByteBuf& b) {
         std::uint8_t v = 0;
         EXPECT_TRUE(b.TryReadByte(v));
         EXPECT_EQ(v, 7);
         // At the end of the data this member reports false where ReadByte would throw.
         EXPECT_FALSE(b.TryReadByte(v));
       }},
      {"short 5", [](ByteBuf& b) { b.WriteShort(5); }, {0x05}, [](ByteBuf& b) { EXPECT_EQ(b.ReadShort(), 5); }},
      {"short 128", [](ByteBuf& b) { b.WriteShort(128); }, {0x80, 0x80},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadShort(), 128); }},
      {"short 0x3FFF", [](ByteBuf& b) { b.WriteShort(0x3FFF); }, {0xBF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadShort(), 0x3FFF); }},
      {"short 0x4000", [](ByteBuf& b) { b.WriteShort(0x4000); }, {0xFF, 0x00, 0x40},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadShort(), 0x4000); }},
      {"short -1", [](ByteBuf& b) { b.WriteShort(-1); }, {0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadShort(), -1); }},
      {"fixed short", [](ByteBuf& b) { b.WriteFshort(-2); }, {0xFE, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadFshort(), -2); }},
      {"fixed int", [](ByteBuf& b) { b.WriteFint(0x01020304); }, {0x04, 0x03, 0x02, 0x01},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadFint(), 0x01020304); }},
      {"fixed int, safe", [](ByteBuf& b) { b.WriteFint_Safe(-1); }, {0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadFint_Safe(), -1); }},
      {"fixed long", [](ByteBuf& b) { b.WriteFlong(0x0102030405060708); },
       {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadFlong(), 0x0102030405060708); }},
      {"second uint 0", [](ByteBuf& b) { b.WriteUint_Unsafe(0); }, {0x00},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 0u); }},
      {"second uint 127", [](ByteBuf& b) { b.WriteUint_Unsafe(127); }, {0xFE},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 127u); }},
      {"second uint 128", [](ByteBuf& b) { b.WriteUint_Unsafe(128); }, {0x01, 0x02},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 128u); }},
      {"second uint 2^14-1", [](ByteBuf& b) { b.WriteUint_Unsafe(16383); }, {0xFD, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 16383u); }},
      {"second uint 2^14", [](ByteBuf& b) { b.WriteUint_Unsafe(16384); }, {0x03, 0x00, 0x02},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 16384u); }},
      {"second uint 2^21", [](ByteBuf& b) { b.WriteUint_Unsafe(1u << 21); }, {0x07, 0x00, 0x00, 0x02},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 1u << 21); }},
      {"second uint 2^28-1", [](ByteBuf& b) { b.WriteUint_Unsafe((1u << 28) - 1); }, {0xF7, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), (1u << 28) - 1); }},
      {"second uint 2^28", [](ByteBuf& b) { b.WriteUint_Unsafe(1u << 28); }, {0x0F, 0x00, 0x00, 0x00, 0x10},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 1u << 28); }},
      {"second uint max", [](ByteBuf& b) { b.WriteUint_Unsafe(0xFFFFFFFF); }, {0x0F, 0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadUint_Unsafe(), 0xFFFFFFFFu); }},
      {"second uint: high bits of a five-byte b0 ignored", [](ByteBuf& b) { b.WriteRawTag(0xFF, 0x01); },
       {0xFF, 0x01},
       [](ByteBuf& b) {
         // Completes the value after the byte comparison has been made. The first byte FF ends in
         // four one bits and so selects the five-byte form, and the four bytes 01 00 00 00 then
         // read as 1.
         b.WriteRawTag(0x00, 0x00, 0x00);
         EXPECT_EQ(b.ReadUint_Unsafe(), 1u);
       }},
      {"sint 1", [](ByteBuf& b) { b.WriteSint(1); }, {0x02}, [](ByteBuf& b) { EXPECT_EQ(b.ReadSint(), 1); }},
      {"sint -1", [](ByteBuf& b) { b.WriteSint(-1); }, {0xF0, 0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSint(), -1); }},
      {"sint min", [](ByteBuf& b) { b.WriteSint(std::numeric_limits<std::int32_t>::min()); }, {0x01},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSint(), std::numeric_limits<std::int32_t>::min()); }},
      {"sint max", [](ByteBuf& b) { b.WriteSint(std::numeric_limits<std::int32_t>::max()); },
       {0xF0, 0xFF, 0xFF, 0xFF, 0xFE},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSint(), std::numeric_limits<std::int32_t>::max()); }},
      {"slong 1000", [](ByteBuf& b) { b.WriteSlong(1000); }, {0x87, 0xD0},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSlong(), 1000); }},
      {"slong -2", [](ByteBuf& b) { b.WriteSlong(-2); }, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSlong(), -2); }},
      {"slong min", [](ByteBuf& b) { b.WriteSlong(std::numeric_limits<std::int64_t>::min()); }, {0x01},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadSlong(), std::numeric_limits<std::int64_t>::min()); }},
      {"number 1234.9 truncated", [](ByteBuf& b) { b.WriteNumberAsLong(1234.9); }, {0x84, 0xD2},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadLongAsNumber(), 1234.0); }},
      {"number -1.5 truncates toward zero", [](ByteBuf& b) { b.WriteNumberAsLong(-1.5); },
       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadLongAsNumber(), -1.0); }},
      {"bytes with size", [](ByteBuf& b) { b.WriteBytes(Bytes{1, 2, 3}); }, {0x03, 0x01, 0x02, 0x03},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadBytes(), (Bytes{1, 2, 3})); }},
      {"empty bytes", [](ByteBuf& b) { b.WriteBytes({}); }, {0x00},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadBytes(), Bytes{}); }},
      {"skipped bytes", [](ByteBuf& b) { b.WriteBytes(Bytes{0xAA, 0xBB}); }, {0x02, 0xAA, 0xBB},
       [](ByteBuf& b) { b.SkipBytes(); }},
      {"bytes without size", [](ByteBuf& b) { b.WriteBytesWithoutSize(Bytes{4, 5}); }, {0x04, 0x05},
       [](ByteBuf& b) { b.AddReadIndex(2); }},
      {"buffer with size", [&](ByteBuf& b) { b.WriteByteBufWithSize(ByteBuf(seven8)); }, {0x02, 0x07, 0x08},
       [](ByteBuf& b) { EXPECT_EQ(b.ReadBytes(), (Bytes{7, 8})); }},
      {"buffer without size", [&](ByteBuf& b) { b.WriteByteBufWithoutSize(ByteBuf(seven8)); }, {0x07, 0x08},
       [](ByteBuf& b) { b.AddReadIndex(2); }},
      {"a buffer's own bytes again", [](ByteBuf& b) {
         for (std::uint8_t i = 1; i <= 16; ++i) b.WriteByte(i);
         // Leaves 15 and 16 unread. The next line appends the buffer to itself, so the source has
         // to stay intact while the length and the copy are written, even if the array moves. The
         // result is the old unread bytes followed by their size and a copy of them.
         b.AddReadIndex(14);
         b.WriteByteBufWithSize(b);
       },
       {15, 16, 0x02, 15, 16}, [](ByteBuf& b) { b.AddReadIndex(5); }},
      {"complex", [](ByteBuf& b) { b.WriteComplex({1.5, -2.0}); }, Cat({D(1.5), D(-2.0)}),
       [](ByteBuf& b) { EXPECT_EQ(b.ReadComplex(), std::complex<double>(1.5, -2.0)); }},
      {"vector2", [](ByteBuf& b) { b.WriteVector2({1.5f, -2.0f}); }, F({1.5f, -2.0f}),
       [](ByteBuf& b) { EXPECT_EQ(b.ReadVector2(), (Vector2{1.5f, -2.0f})); }},
      {"vector3", [](ByteBuf& b) { b.WriteVector3({1.5f, -2.0f, 3.0f}); }, F({1.5f, -2.0f, 3.0f}),
       [](ByteBuf& b) { EXPECT_EQ(b.ReadVector3(), (Vector3{1.5f, -2.0f, 3.0f})); }},
      {"vector4", [](ByteBuf& b) { b.WriteVector4({1, 2, 3, 4}); }, F({1, 2, 3, 4}),
       [](ByteBuf& b) { EXPECT_EQ(b.ReadVector4(), (Vector4{1, 2, 3, 4})); }},
      {"quaternion x, y, z, w", [](ByteBuf& b) { b.WriteQuaternion(Engine::Quaternion::Identity()); },
       F({0, 0, 0, 1}), [](ByteBuf& b) { EXPECT_EQ(b.ReadQuaternion(), Engine::Quaternion::Identity()); }},
      {"matrix row by row", [&](ByteBuf& b) { b.WriteMatrix4x4(matrix); }, matrixBytes,
       [&](ByteBuf& b) { EXPECT_EQ(b.ReadMatrix4x4(), matrix); }},
      {"raw tags", [](ByteBuf& b) {
         b.WriteRawTag(1);
         b.WriteRawTag(2, 3);
         b.WriteRawTag(4, 5, 6);
       },
       {1, 2, 3, 4, 5, 6}, [](ByteBuf& b) { b.AddReadIndex(6); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuf buf;
    c.write(buf);
    // CopyData does not consume anything, so the check that follows still reads from the start.
    EXPECT_EQ(buf.CopyData(), c.bytes);
    c.readAndCheck(buf);
    EXPECT_TRUE(buf.Empty());
  }
}

TEST(ByteBuf, BadArgumentsOfTheWritersAreRefused) {
  ByteBuf buf;
  // The third value is 2^63, one above the largest long, and the fourth lies below the smallest.
  // NaN and infinity have no integer value to truncate to.
  for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   9223372036854775808.0, -9.3e18}) {
    SCOPED_TRACE(v);
    EXPECT_THROW(buf.WriteNumberAsLong(v), std::invalid_argument);
  }
  // Exactly -2^63, which a double holds without rounding and which is the smallest long, so it is
  // still accepted. Reading it back as the next value also shows that the refused calls wrote
  // nothing.
  buf.WriteNumberAsLong(-9223372036854775808.0);
  EXPECT_EQ(buf.ReadLong(), std::numeric_limits<std::int64_t>::min());
  // C0 would announce a three-byte compact int, but a short has no such form, so the reader
  // refuses it although enough bytes are there.
  const Bytes badShort = {0xC0, 0x00, 0x00};
  ByteBuf reader(badShort);
  EXPECT_THROW(reader.ReadShort(), SerializationException);
  EXPECT_EQ(reader.ReaderIndex(), 0u);
}

// Every reading member, given each proper prefix of a value it reads (with other
// bytes lying behind the readable end), throws SerializationException and stays at
// the start of the value; given the whole value it reads all of it. The int list
// is not here: its count is clamped to the bytes left (see StringsAndListsAtTheirLimits).
TEST(ByteBuf, EveryReaderFailsAtTheEndOfTheDataAndStaysAtTheValue) {
  struct Case {
    const char* name;
    std::function<void(ByteBuf&)> write;
    std::function<void(ByteBuf&)> read;
  };
  // The values are picked to cover the lengths of the forms, for example 200 for a two-byte size
  // and -1 for a five-byte int. A longer form gives more prefixes at which the read can fail.
  const Case cases[] = {
      {"ReadByte", [](ByteBuf& b) { b.WriteByte(7); }, [](ByteBuf& b) { b.ReadByte(); }},
      {"ReadBool", [](ByteBuf& b) { b.WriteBool(true); }, [](ByteBuf& b) { b.ReadBool(); }},
      {"ReadUint", [](ByteBuf& b) { b.WriteUint(300000); }, [](ByteBuf& b) { b.ReadUint(); }},
      {"ReadInt", [](ByteBuf& b) { b.WriteInt(-1); }, [](ByteBuf& b) { b.ReadInt(); }},
      {"ReadSize", [](ByteBuf& b) { b.WriteSize(200); }, [](ByteBuf& b) { b.ReadSize(); }},
      {"ReadUlong", [](ByteBuf& b) { b.WriteUlong(1ull << 40); }, [](ByteBuf& b) { b.ReadUlong(); }},
      {"ReadLong", [](ByteBuf& b) { b.WriteLong(-1); }, [](ByteBuf& b) { b.ReadLong(); }},
      {"ReadFloat", [](ByteBuf& b) { b.WriteFloat(1.5f); }, [](ByteBuf& b) { b.ReadFloat(); }},
      {"ReadDouble", [](ByteBuf& b) { b.WriteDouble(1.5); }, [](ByteBuf& b) { b.ReadDouble(); }},
      {"ReadString", [](ByteBuf& b) { b.WriteString("abc"); }, [](ByteBuf& b) { b.ReadString(); }},
      {"ReadShort two bytes", [](ByteBuf& b) { b.WriteShort(200); }, [](ByteBuf& b) { b.ReadShort(); }},
      {"ReadShort three bytes", [](ByteBuf& b) { b.WriteShort(-1); }, [](ByteBuf& b) { b.ReadShort(); }},
      {"ReadFshort", [](ByteBuf& b) { b.WriteFshort(1); }, [](ByteBuf& b) { b.ReadFshort(); }},
      {"ReadFint", [](ByteBuf& b) { b.WriteFint(1); }, [](ByteBuf& b) { b.ReadFint(); }},
      {"ReadFint_Safe", [](ByteBuf& b) { b.WriteFint_Safe(1); }, [](ByteBuf& b) { b.ReadFint_Safe(); }},
      {"ReadFlong", [](ByteBuf& b) { b.WriteFlong(1); }, [](ByteBuf& b) { b.ReadFlong(); }},
      {"ReadUint_Unsafe four bytes", [](ByteBuf& b) { b.WriteUint_Unsafe(1u << 21); },
       [](ByteBuf& b) { b.ReadUint_Unsafe(); }},
      {"ReadUint_Unsafe five bytes", [](ByteBuf& b) { b.WriteUint_Unsafe(1u << 28); },
       [](ByteBuf& b) { b.ReadUint_Unsafe(); }},
      {"ReadSint", [](ByteBuf& b) { b.WriteSint(-1); }, [](ByteBuf& b) { b.ReadSint(); }},
      {"ReadSlong", [](ByteBuf& b) { b.WriteSlong(-2); }, [](ByteBuf& b) { b.ReadSlong(); }},
      {"ReadLongAsNumber", [](ByteBuf& b) { b.WriteNumberAsLong(60000); },
       [](ByteBuf& b) { b.ReadLongAsNumber(); }},
      {"ReadBytes", [](ByteBuf& b) { b.WriteBytes(Bytes{1, 2, 3}); }, [](ByteBuf& b) { b.ReadBytes(); }},
      {"SkipBytes", [](ByteBuf& b) { b.WriteBytes(Bytes{1, 2, 3}); }, [](ByteBuf& b) { b.SkipBytes(); }},
      {"ReadComplex", [](ByteBuf& b) { b.WriteComplex({1, 2}); }, [](ByteBuf& b) { b.ReadComplex(); }},
      {"ReadVector2", [](ByteBuf& b) { b.WriteVector2({1, 2}); }, [](ByteBuf& b) { b.ReadVector2(); }},
      {"ReadVector3", [](ByteBuf& b) { b.WriteVector3({1, 2, 3}); }, [](ByteBuf& b) { b.ReadVector3(); }},
      {"ReadVector4", [](ByteBuf& b) { b.WriteVector4({1, 2, 3, 4}); }, [](ByteBuf& b) { b.ReadVector4(); }},
      {"ReadQuaternion", [](ByteBuf& b) { b.WriteQuaternion({}); }, [](ByteBuf& b) { b.ReadQuaternion(); }},
      {"ReadMatrix4x4", [](ByteBuf& b) { b.WriteMatrix4x4({}); }, [](ByteBuf& b) { b.ReadMatrix4x4(); }},
      {"AddReadIndex", [](ByteBuf& b) { b.WriteFint(1); }, [](ByteBuf& b) { b.AddReadIndex(4); }},
      {"EnsureRead", [](ByteBuf& b) { b.WriteFint(1); },
       [](ByteBuf& b) {
         // EnsureRead checks and does not move the reader, so the index is advanced by hand for
         // the final check that all was consumed.
         b.EnsureRead(4);
         b.AddReadIndex(4);
       }},
      {"ReadSegment", [](ByteBuf& b) { b.WriteBytes(Bytes(200, 9)); },
       [](ByteBuf& b) {
         // A body of 200 bytes needs the two-byte length 80 C8, so the cuts also fall inside the
         // length. WriteBytes can prepare the data because a segment is also a compact length and
         // then a body.
         std::size_t start = 0, size = 0;
         b.ReadSegment(start, size);
       }},
      {"EnterSegment", [](ByteBuf& b) { b.WriteBytes(Bytes{1, 2, 3}); },
       [](ByteBuf& b) { b.LeaveSegment(b.EnterSegment()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuf writer;
    c.write(writer);
    const Bytes full = writer.CopyData();
    // Starts at no readable byte at all and stops one short of the full value.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      SCOPED_TRACE("readable bytes: " + std::to_string(cut));
      Bytes storage(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
      storage.insert(storage.end(), 16, 0x01);
      // Sets the readable end at `cut` inside a longer array, so an overrun would find real bytes
      // there.
      ByteBuf buf(storage, 0, cut);
      EXPECT_THROW(c.read(buf), SerializationException);
      // Stricter than the test of short reads: readers that take several parts, such as a matrix
      // or a string with its size, must also go back to the very start.
      EXPECT_EQ(buf.ReaderIndex(), 0u);
    }
    ByteBuf whole(full);
    EXPECT_NO_THROW(c.read(whole));
    EXPECT_TRUE(whole.Empty());
  }
  ByteBuf empty;
  std::uint8_t byte = 0;
  EXPECT_FALSE(empty.TryReadByte(byte));
}

TEST(ByteBuf, ConstructionOverCallerBytesCopiesNothing) {
  const Bytes bytes = {1, 2, 3, 4};
  const ByteBuf wrapped = ByteBuf::Wrap(bytes);
  // Equal addresses prove that the buffer looks at the caller's array, which must therefore
  // outlive it.
  EXPECT_EQ(wrapped.Bytes().data(), bytes.data());
  EXPECT_EQ(wrapped.Size(), 4u);

  // The arguments are the reader and writer positions, not an offset and a length, so 1 and 3
  // leave two bytes unread.
  ByteBuf middle(bytes, 1, 3);
  EXPECT_EQ(middle.Bytes().data(), bytes.data());
  EXPECT_EQ(middle.ReaderIndex(), 1u);
  EXPECT_EQ(middle.CopyData(), (Bytes{2, 3}));
  // The first call has its start behind its end, the second its end behind the array. Both are
  // refused at construction.
  EXPECT_THROW(ByteBuf(bytes, 3, 2), std::out_of_range);
  EXPECT_THROW(ByteBuf(bytes, 0, 5), std::out_of_range);

  const Bytes other = {7, 8, 9};
  // Drops the old view with its positions, so the buffer starts at the first byte of the new
  // array.
  middle.Replace(other);
  EXPECT_EQ(middle.Bytes().data(), other.data());
  EXPECT_EQ(middle.CopyData(), other);
  middle.Replace(other, 2, 3);
  EXPECT_EQ(middle.ReadByte(), 9);
  EXPECT_THROW(middle.Replace(other, 1, 4), std::out_of_range);

  EXPECT_EQ(ByteBuf(0).Capacity(), 0u);
  // A negative capacity is taken as none.
  EXPECT_EQ(ByteBuf(-3).Capacity(), 0u);
  const ByteBuf* released = nullptr;
  // The callback receives the buffer itself, which is how an owner could take it back. The pointer
  // it writes to is declared first and so outlives it.
  ByteBuf pooled(8, [&released](ByteBuf& b) { released = &b; });
  EXPECT_EQ(pooled.Capacity(), 8u);
  EXPECT_TRUE(pooled.Empty());
  pooled.Release();
  EXPECT_EQ(released, &pooled);
  // Without a callback, Release has nothing to call and must not throw.
  EXPECT_NO_THROW(ByteBuf().Release());
}

TEST(ByteBuf, PositionBookkeepingAndTheGrowthRule) {
  ByteBuf buf(20);
  // Counts the room behind the writer alone. Bytes already read do not add to it until they are
  // compacted away.
  EXPECT_EQ(buf.NotCompactWritable(), 20u);
  for (std::uint8_t i = 0; i < 20; ++i) buf.WriteByte(i);
  EXPECT_EQ(buf.Capacity(), 20u);
  EXPECT_EQ(buf.NotCompactWritable(), 0u);
  buf.AddReadIndex(15);
  EXPECT_TRUE(buf.CanRead(5));
  EXPECT_FALSE(buf.CanRead(6));
  EXPECT_THROW(buf.EnsureRead(6), SerializationException);

  // 5 unread bytes and 4 new ones need less than the capacity: they move to the
  // front of the same array.
  const std::uint8_t* array = buf.Bytes().data();
  // Written low byte first, so the bytes 1, 2, 3, 4 appear in that order behind the five kept
  // ones.
  buf.WriteFint(0x04030201);
  EXPECT_EQ(buf.Bytes().data(), array);
  EXPECT_EQ(buf.Capacity(), 20u);
  EXPECT_EQ(buf.ReaderIndex(), 0u);
  EXPECT_EQ(buf.WriterIndex(), 9u);
  EXPECT_EQ(buf.CopyData(), (Bytes{15, 16, 17, 18, 19, 1, 2, 3, 4}));

  // 9 + 12 do not: a new array, doubled from 20.
  buf.WriteBytesWithoutSize(Bytes(12, 0));
  EXPECT_EQ(buf.Capacity(), 40u);
  EXPECT_EQ(buf.WriterIndex(), 21u);

  // Unread bytes and n exactly filling the capacity also take a new array (of that capacity).
  ByteBuf full(16);
  for (std::uint8_t i = 0; i < 16; ++i) full.WriteByte(i);
  full.AddReadIndex(8);
  const std::uint8_t* fullArray = full.Bytes().data();
  // 8 unread bytes and 8 new ones make exactly 16. Compaction in place asks for strictly less than
  // the capacity, so this edge goes the other way.
  full.WriteFlong(0);
  EXPECT_NE(full.Bytes().data(), fullArray);
  EXPECT_EQ(full.Capacity(), 16u);
  EXPECT_EQ(full.Size(), 16u);

  // A small array grows to at least MIN_CAPACITY.
  ByteBuf small(4);
  small.WriteFlong(0);
  // Doubling 4 would give 8, which holds the long, but the minimum wins.
  EXPECT_EQ(small.Capacity(), ByteBuf::MIN_CAPACITY);

  // Room handed out by EnsureWrite counts once AddWriteIndex takes it.
  std::uint8_t* room = small.EnsureWrite(2);
  room[0] = 0xAA;
  room[1] = 0xBB;
  small.AddWriteIndex(2);
  EXPECT_EQ(small.Size(), 10u);
  // The index may not pass the capacity: 10 bytes are in use and 7 more would not fit. The failed
  // call leaves the size as it was.
  EXPECT_THROW(small.AddWriteIndex(7), std::out_of_range);

  // A clone owns a copy with the same positions.
  small.AddReadIndex(8);
  ByteBuf clone = small.Clone();
  EXPECT_NE(clone.Bytes().data(), small.Bytes().data());
  EXPECT_EQ(clone.ReaderIndex(), 8u);
  EXPECT_TRUE(clone.Equals(small));
  clone.WriteByte(1);
  // A byte written to the clone does not show up here, so the two share no array.
  EXPECT_EQ(small.Size(), 2u);

  small.DiscardReadBytes();
  EXPECT_EQ(small.ReaderIndex(), 0u);
  EXPECT_EQ(small.CopyData(), (Bytes{0xAA, 0xBB}));
  small.Clear();
  EXPECT_TRUE(small.Empty());
  // Clear resets the positions and keeps the array for reuse.
  EXPECT_EQ(small.Capacity(), ByteBuf::MIN_CAPACITY);

  // Over a caller's bytes, discarding copies the unread bytes out and leaves the caller's alone.
  const Bytes view = {9, 8, 7};
  ByteBuf over(view);
  over.ReadByte();
  over.DiscardReadBytes();
  EXPECT_NE(over.Bytes().data(), view.data());
  EXPECT_EQ(over.CopyData(), (Bytes{8, 7}));
  // The owned copy has room for the caller's three bytes and holds two, which leaves one free.
  EXPECT_EQ(over.NotCompactWritable(), 1u);
  EXPECT_EQ(view, (Bytes{9, 8, 7}));
}

TEST(ByteBuf, SegmentsRoundTripNestedAndAcrossGrowth) {
  {
    SCOPED_TRACE("a one-byte body behind a one-byte length");
    ByteBuf buf;
    // The returned state belongs to the matching EndWriteSegment, which needs it to find the start
    // of the body and to return to the enclosing segment.
    const std::size_t old = buf.BeginWriteSegment();
    buf.WriteInt(5);
    buf.EndWriteSegment(old);
    EXPECT_EQ(buf.CopyData(), (Bytes{0x01, 0x05}));
  }
  // Outer segment lengths at the limits of the 1-, 2-, 3- and 4-byte length forms;
  // its body is a 4-byte inner segment and then filler.
  for (const std::size_t total : {std::size_t{4}, std::size_t{127}, std::size_t{128}, std::size_t{16383},
                                   std::size_t{16384}, (std::size_t{1} << 21) - 1, std::size_t{1} << 21}) {
    SCOPED_TRACE(total);
    // The inner segment takes four bytes: its length 03, the string size 02, and the two letters.
    // With a total of 4 the filler is empty.
    const std::size_t bodySize = total - 4;
    ByteBuf buf;
    // Bytes already read in front, so making room for the length moves everything.
    buf.WriteFint(-1);
    buf.AddReadIndex(4);
    buf.WriteByte(0xEE);
    const std::size_t outer = buf.BeginWriteSegment();
    const std::size_t inner = buf.BeginWriteSegment();
    buf.WriteString("in");
    // Segments close in the reverse order of their opening. The outer length can be written only
    // when the inner one is complete, as it counts the inner length byte too.
    buf.EndWriteSegment(inner);
    for (std::size_t i = 0; i < bodySize; ++i) buf.WriteByte(static_cast<std::uint8_t>(i));
    buf.EndWriteSegment(outer);
    // This byte and the EE in front mark the borders, so a body moved by one place or a wrong
    // length would damage one of them.
    buf.WriteByte(0xDD);

    // Reads through a second view, so the length is checked without moving the reader of `buf`.
    ByteBuf check(buf.Unread());
    EXPECT_EQ(check.ReadByte(), 0xEE);
    EXPECT_EQ(check.ReadUint(), total) << "the outer length is a compact uint";

    EXPECT_EQ(buf.ReadByte(), 0xEE);
    // Narrows the readable end to the body. The saved state holds what LeaveSegment needs to open
    // the rest of the buffer again.
    const SegmentSaveState saved = buf.EnterSegment();
    ByteBuf innerBody;
    buf.ReadSegment(innerBody);
    EXPECT_EQ(innerBody.ReadString(), "in");
    EXPECT_TRUE(innerBody.Empty());
    Bytes filler(bodySize);
    for (std::size_t i = 0; i < bodySize; ++i) filler[i] = static_cast<std::uint8_t>(i);
    // Covers the filler and stops before the DD behind it, since the unread bytes end with the
    // segment.
    EXPECT_EQ(buf.CopyData(), filler);
    buf.AddReadIndex(bodySize);
    EXPECT_THROW(buf.ReadByte(), SerializationException) << "the segment's end bounds the reads";
    buf.LeaveSegment(saved);
    EXPECT_EQ(buf.ReadByte(), 0xDD);
    EXPECT_TRUE(buf.Empty());
  }
}

TEST(ByteBuf, SegmentErrors) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* error;
  };
  // A segment length has at most four bytes, so F0 is refused by its form even though the length
  // it spells is 1 and the body is there.
  const Case cases[] = {
      {"body past the end", {0x03, 0x01, 0x02}, "segment data not enough"},
      {"two-byte length past the end", {0x80, 0x03, 0x01, 0x02}, "segment data not enough"},
      {"five-byte length", {0xF0, 0x00, 0x00, 0x00, 0x01, 0x00}, "exceed max size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ByteBuf buf(c.bytes);
    std::size_t start = 0, size = 0;
    try {
      buf.ReadSegment(start, size);
      ADD_FAILURE() << "read a bad segment";
    } catch (const SerializationException& e) {
      EXPECT_STREQ(e.what(), c.error);
      EXPECT_EQ(e.Offset(), 0u);
    }
    EXPECT_EQ(buf.ReaderIndex(), 0u);
  }
  ByteBuf notBegun;
  notBegun.WriteByte(1);
  // The 1 did not come from BeginWriteSegment, and the buffer has no open segment to close.
  EXPECT_THROW(notBegun.EndWriteSegment(1), std::invalid_argument);

  // The largest body that a four-byte length holds is 2^28 - 1.
  constexpr std::size_t kTooLarge = std::size_t{1} << 28;
  // One byte more than the body, for the length byte that BeginWriteSegment sets aside, so the
  // body fits without growing.
  ByteBuf huge(static_cast<int>(kTooLarge + 1));
  const std::size_t old = huge.BeginWriteSegment();
  // Claims the bytes without writing them, which is enough as the size alone decides.
  huge.AddWriteIndex(kTooLarge);
  try {
    huge.EndWriteSegment(old);
    ADD_FAILURE() << "wrote a segment of 2^28 bytes";
  } catch (const SerializationException& e) {
    EXPECT_STREQ(e.what(), "exceed max segment size");
  }
}

TEST(ByteBuf, TryDeserializeInplaceByteBufResults) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::size_t maxSize;
    EDeserializeError result;
    Bytes body;  // when OK
  };
  // Two rules show here. The limit is inclusive, so a body of 2 passes with maxSize 2. The size is
  // judged before the body is looked for, so 80 C8, a size of 200, exceeds 100 although no body
  // has arrived, and a negative size counts as too large as well.
  const Case cases[] = {
      {"whole body", {0x03, 'a', 'b', 'c', 0x09}, 8, EDeserializeError::OK, {'a', 'b', 'c'}},
      {"body of exactly maxSize", {0x02, 'a', 'b'}, 2, EDeserializeError::OK, {'a', 'b'}},
      {"empty body", {0x00}, 0, EDeserializeError::OK, {}},
      {"nothing yet", {}, 8, EDeserializeError::NOT_ENOUGH, {}},
      {"the size cut short", {0x80}, 8, EDeserializeError::NOT_ENOUGH, {}},
      {"a five-byte size cut short", {0xF0, 0x00, 0x00}, 8, EDeserializeError::NOT_ENOUGH, {}},
      {"the body cut short", {0x03, 'a'}, 8, EDeserializeError::NOT_ENOUGH, {}},
      {"size above maxSize", {0x05, 'a', 'b', 'c', 'd', 'e'}, 4, EDeserializeError::EXCEED_SIZE, {}},
      {"size above maxSize, body not there", {0x80, 0xC8}, 100, EDeserializeError::EXCEED_SIZE, {}},
      {"negative size", {0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, 1000, EDeserializeError::EXCEED_SIZE, {}},
  };
  // Known contents for the output buffer, so a failed call that changed it would be noticed.
  const Bytes before = {0x42};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes storage = c.bytes;
    storage.insert(storage.end(), 8, 0x01);
    ByteBuf buf(storage, 0, c.bytes.size());
    ByteBuf body(before);
    EXPECT_EQ(buf.TryDeserializeInplaceByteBuf(c.maxSize, body), c.result);
    if (c.result == EDeserializeError::OK) {
      EXPECT_EQ(body.CopyData(), c.body);
      EXPECT_EQ(body.Bytes().data(), storage.data()) << "the body is read in place";
      // Both indexes count in the same array, so the reader must continue right where the body
      // ends. In the first case that leaves the 09 for the next read.
      EXPECT_EQ(buf.ReaderIndex(), body.WriterIndex());
    } else {
      EXPECT_EQ(buf.ReaderIndex(), 0u);
      EXPECT_EQ(body.CopyData(), before);
    }
  }
}

TEST(ByteBuf, StringCacheFinderGivesTheTextInsteadOfDecoding) {
  struct Reset {
    // The hook is a static member, so it is cleared by a destructor, which also runs when the test
    // leaves early.
    ~Reset() { ByteBuf::StringCacheFinder = nullptr; }
  } reset;
  std::vector<std::size_t> asked;
  ByteBuf::StringCacheFinder = [&asked](std::span<const std::uint8_t> bytes, std::size_t offset,
                                        std::size_t length) {
    asked.push_back(offset);
    asked.push_back(length);
    // The offset counts from the start of the whole array and not from the reader, so offset and
    // length together stay within `bytes`.
    EXPECT_LE(offset + length, bytes.size());
    return "cached:" + std::string(reinterpret_cast<const char*>(bytes.data() + offset), length);
  };
  // A byte, an empty string, the string "hi" and one byte behind the readable end, which is set to
  // 5 below.
  const Bytes bytes = {0x07, 0x00, 0x02, 'h', 'i', 0x09};
  ByteBuf buf(bytes, 0, 5);
  EXPECT_EQ(buf.ReadByte(), 0x07);
  EXPECT_EQ(buf.ReadString(), "") << "an empty text is not asked for";
  EXPECT_EQ(buf.ReadString(), "cached:hi");
  EXPECT_EQ(asked, (std::vector<std::size_t>{3, 2}));

  // A table's reader asks the same and keeps the answer, longer than the asset, in its storage.
  RowStorage storage;
  // Room for the two bytes of "hi". The nine characters of the answer do not fit, so the storage
  // has to find more.
  storage.Reserve(2);
  ByteBuf tableBuf(bytes, 1, 5);
  EXPECT_EQ(tableBuf.ReadString(storage), "");
  EXPECT_EQ(tableBuf.ReadString(storage), "cached:hi");
  // The second reader starts at index 1 and still reports offset 3, since its array is the same
  // one.
  EXPECT_EQ(asked, (std::vector<std::size_t>{3, 2, 3, 2}));
}

TEST(ByteBuf, TextFormsEqualityAndHash) {
  // The text form is decimal numbers between commas with spaces allowed, while ToString gives hex:
  // 171 comes out as AB.
  EXPECT_EQ(ByteBuf::FromString("0, 171,15").ToString(), "00.AB.0F");
  EXPECT_TRUE(ByteBuf::FromString("").Empty());
  // In order: above a byte, not a digit, an empty field, a sign, a field missing at the end, and a
  // hex prefix.
  for (const char* bad : {"256", "a", "1,,2", "-1", "1,", "0x10"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ByteBuf::FromString(bad), std::invalid_argument);
  }

  const Bytes a = {9, 1, 2, 3};
  const Bytes b = {1, 2, 3};
  ByteBuf readPast(a);
  readPast.ReadByte();
  const ByteBuf same(b);
  EXPECT_TRUE(readPast.Equals(same)) << "only the unread bytes count";
  EXPECT_TRUE(readPast == same);
  EXPECT_EQ(readPast.GetHashCode(), same.GetHashCode());
  EXPECT_FALSE(ByteBuf(a).Equals(same));
  // Unequal hashes are expected for these particular bytes. In general two different buffers may
  // share a hash.
  EXPECT_NE(ByteBuf(a).GetHashCode(), same.GetHashCode());
  EXPECT_TRUE(ByteBuf().Equals(ByteBuf(std::span<const std::uint8_t>())));
}

// Byte at a time, straight from the well-formed UTF-8 table: the decoder's reference.
std::string ReferenceUtf8Lossy(const Bytes& bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t b0 = bytes[i];
    // The first byte fixes the length, with 0 for bytes that cannot start a sequence. C0 and C1
    // are missing because they could spell nothing but overlong forms, and F5 upwards would lie
    // above U+10FFFF.
    std::size_t length = b0 < 0x80 ? 1 : (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3
                                     : (b0 >= 0xF0 && b0 <= 0xF4)   ? 4 : 0;
    // Some first bytes narrow the range of the second one. E0 and F0 raise the lower bound to shut
    // out overlong forms, ED lowers the upper bound to shut out surrogates, and F4 does so to stay
    // within U+10FFFF.
    const std::uint8_t lo = b0 == 0xE0 ? 0xA0 : b0 == 0xF0 ? 0x90 : 0x80;
    const std::uint8_t hi = b0 == 0xED ? 0x9F : b0 == 0xF4 ? 0x8F : 0xBF;
    std::size_t matched = length == 0 ? 0 : 1;
    while (matched > 0 && matched < length && i + matched < bytes.size()) {
      const std::uint8_t b = bytes[i + matched];
      // Only the second byte has the narrowed range, later ones take the plain 80 to BF. A byte
      // that does not fit is left for the next round, as it may begin a sequence of its own.
      if (matched == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) break;
      ++matched;
    }
    if (length != 0 && matched == length) {
      out.append(reinterpret_cast<const char*>(&bytes[i]), length);
      i += length;
    } else {
      out += "\xEF\xBF\xBD";
      // Steps over the part that matched, or over one byte when it could not start anything, so
      // the loop moves on in every case. E2 82 followed by b skips two bytes for one replacement.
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
  // A fixed seed makes each run produce the same texts, so the round number in a failure is enough
  // to find the text again.
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 2000; ++round) {
    Bytes text;
    const int runs = static_cast<int>(next() % 6);
    for (int r = 0; r < runs; ++r) {
      // Lengths from 0 to 19 move the following sequence across different alignments, and 0 puts
      // two sequences back to back.
      const int ascii = static_cast<int>(next() % 20);
      for (int a = 0; a < ascii; ++a) text.push_back(static_cast<std::uint8_t>('a' + a % 26));
      const Bytes& sequence = sequences[next() % sequences.size()];
      text.insert(text.end(), sequence.begin(), sequence.end());
    }
    // A tail of 0 to 11 letters, so some texts end right on a sequence and others in plain
    // letters.
    for (int a = static_cast<int>(next() % 12); a > 0; --a) text.push_back('z');
    const std::string expected = ReferenceUtf8Lossy(text);
    ASSERT_EQ(DecodeUtf8Lossy(text), expected) << "round " << round;
    // The table form: its size, then the text, read into storage whose first block
    // holds only the bytes of well-formed text.
    ByteBuf framed;
    // The view carries its length, and the raw bytes go in as they are, broken sequences included.
    // Decoding happens on the reading side.
    framed.WriteString(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    const Bytes asset = framed.CopyData();
    RowStorage storage;
    // A broken byte such as FF grows to the three bytes of U+FFFD, so a decoded text can need more
    // than this and the storage must then provide it.
    storage.Reserve(asset.size());
    ByteBuf reader(asset);
    ASSERT_EQ(reader.ReadString(storage), expected) << "round " << round;
    ASSERT_TRUE(reader.Empty());
  }
}

}  // namespace
}  // namespace Velloran
