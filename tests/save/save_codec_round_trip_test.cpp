// Round trips of whole trees, and files written with fewer members.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "save/save_codec.h"
#include "save/save_compare.h"
#include "save/save_dump.h"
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

// Collects every record object reachable from a root, by address.
template <SaveRecord R>
void CollectRecords(const R* record, std::set<const void*>& out) {
  // Ends the recursion for null members and null list entries, so the set holds addresses of real
  // objects only.
  if (record == nullptr) return;
  out.insert(record);
  std::apply(
      [&](const auto&... member) {
        (
            [&](const auto& value) {
              using V = std::remove_cvref_t<decltype(value)>;
              // Only references and lists lead to further records. Numbers, bools and texts match
              // neither branch, and if constexpr keeps get() from being compiled for them.
              if constexpr (IsSaveRecordRef<V>::value) {
                CollectRecords(value.get(), out);
              } else if constexpr (IsSaveRecordList<V>::value) {
                // A null list is a state of its own, apart from an empty one, and has no elements
                // to visit.
                if (!value.IsNull()) {
                  for (const auto& e : value) CollectRecords(e.get(), out);
                }
              }
            }(record->*member.pointer),
            ...);
      },
      R::SaveMembers());
}

TEST(SaveRoundTrip, FullTreeDecodesToAnEqualTreeOfNewRecords) {
  const auto original = SaveTest::MakeFullSaveTree();
  const Bytes bytes = EncodeSaveRecord(original);
  std::size_t read = 0;
  const auto decoded = DecodeSaveRecord<SaveInfo>(bytes, &read);
  ASSERT_NE(decoded, nullptr);
  // The reported length must cover the whole buffer, which shows that decoding consumed every byte
  // and stopped at the end of the root.
  EXPECT_EQ(read, bytes.size());
  EXPECT_TRUE(*decoded == *original) << DumpSaveRecord(decoded);
  EXPECT_EQ(DumpSaveRecord(decoded), DumpSaveRecord(original));
  // Encoding the decoded tree again must give the same bytes, so a load followed by a save does
  // not alter the data.
  EXPECT_EQ(EncodeSaveRecord(decoded), bytes);

  std::set<const void*> before, after;
  CollectRecords(original.get(), before);
  CollectRecords(decoded.get(), after);
  // The sets count distinct addresses. Had one object been reachable twice in the original,
  // decoding it into two would make the sizes differ. Both trees are still alive here, so an
  // address found in both sets could only mean a shared record.
  EXPECT_EQ(before.size(), after.size());
  for (const void* p : after) EXPECT_EQ(before.count(p), 0u) << "decoding reused a record";
}

TEST(SaveRoundTrip, EqualityNoticesAChangeAnywhereInTheTree) {
  const auto original = SaveTest::MakeFullSaveTree();
  auto changed = DecodeSaveRecord<SaveInfo>(EncodeSaveRecord(original));
  // Index 1 is used for the world and the production line, and producers 0 and 1 are used below,
  // so the full tree must hold at least two of each along this path.
  auto& producers = changed->WorldComponentSaveInfo->WorldSaveInfos.Items()[1]
                        ->ProductionLineComponentSaveInfo->ProductionLineSaveInfos.Items()[1]
                        ->ProducerSaveInfos.Items();
  producers[1]->WrapStarComponentSaveInfo->interval += 1;
  EXPECT_FALSE(*changed == *original);
  // Taking the change back must restore equality, which ties the failure above to this one field.
  producers[1]->WrapStarComponentSaveInfo->interval -= 1;
  EXPECT_TRUE(*changed == *original);
  // Swaps the pointers only: the list keeps the same records with the same contents, in another
  // order.
  std::swap(producers[0], producers[1]);
  EXPECT_FALSE(*changed == *original) << "element order is part of equality";
}

TEST(SaveRoundTrip, EveryRecordTypeRoundTripsItsDefaults) {
  // Runs once per registered record type. A failed ASSERT returns from this lambda call only, so
  // the remaining types are still checked.
  ForEachSaveRecordType([]<class R>() {
    const auto record = std::make_shared<R>();
    const Bytes bytes = EncodeSaveRecord(record);
    ASSERT_FALSE(bytes.empty());
    // A record starts with one byte holding its member count, for example 0x0B for SaveInfo.
    EXPECT_EQ(bytes[0], kSaveMemberCount<R>) << R::kSaveName;
    const auto decoded = DecodeSaveRecord<R>(bytes);
    ASSERT_NE(decoded, nullptr) << R::kSaveName;
    EXPECT_TRUE(*decoded == *record) << R::kSaveName;
    // 0xFF in the place of the member count stands for a null record, whatever the type.
    EXPECT_EQ(DecodeSaveRecord<R>(Hex("FF")), nullptr) << R::kSaveName;
  });
}

TEST(SaveRoundTrip, RecordsKeptOutsideTheTreeRoundTrip) {
  auto reward = std::make_shared<WrapProgressRewardComponentSaveInfo>();
  reward->configId = 12;
  for (int i = 0; i < 3; ++i) {
    auto info = std::make_shared<WrapProgressRewardInfoSaveInfo>();
    info->configId = 100 + i;
    // True for i = 0 and 2, false for 1, so the claimed flags in the expected bytes alternate 01,
    // 00, 01.
    info->hasClaimed = i % 2 == 0;
    reward->WrapProgressRewardInfoSaveInfos.Add(info);
  }
  // 02 is the member count, 0C 00 00 00 is configId 12 in little-endian order and 03 00 00 00 the
  // list length. Each element follows with its own 02 header, its configId (64 00 00 00 is 100)
  // and one byte for the bool.
  EXPECT_EQ(ToHex(EncodeSaveRecord(reward)),
            "02 0C 00 00 00 03 00 00 00 02 64 00 00 00 01 02 65 00 00 00 00 02 66 00 00 00 01");
  EXPECT_TRUE(*DecodeSaveRecord<WrapProgressRewardComponentSaveInfo>(EncodeSaveRecord(reward)) == *reward);

  auto progress = std::make_shared<WrapProgressComponentSaveInfo>();
  progress->progress = 3;
  progress->endProgress = 10;
  EXPECT_EQ(ToHex(EncodeSaveRecord(progress)), "02 03 00 00 00 0A 00 00 00");
}

TEST(SaveRoundTrip, NullAndEmptyStayDistinct) {
  auto component = std::make_shared<SideBarAdComponentSaveInfo>();
  auto withNull = std::make_shared<SideBarAdSaveInfo>();
  auto withEmpty = std::make_shared<SideBarAdSaveInfo>();
  // Sets an empty text, while withNull keeps its default, which is no text at all. Decoding must
  // keep the two apart.
  withEmpty->adRewardEvent = "";
  withEmpty->WrapDailyTimesSaveInfo = nullptr;
  // The third entry is null: a list may hold null records, and they keep their place and count
  // toward its size.
  component->SideBarAdSaveInfos = {withNull, withEmpty, nullptr};

  const auto decoded = DecodeSaveRecord<SideBarAdComponentSaveInfo>(EncodeSaveRecord(component));
  const auto& items = decoded->SideBarAdSaveInfos.Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[0]->adRewardEvent.has_value());
  ASSERT_TRUE(items[1]->adRewardEvent.has_value());
  EXPECT_EQ(*items[1]->adRewardEvent, "");
  EXPECT_EQ(items[1]->WrapDailyTimesSaveInfo, nullptr);
  EXPECT_EQ(items[2], nullptr);

  auto nullList = std::make_shared<SideBarAdComponentSaveInfo>();
  nullList->SideBarAdSaveInfos.SetNull();
  const auto decodedNull = DecodeSaveRecord<SideBarAdComponentSaveInfo>(EncodeSaveRecord(nullList));
  EXPECT_TRUE(decodedNull->SideBarAdSaveInfos.IsNull());
  // Count() refuses a null list instead of reporting 0, so callers have to test IsNull() first.
  EXPECT_THROW((void)decodedNull->SideBarAdSaveInfos.Count(), std::logic_error);
  EXPECT_FALSE(*decodedNull == *std::make_shared<SideBarAdComponentSaveInfo>())
      << "null list equals empty list";
}

TEST(SaveRoundTrip, BytesAfterTheRootAreIgnored) {
  const auto root = SaveTest::MakeFullSaveTree();
  const Bytes bytes = EncodeSaveRecord(root);
  const Bytes padded = Cat({bytes, Hex("DEADBEEF 00 FF")});
  std::size_t read = 0;
  const auto decoded = DecodeSaveRecord<SaveInfo>(padded, &read);
  // The count excludes the six padding bytes, so a caller can tell where the root ended.
  EXPECT_EQ(read, bytes.size());
  EXPECT_TRUE(*decoded == *root);
  // The null marker is a complete root by itself; the two 0B bytes behind it are not taken as a
  // header.
  EXPECT_EQ(DecodeSaveRecord<SaveInfo>(Hex("FF 0B 0B")), nullptr);
}

TEST(SaveRoundTrip, SharedRecordIsWrittenThroughItsOwner) {
  auto root = std::make_shared<SaveInfo>();
  auto timer = std::make_shared<WrapRepeatedRestTimerSaveInfo>();  // held by its live owner
  // The tree now shares the timer with the local pointer. Encoding reads the record's values at
  // the time of the call, so the later edits appear in the next encoding without assigning the
  // timer again.
  root->InGameStoreComponentSaveInfo->ProfitBoostComponentSaveInfo->WrapRepeatedRestTimerSaveInfo = timer;
  const Bytes before = EncodeSaveRecord(root);
  timer->restTime = 42;
  timer->hasTimer = true;
  const auto decoded = DecodeSaveRecord<SaveInfo>(EncodeSaveRecord(root));
  // Guards against a false pass: the bytes must differ from those taken before the timer was
  // edited.
  EXPECT_NE(EncodeSaveRecord(root), before);
  const auto& saved =
      *decoded->InGameStoreComponentSaveInfo->ProfitBoostComponentSaveInfo->WrapRepeatedRestTimerSaveInfo;
  EXPECT_EQ(saved.restTime, 42);
  EXPECT_TRUE(saved.hasTimer);
}

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

struct TextCase {
  const char* name;
  Bytes encoded;     // the text member's bytes
  SaveString value;  // what they decode to
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to be in the namespace of
// TextCase. Failures then show the case name instead of the struct's raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveTextDecoding : public testing::TestWithParam<TextCase> {};

TEST_P(SaveTextDecoding, DecodesToItsValue) {
  const TextCase& c = GetParam();
  // Wraps the text in the smallest record that ends with one: header 3, configId 0, a null rest
  // timer, then the text as last member.
  const Bytes bytes = Cat({Hex("03 00000000 FF"), c.encoded});
  const auto decoded = DecodeSaveRecord<FlyingObjectSaveInfo>(bytes);
  EXPECT_EQ(decoded->adRewardEvent, c.value);
}

// A non-negative first integer counts UTF-16 units: 02000000 is followed by four bytes. A negative
// one is the bitwise complement of a UTF-8 byte count: FCFFFFFF is -4, so 3 bytes follow, after a
// second integer with the UTF-16 length. Decoding does not rely on that second integer: 24
// (18000000) and -1 both still give "abc". Ill-formed input becomes U+FFFD instead of an error:
// one for the cut-off E9 87, but three for ED A0 80.
INSTANTIATE_TEST_SUITE_P(
    Format, SaveTextDecoding,
    testing::Values(TextCase{"Utf16FormOfChineseText", Hex("02000000 D191 01 5E"), "金币"},
                    TextCase{"Utf16SurrogatePair", Hex("02000000 3DD8 00DE"), "\xF0\x9F\x98\x80"},
                    TextCase{"Utf16LoneSurrogate", Hex("02000000 3DD8 4100"),
                             "\xEF\xBF\xBD"
                             "A"},
                    TextCase{"Utf8FormIgnoresItsUtf16Length", Hex("FCFFFFFF 18000000 616263"), "abc"},
                    TextCase{"Utf8FormWithNegativeUtf16Length", Hex("FCFFFFFF FFFFFFFF 616263"), "abc"},
                    TextCase{"InvalidUtf8ByteIsReplaced", Hex("FBFFFFFF 04000000 61FF6263"),
                             "a\xEF\xBF\xBD"
                             "bc"},
                    TextCase{"TruncatedSequenceIsOneReplacement", Hex("FDFFFFFF 01000000 E987"),
                             "\xEF\xBF\xBD"},
                    TextCase{"SurrogateInUtf8IsReplacedPerByte", Hex("FCFFFFFF 03000000 EDA080"),
                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TextCase{"OverlongIsReplaced", Hex("FDFFFFFF 01000000 C0AF"), "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    TextCase{"ZeroByteIsKept", Hex("FDFFFFFF 02000000 6100"), std::string("a\0", 2)}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SaveText, IllFormedUtf8IsWrittenWithReplacements) {
  auto flying = std::make_shared<FlyingObjectSaveInfo>();
  flying->WrapRepeatedRestTimerSaveInfo = nullptr;
  // The explicit length is not needed for a zero byte here; the point is the lone 0xFF, which can
  // never occur in UTF-8.
  flying->adRewardEvent = std::string("a\xFF", 2);
  // FB FF FF FF is -5, the complement of 4: one byte for "a" and three for the replacement. The
  // UTF-16 length 2 is likewise counted after replacement, so both lengths describe the bytes
  // actually written.
  EXPECT_EQ(ToHex(EncodeSaveRecord(flying)), "03 00 00 00 00 FF FB FF FF FF 02 00 00 00 61 EF BF BD");
}

// ---------------------------------------------------------------------------
// Files with fewer members
// ---------------------------------------------------------------------------

TEST(SaveFewerMembers, PlayerWithHeader4LeavesTheSwitchesFalse) {
  // Header 4 covers money (eight bytes, 1.5), gem 7, languageType 2 and hasRate. The other four
  // members have no bytes at all, and running out of input there is no error, because the header
  // did not announce them.
  const auto player = DecodeSaveRecord<PlayerSaveInfo>(Hex("04 000000000000F83F 07000000 02000000 01"));
  EXPECT_EQ(player->money, 1.5);
  EXPECT_EQ(player->gem, 7);
  EXPECT_EQ(player->languageType, 2);
  EXPECT_TRUE(player->hasRate);
  EXPECT_FALSE(player->MusicOn);
  EXPECT_FALSE(player->SoundOn);
  EXPECT_FALSE(player->VibrationOn);
  EXPECT_EQ(player->lastLoginTime, 0);
}

TEST(SaveFewerMembers, HeaderZeroLeavesEveryMemberZeroFalseOrNull) {
  const auto root = DecodeSaveRecord<SaveInfo>(Hex("00"));
  ForEachSaveRecordType([]<class R>() {
    // A record made with make_shared can start with sub-records and empty lists already in place.
    // Decoding must not let those defaults show through for members that were not stored.
    const auto record = DecodeSaveRecord<R>(Hex("00"));
    ASSERT_NE(record, nullptr);
    std::apply(
        [&](const auto&... member) {
          (
              [&](const auto& value) {
                using V = std::remove_cvref_t<decltype(value)>;
                if constexpr (IsSaveRecordList<V>::value) {
                  EXPECT_TRUE(value.IsNull()) << R::kSaveName;
                } else if constexpr (IsSaveRecordRef<V>::value) {
                  EXPECT_EQ(value, nullptr) << R::kSaveName;
                } else {
                  // V{} is zero, false or, for a text, the null state rather than an empty string.
                  EXPECT_EQ(value, V{}) << R::kSaveName;
                }
              }(record.get()->*member.pointer),
              ...);
        },
        R::SaveMembers());
  });
  EXPECT_EQ(root->PlayerSaveInfo, nullptr);
  EXPECT_EQ(root->GemTradeAdItemSaveInfo, nullptr);
}

TEST(SaveFewerMembers, WorldWithItsOriginalHeader5HasNoResetRecord) {
  // Header 5 stops before the reset record. In order come configId 3, the unlock record, the
  // production lines (an empty list, then 8), one more two-member record, and the research record
  // with its nested configIds 10 and 11.
  const Bytes world5 =
      Cat({Hex("05 03000000"), Hex("01 01"), Hex("02 00000000 08000000"), Hex("02 00000000 00000000"),
           Cat({Hex("03 09000000 02 0A000000 01 02 0B000000 00000000")})});
  // One list element, then the component's second member as four zero bytes. The nested world's
  // shorter header must not shift where that member is read.
  const Bytes component = Cat({Hex("02 01000000"), world5, Hex("00000000")});
  const auto decoded = DecodeSaveRecord<WorldComponentSaveInfo>(component);
  const auto& world = *decoded->WorldSaveInfos.At(0);
  EXPECT_EQ(world.configId, 3);
  EXPECT_TRUE(world.WrapUnlockComponentSaveInfo->isUnlock);
  EXPECT_EQ(world.ProductionLineComponentSaveInfo->latestUnlockConfigId, 8);
  EXPECT_EQ(world.ResearchComponentSaveInfo->WrapFeatureComponentSaveInfo->configId, 10);
  EXPECT_EQ(world.ResearchComponentSaveInfo->ResearchPageSaveInfo->configId, 11);
  EXPECT_EQ(world.WrapResetComponentSaveInfo, nullptr);
  // Written again, the world takes its new six-member form.
  EXPECT_EQ(EncodeSaveRecord(decoded)[5], 6);
}

TEST(SaveFewerMembers, OldStoreFormHasNoRestTimers) {
  // The four 00 bytes are headers of records without stored members, not null markers. The two
  // timer owners therefore exist after decoding, while their timers are null. The feature records
  // follow, with configIds 1 and 2.
  const Bytes store = Cat({Hex("06 00 00 00 00"), Hex("02 01000000 01"), Hex("02 02000000 00")});
  const auto decoded = DecodeSaveRecord<InGameStoreComponentSaveInfo>(store);
  ASSERT_NE(decoded->RemoveAdComponentSaveInfo, nullptr);
  ASSERT_NE(decoded->ProfitBoostComponentSaveInfo, nullptr);
  EXPECT_EQ(decoded->RemoveAdComponentSaveInfo->WrapRepeatedRestTimerSaveInfo, nullptr);
  EXPECT_EQ(decoded->ProfitBoostComponentSaveInfo->WrapRepeatedRestTimerSaveInfo, nullptr);
  EXPECT_TRUE(decoded->WrapFeatureComponentSaveInfo->active);
  EXPECT_EQ(decoded->noAdFeatureComponentSaveInfo->configId, 2);
}

TEST(SaveFewerMembers, MissingTrailingRootMembersAreNull) {
  // The player is written in full: 17 zero bytes for money, gem, languageType and hasRate (8 + 4 +
  // 4 + 1), three true switches and an eight-byte login time. The root's second member is an
  // explicit FF.
  const Bytes root = Cat({Hex("02"), Cat({Hex("08"), Zeros(17), Hex("01 01 01"), Zeros(8)}), Hex("FF")});
  const auto decoded = DecodeSaveRecord<SaveInfo>(root);
  ASSERT_NE(decoded->PlayerSaveInfo, nullptr);
  EXPECT_TRUE(decoded->PlayerSaveInfo->MusicOn);
  // Null because FF was stored; the next member is null because header 2 leaves it out. After
  // decoding, the two cases look the same.
  EXPECT_EQ(decoded->WorldComponentSaveInfo, nullptr);
  EXPECT_EQ(decoded->GameStatsComponentSaveInfo, nullptr);
}

// ---------------------------------------------------------------------------
// Member lists
// ---------------------------------------------------------------------------

TEST(SaveMemberLists, CountsAndNamesMatchTheFormat) {
  struct Expected {
    std::string_view type;
    std::size_t members;
  };
  // Rows are matched by position, so their order must be the order in which ForEachSaveRecordType
  // visits the types. A new record type needs its row at the same place, and a new member a higher
  // count.
  static constexpr Expected kTable[] = {
      {"SaveInfo", 11},
      {"PlayerSaveInfo", 8},
      {"WorldComponentSaveInfo", 2},
      {"WorldSaveInfo", 6},
      {"ProductionLineComponentSaveInfo", 2},
      {"ProductionLineSaveInfo", 4},
      {"ProducerSaveInfo", 6},
      {"CuttingBoardComponentSaveInfo", 2},
      {"CuttingBoardSaveInfo", 2},
      {"ResearchComponentSaveInfo", 3},
      {"ResearchPageSaveInfo", 2},
      {"ResearchItemSaveInfo", 2},
      {"GameStatsComponentSaveInfo", 11},
      {"AdComponentSaveInfo", 3},
      {"AdInterstitialComponentSaveInfo", 1},
      {"SideBarAdComponentSaveInfo", 1},
      {"SideBarAdSaveInfo", 5},
      {"SideBarMessageComponentSaveInfo", 1},
      {"SideBarMessageSaveInfo", 5},
      {"FlyingObjectComponentSaveInfo", 3},
      {"FlyingObjectSaveInfo", 3},
      {"InGameStoreComponentSaveInfo", 6},
      {"RemoveAdComponentSaveInfo", 1},
      {"GemTradeComponentSaveInfo", 0},
      {"TimeWrapComponentSaveInfo", 0},
      {"ProfitBoostComponentSaveInfo", 1},
      {"TimeCycleComponentSaveInfo", 1},
      {"DailyMidnightCycleComponentSaveInfo", 1},
      {"RateComponentSaveInfo", 1},
      {"GemTradeAdItemSaveInfo", 3},
      {"WrapUnlockComponentSaveInfo", 1},
      {"WrapLevelComponentSaveInfo", 4},
      {"WrapStarComponentSaveInfo", 4},
      {"WrapResetComponentSaveInfo", 2},
      {"WrapFeatureComponentSaveInfo", 2},
      {"WrapRepeatedRestTimerSaveInfo", 3},
      {"WrapDailyTimesSaveInfo", 2},
      {"WrapProgressComponentSaveInfo", 2},
      {"WrapProgressRewardComponentSaveInfo", 2},
      {"WrapProgressRewardInfoSaveInfo", 2},
  };
  std::size_t index = 0;
  ForEachSaveRecordType([&]<class R>() {
    // Stops a visit beyond the last row from reading outside the table.
    ASSERT_LT(index, std::size(kTable));
    EXPECT_EQ(R::kSaveName, kTable[index].type);
    EXPECT_EQ(kSaveMemberCount<R>, kTable[index].members) << R::kSaveName;
    // A set drops duplicates, so a repeated member name leaves it smaller than the member count.
    std::set<std::string_view> names;
    std::apply([&](const auto&... member) { (names.insert(member.name), ...); }, R::SaveMembers());
    EXPECT_EQ(names.size(), kSaveMemberCount<R>) << R::kSaveName << " has a repeated member name";
    ++index;
  });
  // Catches the opposite mismatch, rows left over that no type was visited for.
  EXPECT_EQ(index, std::size(kTable));
}

}  // namespace
}  // namespace Velloran
