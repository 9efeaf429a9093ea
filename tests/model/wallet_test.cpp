// The wallet (PlayerInfoComponent), the first-time flags (GameStatsComponent)
// and their records.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "model/game_stats_component.h"
#include "model/player_info_component.h"
#include "model/wrap_feature_component.h"
#include "save/save_codec.h"
#include "support/game_fixture.h"

using namespace Velloran;

namespace {

// What the wallet and its record hold while a MoneyRefreshEvent handler runs.
std::vector<std::pair<double, double>> moneySeenByHandler;

// Reads the wallet from inside the event, so the pairs it collects show whether SetMoney had
// stored the value, in the component and in the record, before it published.
class MoneySeenHandler final : public AEvent<MoneyRefreshEvent> {
 protected:
  // The event's own value is ignored and the wallet is looked up through Wallet(), as any other
  // listener would do it. The task returned is already completed, so nothing is pending once the
  // pair is in the list.
  ET::ETTask Run(EntityScene*, MoneyRefreshEvent) override {
    PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
    moneySeenByHandler.emplace_back(wallet->money, wallet->PlayerSaveInfo->money);
    return ET::ETTask::FromCompleted();
  }
};

// Gives each test a new wallet and new first-time flags on the scene, with a starting balance of
// 250 and one feature row. Tests that remove a component work on with the pointer returned by the
// next AddComponent, because the members set in SetUp are not updated.
class WalletTest : public testsupport::GameFixture {
 protected:
  // Without this row the handler would not be among the fixture's types and moneySeenByHandler
  // would stay empty.
  void ExtraTypes(TypeTable& t) override { t.push_back(EventRow<MoneySeenHandler>()); }
  // The list has namespace scope and outlives the fixture object, so pairs left in it would show
  // up in the next test run in the same process.
  void TearDown() override {
    moneySeenByHandler.clear();
    GameFixture::TearDown();
  }
  void ConfigureTables(testsupport::FixtureTables& t) override {
    t.One<TbCommonConfig>().OriginMoney = 250;
    // Has to name the feature row added below; the rare item feature component reports this id as
    // its configId.
    t.One<TbProducerConfig>().ProducerRareItemFeatureId = 4;
    t.Add<TbFeature>([](DocFeature& r) {
      r.Id = 4;
      // Both thresholds must be reached: the pairs (2, 50) and (3, 9) do not switch the feature
      // on, (3, 10) does.
      r.ActiveId = 3;
      r.ActiveValue = 10;
    });
  }
  // The base class goes first because the components are attached to the scene that Scene()
  // returns.
  void SetUp() override {
    GameFixture::SetUp();
    wallet = Scene()->AddComponent<PlayerInfoComponent>();
    stats = Scene()->AddComponent<GameStatsComponent>();
  }
  // Reduces the recorded events to their values in order, so a comparison with a whole list also
  // catches an event too many or one that is missing.
  std::vector<double> MoneyEvents() const {
    std::vector<double> out;
    for (const MoneyRefreshEvent& e : Received<MoneyRefreshEvent>()) out.push_back(e.newData);
    return out;
  }
  std::vector<std::int32_t> GemEvents() const {
    std::vector<std::int32_t> out;
    for (const GemRefreshEvent& e : Received<GemRefreshEvent>()) out.push_back(e.newData);
    return out;
  }

  // Plain pointers to the components added in SetUp. After a RemoveComponent they must not be used
  // until they are set again.
  PlayerInfoComponent* wallet = nullptr;
  GameStatsComponent* stats = nullptr;
};

// Adding the component is enough to fill both it and its record; no restore or setter has run at
// this point.
TEST_F(WalletTest, NewWalletHasTheStartingValuesInComponentAndRecord) {
  EXPECT_EQ(wallet->money, 250.0);
  EXPECT_EQ(wallet->gem, 0);
  EXPECT_EQ(wallet->languageType, 2);
  EXPECT_FALSE(wallet->hasRate);
  EXPECT_TRUE(wallet->MusicOn && wallet->SoundOn && wallet->VibrationOn);
  // The login time is kept in seconds while the test clock counts milliseconds, hence the
  // division.
  EXPECT_EQ(wallet->lastLoginTime, testsupport::kDefaultNowMs / 1000);
  const PlayerSaveInfo& r = *wallet->PlayerSaveInfo;
  EXPECT_EQ(r.money, 250.0);
  EXPECT_EQ(r.gem, 0);
  EXPECT_EQ(r.languageType, 2);
  EXPECT_FALSE(r.hasRate);
  EXPECT_EQ(r.lastLoginTime, testsupport::kDefaultNowMs / 1000);
  // The starting balance is put in place without an event, so listeners are not told of it as a
  // change.
  EXPECT_TRUE(Received<MoneyRefreshEvent>().empty());
}

// A new game saved at once and loaded again: the record alone carries the
// starting values.
TEST_F(WalletTest, FreshRecordEncodedDecodedAndRestoredKeepsTheStartingValues) {
  // Encoded before the component is removed, so the bytes are all that carries over from the first
  // game to the second.
  const std::vector<std::uint8_t> bytes = EncodeSaveRecord(wallet->PlayerSaveInfo);
  Scene()->RemoveComponent<PlayerInfoComponent>();
  tables.One<TbCommonConfig>().OriginMoney =
      999;  // a changed configuration must not leak into the loaded game
  // Reloaded before the new component is added, so the 250 expected below can come only from the
  // decoded record and not from the tables.
  ReloadTables();
  auto* loaded = Scene()->AddComponent<PlayerInfoComponent>();
  // The record must be in place before DeserializeSaveInfo, which takes its values from the
  // component's own PlayerSaveInfo.
  loaded->PlayerSaveInfo = DecodeSaveRecord<PlayerSaveInfo>(bytes);
  PlayerInfoComponentSystem::DeserializeSaveInfo(loaded);
  EXPECT_EQ(loaded->money, 250.0);
  EXPECT_EQ(loaded->gem, 0);
  EXPECT_EQ(loaded->languageType, 2);
  EXPECT_FALSE(loaded->hasRate);
  EXPECT_TRUE(loaded->MusicOn);
  EXPECT_TRUE(loaded->SoundOn);
  EXPECT_TRUE(loaded->VibrationOn);
  EXPECT_EQ(loaded->lastLoginTime, testsupport::kDefaultNowMs / 1000);
}

// Each value set here differs from the one a new wallet starts with, for example language 1
// instead of 2 and the three switches off instead of on. A field left out of the record or of the
// restore would therefore come back with its starting value and fail.
TEST_F(WalletTest, EverySavedValueSurvivesARestore) {
  PlayerInfoComponentSystem::SetMoney(wallet, 1234);
  PlayerInfoComponentSystem::SetGem(wallet, 17);
  PlayerInfoComponentSystem::SetLanguageType(wallet, 1);
  PlayerInfoComponentSystem::SetHasRate(wallet, true);
  PlayerInfoComponentSystem::SetMusicOn(wallet, false);
  PlayerInfoComponentSystem::SetSoundOn(wallet, false);
  PlayerInfoComponentSystem::SetVibrationOn(wallet, false);
  // The clock moves before SaveLastLoginTime, which takes the current time. The expected value
  // below divides the whole sum by 1000, so the odd 500 ms are cut off after the addition and not
  // before it.
  AdvanceWallClock(90'500);
  PlayerInfoComponentSystem::SaveLastLoginTime(wallet);
  const std::vector<std::uint8_t> bytes = EncodeSaveRecord(wallet->PlayerSaveInfo);
  Scene()->RemoveComponent<PlayerInfoComponent>();
  auto* loaded = Scene()->AddComponent<PlayerInfoComponent>();
  loaded->PlayerSaveInfo = DecodeSaveRecord<PlayerSaveInfo>(bytes);
  PlayerInfoComponentSystem::DeserializeSaveInfo(loaded);
  EXPECT_EQ(loaded->money, 1234.0);
  EXPECT_EQ(loaded->gem, 17);
  EXPECT_EQ(loaded->languageType, 1);
  EXPECT_TRUE(loaded->hasRate);
  EXPECT_FALSE(loaded->MusicOn);
  EXPECT_FALSE(loaded->SoundOn);
  EXPECT_FALSE(loaded->VibrationOn);
  EXPECT_EQ(loaded->lastLoginTime, (testsupport::kDefaultNowMs + 90'500) / 1000);
}

// Stored and published values are separate columns because they differ for negative input: -2.5 is
// stored as 0 but published as -2.
struct MoneyCase {
  double value;
  double stored;     // in the wallet and its record
  double published;  // MoneyRefreshEvent.newData
};

// Ties go to the even integer; the floor at 0 applies to the store, not to the event.
constexpr MoneyCase kMoneyCases[] = {
    {2.5, 2, 2},
    {3.5, 4, 4},
    {-2.5, 0, -2},
    {0.5, 0, 0},
    {1.5, 2, 2},
    {2.4999, 2, 2},
    {2.5001, 3, 3},
    {-0.4, 0, 0},
    {-7.0, 0, -7},
    {0, 0, 0},
    {1e15 + 0.5, 1e15, 1e15},
    {4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    {1e300, 1e300, 1e300},
};

// The large inputs guard the rounding method. 4503599627370497 is 2^52 + 1, where a double has no
// fraction bits left, so it must come back unchanged; adding 0.5 and taking the floor would turn
// it into 2^52 + 2. A value floored at 0 still counts as accepted, so SetMoney returns true for
// every row.
TEST_F(WalletTest, MoneyIsRoundedTiesToEvenAndFlooredAtZero) {
  for (const MoneyCase& c : kMoneyCases) {
    SCOPED_TRACE(c.value);
    // Emptied for each row, since the check below expects exactly one event from the one call.
    Received<MoneyRefreshEvent>().clear();
    EXPECT_TRUE(PlayerInfoComponentSystem::SetMoney(wallet, c.value));
    EXPECT_EQ(wallet->money, c.stored);
    EXPECT_EQ(wallet->PlayerSaveInfo->money, c.stored);
    // -0.4 rounds to negative zero, which compares equal to 0 and would pass the checks above. The
    // sign bit is what tells the two apart.
    EXPECT_FALSE(std::signbit(wallet->money));
    EXPECT_EQ(MoneyEvents(), std::vector<double>{c.published});
  }
}

// A refusal leaves component, record and listeners untouched, so the balance is still 250 after
// each of the three values.
TEST_F(WalletTest, MoneyThatIsNotAFiniteNumberIsRefusedAndLogged) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    // Cleared for each value, so that the message found below belongs to this call and not to the
    // one before it.
    log->Clear();
    EXPECT_FALSE(PlayerInfoComponentSystem::SetMoney(wallet, bad));
    EXPECT_EQ(wallet->money, 250.0);
    EXPECT_EQ(wallet->PlayerSaveInfo->money, 250.0);
    EXPECT_TRUE(Received<MoneyRefreshEvent>().empty());
    EXPECT_TRUE(log->HasError("money refused, not a finite number"));
  }
  log->Clear();
  // A sum that overflows to infinity is refused the same way.
  PlayerInfoComponentSystem::SetMoney(wallet, std::numeric_limits<double>::max());
  // The largest double is itself finite and was accepted just above. Doubling it gives infinity
  // before SetMoney is entered, so the previous balance has to stay.
  EXPECT_FALSE(PlayerInfoComponentSystem::SetMoney(wallet, wallet->money * 2));
  EXPECT_EQ(wallet->money, std::numeric_limits<double>::max());
  log->Clear();
}

// A restore cannot refuse as SetMoney does, because the wallet needs some balance. NaN and minus
// infinity become 0, plus infinity becomes the largest double, and each case logs one warning
// instead of an error.
TEST_F(WalletTest, SavedMoneyThatIsNotAFiniteNumberIsHeldOnRestore) {
  struct Case {
    double saved, used;
  };
  for (const Case& c : {Case{std::numeric_limits<double>::quiet_NaN(), 0.0},
                        Case{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::max()},
                        Case{-std::numeric_limits<double>::infinity(), 0.0}}) {
    SCOPED_TRACE(c.saved);
    // Written straight into the record, since SetMoney would not let such a value through.
    wallet->PlayerSaveInfo->money = c.saved;
    // Shows that the bad money value does not stop the rest of the record from being read.
    wallet->PlayerSaveInfo->gem = 3;
    PlayerInfoComponentSystem::DeserializeSaveInfo(wallet);
    EXPECT_EQ(wallet->money, c.used);
    // The replacement is written back to the record too, so the next save does not carry the bad
    // value on.
    EXPECT_EQ(wallet->PlayerSaveInfo->money, c.used);
    EXPECT_EQ(wallet->gem, 3);
    // An assertion that ends the test, because front() below must not be called on an empty list.
    ASSERT_EQ(log->warnings.size(), 1u);
    EXPECT_NE(log->warnings.front().find("PlayerSaveInfo.money read"), std::string::npos) << log->warnings.front();
    log->Clear();
  }
}

TEST_F(WalletTest, GemsAreFlooredAtZeroAndTheEventCarriesTheValueGiven) {
  PlayerInfoComponentSystem::SetGem(wallet, 5);
  // The store stops at 0 while listeners get -3, the same split between store and event as for
  // money.
  PlayerInfoComponentSystem::SetGem(wallet, -3);
  EXPECT_EQ(wallet->gem, 0);
  EXPECT_EQ(wallet->PlayerSaveInfo->gem, 0);
  EXPECT_EQ(GemEvents(), (std::vector<std::int32_t>{5, -3}));
}

// One price tried against one balance. canCost and paid are separate because a free price can be
// afforded, yet Cost returns false for it as nothing is charged.
struct CostCase {
  const char* name;
  double money;
  std::int32_t gems;
  CurrencyInfo price;
  bool canCost;
  bool paid;
  double moneyAfter;
  std::int32_t gemsAfter;
};

// The balance is rounded after the subtraction, so a price of 12.5 takes 12 from 40. A price of
// zero counts as paid, unlike the free one, and negative or non-finite prices are refused although
// a plain comparison with the balance would let a negative one pass.
const CostCase kCostCases[] = {
    {"money price equal to the balance", 40, 0, CurrencyInfo::Money(40), true, true, 0, 0},
    {"money price below the balance", 40, 0, CurrencyInfo::Money(12.5), true, true, 28,
     0},  // 27.5 rounds to 28
    {"money price above the balance", 40, 0, CurrencyInfo::Money(40.5), false, false, 40, 0},
    {"gem price equal to the balance", 0, 5, CurrencyInfo::Gem(5), true, true, 0, 0},
    {"gem price above the balance", 0, 5, CurrencyInfo::Gem(6), false, false, 0, 5},
    {"free price", 40, 5, CurrencyInfo::Free(), true, false, 40, 5},
    {"zero money price", 40, 5, CurrencyInfo::Money(0), true, true, 40, 5},
    {"negative money price", 40, 5, CurrencyInfo::Money(-10), false, false, 40, 5},
    {"negative gem price", 40, 5, CurrencyInfo::Gem(-10), false, false, 40, 5},
    {"money price that is not a number", 40, 5, CurrencyInfo::Money(std::nan("")), false, false, 40, 5},
    {"infinite money price", 40, 5, CurrencyInfo::Money(std::numeric_limits<double>::infinity()), false,
     false, 40, 5},
};

// CanCost is asked before Cost because Cost changes the balance the answer depends on.
TEST_F(WalletTest, CanCostAndCostAgreeAndChargeOnlyWhatIsPaid) {
  for (const CostCase& c : kCostCases) {
    SCOPED_TRACE(c.name);
    PlayerInfoComponentSystem::SetMoney(wallet, c.money);
    PlayerInfoComponentSystem::SetGem(wallet, c.gems);
    // SetMoney and SetGem publish events of their own while they prepare the balance; those must
    // not be counted as part of the payment.
    Received<MoneyRefreshEvent>().clear();
    Received<GemRefreshEvent>().clear();
    log->Clear();
    EXPECT_EQ(PlayerInfoComponentSystem::CanCost(wallet, c.price), c.canCost);
    EXPECT_EQ(PlayerInfoComponentSystem::Cost(wallet, c.price), c.paid);
    EXPECT_EQ(wallet->money, c.moneyAfter);
    EXPECT_EQ(wallet->gem, c.gemsAfter);
    EXPECT_EQ(wallet->PlayerSaveInfo->money, c.moneyAfter);
    EXPECT_EQ(wallet->PlayerSaveInfo->gem, c.gemsAfter);
    // A payment publishes one event, for the currency of the price. That holds for the zero money
    // price as well, whose event carries the unchanged 40.
    const bool moneyPaid = c.paid && c.price.currencyType == CurrencyType::Money;
    const bool gemsPaid = c.paid && c.price.currencyType == CurrencyType::Gem;
    EXPECT_EQ(MoneyEvents(), moneyPaid ? std::vector<double>{c.moneyAfter} : std::vector<double>{});
    EXPECT_EQ(GemEvents(), gemsPaid ? std::vector<std::int32_t>{c.gemsAfter} : std::vector<std::int32_t>{});
  }
  log->Clear();
}

TEST_F(WalletTest, ACurrencyTypeOutsideTheEnumerationIsAnError) {
  // 9 is cast in from outside the enumeration. Both calls throw instead of answering false, so a
  // corrupt price is not mistaken for one that is too high.
  const CurrencyInfo bad{static_cast<CurrencyType>(9), 1, 1};
  EXPECT_THROW(PlayerInfoComponentSystem::CanCost(wallet, bad), std::out_of_range);
  EXPECT_THROW(PlayerInfoComponentSystem::Cost(wallet, bad), std::out_of_range);
  EXPECT_EQ(wallet->money, 250.0);
}

TEST_F(WalletTest, WalletIsTheRootScenesPlayerInfoComponent) {
  EXPECT_EQ(PlayerInfoComponentSystem::Wallet(), wallet);
  Scene()->RemoveComponent<PlayerInfoComponent>();
  // With no wallet on the scene the lookup throws, so callers get no null pointer to test for.
  EXPECT_THROW(PlayerInfoComponentSystem::Wallet(), std::logic_error);
}

// The second pair is {0, 0} although that event carries -5: a handler that needs the real balance
// has to read the wallet. Both pairs are there straight after the calls, so the handler runs
// within SetMoney.
TEST_F(WalletTest, HandlersSeeTheNewValueAlreadyStored) {
  PlayerInfoComponentSystem::SetMoney(wallet, 77.4);
  PlayerInfoComponentSystem::SetMoney(wallet, -5);
  EXPECT_EQ(moneySeenByHandler, (std::vector<std::pair<double, double>>{{77, 77}, {0, 0}}));
}

// The flags only go from false to true here: reaching 0 again later does not take back that money
// was once received.
TEST_F(WalletTest, FirstPositiveMoneyAndGemsSetTheirFlagsOnce) {
  EXPECT_FALSE(stats->hasGotMoney);  // the starting money was not "got"
  // A call alone is not enough; the amount has to be above 0.
  PlayerInfoComponentSystem::SetMoney(wallet, 0);
  EXPECT_FALSE(stats->hasGotMoney);
  PlayerInfoComponentSystem::SetMoney(wallet, 3);
  EXPECT_TRUE(stats->hasGotMoney);
  EXPECT_TRUE(stats->GameStatsComponentSaveInfo->hasGotMoney);
  PlayerInfoComponentSystem::SetMoney(wallet, 0);
  EXPECT_TRUE(stats->hasGotMoney);
  EXPECT_FALSE(stats->hasGotGem);
  PlayerInfoComponentSystem::SetGem(wallet, 1);
  EXPECT_TRUE(stats->hasGotGem);
  EXPECT_TRUE(stats->GameStatsComponentSaveInfo->hasGotGem);
  // Progress 0 leaves the flag clear and 2 sets it, in the record as well.
  GameStatsComponentSystem::CheckWorldProgress(stats, 0);
  EXPECT_FALSE(stats->hasWorldProgress);
  GameStatsComponentSystem::CheckWorldProgress(stats, 2);
  EXPECT_TRUE(stats->GameStatsComponentSaveInfo->hasWorldProgress);
}

using FlagSetter = void (*)(GameStatsComponent*, bool);
// Ties a setter to the two fields it must write. Pointers to members let one loop cover all rows
// without code per flag.
struct FlagCase {
  const char* name;
  FlagSetter set;
  bool GameStatsComponent::*field;
  bool GameStatsComponentSaveInfo::*member;
};

// A new flag needs a row here, or neither its own round trip nor its independence from the others
// is checked. The name is also compared in the test, so the row for isFirstTimeEnterGame must keep
// its exact spelling.
const FlagCase kFlags[] = {
    {"hasGotMoney", GameStatsComponentSystem::SetHasGotMoney, &GameStatsComponent::hasGotMoney,
     &GameStatsComponentSaveInfo::hasGotMoney},
    {"hasGotGem", GameStatsComponentSystem::SetHasGotGem, &GameStatsComponent::hasGotGem,
     &GameStatsComponentSaveInfo::hasGotGem},
    {"hasWorldProgress", GameStatsComponentSystem::SetHasWorldProgress, &GameStatsComponent::hasWorldProgress,
     &GameStatsComponentSaveInfo::hasWorldProgress},
    {"hasClickSaleBtn", GameStatsComponentSystem::SetHasClickSaleBtn, &GameStatsComponent::hasClickSaleBtn,
     &GameStatsComponentSaveInfo::hasClickSaleBtn},
    {"hasClickProducerUpgrade", GameStatsComponentSystem::SetHasClickProducerUpgrade,
     &GameStatsComponent::hasClickProducerUpgrade, &GameStatsComponentSaveInfo::hasClickProducerUpgrade},
    {"hasClickProducerTakeOut", GameStatsComponentSystem::SetHasClickProducerTakeOut,
     &GameStatsComponent::hasClickProducerTakeOut, &GameStatsComponentSaveInfo::hasClickProducerTakeOut},
    {"hasPutFoodIntoProducer", GameStatsComponentSystem::SetHasPutFoodIntoProducer,
     &GameStatsComponent::hasPutFoodIntoProducer, &GameStatsComponentSaveInfo::hasPutFoodIntoProducer},
    {"hasSecondPutFoodIntoProducer", GameStatsComponentSystem::SetHasSecondPutFoodIntoProducer,
     &GameStatsComponent::hasSecondPutFoodIntoProducer,
     &GameStatsComponentSaveInfo::hasSecondPutFoodIntoProducer},
    {"isFirstTimeEnterGame", GameStatsComponentSystem::SetIsFirstTimeEnterGame,
     &GameStatsComponent::isFirstTimeEnterGame, &GameStatsComponentSaveInfo::isFirstTimeEnterGame},
    {"hasClickChefBtn", GameStatsComponentSystem::SetHasClickChefBtn, &GameStatsComponent::hasClickChefBtn,
     &GameStatsComponentSaveInfo::hasClickChefBtn},
    {"hasHoldOnPot", GameStatsComponentSystem::SetHasHoldOnPot, &GameStatsComponent::hasHoldOnPot,
     &GameStatsComponentSaveInfo::hasHoldOnPot},
};

TEST_F(WalletTest, EachFlagIsWrittenThroughAndRestoredAlone) {
  for (const FlagCase& c : kFlags) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new component, so flags flipped for earlier rows do not add up. From
    // here on the stats member is out of date and the local pointers are used.
    Scene()->RemoveComponent<GameStatsComponent>();
    auto* fresh = Scene()->AddComponent<GameStatsComponent>();
    const bool initial = fresh->*c.field;
    EXPECT_EQ(initial, std::string(c.name) == "isFirstTimeEnterGame");
    // Flipped from its starting value and not simply set to true, since isFirstTimeEnterGame
    // starts as true and would otherwise not change.
    c.set(fresh, !initial);
    EXPECT_EQ(fresh->*c.field, !initial);
    EXPECT_EQ(fresh->GameStatsComponentSaveInfo.get()->*c.member, !initial);

    const std::vector<std::uint8_t> bytes = EncodeSaveRecord(fresh->GameStatsComponentSaveInfo);
    Scene()->RemoveComponent<GameStatsComponent>();
    auto* loaded = Scene()->AddComponent<GameStatsComponent>();
    loaded->GameStatsComponentSaveInfo = DecodeSaveRecord<GameStatsComponentSaveInfo>(bytes);
    GameStatsComponentSystem::DeserializeSaveInfo(loaded);
    for (const FlagCase& other : kFlags) {
      // Comparing the member pointers finds the flipped flag; every other one must still have its
      // starting value. A setter or restore wired to the wrong field fails on two rows of this
      // inner loop.
      const bool expected =
          other.field == c.field ? !initial : std::string(other.name) == "isFirstTimeEnterGame";
      EXPECT_EQ(loaded->*other.field, expected) << other.name;
    }
  }
}

TEST_F(WalletTest, RareDishFeatureSwitchesOnAtItsThresholdsAndIsNotRestored) {
  ASSERT_NE(stats->producerRareItemFeatureComponent, nullptr);
  EXPECT_EQ(stats->producerRareItemFeatureComponent->configId, 4);
  EXPECT_FALSE(GameStatsComponentSystem::ActivateProducerRareItemFeature(stats, 2, 50));
  EXPECT_FALSE(GameStatsComponentSystem::ActivateProducerRareItemFeature(stats, 3, 9));
  EXPECT_TRUE(GameStatsComponentSystem::ActivateProducerRareItemFeature(stats, 3, 10));
  EXPECT_TRUE(GameStatsComponentSystem::IsProducerRareItemFeatureActivate(stats));
  // The call reports the moment of switching on, not the state: once active it returns false even
  // for values well above the thresholds.
  EXPECT_FALSE(GameStatsComponentSystem::ActivateProducerRareItemFeature(stats, 9, 99));

  // Taken before the component is removed, so that the same record can be handed to its successor.
  auto record = stats->GameStatsComponentSaveInfo;
  Scene()->RemoveComponent<GameStatsComponent>();
  auto* loaded = Scene()->AddComponent<GameStatsComponent>();
  loaded->GameStatsComponentSaveInfo = record;
  GameStatsComponentSystem::DeserializeSaveInfo(loaded);
  // The record does not carry the activation, so it has to be triggered again after a load.
  EXPECT_FALSE(GameStatsComponentSystem::IsProducerRareItemFeatureActivate(loaded));
}

}  // namespace
