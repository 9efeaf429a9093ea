// The worked bytes of the save format, and its decoding failures.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "save/save_codec.h"
#include "save/save_compare.h"
#include "save/save_error.h"
#include "save/save_records.h"
#include "save_test_support.h"

namespace Velloran {
namespace {

using SaveTest::Bytes;
using SaveTest::Cat;
using SaveTest::Hex;
using SaveTest::ToHex;
using SaveTest::Zeros;

// ---------------------------------------------------------------------------
// Worked bytes
// ---------------------------------------------------------------------------

struct WorkedCase {
  std::string name;
  // The record is captured inside the function, so cases for different record types fit in one
  // vector.
  std::function<Bytes()> encode;
  // Decodes the given bytes and encodes the result again; comparing bytes avoids needing an
  // equality for each record type.
  std::function<Bytes(const Bytes&)> decodeAndEncode;
  Bytes expected;
};

// R is known only here: both lambdas fix it, and the returned case no longer depends on it. The
// encoding lambda shares ownership of the record, which keeps it alive until the test runs.
template <SaveRecord R>
WorkedCase Worked(std::string name, std::shared_ptr<R> record, Bytes expected) {
  return {std::move(name), [record] { return EncodeSaveRecord(record); },
          [](const Bytes& bytes) { return EncodeSaveRecord(DecodeSaveRecord<R>(bytes)); },
          std::move(expected)};
}

// `fill` starts from a constructor-made record, so a case states only the members that differ from
// the defaults. It runs before Make returns, which is why callers may capture locals by reference.
template <class R, class F>
std::shared_ptr<R> Make(F&& fill) {
  auto record = std::make_shared<R>();
  fill(*record);
  return record;
}

// Header 02 for two members, then a four-byte number and a one-byte flag: six bytes in all.
const Bytes kFeatureDefault = Hex("02 00000000 00");
// Eighteen bytes: header 03, two eight-byte numbers and a flag. ProfitBoostHoldsItsRestTimer below
// shows the same layout with values in it.
const Bytes kTimerDefault = Cat({Hex("03"), Zeros(17)});
const Bytes kDailyDefault = Hex("02 00000000 00000000");
// A list starts with a four-byte count, so an empty one is count 0 with nothing after it. A null
// list is count -1, FFFFFFFF.
const Bytes kEmptyList = Hex("00000000");

// The constructor-made root, member by member.
Bytes DefaultRootBytes() {
  // The leading 0B is the count of the eleven members that follow, one argument or group each.
  // Members carry no tag or name, so their order here is part of the format. In the store's group,
  // the two 00 bytes are two whole records without members, not flags.
  return Cat({
      Hex("0B"), Cat({Hex("08"), Zeros(17), Hex("01 01 01"), Zeros(8)}),  // PlayerSaveInfo
      Cat({Hex("02"), kEmptyList, Hex("00000000")}),                      // WorldComponentSaveInfo
      Cat({Hex("0B"), Zeros(8), Hex("01 00 00")}),                        // GameStatsComponentSaveInfo
      Hex("03 00 00 FF"),                                      // AdComponentSaveInfo, null interstitial
      Cat({Hex("01"), kEmptyList}),                            // SideBarAdComponentSaveInfo
      Cat({Hex("01"), kEmptyList}),                            // SideBarMessageComponentSaveInfo
      Cat({Hex("06"), Hex("01"), kTimerDefault, Hex("00 00"),  // InGameStoreComponentSaveInfo
           Hex("01"), kTimerDefault, kFeatureDefault, kFeatureDefault}),
      Cat({Hex("01 01"), kTimerDefault}),                            // TimeCycleComponentSaveInfo
      Cat({Hex("01"), kFeatureDefault}),                             // RateComponentSaveInfo
      Cat({Hex("03"), kEmptyList, kFeatureDefault, kDailyDefault}),  // FlyingObjectComponentSaveInfo
      Cat({Hex("03"), kFeatureDefault, Zeros(8)}),                   // GemTradeAdItemSaveInfo
  });
}

// Each expected value reads the same way: one header byte with the member count, then the members
// in order, numbers little-endian, nested records written in place with a header of their own. FF
// in the header's position stands for a null record.
std::vector<WorkedCase> WorkedCases() {
  std::vector<WorkedCase> cases;
  // Shared by three cases below, as a root, as a nested member and as a first member, so the same
  // six bytes should turn up in each.
  auto feature7 = Make<WrapFeatureComponentSaveInfo>([](auto& r) {
    r.configId = 7;
    r.active = true;
  });
  cases.push_back(Worked("FeatureIsOneSixByteBlock", feature7, Hex("02 07000000 01")));
  cases.push_back(Worked("RateHoldsFeatureInPlace", Make<RateComponentSaveInfo>([&](auto& r) {
                           r.WrapFeatureComponentSaveInfo = feature7;
                         }),
                         Hex("01 02 07000000 01")));
  // 1 header + 8 for money + 4 for gem + 4 for languageType + 4 flags + 8 for lastLoginTime = 29.
  // Three of the four flags start out true.
  cases.push_back(Worked("FreshPlayerIs29Bytes", std::make_shared<PlayerSaveInfo>(),
                         Cat({Hex("08"), Zeros(8), Zeros(8), Hex("00 01 01 01"), Zeros(8)})));
  // The values have distinct bytes where possible, so a swapped order shows: 0x01020304 is written
  // 04030201 and -2 is FEFFFFFF. 1.5 is a binary64, 3FF8000000000000, with its low byte first. The
  // flags alternate so that exchanging neighbours would change the output.
  cases.push_back(Worked("PlayerNumbersAreLittleEndian", Make<PlayerSaveInfo>([](auto& r) {
                           r.money = 1.5;
                           r.gem = 0x01020304;
                           r.languageType = -2;
                           r.hasRate = true;
                           r.MusicOn = false;
                           r.SoundOn = true;
                           r.VibrationOn = false;
                           r.lastLoginTime = 0x0102030405060708;
                         }),
                         Hex("08 000000000000F83F 04030201 FEFFFFFF 01 00 01 00 0807060504030201")));
  // The last two members both hold 100, once as a binary32 (42C80000, written 0000C842) and once
  // as an integer (64000000).
  cases.push_back(Worked("FreshLevelRecord", std::make_shared<WrapLevelComponentSaveInfo>(),
                         Hex("04 00000000 01000000 0000C842 64000000")));
  // -1.5 as a binary32 is BFC00000, written 0000C0BF. Setting exp and totalExp alone shows that
  // they are the first and third members.
  cases.push_back(Worked("LevelFloatsAreBinary32", Make<WrapLevelComponentSaveInfo>([](auto& r) {
                           r.exp = -1.5f;
                           r.totalExp = 0.0f;
                         }),
                         Hex("04 0000C0BF 01000000 00000000 64000000")));
  // A UTF-8 text has a head holding the bitwise complement of its byte count, then its length in
  // UTF-16 units, then the bytes. For "abc" the head is ~3 = -4, FCFFFFFF, followed by 3 and
  // 616263. The timer is set to null so that it takes a single FF.
  cases.push_back(Worked("TextAbc", Make<FlyingObjectSaveInfo>([](auto& r) {
                           r.WrapRepeatedRestTimerSaveInfo = nullptr;
                           r.adRewardEvent = "abc";
                         }),
                         Hex("03 00000000 FF FCFFFFFF 03000000 616263")));
  // Empty text is a lone head of 0 with no UTF-16 length after it. The complement form can't be
  // used here, since ~0 is -1, the head of a null text.
  cases.push_back(Worked("EmptyText", Make<FlyingObjectSaveInfo>([](auto& r) {
                           r.WrapRepeatedRestTimerSaveInfo = nullptr;
                           r.adRewardEvent = "";
                         }),
                         Hex("03 00000000 FF 00000000")));
  // adRewardEvent is left alone, so this also shows that the text of a fresh record is null and
  // not empty.
  cases.push_back(Worked(
      "NullText", Make<FlyingObjectSaveInfo>([](auto& r) { r.WrapRepeatedRestTimerSaveInfo = nullptr; }),
      Hex("03 00000000 FF FFFFFFFF")));
  // Two characters of three bytes each: the head is ~6 = -7, F9FFFFFF, and the UTF-16 length is 2.
  cases.push_back(Worked("ChineseTextIsUtf8WithUtf16Length", Make<FlyingObjectSaveInfo>([](auto& r) {
                           r.WrapRepeatedRestTimerSaveInfo = nullptr;
                           r.adRewardEvent = "金币";
                         }),
                         Hex("03 00000000 FF F9FFFFFF 02000000 E98791 E5B881")));
  // One code point outside the basic plane takes four UTF-8 bytes, so the head is ~4 = -5,
  // FBFFFFFF. It needs a surrogate pair in UTF-16, so the length is 2 and not 1.
  cases.push_back(Worked("AstralTextCountsTwoUtf16Units", Make<FlyingObjectSaveInfo>([](auto& r) {
                           r.WrapRepeatedRestTimerSaveInfo = nullptr;
                           r.adRewardEvent = "\xF0\x9F\x98\x80";
                         }),
                         Hex("03 00000000 FF FBFFFFFF 02000000 F09F9880")));
  // The three nested records keep their defaults, which places each of them between the number and
  // the text. The text "ad" has the head ~2 = -3, FDFFFFFF.
  cases.push_back(Worked("SideBarAdIsBlockThreeRecordsText", Make<SideBarAdSaveInfo>([](auto& r) {
                           r.configId = 3;
                           r.adRewardEvent = "ad";
                         }),
                         Cat({Hex("05 03000000"), kFeatureDefault, kTimerDefault, kDailyDefault,
                              Hex("FDFFFFFF 02000000 6164")})));
  cases.push_back(
      Worked("EmptyList", std::make_shared<WorldComponentSaveInfo>(), Hex("02 00000000 00000000")));
  // The member after the list is set to 9 to show that a null list takes just its four-byte count
  // and the next member follows at once.
  cases.push_back(Worked("NullList", Make<WorldComponentSaveInfo>([](auto& r) {
                           r.WorldSaveInfos = SaveList<WorldSaveInfo>::Null();
                           r.latestUnlockConfigId = 9;
                         }),
                         Hex("02 FFFFFFFF 09000000")));
  // The count of 2 includes the null element, which is written as one FF byte where its header
  // would stand. The closing 00000000 is the record's second member, not part of the list.
  cases.push_back(Worked("NullListElement", Make<CuttingBoardComponentSaveInfo>([](auto& r) {
                           auto board = std::make_shared<CuttingBoardSaveInfo>();
                           board->configId = 4;
                           board->isunlock = true;
                           r.CuttingBoardSaveInfos = {board, nullptr};
                         }),
                         Hex("02 02000000 02 04000000 01 FF 00000000")));
  // The lone 00 after the fourth member is a value of its own, the fifth of six. It stays in its
  // place between two records instead of being gathered with the leading number.
  cases.push_back(
      Worked("ProducerChefFlagBetweenRecords", std::make_shared<ProducerSaveInfo>(),
             Cat({Hex("06 00000000"), Hex("01 00"), Hex("04 00000000 01000000 0000C842 64000000"),
                  Hex("02 00000000 00000000"), Hex("00"), Hex("04 00000000 00000000 01000000 00000000")})));
  // The nested record comes before configId here, unlike in SideBarAdSaveInfo, so numbers can't be
  // assumed to lead a record.
  cases.push_back(Worked("GemTradeAdItemRecordFirst", Make<GemTradeAdItemSaveInfo>([&](auto& r) {
                           r.WrapFeatureComponentSaveInfo = feature7;
                           r.configId = 1;
                           r.claimedRewardTimes = 5;
                         }),
                         Hex("03 02 07000000 01 01000000 05000000")));
  cases.push_back(
      Worked("WorldHasItsResetRecordLast", std::make_shared<WorldSaveInfo>(),
             Cat({Hex("06 00000000"), Hex("01 00"), Hex("02 00000000 00000000"), Hex("02 00000000 00000000"),
                  Cat({Hex("03 00000000"), kFeatureDefault, Hex("02 00000000 00000000")}),
                  Hex("02 00000000 00000000")})));
  cases.push_back(Worked("RemoveAdHoldsItsRestTimer", std::make_shared<RemoveAdComponentSaveInfo>(),
                         Cat({Hex("01"), kTimerDefault})));
  // finishTime needs more than 32 bits, so its bytes show that the timer's numbers are eight bytes
  // wide. restTime 90000 is 0x15F90, written 905F010000000000.
  cases.push_back(Worked("ProfitBoostHoldsItsRestTimer", Make<ProfitBoostComponentSaveInfo>([](auto& r) {
                           r.WrapRepeatedRestTimerSaveInfo->restTime = 90000;
                           r.WrapRepeatedRestTimerSaveInfo->finishTime = 1735300000000;
                           r.WrapRepeatedRestTimerSaveInfo->hasTimer = true;
                         }),
                         Hex("01 03 905F010000000000 00A9F00794010000 01")));
  cases.push_back(Worked("StoreWritesItsFourComponentsThenTwoFeatures",
                         std::make_shared<InGameStoreComponentSaveInfo>(),
                         Cat({Hex("06"), Hex("01"), kTimerDefault, Hex("00"), Hex("00"), Hex("01"),
                              kTimerDefault, kFeatureDefault, kFeatureDefault})));
  // A null record is the single byte FF, which is why 255 can't serve as a member count.
  cases.push_back(Worked("NullRemoveAd", std::shared_ptr<RemoveAdComponentSaveInfo>(), Hex("FF")));
  // Header 0 is a record that exists but has no members; it must stay distinct from FF, the null
  // record.
  cases.push_back(
      Worked("MemberlessRecordIsHeaderZero", std::make_shared<GemTradeComponentSaveInfo>(), Hex("00")));
  cases.push_back(Worked("ConstructorMadeRoot", std::make_shared<SaveInfo>(), DefaultRootBytes()));
  cases.push_back(Worked("NullRoot", std::shared_ptr<SaveInfo>(), Hex("FF")));
  return cases;
}

// googletest finds this by argument-dependent lookup and prints the case's name for the parameter
// in its output, instead of a dump of the object's bytes.
void PrintTo(const WorkedCase& c, std::ostream* os) {
  *os << c.name;
}

// The parameterized suite is registered under its prefix, as Format/SaveWorkedBytes. The plain
// TESTs below can therefore use the name SaveWorkedBytes without clashing with this fixture class.
class SaveWorkedBytes : public testing::TestWithParam<WorkedCase> {};

// The expected bytes serve twice, as the result of encoding and as the input to decoding, so a
// mistake shared by encoder and decoder can't hide in a round trip. Comparing hex text makes a
// mismatch readable.
TEST_P(SaveWorkedBytes, EncodesToTheWorkedBytesAndDecodesBack) {
  const WorkedCase& c = GetParam();
  EXPECT_EQ(ToHex(c.encode()), ToHex(c.expected));
  EXPECT_EQ(ToHex(c.decodeAndEncode(c.expected)), ToHex(c.expected));
}

// googletest needs these names to be unique within the suite and made of letters, digits and
// underscores, which binds the name given to a new case.
INSTANTIATE_TEST_SUITE_P(Format, SaveWorkedBytes, testing::ValuesIn(WorkedCases()),
                         [](const auto& param) { return param.param.name; });

// Encoding into a kept buffer gives the same bytes whatever the buffer held before,
// larger or smaller, and keeps its storage once it is large enough.
TEST(SaveWorkedBytes, EncodingIntoAKeptBufferGivesTheSameBytes) {
  // Full and bare roots alternate below, so the buffer has to grow, then shrink, then grow again.
  // Leftover bytes from a longer record would show as a difference after the shrinking steps.
  const std::shared_ptr<SaveInfo> full = SaveTest::MakeFullSaveTree();
  const std::shared_ptr<SaveInfo> bare = std::make_shared<SaveInfo>();
  Bytes buffer = {1, 2, 3};
  for (const auto& record : {full, bare, full, bare}) {
    EncodeSaveRecord(record, buffer);
    EXPECT_EQ(ToHex(buffer), ToHex(EncodeSaveRecord(record)));
  }
  // The last record in the loop was the bare one, but the buffer has already held the full one
  // twice. Encoding the full root again must therefore fit the storage it has and leave the
  // pointer unchanged.
  const std::uint8_t* storage = buffer.data();
  EncodeSaveRecord(full, buffer);
  EXPECT_EQ(buffer.data(), storage);
  // The shortest possible output after the longest: the size must drop to one byte, with nothing
  // left of the full root.
  EncodeSaveRecord(std::shared_ptr<SaveInfo>(), buffer);
  EXPECT_EQ(buffer, (Bytes{255}));
}

// The offset 51 below is 1 for the root header + 29 + 9 + 12 for the first three members. The four
// bytes from there are the ad record: its header, two zero bytes and FF for the null member. A
// change in the size of an earlier member moves that offset as well as the total.
TEST(SaveWorkedBytes, ConstructorMadeRootIs180BytesWithNullInterstitial) {
  const Bytes bytes = EncodeSaveRecord(std::make_shared<SaveInfo>());
  ASSERT_EQ(bytes.size(), 180u);
  // PlayerSaveInfo, WorldComponentSaveInfo and GameStatsComponentSaveInfo come first.
  EXPECT_EQ(ToHex({bytes.begin() + 51, bytes.begin() + 55}), "03 00 00 FF");
}

// ---------------------------------------------------------------------------
// Decoding failures
// ---------------------------------------------------------------------------

struct FailureCase {
  std::string name;
  std::function<void(const Bytes&)> decode;
  Bytes bytes;
  SaveDecodeErrorKind kind;
  // Counted from the start of the whole input, also for nested records. It marks where the value
  // that failed begins, not where the bytes ran out.
  std::size_t offset;
  // The innermost record being read when decoding failed, which need not be the root type.
  std::string recordType;
  std::string member;  // "" for the header
  // Starts at the root type and goes down by member name, with an element's index in brackets,
  // such as CuttingBoardSaveInfos[1]. For a header failure it ends at the record itself.
  std::string path;
};

// Hides R as Worked does. The decoded record is dropped because these cases look only at the
// exception.
template <SaveRecord R>
std::function<void(const Bytes&)> Decoder() {
  return [](const Bytes& bytes) { (void)DecodeSaveRecord<R>(bytes); };
}

// Six bytes long, so a text head starts at offset 6 and whatever follows the head at 10, the two
// offsets that the text cases expect.
const Bytes kFlyingHead = Hex("03 00000000 FF");  // a FlyingObjectSaveInfo up to its text

// Length is expected when a count or size can't fit the bytes left, and is reported at that count.
// EndOfData is expected when a value starts but is cut off, and is reported at the value. A list
// count of 5 with 3 bytes after it is Length at byte 1; a count with only two of its four bytes is
// EndOfData at byte 1.
std::vector<FailureCase> FailureCases() {
  using K = SaveDecodeErrorKind;
  // A positive text head counts UTF-16 units of two bytes, yet is first held against the bytes
  // left. Head 5 with 3 bytes left is Length at 6, while head 3 with 4 bytes left gets past that
  // check and fails as EndOfData at 10, since it needs 6. A negative head is complemented:
  // F6FFFFFF is -10, so 9 bytes, more than the 3 present. The most negative head gives 2147483647,
  // which still fits 32 bits.
  std::vector<FailureCase> cases = {
      {"EmptyFile", Decoder<SaveInfo>(), {}, K::EndOfData, 0, "SaveInfo", "", "SaveInfo"},
      {"RootHeaderOneAbove", Decoder<SaveInfo>(), Hex("0C"), K::PropertyCount, 0, "SaveInfo", "", "SaveInfo"},
      {"NestedHeaderOneAbove", Decoder<SaveInfo>(), Cat({Hex("0B 09"), Zeros(40)}), K::PropertyCount, 1,
       "PlayerSaveInfo", "", "SaveInfo.PlayerSaveInfo"},
      {"AppendedMemberFormHeaderOneAbove", Decoder<WorldSaveInfo>(), Hex("07"), K::PropertyCount, 0,
       "WorldSaveInfo", "", "WorldSaveInfo"},
      {"ListCountAboveBytesLeft", Decoder<WorldComponentSaveInfo>(), Hex("02 05000000 AABBCC"), K::Length, 1,
       "WorldComponentSaveInfo", "WorldSaveInfos", "WorldComponentSaveInfo.WorldSaveInfos"},
      {"ListCountMinusTwo", Decoder<WorldComponentSaveInfo>(), Hex("02 FEFFFFFF 00000000"), K::NegativeCount,
       1, "WorldComponentSaveInfo", "WorldSaveInfos", "WorldComponentSaveInfo.WorldSaveInfos"},
      {"ListCountMostNegative", Decoder<SideBarAdComponentSaveInfo>(), Hex("01 00000080"), K::NegativeCount,
       1, "SideBarAdComponentSaveInfo", "SideBarAdSaveInfos",
       "SideBarAdComponentSaveInfo.SideBarAdSaveInfos"},
      {"ListCountCutShort", Decoder<WorldComponentSaveInfo>(), Hex("02 0100"), K::EndOfData, 1,
       "WorldComponentSaveInfo", "WorldSaveInfos", "WorldComponentSaveInfo.WorldSaveInfos"},
      {"BadElementNamesItsIndex", Decoder<CuttingBoardComponentSaveInfo>(),
       Hex("02 02000000 02 04000000 01 03 00000000"), K::PropertyCount, 11, "CuttingBoardSaveInfo", "",
       "CuttingBoardComponentSaveInfo.CuttingBoardSaveInfos[1]"},
      {"ElementCutInsideMember", Decoder<CuttingBoardComponentSaveInfo>(), Hex("02 02000000 FF 02 0400"),
       K::EndOfData, 7, "CuttingBoardSaveInfo", "configId",
       "CuttingBoardComponentSaveInfo.CuttingBoardSaveInfos[1].configId"},
      {"Utf8HeadLongerThanBytesLeft", Decoder<FlyingObjectSaveInfo>(),
       Cat({kFlyingHead, Hex("F6FFFFFF 01000000 616263")}), K::Length, 6, "FlyingObjectSaveInfo",
       "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"Utf8HeadWithoutUtf16Length", Decoder<FlyingObjectSaveInfo>(), Cat({kFlyingHead, Hex("FEFFFFFF 01")}),
       K::EndOfData, 10, "FlyingObjectSaveInfo", "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"Utf16LengthAboveThreeBytesPerUnit", Decoder<FlyingObjectSaveInfo>(),
       Cat({kFlyingHead, Hex("FDFFFFFF 16000000 6162")}), K::Length, 6, "FlyingObjectSaveInfo",
       "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"MostNegativeHead", Decoder<FlyingObjectSaveInfo>(), Cat({kFlyingHead, Hex("00000080 00000000 61")}),
       K::Length, 6, "FlyingObjectSaveInfo", "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"Utf16HeadAboveBytesLeft", Decoder<FlyingObjectSaveInfo>(), Cat({kFlyingHead, Hex("05000000 610062")}),
       K::Length, 6, "FlyingObjectSaveInfo", "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"Utf16HeadShortOfItsUnits", Decoder<FlyingObjectSaveInfo>(),
       Cat({kFlyingHead, Hex("03000000 61006200")}), K::EndOfData, 10, "FlyingObjectSaveInfo",
       "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"LargestPositiveHead", Decoder<FlyingObjectSaveInfo>(), Cat({kFlyingHead, Hex("FFFFFF7F 6100")}),
       K::Length, 6, "FlyingObjectSaveInfo", "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
      {"TextHeadCutShort", Decoder<FlyingObjectSaveInfo>(), Cat({kFlyingHead, Hex("FCFF")}), K::EndOfData, 6,
       "FlyingObjectSaveInfo", "adRewardEvent", "FlyingObjectSaveInfo.adRewardEvent"},
  };
  return cases;
}

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveDecodeFailure : public testing::TestWithParam<FailureCase> {};

// Catches the error by hand because EXPECT_THROW would check its type but not give access to its
// fields.
TEST_P(SaveDecodeFailure, FailsNamingKindOffsetRecordMemberAndPath) {
  const FailureCase& c = GetParam();
  try {
    c.decode(c.bytes);
    // FAIL records the failure and returns from the test, so the handler below sees only errors
    // thrown by decoding.
    FAIL() << "decoded without error";
  } catch (const SaveDecodeError& e) {
    EXPECT_EQ(ToString(e.Kind()), ToString(c.kind)) << e.what();
    EXPECT_EQ(e.Offset(), c.offset) << e.what();
    EXPECT_EQ(e.RecordType(), c.recordType) << e.what();
    EXPECT_EQ(e.Member(), c.member) << e.what();
    EXPECT_EQ(e.Path(), c.path) << e.what();
    const std::string what = e.what();
    // The message must carry the offset and path too, for a reader who has only the text of the
    // error.
    EXPECT_NE(what.find("at byte " + std::to_string(c.offset)), std::string::npos) << what;
    EXPECT_NE(what.find(c.path), std::string::npos) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Format, SaveDecodeFailure, testing::ValuesIn(FailureCases()),
                         [](const auto& param) { return param.param.name; });

TEST(SaveDecodeFailure, EveryTruncationOfAFullFileFails) {
  const Bytes full = EncodeSaveRecord(SaveTest::MakeFullSaveTree());
  // Makes sure the tree is well filled; a nearly empty one would leave few kinds of value to cut
  // through.
  ASSERT_GT(full.size(), 1000u);
  // Stops before full.size(), as the uncut file does decode. Cut 0 is the empty input.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    const Bytes prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    try {
      (void)DecodeSaveRecord<SaveInfo>(prefix);
      // Records the failure without leaving the loop, so one run lists every cut that decoded.
      ADD_FAILURE() << "a file cut to " << cut << " bytes decoded";
    } catch (const SaveDecodeError& e) {
      // The bytes before the cut are valid, so neither a wrong member count nor a negative list
      // count may be reported. A cut shows either as a value that ends early or as a count too
      // large for what is left.
      EXPECT_TRUE(e.Kind() == SaveDecodeErrorKind::EndOfData || e.Kind() == SaveDecodeErrorKind::Length)
          << "cut " << cut << ": " << e.what();
      // Equality is allowed: when the cut falls between two values, the missing one begins exactly
      // at the end of the input, as with offset 0 for cut 0.
      EXPECT_LE(e.Offset(), cut) << e.what();
    }
  }
}

TEST(SaveDecodeFailure, HeaderOneAboveAndHeaders250To254FailForEveryRecordType) {
  int types = 0;
  // The lambda is a template over the record type and is called once per type, so a type added to
  // that enumeration is tested here without a case of its own.
  ForEachSaveRecordType([&]<class R>() {
    ++types;
    // 255 is left out because it marks a null record and decodes without error.
    std::vector<int> headers = {static_cast<int>(kSaveMemberCount<R>) + 1, 250, 251, 252, 253, 254};
    for (const int header : headers) {
      // The zeros provide plenty of bytes after the header, so a decoder that let the header
      // through would not be stopped at once by the end of the data.
      Bytes bytes = Cat({Bytes{static_cast<std::uint8_t>(header)}, Zeros(300)});
      try {
        (void)DecodeSaveRecord<R>(bytes);
        ADD_FAILURE() << R::kSaveName << " decoded header " << header;
      } catch (const SaveDecodeError& e) {
        EXPECT_EQ(e.Kind(), SaveDecodeErrorKind::PropertyCount) << e.what();
        EXPECT_EQ(e.Offset(), 0u);
        EXPECT_EQ(e.RecordType(), R::kSaveName);
      }
    }
  });
  // Guards against the enumeration silently skipping types, which would leave the checks above
  // passing for fewer records. The number has to change together with the set of record types.
  EXPECT_EQ(types, 40);
}

TEST(SaveDecodeFailure, MessageReadsAsOneLine) {
  // Pins the whole wording: kind, what was wrong with its numbers, offset, record and member, then
  // the path. The last two read alike here because the failing record is itself the root; for a
  // nested record the path would be longer.
  try {
    (void)DecodeSaveRecord<WorldComponentSaveInfo>(Hex("02 05000000 AABBCC"));
    FAIL();
  } catch (const SaveDecodeError& e) {
    EXPECT_STREQ(
        e.what(),
        "length: list count 5 exceeds the 3 bytes left at byte 1 in WorldComponentSaveInfo.WorldSaveInfos "
        "(path WorldComponentSaveInfo.WorldSaveInfos)");
  }
}

}  // namespace
}  // namespace Velloran
