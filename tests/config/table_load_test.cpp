/*
 * Feeds encoded bytes to ReadTable and checks both what loads and how bad bytes are refused.
 * Failure cases are kept as data: FailureCases pairs each broken asset with the table, row, field,
 * offset and reason its ConfigLoadError must carry, and one test runs them through a load function
 * that hides the table type. The other tests encode records with EncodeTable or spell out bytes by
 * hand, then check row order, lookup by key, the lifetime of texts and lists, enumerations, and
 * the text form of records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/config_tables.h"
#include "config/table_writer.h"
#include "config/tables.h"
#include "config_test_support.h"

namespace Velloran {
namespace {

using test::Bytes;
using test::CutInsideField;

// A table asset that must fail, and what the error must name.
struct FailureCase {
  std::string name;
  std::string tableKey;
  std::function<void(std::span<const std::uint8_t>)> load;
  Bytes bytes;
  // Counted from 1 for a row, or ConfigLoadError::kRowCount when the count at the start fails;
  // field is then empty.
  int row;
  std::string field;
  // Measured from the start of the asset to the start of the value that was refused, not to the
  // point where the bytes ran out.
  std::size_t offset;
  std::string reason;  // a part of the reason
};

template <ConfigTable T>
std::function<void(std::span<const std::uint8_t>)> Loads() {
  return [](std::span<const std::uint8_t> bytes) { (void)ReadTable<T>(bytes); };
}

// Builds a case from a one-row table that ends keep bytes into the given field. The expected
// offset is the field's start; delta moves it on when the failing read begins later, as with an
// element inside a list.
template <ConfigTable T, class R>
FailureCase CutCase(std::string name, const R& record, std::string field, std::size_t keep,
                    std::size_t delta = 0) {
  auto cut = CutInsideField(record, field, keep);
  return {std::move(name), std::string(T::AssetKey), Loads<T>(),        cut.bytes, 1,
          field,           cut.offset + delta,       "not enough bytes"};
}

Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The hand-made bytes below rely on the variable-length form of integers: small values take one
// byte, 300 takes 81 2C, and F0 is followed by the value's four bytes, high byte first.
std::vector<FailureCase> FailureCases() {
  std::vector<FailureCase> cases;

  DocUnit unit;
  unit.Id = 5;
  unit.PreId = 6;
  // Unlike 5 and 6, 300 needs two bytes, so keeping one leaves a lead byte whose partner is
  // missing.
  unit.NextId = 300;
  cases.push_back(CutCase<TbUnit>("int32 cut inside its form", unit, "NextId", 1));

  DocAdConfig ad;
  ad.AdInterstitialLoopSpawnDuration = 60000;
  cases.push_back(CutCase<TbAdConfig>("int64 cut inside its form", ad, "AdInterstitialLoopSpawnDuration", 2));

  DocProducerSpeed speed;
  speed.Id = 1;
  speed.Speed = 1.5f;
  cases.push_back(CutCase<TbProducerSpeed>("float32 with three bytes", speed, "Speed", 3));

  DocResearchItem item;
  item.Title = "Sharper knives";
  item.Cost = 12.5;
  cases.push_back(CutCase<TbResearchItem>("float64 with seven bytes", item, "Cost", 7));

  DocProductionLine line;
  line.ShowAdInterstitial = true;
  cases.push_back(CutCase<TbProductionLine>("bool of no byte", line, "ShowAdInterstitial", 0));

  DocNumberUnit number;
  // KB is stored as a size byte and two letters. Keeping two bytes leaves the size and K, so the
  // size reads well and the text fails with a reason of its own, while the offset still names the
  // start of the field.
  number.Symbol = "KB";
  auto stringCase = CutCase<TbNumberUnit>("string shorter than its size", number, "Symbol", 2);
  stringCase.reason = "string of 2 bytes, 1 left";
  cases.push_back(stringCase);

  DocReward reward;
  static constexpr std::int32_t kInfoIds[] = {1, 300};
  // The field encodes as 02 01 81 2C, so the element 300 starts two bytes into it, which is the
  // delta passed below.
  reward.InfoIds = kInfoIds;
  // Count and the first element are whole; the second element's form is cut.
  cases.push_back(CutCase<TbReward>("list element cut inside its form", reward, "InfoIds", 3, 2));

  DocRewardInfo info;
  info.PrefabType = ERewardInfoPrefabType::One;
  cases.push_back(CutCase<TbRewardInfo>("enumeration of no byte", info, "PrefabType", 0));

  CommonConfig common;
  cases.push_back(CutCase<TbCommonConfig>("a CommonConfig row that stops after its 22nd field", common,
                                          "GemTradeAdItemFeatureId", 0));

  {
    // Keeping nothing of the field lets a hand-made count follow: F0 80 00 00 00 is the smallest
    // int32. A list refuses a negative count, whereas TbWorld takes a negative row count as an
    // empty table.
    auto cut = CutInsideField(reward, "InfoIds", 0);
    cases.push_back({"negative list count", "tbreward", Loads<TbReward>(),
                     Append(cut.bytes, {0xF0, 0x80, 0x00, 0x00, 0x00}), 1, "InfoIds", cut.offset,
                     "negative list count"});
  }
  {
    DocProgressReward progress;
    // The expected offset is the field's start plus five, one count byte and four element bytes,
    // which is the end of the asset.
    auto cut = CutInsideField(progress, "ProgressInfoIdList", 0);
    // Count 5 clamps to the 4 bytes left; 1, 2 and 80 05 read, the fourth element finds nothing.
    cases.push_back({"list count beyond the bytes left, then the elements run out", "tbprogressreward",
                     Loads<TbProgressReward>(), Append(cut.bytes, {0x05, 0x01, 0x02, 0x80, 0x05}), 1,
                     "ProgressInfoIdList", cut.offset + 5, "not enough bytes"});
  }
  {
    DocUnit a;
    a.Id = 3;
    // One count byte and the three one-byte fields of row 1 put row 2's Id at offset 4; the later
    // of the two rows is the one reported.
    const Bytes bytes = EncodeTable(std::vector<DocUnit>{a, a});
    cases.push_back({"duplicate key", "tbunit", Loads<TbUnit>(), bytes, 2, "Id", 4, "duplicate key 3"});
  }
  {
    DocL10N text;
    text.Key = "hello";
    // The count takes one byte, the size and letters of hello six, and the empty fields of row 1
    // three, so row 2's key starts at 1 + 6 + 3 = 10.
    const Bytes bytes = EncodeTable(std::vector<DocL10N>{text, text});
    cases.push_back(
        {"duplicate text key", "tbl10n", Loads<TbL10N>(), bytes, 2, "Key", 10, "duplicate key \"hello\""});
  }
  {
    // Row 1 whole (05 06 81 2C), then row 2 stops before its PreId.
    Bytes bytes = {0x02, 0x05, 0x06, 0x81, 0x2C, 0x07};
    cases.push_back({"second row cut", "tbunit", Loads<TbUnit>(), bytes, 2, "PreId", 6, "not enough bytes"});
  }
  // The count reads as 2147483647, but only one row follows it: 01 00 00. Row 2 finds nothing at
  // offset 8, so it is the missing bytes that are reported and not the count.
  cases.push_back({"row count far beyond the bytes", "tbunit", Loads<TbUnit>(),
                   {0xF0, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00}, 2, "Id", 8, "not enough bytes"});
  // A one-row table demands a count of exactly 1. Zero, two and negative counts are reported
  // against the count itself: no row, no field, offset 0.
  cases.push_back({"one-row table without its row",
                   "tbcommonconfig",
                   Loads<TbCommonConfig>(),
                   {0x00},
                   ConfigLoadError::kRowCount,
                   "",
                   0,
                   "table mode=one, but size != 1"});
  cases.push_back({"one-row table with two rows", "tbworldconfig", Loads<TbWorldConfig>(),
                   EncodeTable(std::vector<DocWorldConfig>(2)), ConfigLoadError::kRowCount, "", 0,
                   "table mode=one, but size != 1"});
  cases.push_back({"one-row table with a negative count",
                   "tbadconfig",
                   Loads<TbAdConfig>(),
                   {0xF0, 0xFF, 0xFF, 0xFF, 0xFF},
                   ConfigLoadError::kRowCount,
                   "",
                   0,
                   "table mode=one, but size != 1"});
  // Count 1 passes the one-row check, so the failure moves on to the first field of row 1, right
  // behind the count byte.
  cases.push_back({"one-row table whose row is missing",
                   "tbrateconfig",
                   Loads<TbRateConfig>(),
                   {0x01},
                   1,
                   "RateFeatureId",
                   1,
                   "not enough bytes"});
  cases.push_back({"row count cut",
                   "tbworld",
                   Loads<TbWorld>(),
                   {0xC0, 0x01},
                   ConfigLoadError::kRowCount,
                   "",
                   0,
                   "not enough bytes"});
  cases.push_back({"empty asset",
                   "tbfeature",
                   Loads<TbFeature>(),
                   {},
                   ConfigLoadError::kRowCount,
                   "",
                   0,
                   "not enough bytes"});
  return cases;
}

TEST(ConfigTableLoad, MalformedBytesFailNamingTableRowFieldAndOffset) {
  for (const FailureCase& c : FailureCases()) {
    SCOPED_TRACE(c.name);
    // Exactly the asset's bytes on the heap: AddressSanitizer catches any read past them.
    const auto exact = std::make_unique<std::uint8_t[]>(c.bytes.size() + (c.bytes.empty() ? 1 : 0));
    // The empty asset copies nothing: its block holds one byte, but the span passed on has length
    // zero.
    std::copy(c.bytes.begin(), c.bytes.end(), exact.get());
    try {
      c.load(std::span<const std::uint8_t>(exact.get(), c.bytes.size()));
      // ADD_FAILURE records the failure and goes on, so the remaining cases still run; FAIL would
      // leave the test here.
      ADD_FAILURE() << "loaded without error";
    } catch (const ConfigLoadError& e) {
      EXPECT_EQ(e.TableKey(), c.tableKey);
      EXPECT_EQ(e.Row(), c.row);
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_EQ(e.Offset(), c.offset);
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
      const std::string text = e.what();
      // The quotes keep a key such as tbreward from being found inside tbrewardinfo.
      EXPECT_NE(text.find("\"" + c.tableKey + "\""), std::string::npos) << text;
      EXPECT_NE(text.find("byte offset " + std::to_string(c.offset)), std::string::npos) << text;
      // Row count failures have no row number to look for; their text says "row count" instead.
      if (c.row > 0) {
        EXPECT_NE(text.find("row " + std::to_string(c.row)), std::string::npos) << text;
      }
    }
  }
}

TEST(ConfigTableLoad, ErrorTextReadsAsOneLine) {
  try {
    (void)ReadTable<TbCommonConfig>(Bytes{0x02});
    FAIL();
  } catch (const ConfigLoadError& e) {
    EXPECT_STREQ(e.what(),
                 "config table \"tbcommonconfig\", row count, byte offset 0: table mode=one, but size != 1");
  }
  try {
    (void)ReadTable<TbUnit>(Bytes{0x01, 0x05});
    FAIL();
  } catch (const ConfigLoadError& e) {
    EXPECT_STREQ(
        e.what(),
        "config table \"tbunit\", row 1, field \"PreId\", byte offset 2: not enough bytes: 1 needed, 0 left");
  }
}

// The assets hold the counts 0, -1 and the smallest int32, the last with a stray byte behind it
// that changes nothing. On an empty table GetOrDefault returns null and Get throws.
TEST(ConfigTableLoad, CountsOfZeroOrLessGiveAnEmptyTable) {
  for (const Bytes& bytes :
       {Bytes{0x00}, Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0xF0, 0x80, 0, 0, 0, 0x01}}) {
    const TbWorld table = ReadTable<TbWorld>(bytes);
    EXPECT_TRUE(table.DataList().empty());
    EXPECT_TRUE(table.DataMap().empty());
    EXPECT_EQ(table.GetOrDefault(1), nullptr);
    EXPECT_THROW((void)table.Get(1), std::out_of_range);
  }
}

TEST(ConfigTableLoad, RowsKeepFileOrderAndAreFoundByTheirKey) {
  std::vector<DocUnit> units(3);
  units[0].Id = 30;
  units[1].Id = 10;
  units[1].NextId = -1;
  units[2].Id = 20;
  Bytes bytes = EncodeTable(units);
  bytes.insert(bytes.end(), {0xFF, 0x80});  // bytes after the last row are never read
  const TbUnit table = ReadTable<TbUnit>(bytes);
  ASSERT_EQ(table.DataList().size(), 3u);
  EXPECT_EQ(table.DataList()[0].Id, 30);
  EXPECT_EQ(table.DataList()[1].Id, 10);
  EXPECT_EQ(table.DataList()[2].Id, 20);
  // Comparing addresses shows that a lookup hands out the row held in DataList, not a copy.
  EXPECT_EQ(&table.Get(10), &table.DataList()[1]);
  EXPECT_EQ(&table[20], &table.DataList()[2]);
  EXPECT_EQ(table.Get(10).NextId, -1);
  EXPECT_EQ(table.DataMap().size(), 3u);
  try {
    (void)table.Get(11);
    FAIL();
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "config table \"tbunit\" has no row with key 11");
  }

  // This table is keyed by Progress, so 50 finds the row that carries RewardId 7.
  std::vector<DocProgressRewardInfo> points(2);
  points[0].Progress = 50;
  points[0].RewardId = 7;
  points[1].Progress = 100;
  EXPECT_EQ(ReadTable<TbProgressRewardInfo>(EncodeTable(points)).Get(50).RewardId, 7);

  // Text keys are matched by exact case: Coin and coin are two rows and no duplicate, and COIN
  // finds neither.
  std::vector<DocL10N> texts(2);
  texts[0].Key = "Coin";
  texts[0].TextEn = "coin";
  texts[1].Key = "coin";
  texts[1].TextEn = "lower";
  const TbL10N l10n = ReadTable<TbL10N>(EncodeTable(texts));
  EXPECT_EQ(l10n.Get("Coin").TextEn, "coin");
  EXPECT_EQ(l10n.Get("coin").TextEn, "lower");
  EXPECT_EQ(l10n.GetOrDefault("COIN"), nullptr);
}

TEST(ConfigTableLoad, ListsAreClampedToTheBytesLeftAndEmptyListsTakeOneByte) {
  {
    // Row 1: Id 1, count 10 with only three one-byte elements behind it.
    const Bytes bytes = {0x01, 0x01, 0x0A, 0x04, 0x05, 0x06};
    // Count 10 is cut to the 3 bytes left, as an element takes at least one byte. Elements 4, 5
    // and 6 fill those bytes exactly, so the load succeeds; a longer element among them would run
    // out of bytes.
    const TbProgressReward table = ReadTable<TbProgressReward>(bytes);
    EXPECT_TRUE(std::ranges::equal(table.Get(1).ProgressInfoIdList, std::vector<std::int32_t>{4, 5, 6}));
  }
  {
    std::vector<DocReward> rewards(2);
    rewards[0].Id = 1;
    rewards[1].Id = 2;
    static constexpr std::int32_t kInfoIds[] = {9};
    rewards[1].InfoIds = kInfoIds;
    const Bytes bytes = EncodeTable(rewards);
    // After the row count 2, row 1 is 01 00 00 00, its last byte the zero count of the empty list,
    // and row 2 is 02 00 00 01 09, with one element.
    EXPECT_EQ(bytes, (Bytes{0x02, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x01, 0x09}));
    const TbReward table = ReadTable<TbReward>(bytes);
    EXPECT_TRUE(table.Get(1).InfoIds.empty());
    EXPECT_TRUE(std::ranges::equal(table.Get(2).InfoIds, std::vector<std::int32_t>{9}));
  }
}

TEST(ConfigTableLoad, TextsAndListsOutliveTheAssetBytesAndMovesOfTheirTable) {
  // Well-formed texts; texts that grow by replacement characters past the bytes
  // they came from (a text-only table's first block holds only the asset's bytes);
  // lists beside texts at odd offsets.
  const std::string invalid(40, '\xFF');
  // Each stray FF byte decodes to the three bytes of U+FFFD, so 40 bytes become 120.
  std::string replaced;
  for (int i = 0; i < 40; ++i) replaced += "\xEF\xBF\xBD";
  // C3 opens a two-byte UTF-8 sequence that FF cannot complete, so it turns into one replacement
  // character of its own, ahead of those for the FF bytes.
  const std::string texts[] = {"Item_1", "\xE4\xBD\xA0\xE5\xA5\xBD", invalid, "", "a\xC3" + invalid};
  const std::string decoded[] = {"Item_1", "\xE4\xBD\xA0\xE5\xA5\xBD", replaced, "", "a\xEF\xBF\xBD" + replaced};
  static constexpr std::int32_t kLists[][3] = {{1, 300, -5}, {7, 8, 9}, {0, 0, 0}, {2, 2, 2}, {1 << 20, 4, 5}};

  std::vector<DocNumberUnit> units(5);
  std::vector<DocReward> rewards(5);
  for (std::size_t i = 0; i < 5; ++i) {
    units[i].Id = static_cast<std::int32_t>(i);
    units[i].Symbol = texts[i];
    rewards[i].Id = static_cast<std::int32_t>(i);
    rewards[i].MainImagePath = texts[(i + 1) % 5];
    rewards[i].Desc = texts[i];
    // List lengths run 0, 1, 2, 3, 0, while the texts before them change length from row to row.
    rewards[i].InfoIds = std::span<const std::int32_t>(kLists[i], i % 4);
  }
  Bytes unitBytes = EncodeTable(units);
  Bytes rewardBytes = EncodeTable(rewards);
  TbNumberUnit unitTable = ReadTable<TbNumberUnit>(unitBytes);
  TbReward rewardTable = ReadTable<TbReward>(rewardBytes);
  // The asset's bytes are gone, and the tables move twice.
  std::fill(unitBytes.begin(), unitBytes.end(), 0);
  std::fill(rewardBytes.begin(), rewardBytes.end(), 0);
  // The bytes were zeroed before this release because freed memory often keeps its contents, which
  // would let a view into the asset still look right.
  unitBytes = Bytes();
  rewardBytes = Bytes();
  TbNumberUnit movedUnits(std::move(unitTable));
  TbReward movedRewards(std::move(rewardTable));
  // Default-made tables take the second move, so move construction and move assignment must both
  // keep texts and lists valid.
  std::vector<TbNumberUnit> unitHome(1);
  std::vector<TbReward> rewardHome(1);
  unitHome[0] = std::move(movedUnits);
  rewardHome[0] = std::move(movedRewards);

  for (std::int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(unitHome[0].Get(i).Symbol, decoded[i]);
    const DocReward& reward = rewardHome[0].Get(i);
    EXPECT_EQ(reward.MainImagePath, decoded[(i + 1) % 5]);
    EXPECT_EQ(reward.Desc, decoded[i]);
    EXPECT_TRUE(std::ranges::equal(reward.InfoIds, std::span<const std::int32_t>(kLists[i], i % 4)));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(reward.InfoIds.data()) % alignof(std::int32_t), 0u);
  }
}

TEST(ConfigTableLoad, EnumerationValuesLoadAsReadAndAreCheckedWhereUsed) {
  Bytes bytes = {0x01, 0x03, 0x00, 0x07, 0x00, 0x00, 0x80, 0x3F, 0x05};  // chef 3, cost type 7, 1.0, 5 s
  const TbChef table = ReadTable<TbChef>(bytes);
  const DocChef& chef = table.Get(3);
  // The load stores 7 although the enumeration has no such member; only IsEnumMember and
  // RequireEnumMember judge the value, so code that uses it has to ask.
  EXPECT_EQ(EnumNumber(chef.UnlockCostType), 7);
  EXPECT_FALSE(IsEnumMember(chef.UnlockCostType));
  EXPECT_THROW(RequireEnumMember(chef.UnlockCostType, "DocChef.UnlockCostType"), std::out_of_range);
  EXPECT_EQ(RequireEnumMember(CurrencyType::Gem, "price"), CurrencyType::Gem);
  EXPECT_EQ(EnumFromName<ResearchPageType>("Two"), ResearchPageType::Two);
  EXPECT_EQ(EnumFromName<ESideBarAdType>("None"), std::nullopt);
}

TEST(ConfigRecord, ToStringListsEveryFieldWithATrailingComma) {
  DocNumberUnit unit;
  unit.Id = 1;
  unit.Symbol = "K";
  EXPECT_EQ(RecordToString(unit), "{ Id:1,Symbol:K,}");

  DocRewardInfo info;
  info.Id = 2;
  info.Type = ERewardInfoType::Gem;
  // A value outside the enumeration prints as its number, and an empty text such as Img1Path
  // leaves nothing between colon and comma.
  info.PrefabType = static_cast<ERewardInfoPrefabType>(9);
  info.IntValue1 = -3;
  EXPECT_EQ(RecordToString(info), "{ Id:2,Type:Gem,PrefabType:9,Img1Path:,IntValue1:-3,}");

  DocReward reward;
  static constexpr std::int32_t kInfoIds[] = {1, 300};
  reward.InfoIds = kInfoIds;
  EXPECT_EQ(RecordToString(reward), "{ Id:0,MainImagePath:,Desc:,InfoIds:[1,300],}");

  DocProductionLine line;
  line.ShowAdInterstitial = true;
  EXPECT_NE(RecordToString(line).find("ShowAdInterstitial:True,"), std::string::npos);
  DocProducerSpeed speed;
  // A float cannot hold 0.1 exactly; the text must be the short form and not the stored value's
  // longer digits.
  speed.Speed = 0.1f;
  EXPECT_EQ(RecordToString(speed), "{ Id:0,Speed:0.1,}");
}

TEST(ConfigRecord, TypeIdsAreDistinctAndFieldNamesUnique) {
  std::vector<std::int32_t> ids;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    ids.push_back(R::TypeId());
    const R record;
    // Asking through the interface checks that an instance reports the same id as the static
    // TypeId.
    const ITypeId& named = record;
    EXPECT_EQ(named.GetTypeId(), R::TypeId());
    std::vector<std::string_view> names;
    ForEachField<R>([&](const auto& field) { names.push_back(field.name); });
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << R::Name;
  });
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  EXPECT_EQ(ids.size(), 37u);
}

// Lookup must give the same answers whether keys run without gaps, skip, descend or sit at the
// ends of int32. Absent keys lie close to the present ones: for 1, 2, 3, 10, 11 they are 4 and 9
// inside the gap and 12 past the end.
TEST(ConfigTableLoad, EveryKeyFindsItsRowWhateverTheKeysRunLike) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> keys;
    std::vector<std::int32_t> absent;
    int duplicateRow;  // 0: none
  };
  // In the extremes case the distance between the first two keys does not fit in int32, so key
  // arithmetic in that type would overflow. A duplicate is reported at its later row: 1, 2, 3, 9,
  // 2 fails at row 5.
  const std::vector<Case> cases = {
      {"consecutive from 1", {1, 2, 3, 4, 5}, {0, 6, -1}, 0},
      {"consecutive from 1001", {1001, 1002, 1003}, {1000, 1004, 1}, 0},
      {"consecutive through zero", {-2, -1, 0, 1}, {-3, 2}, 0},
      {"gap after three", {1, 2, 3, 10, 11}, {4, 9, 12}, 0},
      {"descending", {5, 4, 3, 2, 1}, {0, 6}, 0},
      {"one row", {7}, {6, 8}, 0},
      {"extremes", {INT32_MIN, INT32_MAX, 0}, {1, INT32_MIN + 1, INT32_MAX - 1}, 0},
      {"duplicate while consecutive", {1, 2, 2}, {}, 3},
      {"duplicate of an earlier run", {1, 2, 3, 9, 2}, {}, 5},
      {"duplicate first key", {4, 4}, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<DocUnit> rows(c.keys.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i].Id = c.keys[i];
      // NextId records the row's position, so a lookup that lands on the wrong row shows.
      rows[i].NextId = static_cast<std::int32_t>(i) * 10;
    }
    const Bytes bytes = EncodeTable(rows);
    if (c.duplicateRow != 0) {
      try {
        (void)ReadTable<TbUnit>(bytes);
        ADD_FAILURE() << "no duplicate found";
      } catch (const ConfigLoadError& e) {
        EXPECT_EQ(e.Row(), c.duplicateRow);
      }
      continue;
    }
    const TbUnit table = ReadTable<TbUnit>(bytes);
    ASSERT_EQ(table.DataMap().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(&table.Get(c.keys[i]), &table.DataList()[i]) << c.keys[i];
      EXPECT_EQ(table.Get(c.keys[i]).NextId, static_cast<std::int32_t>(i) * 10);
    }
    for (std::int32_t key : c.absent) EXPECT_EQ(table.GetOrDefault(key), nullptr) << key;
  }
}

}  // namespace
}  // namespace Velloran
