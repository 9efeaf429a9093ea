/*
 * Loads the whole set of tables through a loader callback and checks what callers may rely on.
 * ValidAssets supplies bytes for the tables, and LoaderOver serves them while noting each key it
 * is asked for, which makes the load order and the point where a load stops visible. A failing
 * table surfaces as a ConfigLoadError that names it. The last test leaves the set aside and looks
 * up texts by language in a single text table.
 */
#include "config/tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/l10n.h"
#include "config_test_support.h"

namespace Velloran {
namespace {

using test::Bytes;
using test::LoaderOver;
using test::ValidAssets;

// The order in which Tables::Load asks for its assets, compared entry by entry. The position of
// tbworld, the nineteenth, also fixes the count expected in the failing-load test, so a change of
// order here may need a change there.
const std::vector<std::string> kLoadOrder = {"tbavailable",
                                             "tbcommonconfig",
                                             "tbcuttingboard",
                                             "tbfeature",
                                             "tbflyingobject",
                                             "tbofflinerevenueconfig",
                                             "tbrateconfig",
                                             "tbresearch",
                                             "tbresearchpage",
                                             "tbresearchitem",
                                             "tbresearchconfig",
                                             "tbremovead",
                                             "tbgemad",
                                             "tbgempurchase",
                                             "tbtimewrap",
                                             "tbprofitboost",
                                             "tbstoreconfig",
                                             "tbunit",
                                             "tbworld",
                                             "tbworldconfig",
                                             "tbadconfig",
                                             "tbchef",
                                             "tbfoodingredient",
                                             "tbproducer",
                                             "tbproducerconfig",
                                             "tbproducerreset",
                                             "tbproducerspeed",
                                             "tbproduction",
                                             "tbproductionline",
                                             "tbprogressreward",
                                             "tbprogressrewardinfo",
                                             "tbreward",
                                             "tbrewardinfo",
                                             "tbsidebarad",
                                             "tbsidebarmessage",
                                             "tbl10n",
                                             "tbnumberunit"};

TEST(Tables, LoadsAll37InTheirFixedOrder) {
  const auto assets = ValidAssets();
  std::vector<std::string> asked;
  const Tables tables = Tables::Load(LoaderOver(assets, &asked));
  EXPECT_EQ(asked, kLoadOrder);
  EXPECT_EQ(tables.TbWorld().DataList().size(), 2u);
  // The named accessor and the lookup by type must reach the same table object, not two copies.
  EXPECT_EQ(&tables.TbWorld(), &tables.Get<TbWorld>());
  // A one-row table gives its row's fields directly through the arrow, without a key.
  EXPECT_EQ(tables.TbCommonConfig()->FirstWorldId, 0);
  EXPECT_NE(tables.TbL10N().GetOrDefault("a"), nullptr);
  EXPECT_EQ(tables.TbProgressRewardInfo().Get(2).Progress, 2);

  std::vector<std::string_view> names;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    std::string lower(T::Name);
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a plain char may hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(lower, T::AssetKey);
    names.push_back(T::Name);
  });
  EXPECT_EQ(names.size(), kTableCount);
}

// Row addresses must survive a move of the whole set, so that a pointer taken before it stays
// usable. DataMap holds such addresses too, and its entry for key 2 must still point to the same
// row.
TEST(Tables, MovedTablesKeepTheirRowsInPlace) {
  const auto assets = ValidAssets();
  Tables first = Tables::Load(LoaderOver(assets, nullptr));
  const DocWorld* row = &first.TbWorld().Get(2);
  const Tables moved = std::move(first);
  EXPECT_EQ(&moved.TbWorld().Get(2), row);
  EXPECT_EQ(moved.TbWorld().DataMap().at(2), row);
}

TEST(Tables, AFailingTableEndsTheLoadAndLaterTablesAreNotRead) {
  struct Case {
    const char* name;
    Bytes worldBytes;
    bool removeAsset;
    std::string expected;
  };
  const Case cases[] = {
      {"truncated asset",
       {0x01, 0x05},
       false,
       "config table \"tbworld\", row 1, field \"PreId\", byte offset 2: not enough bytes: 1 needed, 0 left"},
      {"missing asset", {}, true, "config table \"tbworld\": asset not loaded: no asset tbworld"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto assets = ValidAssets();
    if (c.removeAsset) {
      assets.erase("tbworld");
    } else {
      // The truncated bytes hold count 1 and Id 5, so PreId is missing at offset 2.
      assets["tbworld"] = c.worldBytes;
    }
    std::vector<std::string> asked;
    try {
      (void)Tables::Load(LoaderOver(assets, &asked));
      FAIL() << "loaded";
    } catch (const ConfigLoadError& e) {
      EXPECT_EQ(e.what(), c.expected);
      EXPECT_EQ(e.TableKey(), "tbworld");
    }
    // Eighteen tables load before tbworld, and its own request is noted even when the asset is
    // missing. A nineteenth and last entry of tbworld therefore proves that no later table was
    // asked for.
    ASSERT_EQ(asked.size(), 19u);
    EXPECT_EQ(asked.back(), "tbworld");
  }
}

TEST(Tables, LoaderWithoutTargetFailsOnTheFirstTable) {
  // An empty loader fails before there are bytes to read, so the error names the first table in
  // the order but has neither a row nor an offset.
  try {
    (void)Tables::Load(TableBytesLoader{});
    FAIL();
  } catch (const ConfigLoadError& e) {
    EXPECT_EQ(e.TableKey(), "tbavailable");
    EXPECT_EQ(e.Row(), ConfigLoadError::kNoRow);
    EXPECT_FALSE(e.Offset().has_value());
  }
}

TEST(L10N, LookupsByLanguage) {
  std::vector<DocL10N> rows(2);
  rows[0].Key = "hello";
  rows[0].TextCn = "你好";
  rows[0].TextEn = "Hello";
  rows[1].Key = "blank";
  const TbL10N table = ReadTable<TbL10N>(EncodeTable(rows));

  EXPECT_EQ(TextL10NCn(table, "hello", "origin"), "你好");
  EXPECT_EQ(TextL10NEn(table, "hello", "origin"), "Hello");
  EXPECT_EQ(TextL10NEn(table, "missing", "origin"), "origin");
  // The fallback is for missing keys only: a row that exists with an empty text gives that empty
  // text, not origin.
  EXPECT_EQ(TextL10NEn(table, "blank", "origin"), "");

  // A missing key gives a null pointer here, so the caller must test the result before reading it.
  EXPECT_EQ(GetTextByLanguage(table, LanguageType::En, "missing"), nullptr);
  EXPECT_EQ(*GetTextByLanguage(table, LanguageType::Cn, "hello"), "你好");
  // The key exists, so it is the language value 0 that makes this call throw.
  EXPECT_THROW(GetTextByLanguage(table, LanguageType{0}, "hello"), std::out_of_range);
}

}  // namespace
}  // namespace Velloran
