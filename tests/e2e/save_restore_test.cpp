// Restores from files that a player's game did not write itself, through the
// real start-up and save file: records missing, lists empty, values out of
// their range and records that name nothing in the content.
#include "e2e/save_game_fixture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/research_component.h"
#include "model/research_item.h"
#include "model/wrap_daily_times.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "monetisation/gem_trade_ad_item.h"
#include "monetisation/rate_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "support/log_capture.h"

using namespace Velloran;
using namespace e2e;

namespace {

// Most of this code checks how a start copes with a damaged save. Each test runs the game to get a
// genuine file, edits the decoded SaveInfo tree, writes it back and starts the game again on it.
// Between them the tests look at the live objects, the warnings logged during the start and the
// file left after Quit. Two tables, kHeldCases and kStrayCases, feed parameterised tests, so a
// further damaged field or list needs only a row. Live values must be read before Quit, and the
// file decoded after it.
constexpr std::int32_t kLastProducerOfFirstLine = 1003;

class SaveRestoreTest : public SaveGameFixture {
 protected:
  // Starts on the file in the data folder; the start-up must succeed.
  std::unique_ptr<GameApp> Start() {
    auto app = NewApp();
    app->RunFrames(60);
    // A fatal ASSERT needs a void function, and this one returns the app. A failed start-up is
    // therefore recorded while the caller carries on with the app it gets.
    EXPECT_TRUE(app->StartupDone()) << app->StartupError();
    return app;
  }
  // A played game's file (PlayALittle), changed by `change` before the next start.
  template <class Change>
  void ChangePlayedFile(Change&& change) {
    // PlayALittle leaves the first producer at level 7, the number later tests look for to see
    // that the undamaged part of the file came back.
    Run([] { PlayALittle(); });
    auto root = Decode();
    // The edit touches only the decoded tree in memory; it reaches the next start through the
    // Write that follows.
    change(*root);
    Write(root);
  }
};

// Gives gtest the suffix of a parameterised test's name. gtest accepts only letters, digits and
// underscores there and wants no duplicates, so the `name` of every row has to keep to that.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}
template <class Case>
void PrintCase(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The warnings of the restore's held values.
std::vector<std::string> HeldLines(const testsupport::CapturingLog& log) {
  std::vector<std::string> lines;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test. Other
  // warnings are dropped and the order of logging is kept.
  for (const std::string& w : log.warnings)
    if (w.rfind("restored value held: ", 0) == 0) lines.push_back(w);
  return lines;
}

Producer* ProducerOfFirstLine(std::int32_t id) { return ProductionLineSystem::GetChild(FirstLine(), id); }
// The producer must exist and carry a WrapLevelComponent, as neither pointer is checked here.
std::int32_t LevelOf(const Producer* producer) { return producer->GetComponent<WrapLevelComponent>()->level; }

CuttingBoardComponent* Boards() { return WorldSystem::GetCuttingBoardComponent(FirstWorld()); }
std::int32_t LatestLine() { return ProductionLineComponentSystem::GetUnlockChildDict(Lines())->latestUnlockConfigId; }
std::int32_t LatestBoard() { return CuttingBoardComponentSystem::GetUnlockChildDict(Boards())->latestUnlockConfigId; }

// Ids of the records in a file, in list order. Comparing the result with another vector therefore
// checks the order and any duplicates as well as the ids.
template <class R>
std::vector<std::int32_t> IdsOf(const SaveList<R>& list) {
  std::vector<std::int32_t> ids;
  for (const auto& record : list) ids.push_back(record->configId);
  return ids;
}
// The live counterpart of the overload above. T appears nowhere in the parameters, so callers have
// to name it, as in IdsOf<ProductionLine>(dict).
template <class T>
std::vector<std::int32_t> IdsOf(const ConfigIdChildDictComponent* dict) {
  std::vector<std::int32_t> ids;
  for (const EntityRef<T>& child : ConfigIdChildDictComponentSystem::Children<T>(dict))
    ids.push_back(ConfigIdComponentSystem::ConfigIdOf(child.Get()));
  return ids;
}

// --- records the file lacks ---------------------------------------------------------

TEST_F(SaveRestoreTest, AProducerWithoutARecordIsSavedFromThenOn) {
  Run();
  auto root = Decode();
  // Takes the record of producer 1003 out of a new game's file while the content still has that
  // producer, so the next start finds a live object with no record.
  std::erase_if(FirstLineRecord(*root).ProducerSaveInfos.Items(),
                [](const auto& record) { return record->configId == kLastProducerOfFirstLine; });
  Write(root);

  Run([] {
    PlayALittle();
    Producer* last = ProducerOfFirstLine(kLastProducerOfFirstLine);
    ASSERT_TRUE(ProducerSystem::Unlock(ProducerOfFirstLine(1002), FirstLine()));
    ASSERT_TRUE(ProducerSystem::Unlock(last, FirstLine()));
    // The unlocked producer stands at level 1, so four level-ups bring it to 5. That value differs
    // from the starting one, so it can come back only through a saved record.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ProducerSystem::LevelUp(last));
    ASSERT_EQ(LevelOf(last), 5);
  });
  auto saved = Decode();
  // The record for 1003 was added once and stands after the two that the file already had.
  EXPECT_EQ(IdsOf(FirstLineRecord(*saved).ProducerSaveInfos), (std::vector<std::int32_t>{1001, 1002, 1003}));

  // A further start shows that the added record is also read back, not just written.
  auto app = Start();
  EXPECT_EQ(LevelOf(ProducerOfFirstLine(kLastProducerOfFirstLine)), 5);
  EXPECT_TRUE(ProducerSystem::IsUnlock(ProducerOfFirstLine(kLastProducerOfFirstLine)));
  app->Quit();
}

TEST_F(SaveRestoreTest, EmptyListsOfLinesAndBoardsRestoreEveryLiveOneWithItsRecord) {
  std::int32_t newGameLine = -1, newGameBoard = -1;
  Run([&] {
    // Both ids are taken before PlayALittle because play moves them: after it, the latest line is
    // the first line, as the end of this test checks.
    newGameLine = LatestLine();
    newGameBoard = LatestBoard();
    PlayALittle();
  });
  auto root = Decode();
  WorldSaveInfo& world = FirstWorldRecord(*root);
  world.ProductionLineComponentSaveInfo->ProductionLineSaveInfos = SaveList<ProductionLineSaveInfo>();
  // The lists are now empty, so ids 104 here and 5 for the boards name no record in the file. The
  // start is expected to keep the new game's values instead.
  world.ProductionLineComponentSaveInfo->latestUnlockConfigId = 104;
  world.CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos = SaveList<CuttingBoardSaveInfo>();
  world.CuttingBoardComponentSaveInfo->latestUnlockConfigId = 5;
  Write(root);

  std::vector<std::int32_t> lineIds, boardIds;
  {
    // The inner block destroys this game before the next Run opens the same data folder. The id
    // vectors are declared outside it so that they can be compared with the file afterwards.
    auto app = Start();
    lineIds = IdsOf<ProductionLine>(ProductionLineComponentSystem::GetChildDict(Lines()));
    boardIds = IdsOf<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(Boards()));
    // Fixing the count keeps the comparison with the saved list meaningful, since two empty
    // vectors would also be equal.
    EXPECT_EQ(lineIds.size(), 6u);
    EXPECT_EQ(LatestLine(), newGameLine) << "the awake's value";
    EXPECT_EQ(LatestBoard(), newGameBoard) << "the awake's value";
    EXPECT_EQ(FirstProducerLevel(), 1) << "its record went with the list";
    app->Quit();
  }
  auto saved = Decode();
  WorldSaveInfo& savedWorld = FirstWorldRecord(*saved);
  // One record per live line, in the live order, although the file that was read had none.
  EXPECT_EQ(IdsOf(savedWorld.ProductionLineComponentSaveInfo->ProductionLineSaveInfos), lineIds);
  EXPECT_EQ(IdsOf(savedWorld.CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos), boardIds);
  EXPECT_EQ(savedWorld.ProductionLineComponentSaveInfo->latestUnlockConfigId, newGameLine);
  EXPECT_EQ(savedWorld.CuttingBoardComponentSaveInfo->latestUnlockConfigId, newGameBoard);

  // The records added are the live ones: what is played now is saved.
  Run([] { PlayALittle(); });
  auto app = Start();
  EXPECT_EQ(FirstProducerLevel(), 7);
  EXPECT_EQ(LatestLine(), ConfigIdComponentSystem::ConfigIdOf(FirstLine()));
  app->Quit();
}

// --- values out of their range ------------------------------------------------------

struct HeldCase {
  const char* name;  // the test's name
  // Applied to the decoded file of a played game, before the start under test.
  std::function<void(SaveInfo&)> damage;
  const char* logged;  // the one line, after "restored value held: "
  // Called while the game runs, whereas `saved` reads the file decoded after Quit. Both widen to
  // double so that levels, gems and money can share the one expected value in `held`.
  std::function<double()> live;
  std::function<double(SaveInfo&)> saved;
  double held;
};

// The table is built before any game exists, so its rows hold functions that look up the live
// objects when called. Apart from `damage`, a row states the outcome in three ways that must
// agree: the logged line, the live value and the saved value.
const HeldCase kHeldCases[] = {
    {"Level0", [](SaveInfo& r) { FirstProducerRecord(r).WrapLevelComponentSaveInfo->level = 0; },
     "Producer 1001 WrapLevelComponentSaveInfo.level read 0, used 1", [] { return double(FirstProducerLevel()); },
     [](SaveInfo& r) { return double(FirstProducerRecord(r).WrapLevelComponentSaveInfo->level); }, 1},
    {"StarsPastTheMost", [](SaveInfo& r) { FirstProducerRecord(r).WrapStarComponentSaveInfo->star = 1000; },
     "Producer 1001 WrapStarComponentSaveInfo.star read 1000, used 39",  // (99 levels x 4 rounds + 1) / 10
     [] { return double(FirstProducer()->GetComponent<WrapStarComponent>()->star); },
     [](SaveInfo& r) { return double(FirstProducerRecord(r).WrapStarComponentSaveInfo->star); }, 39},
    {"ResearchLevel9",
     [](SaveInfo& r) {
       // The record is picked by position, while the live reader and the logged line use id 1, so
       // this row relies on item 1 being first in the list. Its level is held at 2 where a
       // producer's is held at 100: the limit depends on the owner, not on the level component.
       FirstWorldRecord(r).ResearchComponentSaveInfo->ResearchPageSaveInfo->ResearchItemSaveInfos.At(0)
           ->WrapLevelComponentSaveInfo->level = 9;
     },
     "ResearchItem 1 WrapLevelComponentSaveInfo.level read 9, used 2",
     [] {
       ResearchPage* page = ResearchComponentSystem::GetPage(WorldSystem::GetResearchComponent(FirstWorld()),
                                                             ResearchPageType::One);
       return double(ResearchPageSystem::GetItem(page, 1)->GetComponent<WrapLevelComponent>()->level);
     },
     [](SaveInfo& r) {
       return double(FirstWorldRecord(r).ResearchComponentSaveInfo->ResearchPageSaveInfo->ResearchItemSaveInfos.At(0)
                         ->WrapLevelComponentSaveInfo->level);
     },
     2},
    {"Level101", [](SaveInfo& r) { FirstProducerRecord(r).WrapLevelComponentSaveInfo->level = 101; },
     "Producer 1001 WrapLevelComponentSaveInfo.level read 101, used 100", [] { return double(FirstProducerLevel()); },
     [](SaveInfo& r) { return double(FirstProducerRecord(r).WrapLevelComponentSaveInfo->level); }, 100},
    {"Reset9", [](SaveInfo& r) { FirstProducerRecord(r).WrapResetComponentSaveInfo->reset = 9; },
     "Producer 1001 WrapResetComponentSaveInfo.reset read 9, used 3",
     [] { return double(FirstProducer()->GetComponent<WrapResetComponent>()->reset); },
     [](SaveInfo& r) { return double(FirstProducerRecord(r).WrapResetComponentSaveInfo->reset); }, 3},
    {"MoneyMinus1e300", [](SaveInfo& r) { r.PlayerSaveInfo->money = -1e300; },
     "PlayerSaveInfo.money read -1e+300, used 0", [] { return Wallet()->money; },
     [](SaveInfo& r) { return r.PlayerSaveInfo->money; }, 0},
    {"GemsMinus5", [](SaveInfo& r) { r.PlayerSaveInfo->gem = -5; }, "PlayerSaveInfo.gem read -5, used 0",
     [] { return double(Wallet()->gem); }, [](SaveInfo& r) { return double(r.PlayerSaveInfo->gem); }, 0},
    {"RateFeatureWithoutARow",
     [](SaveInfo& r) { r.RateComponentSaveInfo->WrapFeatureComponentSaveInfo->configId = 9999; },
     "RateComponent WrapFeatureComponentSaveInfo.configId read 9999, used 9",
     [] { return double(RateComponentSystem::Get()->featureComponent->configId); },
     [](SaveInfo& r) { return double(r.RateComponentSaveInfo->WrapFeatureComponentSaveInfo->configId); }, 9},
    {"GemForAdItemWithoutARow", [](SaveInfo& r) { r.GemTradeAdItemSaveInfo->configId = 7; },
     "GemTradeAdItemSaveInfo.configId read 7, used 1", [] { return double(GemTradeAdItemSystem::Instance()->configId); },
     [](SaveInfo& r) { return double(r.GemTradeAdItemSaveInfo->configId); }, 1},
    {"SideBarUsesPastTheAllowance",
     [](SaveInfo& r) { r.SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(0)->WrapDailyTimesSaveInfo->times = 99; },
     "SideBarAd 1 WrapDailyTimesSaveInfo.times read 99, used 5",
     [] { return double(SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), 1)->dailyTimes->times); },
     [](SaveInfo& r) { return double(r.SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(0)->WrapDailyTimesSaveInfo->times); },
     5},
    {"SideBarRestTimeBelowZero",
     [](SaveInfo& r) {
       // Position 0 again stands for the entry with id 1, which the live reader asks for by id.
       // The negative time is held at 0.
       r.SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(0)->WrapRepeatedRestTimerSaveInfo->restTime = -5;
     },
     "SideBarAd 1 WrapRepeatedRestTimerSaveInfo.restTime read -5, used 0",
     [] {
       return double(SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), 1)->actionTimer->restTime);
     },
     [](SaveInfo& r) {
       return double(r.SideBarAdComponentSaveInfo->SideBarAdSaveInfos.At(0)->WrapRepeatedRestTimerSaveInfo->restTime);
     },
     0},
};

// gtest finds this overload through the namespace of HeldCase, so it has to stay beside the
// struct. Without it a failure would print the raw bytes of the row.
void PrintTo(const HeldCase& c, std::ostream* os) { PrintCase(c, os); }

// SaveRestoreTest already brings in gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class SaveRestoreHeldTest : public SaveRestoreTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(SaveRestoreHeldTest, TheStartSucceedsWithTheValueHeldLoggedAndSaved) {
  const HeldCase& c = GetParam();
  ChangePlayedFile(c.damage);

  // Opened after the played file is made, so that only messages of the start under test are
  // captured.
  testsupport::ScopedLogCapture log;
  auto app = Start();
  // Comparing the whole vector asks for exactly one held value: a second one, or none, fails the
  // case.
  EXPECT_EQ(HeldLines(*log), std::vector<std::string>{std::string("restored value held: ") + c.logged});
  // gtest evaluates the streamed part only on failure, so front() is never called on an empty
  // list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  EXPECT_EQ(c.live(), c.held);
  app->Quit();
  auto saved = Decode();
  // The file now carries the held value in place of the damaged one.
  EXPECT_EQ(c.saved(*saved), c.held);
}

// The suite and row names combine into test names such as
// Values/SaveRestoreHeldTest.TheStartSucceedsWithTheValueHeldLoggedAndSaved/Level0.
INSTANTIATE_TEST_SUITE_P(Values, SaveRestoreHeldTest, ::testing::ValuesIn(kHeldCases), CaseName<HeldCase>);

TEST_F(SaveRestoreTest, TheRateFeatureTakesTheIdItsRecordNames) {
  Run();
  auto root = Decode();
  // Borrows the feature id from another record of the same genuine file. This is the counterpart
  // of the RateFeatureWithoutARow case, where 9999 is replaced by 9.
  const std::int32_t other = root->GemTradeAdItemSaveInfo->WrapFeatureComponentSaveInfo->configId;
  // With equal ids the test would pass even if the record were ignored.
  ASSERT_NE(other, root->RateComponentSaveInfo->WrapFeatureComponentSaveInfo->configId);
  root->RateComponentSaveInfo->WrapFeatureComponentSaveInfo->configId = other;
  Write(root);

  testsupport::ScopedLogCapture log;
  auto app = Start();
  EXPECT_EQ(RateComponentSystem::Get()->featureComponent->configId, other);
  EXPECT_TRUE(HeldLines(*log).empty());
  app->Quit();
  EXPECT_EQ(Decode()->RateComponentSaveInfo->WrapFeatureComponentSaveInfo->configId, other);
}

// --- records that name nothing in the content -----------------------------------------

struct StrayCase {
  const char* name;  // the test's name
  // The encoded records of the list with the id 999, which the content lacks.
  std::function<std::vector<Bytes>(SaveInfo&)> records;
  // Appends a copy of the list's first record with the id 999.
  std::function<void(SaveInfo&)> add;
};

template <class R>
void AddStray(SaveList<R>& list) {
  // Encoding and decoding gives a separate record with everything nested in it. Setting the id on
  // At(0) itself would rename the genuine record. The list must not be empty.
  auto copy = SaveCodecHelper::Deserialize<R>(SaveCodecHelper::Serialize(list.At(0)));
  copy->configId = 999;
  list.Add(copy);
}
// Returns encoded bytes and not ids, so that comparing two results covers the whole content of the
// records.
template <class R>
std::vector<Bytes> EncodedWithIds(const SaveList<R>& list) {
  std::vector<Bytes> out;
  for (const auto& record : list)
    if (record->configId == 999) out.push_back(SaveCodecHelper::Serialize(record));
  return out;
}

// A macro, because `list` is an expression on `r` that is pasted into both lambdas, where `r` is
// their parameter. A row must therefore use exactly that name.
#define VELLORAN_STRAY(name, list) \
  StrayCase{name, [](SaveInfo& r) { return EncodedWithIds(list); }, [](SaveInfo& r) { AddStray(list); }}

const StrayCase kStrayCases[] = {
    VELLORAN_STRAY("World", r.WorldComponentSaveInfo->WorldSaveInfos),
    VELLORAN_STRAY("ProductionLine", FirstWorldRecord(r).ProductionLineComponentSaveInfo->ProductionLineSaveInfos),
    VELLORAN_STRAY("Producer", FirstLineRecord(r).ProducerSaveInfos),
    VELLORAN_STRAY("CuttingBoard", FirstWorldRecord(r).CuttingBoardComponentSaveInfo->CuttingBoardSaveInfos),
    VELLORAN_STRAY("ResearchItem", FirstWorldRecord(r).ResearchComponentSaveInfo->ResearchPageSaveInfo->ResearchItemSaveInfos),
    VELLORAN_STRAY("SideBarAd", r.SideBarAdComponentSaveInfo->SideBarAdSaveInfos),
    VELLORAN_STRAY("SideBarMessage", r.SideBarMessageComponentSaveInfo->SideBarMessageSaveInfos),
    VELLORAN_STRAY("FlyingObject", r.FlyingObjectComponentSaveInfo->FlyingObjectSaveInfos),
};
#undef VELLORAN_STRAY

void PrintTo(const StrayCase& c, std::ostream* os) { PrintCase(c, os); }

class SaveRestoreStrayTest : public SaveRestoreTest, public ::testing::WithParamInterface<StrayCase> {};

TEST_P(SaveRestoreStrayTest, ARecordWithoutALiveObjectIsSkippedAndWrittenAgainByteForByte) {
  const StrayCase& c = GetParam();
  std::vector<Bytes> stray;
  // The bytes are taken from the edited tree after the stray is added, and serve as the expected
  // value for the file written at Quit.
  ChangePlayedFile([&](SaveInfo& root) {
    c.add(root);
    stray = c.records(root);
  });
  // Without this check, an empty result before and after would compare equal and prove nothing.
  ASSERT_EQ(stray.size(), 1u);

  testsupport::ScopedLogCapture log;
  auto app = Start();
  EXPECT_EQ(FirstProducerLevel(), 7) << "the rest is restored";
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();
  // An unknown record is not a value out of range, so no held line may appear.
  EXPECT_TRUE(HeldLines(*log).empty());
  app->Quit();
  auto saved = Decode();
  // A stray that was dropped, changed or written twice would make the vectors differ.
  EXPECT_EQ(c.records(*saved), stray);
}

INSTANTIATE_TEST_SUITE_P(Records, SaveRestoreStrayTest, ::testing::ValuesIn(kStrayCases), CaseName<StrayCase>);

}  // namespace
