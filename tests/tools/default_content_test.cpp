// The shipped table sources: they validate, survive export -> dump -> export
// byte for byte, load in the game's loader, and carry what the game needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "tools/core/table_assets.h"
#include "tools/core/validator.h"

namespace Velloran::Tools {
namespace {

namespace fs = std::filesystem;

// The editable CSV sources, as opposed to kBuiltAssets, which holds the binary assets the build
// made from them.
const fs::path kSources = fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables";
const fs::path kBuiltAssets = fs::path(VELLORAN_BINARY_DIR) / "content" / "tables";

// A file that cannot be opened gives an empty vector and no error, so callers that care must check
// for emptiness.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchDir {
 public:
  // Must be created inside a running test, because the folder is named after it. The process id
  // keeps test processes that run side by side out of each other's folders.
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("velloran_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  // Runs on an early return from a fatal ASSERT as well.
  ~ScratchDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Reads one asset per table type and keys it by the table's AssetKey, the key under which the
// loader asks for it. ForEachTableType calls the lambda once with each type.
std::map<std::string, std::vector<std::uint8_t>> LoadAssets(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> assets;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    assets[std::string(T::AssetKey)] = ReadBytes(dir / AssetFileName<T>());
  });
  return assets;
}

// The loader holds a reference to the map and returns spans into its vectors. The map must outlive
// the loader, and resizing a vector invalidates the spans already given out for it. An unknown key
// throws from at().
TableBytesLoader LoaderOver(const std::map<std::string, std::vector<std::uint8_t>>& assets) {
  return [&assets](const std::string& key) -> std::span<const std::uint8_t> { return assets.at(key); };
}

// Reports only the first finding and still returns the content, so the calling test goes on and
// may show further failures.
ContentTables ReadDefaultContent() {
  Findings findings;
  ContentTables content = ReadContentDirectory(kSources, findings);
  if (!findings.empty()) ADD_FAILURE() << findings.front().ToString();
  return content;
}

TEST(DefaultContent, ValidatesWithoutFindings) {
  const Findings findings = ValidateDirectory(kSources);
  for (const auto& f : findings) ADD_FAILURE() << f.ToString();
}

// Two exports, one from the sources and one from the dump of the first, must agree byte for byte.
// Anything the dump loses or rounds shows up as a difference in the second export.
TEST(DefaultContent, ExportDumpExportGivesIdenticalAssets) {
  ScratchDir scratch;
  const fs::path first = scratch.Path() / "first", dumped = scratch.Path() / "dumped",
                 second = scratch.Path() / "second";
  ASSERT_TRUE(ExportContent(kSources, first).empty());
  // Created here because an ofstream does not create folders.
  fs::create_directories(dumped);
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    // DumpAsset is given only a path, so the file name must be the one that belongs to the table.
    const std::string csv = DumpAsset(first / AssetFileName<T>());
    EXPECT_EQ(csv.find("e+"), std::string::npos) << T::AssetKey << ": numbers are written out in full";
    std::ofstream(dumped / SourceFileName<T>(), std::ios::binary) << csv;
  });
  ASSERT_TRUE(ExportContent(dumped, second).empty());
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    EXPECT_EQ(ReadBytes(first / AssetFileName<T>()), ReadBytes(second / AssetFileName<T>())) << T::AssetKey;
    // Needed beside the equality: two missing files would both read as empty and compare equal.
    EXPECT_FALSE(ReadBytes(first / AssetFileName<T>()).empty()) << T::AssetKey;
  });
}

TEST(DefaultContent, BuiltAssetsLoadAndATruncatedOneIsNamed) {
  // The build exports the sources into the asset store's folder before the tests run.
  auto assets = LoadAssets(kBuiltAssets);
  const Tables tables = Tables::Load(LoaderOver(assets));
  EXPECT_EQ(tables.TbCommonConfig()->FirstWorldId, 1);
  EXPECT_NO_THROW((void)tables.TbWorld().Get(1));

  // A reference into the map, so that the next loader sees the shortened bytes.
  auto& world = assets.at("tbworld");
  // One byte less leaves the last row incomplete, and the loader has to name the table and the row
  // instead of filling in a value.
  world.resize(world.size() - 1);
  try {
    (void)Tables::Load(LoaderOver(assets));
    FAIL() << "a truncated asset loaded";
  } catch (const ConfigLoadError& e) {
    EXPECT_EQ(e.TableKey(), "tbworld");
    EXPECT_NE(std::string(e.what()).find("config table \"tbworld\", row 1"), std::string::npos) << e.what();
  }
}

// Separates three failures: a known table name with bytes that do not decode, a name that belongs
// to no table, and a file that does not exist. Only the first has to be a ConfigLoadError.
TEST(DefaultContent, DumpOfAMalformedOrUnknownAssetFails) {
  ScratchDir scratch;
  std::ofstream(scratch.Path() / "tbcommonconfig.bytes", std::ios::binary) << '\x02';
  EXPECT_THROW(DumpAsset(scratch.Path() / "tbcommonconfig.bytes"), ConfigLoadError);
  std::ofstream(scratch.Path() / "tbnothing.bytes", std::ios::binary) << '\x00';
  EXPECT_THROW(DumpAsset(scratch.Path() / "tbnothing.bytes"), std::runtime_error);
  EXPECT_THROW(DumpAsset(scratch.Path() / "missing.bytes"), std::runtime_error);
}

// Follows the links as a progression: world to first line, line to next line, and within each line
// from its first producer to the next. Rows that no link reaches are not counted, so a broken link
// shows up as too few lines or producers.
TEST(DefaultContent, FirstWorldCarriesTheGame) {
  const ContentTables content = ReadDefaultContent();
  const auto& worlds = content.Rows<TbWorld>();
  ASSERT_FALSE(worlds.empty());
  const DocWorld& first = worlds.front();
  EXPECT_EQ(content.Rows<TbCommonConfig>().at(0).FirstWorldId, first.Id);

  // Returns null when no row has the id, which is how the loops below end. The pointer refers into
  // content, which lives until the end of the test.
  auto findLine = [&](std::int32_t id) -> const DocProductionLine* {
    for (const auto& line : content.Rows<TbProductionLine>()) {
      if (line.Id == id) return &line;
    }
    return nullptr;
  };
  auto findProducer = [&](std::int32_t id) -> const DocProducer* {
    for (const auto& producer : content.Rows<TbProducer>()) {
      if (producer.Id == id) return &producer;
    }
    return nullptr;
  };
  int lines = 0;
  // Declared outside both loops, so ids must also grow from the last producer of one line to the
  // first of the next.
  std::int32_t lastProducerId = 0;
  for (const auto* line = findLine(first.ProductionLineId); line; line = findLine(line->NextId)) {
    ++lines;
    int producers = 0;
    for (const auto* p = findProducer(line->FirstChildId); p; p = findProducer(p->NextId)) {
      ++producers;
      EXPECT_GT(p->Id, lastProducerId) << "producer ids grow along the progression";
      lastProducerId = p->Id;
    }
    EXPECT_GE(producers, 3) << "line " << line->Id;
    EXPECT_LE(producers, 5) << "line " << line->Id;
  }
  EXPECT_GE(lines, 6);
}

TEST(DefaultContent, OffersStoreAndTextRowsExist) {
  const ContentTables content = ReadDefaultContent();
  // Duplicate ids collapse in the set, so this compares which ids exist and not how many rows
  // there are.
  auto ids = [](const auto& rows) {
    std::set<std::int32_t> set;
    for (const auto& row : rows) set.insert(row.Id);
    return set;
  };
  // The side bar and flying object tables must hold exactly these ids, while the store tables
  // below may have more rows than the ones required.
  EXPECT_EQ(ids(content.Rows<TbSideBarAd>()), (std::set<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(ids(content.Rows<TbSideBarMessage>()), (std::set<std::int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(ids(content.Rows<TbFlyingObject>()), (std::set<std::int32_t>{1, 2}));
  EXPECT_TRUE(ids(content.Rows<TbRemoveAd>()).contains(1));
  EXPECT_TRUE(ids(content.Rows<TbRemoveAd>()).contains(2));
  EXPECT_TRUE(ids(content.Rows<TbGemAd>()).contains(1));
  EXPECT_FALSE(content.Rows<TbGemPurchase>().empty());
  EXPECT_FALSE(content.Rows<TbProfitBoost>().empty());
  EXPECT_FALSE(content.Rows<TbTimeWrap>().empty());

  // Every feature row is named by some *FeatureId field.
  std::set<std::int32_t> named;
  ForEachTableType([&]<class T>(std::type_identity<T>) {
    using R = typename T::Record;
    for (const R& row : content.Rows<T>()) {
      ForEachField<R>([&](const auto& field) {
        // The if constexpr is needed because the lambda is compiled for fields of every type, and
        // only 32-bit integers can go into the set.
        if constexpr (std::is_same_v<typename std::remove_cvref_t<decltype(field)>::Type, std::int32_t>) {
          if (field.name.ends_with("FeatureId")) named.insert(row.*field.member);
        }
      });
    }
  });
  // Works in both directions: a feature row that no field names fails, and so does a field that
  // names a feature without a row.
  EXPECT_EQ(ids(content.Rows<TbFeature>()), named);

  // The number format divides by 1000 until below 1000: 1e308 needs 102 units, and the last row is never
  // shown.
  const auto& units = content.Rows<TbNumberUnit>();
  // log10(1e308) / 3 is about 102.7, cut to 102, and the extra row makes 103 the smallest accepted
  // size.
  EXPECT_GE(units.size(), static_cast<std::size_t>(std::floor(std::log10(1e308) / 3)) + 1);
  EXPECT_EQ(units.at(0).Symbol, "K");
  EXPECT_EQ(units.at(3).Symbol, "T");
}

// The early curve from the formulas: W = 1 and no resets in the first world.
TEST(DefaultContent, EarlyCurveIsQuickAndResetsGetRelativelyCheaper) {
  // Repeats the cost and income formulas for the first producer at level 1 with the shipped
  // numbers, and bounds the wait for the first upgrade.
  const ContentTables content = ReadDefaultContent();
  const CommonConfig& c = content.Rows<TbCommonConfig>().at(0);
  const DocProducer& first = content.Rows<TbProducer>().at(0);
  // The exponent 1 in the upgrade cost is the floor, so the estimate holds only on floor 1.
  ASSERT_EQ(first.Floor, 1);
  const double firstDish = (c.BaseIncome * c.BaseIncomeMul) + c.FixIncome;
  const double firstUpgrade = std::nearbyint(std::pow(static_cast<double>(c.BaseUpgradeCost), 1) * 1 * 1 *
                                             static_cast<double>(c.BaseUpgradeCostMul));
  // Speed is in dishes per second: 0.5 means 2 seconds.
  const double cookSeconds = 1.0 / content.Rows<TbProducerSpeed>().at(0).Speed;
  // A manual dish takes the cook plus about three seconds of dragging, taking out and selling.
  const double secondsToFirstUpgrade = std::ceil(firstUpgrade / firstDish) * (cookSeconds + 3.0);
  EXPECT_LT(secondsToFirstUpgrade, 60.0);

  // The world reset price grows no faster than the world multiplier, so resets never get dearer.
  const DocWorldConfig& w = content.Rows<TbWorldConfig>().at(0);
  EXPECT_LE(w.WorldResetBaseMul * w.WorldResetTimesMul, w.WorldBaseMul * w.WorldResetMul);

  // The first line, producer and board are free: the world view unlocks them at once.
  EXPECT_EQ(content.Rows<TbProductionLine>().at(0).UnlockCost, 0);
  EXPECT_EQ(content.Rows<TbCuttingBoard>().at(0).UnlockCostValue, 0.0f);
}

}  // namespace
}  // namespace Velloran::Tools
