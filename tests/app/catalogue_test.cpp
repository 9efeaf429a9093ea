#include "app/core/catalogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/code_loader.h"
#include "framework/framework_events.h"
#include "framework/timer_invoke_type.h"
#include "model/model_events.h"
#include "monetisation/monetisation_events.h"
#include "support/framework_fixture.h"
#include "ui/ui_events.h"
#include "view/view_events.h"
#include "windows/windows_events.h"

using namespace Velloran;

namespace {

std::vector<std::string> trace;
// Extra work of a stand-in, by the name of the handler it replaces.
std::map<std::string, std::function<void(EntityScene*)>> hooks;

// Takes the place of one handler of the game catalogue: records the name of
// the class it replaces, then runs its hook.
template <class E>
class StandIn final : public AEvent<E> {
 public:
  explicit StandIn(std::string name) : name_(std::move(name)) {}

 protected:
  ET::ETTask Run(EntityScene* scene, E) override {
    // The name goes in before the hook runs. A hook may publish another event, and the names from
    // that nested publish must come after this one.
    trace.push_back(name_);
    // find rather than operator[], so that looking up a handler without a hook adds no empty
    // function to the map.
    auto it = hooks.find(name_);
    if (it != hooks.end()) it->second(scene);
    // Makes Run a coroutine, as its ETTask result needs. There is no co_await, so once the body
    // starts it reaches its end without suspending, and a test can read trace right after
    // publishing.
    co_return;
  }

 private:
  std::string name_;
};

// Takes the place of one timer handler of the game catalogue.
class StandInTimer final : public AInvokeHandler<TimerCallback> {
 public:
  explicit StandInTimer(std::string name) : name_(std::move(name)) {}
  void Handle(TimerCallback) override { trace.push_back(name_); }

 private:
  std::string name_;
};

void ReplaceTimersWithStandIns(TypeTable& table) {
  for (TypeInfo& info : table) {
    if (!info.HasMark(typeid(InvokeAttribute))) continue;
    std::string name = ShortTypeName(info.type);
    // The name is captured by value because the factory runs long after this loop variable is
    // gone.
    info.factory = [name] { return Ref<Object>(new StandInTimer(name)); };
  }
}

// Replaces the factory of every handler row of E by a stand-in; the rows keep
// their place, class and marks.
template <class E>
void ReplaceWithStandIns(TypeTable& table) {
  for (TypeInfo& info : table) {
    // Event rows carry the mark too, but may be of another event; a row without a factory has no
    // object to ask and is left alone.
    if (!info.HasMark(typeid(EventAttribute)) || !info.factory) continue;
    Ref<Object> probe = info.factory();
    // The cast gives null for an object that is not an event handler, and such a row is skipped.
    auto* handler = dynamic_cast<IEvent*>(probe.Get());
    if (handler == nullptr || handler->Type() != std::type_index(typeid(E))) continue;
    std::string name = ShortTypeName(info.type);
    info.factory = [name] { return Ref<Object>(new StandIn<E>(name)); };
  }
}

template <class E>
void PublishEmpty(EntityScene* scene) {
  EntityEventSystem::Instance()->Publish(scene, E{});
}

// One expected event. The two function pointers keep the event's static type usable after it has
// been reduced to a type_index, so a plain loop over the cases can still call templates made for
// that type.
struct EventCase {
  std::type_index type;
  // An empty list is a real expectation: the event must exist in the catalogue and publishing it
  // must run no handler.
  std::vector<std::string> handlers;  // short class names, in run order
  void (*replace)(TypeTable&);
  void (*publish)(EntityScene*);
};

// The one place where the event type E is spelled out; it fills the type_index and both function
// pointers from E, so they cannot disagree.
template <class E>
EventCase Case(std::vector<std::string> handlers) {
  return {typeid(E), std::move(handlers), &ReplaceWithStandIns<E>, &PublishEmpty<E>};
}

// The 82 events of the game with their handlers in run order.
const std::vector<EventCase>& Cases() {
  // Built on the first call and kept, so the returned reference stays valid for the whole run. The
  // order inside a handler list is compared exactly; the order of the events only decides which is
  // checked first. Adding an event or a handler here also means updating the totals 82 and 142 in
  // the tests below.
  static const std::vector<EventCase> cases = {
      // Framework events (5)
      Case<CodeLoadCompleteEvent>({"CodeLoadCompleteOpenLogo"}),
      Case<AppFocusEvent>({"AppFocusEventOfflineIncomeShow"}),
      Case<AppPauseEvent>({}),
      Case<TimeScaleRefreshEvent>({"TimeScaleRefreshEventRefreshView"}),
      Case<NumericChange>({"NumericChangeEventNotifyWatcher"}),
      // Production model events (28)
      Case<MoneyRefreshEvent>({
          "MoneyRefreshEventUIInGameStore",
          "MoneyRefreshEventEventUIMainRefresh",
          "MoneyRefreshEventUIResearchViewRefresh",
          "MoneyRefreshEventUIUpgradeRefresh",
          "MoneyRefreshEventWorldViewRefresh",
          "MoneyRefreshEventProducerViewRefresh",
          "MoneyRefreshEventProductionLineViewRefresh",
          "MoneyRefreshEventCuttingBoardViewRefresh",
      }),
      Case<GemRefreshEvent>({
          "GemRefreshEventUIInGameStoreRefresh",
          "GemRefreshEventEventUIMainRefresh",
          "DiamondRefreshEventUIProducerResetRefresh",
          "GemRefreshEventUIResearchViewRefresh",
          "GemRefreshEventProducerViewRefresh",
          "GemRefreshEventProductionLineViewRefresh",
          "GemRefreshEventCuttingBoardViewRefresh",
      }),
      Case<DailyMidnightCycleEvent>({
          "DailyMidnightCycleEventGemTradeAdItemReset",
          "DailyMidnightCycleEventFlyingObjectReset",
          "DailyMidnightCycleEventSideBarAdReset",
      }),
      Case<LoadWorldsEvent>({"LoadWorldsEventCreateWorldView"}),
      Case<EnterWorldEvent>({"EnterWorldEventStartWorldView"}),
      Case<ShowWorldEvent>({"ShowWorldEventUIMainRefresh"}),
      Case<WorldUnlockEvent>({"WorldUnlockEventUIMainRefresh"}),
      Case<WorldResetEvent>({"WorldResetEventUIMainRefresh", "WorldResetEventWorldViewRefresh"}),
      Case<WorldSaleMoneyRefreshEvent>({"WorldSaleMoneyRefreshEventUIMainRefresh"}),
      Case<WorldProgressFeatureActiveEvent>({"WorldProgressFeatureActiveEventUIMainRefresh"}),
      Case<WorldProgressEvent>({"WorldProgressEventUIMainRefresh"}),
      Case<WorldProgressRewardEvent>({"WorldProgressRewardEventUIMainRefresh"}),
      Case<ProductionLineUnlockEvent>({"ProductionLineUnlockEventProductionLineViewRefresh"}),
      Case<ProductionLineAvailableEvent>({"ProductionLineAvailableEventProductionLineViewRefresh"}),
      Case<ProducerUnlockEvent>({
          "ProducerUnlockEventInGameStore",
          "ProducerUnlockEventGemTradeAdItem",
          "ProducerUnlockEventAdFeature",
          "ProducerUnlockEventFlyingObjectFeature",
          "ProducerUnlockEventSideBarFeature",
          "ProducerUnlockEventSideBarMessageFeature",
          "ProducerUnlockEventRateFeature",
          "ProducerUnlockEventResearchFeature",
          "ProducerUnlockEventWorldFeature",
          "ProducerUnlockEventWorldProgress",
          "ProducerUnlockEventUIMainRefresh",
          "ProducerUnlockEventUINewProducerUnlockShow",
          "ProducerUnlockEventWorldViewRefresh",
          "ProducerUnlockEventCheckTempChef",
          "ProducerUnlockEventFoodIngredientUnlock",
          "ProducerUnlockEventProducerViewRefresh",
          "ProducerUnlockEventStartingManufacture",
          "ProducerUnlockEventProductionLineViewRefresh",
      }),
      Case<ProducerLevelUpEvent>({
          "ProducerLevelUpEventInGameStore",
          "ProducerLevelUpEventGemTradeAdItem",
          "ProducerLevelUpEventAdFeature",
          "ProducerLevelUpEventFlyingObjectFeature",
          "ProducerLevelUpEventSideBarFeature",
          "ProducerLevelUpEventSideBarMessageFeature",
          "ProducerLevelUpEventRateFeature",
          "ProducerLevelUpEventResearchFeature",
          "ProducerLevelUpEventWorldFeature",
          "ProducerLevelUpEventUIMainRefresh",
          "ProducerLevelUpEventWorldViewRefresh",
          "ProducerLevelUpEventProducerViewRefresh",
      }),
      Case<ProducerStarEvent>({
          "ProducerStarEventWorldProgress",
          "ProducerStarEventUIMainRefresh",
          "ProducerStarEventProducerViewRefresh",
      }),
      Case<ProducerResetEvent>({"ProducerResetUpEventUIMainRefresh", "ProducerResetEventProducerViewRefresh"}),
      Case<ProducerReplaceItemEvent>({"ProducerReplaceItemEventProducerViewRefresh"}),
      Case<ProducerChefUnlockEvent>({
          "ProducerChefUnlockEventUIMainRefresh",
          "ProducerChefUnlockEventManufactureViewRefresh",
          "ProducerChefUnlockEventUIMainIncomeRefresh",
      }),
      Case<ProducerAndCuttingBoardStartProducingEvent>({"ProducerAndCuttingBoardStartProducingEventViewRefresh"}),
      Case<ProducerManufactureStartEvent>({"ProducerManufactureStartEventHandle"}),
      Case<ProducerManufactureStopEvent>({"ProducerManufactureStopEventHandle"}),
      Case<ProducerManufactureOnceEvent>({"ProducerManufactureOnceEventHandle"}),
      Case<ProducerManufactureFinishEvent>({"ProducerManufactureFinishEventHandle"}),
      Case<CuttingBoardUnlockEvent>({"CuttingBoardUnlockEventCuttingBoardViewRefresh"}),
      Case<ResearchFeatureActivateEvent>({"ResearchFeatureActivateEventUIMainRefresh"}),
      Case<ResearchUpgradeEvent>({"ResearchUpgradeEventUIMainRefresh", "ResearchUpgradeEventUIResearchRefresh"}),
      // Monetisation events (30)
      Case<AdInterstitialShowEvent>({"AdInterstitialShowEventRefresh"}),
      Case<RemoveAdEvent>({
          "RemoveAdEventAdInterStop",
          "RemoveAdEventUIInGameStore",
          "RemoveAdEventUIMainRefresh",
          "RemoveAdEventProducerViewRefresh",
          "RemoveAdEventProductionLineViewRefresh",
      }),
      Case<EnableAdEvent>({
          "EnableAdEventAdInterStart",
          "EnableAdEventUIInGameStore",
          "EnableAdAllEventUIMainRefresh",
          "EnableAdEventProducerViewRefresh",
          "EnableAdEventProductionLineViewRefresh",
      }),
      Case<InGameStoreFeatureActiveEvent>({"InGameStoreFeatureActiveEventUIMainRefresh"}),
      Case<NoAdFeatureActiveEvent>({"NoAdFeatureActiveEventUIMainRefresh"}),
      Case<GemTradeAdItemFeatureActiveEvent>({"GemTradeAdItemActiveEventUIMainRefresh"}),
      Case<GemTradeAdItemClaimRewardEvent>({}),
      Case<GemTradeAdItemDailyTimesRefreshEvent>({"GemTradeAdItemDailyTimesRefreshEventUIInGameStore"}),
      Case<GemTradePurchaseItemPurchaseSuccessEvent>({"GemTradePurchaseItemPurchaseSuccessEventHandleUIRewardInfo"}),
      Case<ProfitBoostStartActionEvent>({"ProfitBoostStartActionEventUIMainRefresh"}),
      Case<ProfitBoostStopActionEvent>({"ProfitBoostStopActionEventUIMainRefresh"}),
      Case<RemoveAllAdsForDaysPurchaseEvent>({"RemoveAllAdsForDaysPurchaseEventHandleUIRewardInfo"}),
      Case<RemoveAllAdsPermanentlyPurchaseEvent>({"RemoveAllAdsPermanentlyPurchaseEventHandleUIRewardInfo"}),
      Case<IAPPurchaseSuccessEvent>({
          "IAPPurchaseSuccessEventGemTrade",
          "IAPPurchaseSuccessEventRemoveAd",
          "PurchaseSuccessEventUIIAPWait",
      }),
      Case<IAPPurchaseFailEvent>({"PurchaseFailventUIIAPWait"}),
      Case<IAPPurchasePendingEvent>({"PurchasePendingEventUIIAPWait"}),
      Case<IAPPurchaseRestoreResultEvent>({"PurchaseRestoreResultEventUIIAPWait"}),
      Case<IAPRefreshPurchaseViewEvent>({}),
      Case<FlyingObjectFeatureActivateEvent>({}),
      Case<FlyingObjectActionStartEvent>({
          "FlyingObjectActionStartEventUIMainRefresh",
          "FlyingObjectActionStartEventProducerViewRefresh",
      }),
      Case<FlyingObjectActionStopEvent>({"FlyingObjectActionStopEventProducerViewRefresh"}),
      Case<FlyingObjectDailyTimesResetEvent>({}),
      Case<FlyingObjectReappearFinishEvent>({}),
      Case<SideBarFeatureActivateEvent>({"SideBarFeatureActivateEventUIMainRefresh"}),
      Case<SideBarAdActionStartEvent>({
          "SideBarAdActionStartEventUIMainRefresh",
          "SideBarAdActionStartEventProducerViewRefresh",
          "SideBarAdActionStartEventTempChefWorkStart",
      }),
      Case<SideBarAdActionStopEvent>({
          "SideBarAdActionStopEventUIMainRefresh",
          "SideBarAdActionStopEventProducerViewRefresh",
          "SideBarAdActionStopEventTempChefWorkStop",
      }),
      Case<SideBarAdReappearFinishEvent>({"SideBarAdReappearFinishEventUIMainRefresh"}),
      Case<SideBarAdDailyTimesResetEvent>({"SideBarAdDailyTimesResetEventUIMainRefresh"}),
      Case<SideBarMessageReappearFinishEvent>({"SideBarMessageReappearFinishEventUIMainRefresh"}),
      Case<RateFeatureActivateEvent>({"RateFeatureActivateEventUIRateShow"}),
      // View and UI events (19)
      Case<ShowWindowEvent>({"ShowWindowEventEventAdInterstitialShow"}),
      Case<HideWindowEvent>({"HideWindowEventAdInterstitialShow"}),
      Case<CloseWindowEvent>({"CloseWindowEventAdInterstitialShow"}),
      Case<TouchFingerDownEvent>({
          "TouchFingerDownEventAdInterstitialRefresh",
          "TouchFingerDownEventCuttingBoardViewRefresh",
      }),
      Case<TouchFingerMoveEvent>({"TouchFingerMoveEventUIMainRefresh"}),
      Case<TouchFingerUpEvent>({"TouchFingerUpEventPhysicsRefresh"}),
      Case<TouchMoveTargetPosEvent>({"TouchMoveEndPosEventPreBtnRefresh"}),
      Case<PutFoodIntoProducerEvent>({"PutFoodIntoProducerEventViewRefresh"}),
      Case<CuttingBoardOnSaleEvent>({"CuttingBoardOnSaleEventUIMainFlyMoney"}),
      Case<CuttingBoardOnSaleGetGemEvent>({"CuttingBoardOnSaleGetGemEventUIMainFlyGem"}),
      Case<GetOfflineMoneyRefreshEvent>({"GetOfflineMoneyRefreshEventFlayMoney"}),
      Case<GetFlyingObjectFreeMoneyRefreshEvent>({"GetFlyingObjectFreeMoneyRefreshEventFlyMoney"}),
      Case<GetSidebarMessageMoneyRefreshEvent>({"GetSidebarMessageMoneyRefreshEventFlyMoney"}),
      Case<GetSidebarMessageGemRefreshEvent>({"GetSidebarMessageGemRefreshEventFlyDiamond"}),
      Case<CloseUINewProducerUnlockEvent>({"CloseUINewProducerUnlockEventProducerViewRefresh"}),
      Case<EnterGameLoadCuttingBoardEvent>({"EnterGameLoadCuttingBoardEventWorldRefresh"}),
      Case<ResearchToggleValueChangeEvent>({"ResearchToggleValueChangeEventUIResearchRefresh"}),
      Case<ResearchUpgradeSuccessEvent>({"ResearchUpgradeSuccessEventProducerViewRefresh"}),
      Case<OnSoundValueChangeEvent>({"OnSoundValueChangeEventProducerSoundRefresh"}),
  };
  return cases;
}

struct TimerCase {
  std::int32_t id;
  const char* handler;
};
// Expected timer ids with the short class name of the handler. Ids must be distinct: the tests
// load them into a map, where a repeated id would be dropped and the size check against 20 would
// fail.
constexpr TimerCase kTimers[] = {
    {100, "SaveFileTimer"},
    {200, "DailyMidnightCycleTimer"},
    {1001, "AdInterstitialSpawnTimer"},
    {1002, "AdInterstitialLoopIdleSpeedUpComponentTimer"},
    {1101, "RemoveAllAdsForDaysActionTimer"},
    {1102, "ProfitBoostComponentActionTimer"},
    {1227, "AccumulateSecondTimer"},
    {1228, "ProductionLineAvailableTimer"},
    {1229, "WrapCoolDownComponentTimer"},
    {1230, "ProductionOnceTimer"},
    {1240, "ChefOnceTimer"},
    {1241, "SideBarMessageComponentReappearTimer"},
    {1242, "FlyingObjectStartTimer"},
    {1243, "FlyingObjectComponentReappearTimer"},
    {1244, "ESFlyingObjectTimer"},
    {1330, "ESTimeImgTimer"},
    {1331, "ESSideBarAdTimer"},
    {1337, "SideBarAdStartTimer"},
    {1338, "SideBarAdReappearTimer"},
    {1339, "ESProductionLineAvailableInfoTimer"},
};

std::vector<std::string> HandlerNames(const EntityEventSystem& events, std::type_index type) {
  std::vector<std::string> names;
  for (const IEvent* h : events.Handlers(type)) names.push_back(ShortTypeName(typeid(*h)));
  return names;
}

// Runs the fixture on the unchanged catalogue, so Events() holds the real handler classes. The
// tests here look at registrations and publish nothing themselves.
class GameCatalogueTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override { return GameCatalogue(); }
};

TEST_F(GameCatalogueTest, EveryEventTypeHasExactlyOneRow) {
  // A table of its own, apart from the one handed to the fixture, so that the raw rows can be
  // counted as well as the types the event system took from its scan.
  const TypeTable table = GameCatalogue();
  std::set<std::type_index> seen;
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(ShortTypeName(c.type));
    // insert reports false for a type already present, which catches an event listed twice in
    // Cases().
    EXPECT_TRUE(seen.insert(c.type).second);
    std::size_t rows = 0;
    // Counts instead of searching, so that a missing row (0) and a doubled row (2) both fail.
    for (const TypeInfo& info : table) rows += info.type == c.type ? 1 : 0;
    EXPECT_EQ(rows, 1u);
    // The table row alone is not enough: the event system must also know the type under its full
    // name after scanning.
    EXPECT_TRUE(Events()->GetTypes().Contains(FullTypeName(c.type)));
  }
  EXPECT_EQ(seen.size(), 82u);
}

TEST_F(GameCatalogueTest, EachEventHasItsHandlersInRunOrder) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(ShortTypeName(c.type));
    // The vectors are compared element by element, so a swapped pair fails just like a missing or
    // an extra handler.
    EXPECT_EQ(HandlerNames(*Events(), c.type), c.handlers);
  }
}

TEST_F(GameCatalogueTest, EveryHandlerClassIsRegisteredExactlyOnce) {
  // Two tallies by short class name, one from the handwritten lists and one from the marked
  // catalogue rows. Comparing the whole maps finds a handler missing on either side as well as one
  // registered twice.
  std::map<std::string, int> expected;
  for (const EventCase& c : Cases())
    for (const std::string& h : c.handlers) ++expected[h];
  std::map<std::string, int> rows;
  for (const TypeInfo& info : GameCatalogue())
    if (info.HasMark(typeid(EventAttribute))) ++rows[ShortTypeName(info.type)];
  // Checked apart from the map comparison, because a name listed under two events and also
  // registered twice would give 2 on both sides and look equal.
  for (const auto& [name, count] : expected) EXPECT_EQ(count, 1) << name << " is listed under two events";
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(rows.size(), 142u);
  // The same total as seen by the event system, so a row lost or rejected during its scan shows up
  // here.
  EXPECT_EQ(Events()->GetTypes(typeid(EventAttribute)).size(), 142u);
}

// The other tests compare short names, which would not change if a class moved to another
// namespace. This samples full names from several namespaces, including nested ones, to pin them
// down.
TEST_F(GameCatalogueTest, HandlersKeepTheirNestedNamespaces) {
  const auto& all = Events()->GetTypes();
  for (const char* name : {"Velloran.Event.CuttingBoardUnlockEventCuttingBoardViewRefresh",
                           "Velloran.Event.GemRefreshEventCuttingBoardViewRefresh",
                           "Velloran.Event.MoneyRefreshEventCuttingBoardViewRefresh",
                           "Velloran.AdRelated.SideBarMessage.SideBarMessageReappearFinishEventUIMainRefresh",
                           "Velloran.ESFlyingObjectSystem.ESFlyingObjectTimer", "Velloran.ProducerLevelUpEventInGameStore"})
    EXPECT_TRUE(all.Contains(name)) << name;
}

TEST_F(GameCatalogueTest, TwentyDistinctTimerIdsEachBoundToItsHandler) {
  std::map<std::int32_t, std::string> bound;
  for (const TypeInfo& info : GameCatalogue())
    for (const Mark& m : info.marks)
      if (m.kind == std::type_index(typeid(InvokeAttribute))) {
        // emplace keeps the first binding and reports false on a repeated id, so the failure names
        // the id that two rows claim.
        EXPECT_TRUE(bound.emplace(m.value, ShortTypeName(info.type)).second) << "id " << m.value << " bound twice";
        EXPECT_GE(m.value, TimerInvokeType::Min);
        // The upper limit is exclusive: an id equal to Max fails, while one equal to Min passes.
        EXPECT_LT(m.value, TimerInvokeType::Max);
      }
  std::map<std::int32_t, std::string> expected;
  for (const TimerCase& c : kTimers) expected.emplace(c.id, c.handler);
  EXPECT_EQ(expected.size(), 20u);
  // Equal maps mean the same ids with the same handlers, so an unlisted timer in the catalogue
  // fails as well as a missing one.
  EXPECT_EQ(bound, expected);
}

// The game catalogue with every handler replaced, in place, by a stand-in.
class GameCatalogueDispatchTest : public testsupport::FrameworkFixture {
 protected:
  TypeTable Catalogue() override {
    trace.clear();
    hooks.clear();
    TypeTable table = GameCatalogue();
    // One pass over the table for each event. Factories are replaced in place and the rows keep
    // their positions, so the run order under test is still that of the real catalogue.
    for (const EventCase& c : Cases()) c.replace(table);
    ReplaceTimersWithStandIns(table);
    return table;
  }
  void TearDown() override {
    hooks.clear();
    FrameworkFixture::TearDown();
  }
};

TEST_F(GameCatalogueDispatchTest, PublishRunsEachEventsHandlersInCatalogueOrder) {
  for (const EventCase& c : Cases()) {
    SCOPED_TRACE(ShortTypeName(c.type));
    // Without this the names of the previous event would still be in front of those of the current
    // one.
    trace.clear();
    c.publish(Scene());
    // Covers the real dispatch path, while EachEventHasItsHandlersInRunOrder reads the registered
    // list. For an event without handlers trace must stay empty.
    EXPECT_EQ(trace, c.handlers);
  }
}

TEST_F(GameCatalogueDispatchTest, InvokeReachesEachTimerHandlerByItsId) {
  for (const TimerCase& c : kTimers) {
    SCOPED_TRACE(c.id);
    trace.clear();
    Events()->Invoke(c.id, TimerCallback{});
    // Exactly one name is expected, so an id that reached two handlers would fail too.
    EXPECT_EQ(trace, std::vector<std::string>{c.handler});
  }
  // 7 is not among the ids in kTimers, and an unbound id must throw rather than be ignored.
  EXPECT_THROW(Events()->Invoke(7, TimerCallback{}), std::runtime_error);
}

// Pins down nested publishing: an event published from within a handler finishes its own handlers
// before the outer event goes on to its next one.
TEST_F(GameCatalogueDispatchTest, RateFeatureActivateRunsInsideTheLevelUpBeforeItsNextHandler) {
  hooks["ProducerLevelUpEventRateFeature"] = [](EntityScene* scene) {
    EntityEventSystem::Instance()->Publish(scene, RateFeatureActivateEvent{});
  };
  Events()->Publish(Scene(), ProducerLevelUpEvent{});
  // The 12 level-up handlers with one name inserted after the seventh,
  // ProducerLevelUpEventRateFeature. If the inner event were queued until the outer one ended,
  // RateFeatureActivateEventUIRateShow would come last instead.
  const std::vector<std::string> expected = {
      "ProducerLevelUpEventInGameStore",    "ProducerLevelUpEventGemTradeAdItem",
      "ProducerLevelUpEventAdFeature",      "ProducerLevelUpEventFlyingObjectFeature",
      "ProducerLevelUpEventSideBarFeature", "ProducerLevelUpEventSideBarMessageFeature",
      "ProducerLevelUpEventRateFeature",    "RateFeatureActivateEventUIRateShow",
      "ProducerLevelUpEventResearchFeature", "ProducerLevelUpEventWorldFeature",
      "ProducerLevelUpEventUIMainRefresh",  "ProducerLevelUpEventWorldViewRefresh",
      "ProducerLevelUpEventProducerViewRefresh"};
  EXPECT_EQ(trace, expected);
}

// Uses no fixture, so it registers the singletons itself and has to undo that at the end.
TEST(CodeLoader, ScansTheGameCatalogueThenRunsTheStartUpHandlerOnTheRootScene) {
  testsupport::ScopedLogCapture log;
  TypeTable table = GameCatalogue();
  ReplaceWithStandIns<CodeLoadCompleteEvent>(table);
  bool rootSeen = false;
  // The extra test for a non-null scene matters: if both the scene and the root were null, the
  // comparison alone would pass. The hook refers to a local of this test, so it must be cleared
  // before the test returns.
  hooks["CodeLoadCompleteOpenLogo"] = [&](EntityScene* scene) { rootSeen = scene == Root::RootScene() && scene; };
  trace.clear();
  // The provider refers to the local table and returns a copy on each call. It must be removed
  // from CodeLoader before that table goes out of scope.
  CodeLoader::SetTypeTable([&] { return table; });
  Game::AddSingleton<TimeInfo>();
  Game::AddSingleton<ObjectPool>();
  Game::AddSingleton<IdGenerator>();
  Game::AddSingleton<EntityEventSystem>();
  // Start comes after the other singletons are in place; the checks below need the event system
  // filled and the start-up handler already run when it returns.
  Game::AddSingleton<CodeLoader>()->Start();
  EXPECT_EQ(trace, std::vector<std::string>{"CodeLoadCompleteOpenLogo"});
  EXPECT_TRUE(rootSeen);
  // 18 is the length of the ProducerUnlockEvent list in Cases(), a sample showing that the loader
  // registered more than the start-up handler.
  EXPECT_EQ(EntityEventSystem::Instance()->HandlerCount(typeid(ProducerUnlockEvent)), 18u);
  EXPECT_TRUE(log->errors.empty());
  // Drops the hook and the type table provider, which refer to locals here, then resets the
  // singletons so that later tests start without them.
  hooks.clear();
  CodeLoader::SetTypeTable(nullptr);
  Game::Reset();
}

}  // namespace
