// The unlock, upgrade, availability and reset panels over the kitchen through the whole game on
// the default content: what each shows for the model's state, and what its buttons do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/save_game_fixture.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "framework/timer_invoke_type.h"
#include "model/available_component.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/wrap_level_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_reset_component.h"
#include "monetisation/ad_component.h"
#include "platform/audio.h"
#include "platform/particle_effect.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/cutting_board_view.h"
#include "view/panel_probe.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/world_view.h"

namespace {

using namespace Velloran;
using testsupport::Click;
using testsupport::NodeShown;
using testsupport::Shown;
using testsupport::Text;

// Puts the model of a started game into a chosen state, has the panel redrawn and reads back which
// widgets show and what they say, then clicks and checks the model and the sound and particle
// logs. The helpers below walk from a model entity through its view to the panel, so they need
// start-up to have finished and the views to exist. The logs collect over the whole run and are
// cleared just before the step whose entries are counted. A world reset disposes the views, so
// panels must be looked up again after one.
void StartUp(GameApp& app) {
  for (int i = 0; i < 200 && !app.StartupDone() && !app.StartupFailed(); ++i) app.RunFrames(1);
  ASSERT_TRUE(app.StartupDone()) << app.StartupError();
}

// Returns the children as raw pointers in the dictionary's own order, which the tests rely on when
// they take at(0) as the first and at(1) as the next one for sale. The pointers hold only as long
// as the entities live, so a list should not be kept across a world reset.
template <class T>
std::vector<T*> All(ConfigIdChildDictComponent* dict) {
  std::vector<T*> out;
  for (const auto& ref : ConfigIdChildDictComponentSystem::Children<T>(dict)) out.push_back(ref.Get());
  return out;
}
std::vector<Producer*> ProducersOf(ProductionLine* line) { return All<Producer>(ProductionLineSystem::GetChildDict(line)); }
std::vector<CuttingBoard*> Boards() {
  return All<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(WorldSystem::GetCuttingBoardComponent(e2e::FirstWorld())));
}

// Expects the producer to have its view already, since no step of the chain is checked for null.
// The same goes for the other panel lookups.
ESProducerUpgradeInfo* UpgradePanel(Producer* p) {
  return p->GetComponent<ProducerView>()->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get();
}
ESProducerUnlockInfo* UnlockPanel(Producer* p) {
  return p->GetComponent<ProducerView>()->GetComponent<ProducerUnlock3DView>()->esProducerUnlockInfo.Get();
}
ESCuttingBoardUnlockInfo* BoardPanel(CuttingBoard* b) {
  return b->GetComponent<CuttingBoardView>()->GetComponent<CuttingBoardUnlock3DView>()->esCuttingBoardUnlockInfo.Get();
}
// A line's view is found through its view system, unlike those of producers and boards, which are
// components of the model entity itself.
ESProductionLineUnlockInfo* LinePanel(ProductionLine* l) {
  return ProductionLineViewSystem::Of(l)->GetComponent<ProductionLineUnlock3DView>()->esProductionLineUnlockInfo.Get();
}
ESProductionLineAvailableInfo* AvailablePanel(ProductionLine* l) {
  return ProductionLineViewSystem::Of(l)
      ->GetComponent<ProductionLineAvailable3DView>()
      ->esProductionLineAvailableInfo.Get();
}
// Looks the view up on each call, so after a reset it gives the rebuilt panel and not the disposed
// one.
ESWorldResetInfo* ResetPanel() {
  return WorldViewSystem::Of(e2e::FirstWorld())->GetComponent<WorldReset3DView>()->esWorldResetInfo.Get();
}
template <class W>
bool RootShown(W* panel) {
  // Reads the root's own flag, which says nothing about the single buttons: a hidden panel can
  // still have buttons that are switched on. Those are checked with Shown and NodeShown.
  return panel->View()->uiTransform.Get()->ActiveSelf();
}
// Builds the text with the coin sprite's tag in front, so Money("73") gives "<sprite name=T_钱>
// 73".
std::string Money(const char* amount) { return std::string("<sprite name=T_钱> ") + amount; }

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }

// A money change, and the producer views redrawn as the world view redraws them.
void SetMoney(double money) {
  // The wallet comes first, as the redraw decides between the money button and its gray twin by
  // what the wallet holds.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), money);
  WorldViewSystem::RefreshProducer(WorldViewSystem::Of(e2e::FirstWorld()));
}

class WorldSpacePanelsTest : public e2e::SaveGameFixture {};

TEST_F(WorldSpacePanelsTest, TheFirstProducerAndTheFirstBoardNeverShowAPriceWhileTheNextOnesDo) {
  auto app = NewApp();
  StartUp(*app);
  // A first launch: the first board stays locked until the new-producer window closes.
  CuttingBoard* firstBoard = Boards().at(0);
  ASSERT_FALSE(CuttingBoardSystem::IsUnlock(firstBoard));
  const std::vector<Producer*> producers = ProducersOf(e2e::FirstLine());
  // With 100 in the wallet the second producer is affordable, so a hidden first panel cannot be
  // put down to lack of money.
  SetMoney(100);
  struct Case {
    const char* name;
    bool shown;
    // The lambdas capture nothing, so they convert to this plain function pointer; each picks the
    // list it needs and ignores the other.
    bool (*probe)(const std::vector<Producer*>&, const std::vector<CuttingBoard*>&);
  };
  const Case cases[] = {
      {"first producer", false, [](auto& p, auto&) { return RootShown(UnlockPanel(p.at(0))); }},
      {"first board", false, [](auto&, auto& b) { return RootShown(BoardPanel(b.at(0))); }},
      {"second producer", true, [](auto& p, auto&) { return RootShown(UnlockPanel(p.at(1))); }},
      {"second board", true, [](auto&, auto& b) { return RootShown(BoardPanel(b.at(1))); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.probe(producers, Boards()), c.shown) << c.name;

  // The next ones: the money twin the wallet allows, with the price (73 and 100).
  for (const double money : {50.0, 1000.0}) {
    SCOPED_TRACE(money);
    SetMoney(money);
    auto* producer = UnlockPanel(producers.at(1))->View();
    EXPECT_EQ(Shown(producer->MoneyBtn()), money > 73);
    EXPECT_EQ(Shown(producer->MoneyGrayBtn()), money < 73);
    EXPECT_FALSE(Shown(producer->CanNotUnlockBtn()));
    // The cast gives both branches of the conditional a common type. Only the twin that is showing
    // has its text read.
    EXPECT_EQ(Text(money > 73 ? static_cast<SimpleWidgetBase*>(producer->MoneyBtn()) : producer->MoneyGrayBtn()),
              Money("73"));
    auto* board = BoardPanel(Boards().at(1))->View();
    // The second board's panel follows the wallet; the board itself stays hidden until the first
    // board is unlocked.
    EXPECT_EQ(Shown(board->MoneyBtn()), money > 100);
    EXPECT_EQ(Shown(board->MoneyGrayBtn()), money < 100);
    EXPECT_EQ(Text(money > 100 ? static_cast<SimpleWidgetBase*>(board->MoneyBtn()) : board->MoneyGrayBtn()), Money("100"));
    // The panel and the board's own template object are switched separately: the price can show
    // while the board does not.
    EXPECT_FALSE(Boards().at(1)->GetComponent<CuttingBoardView>()->templateObjTransform.Get()->ActiveSelf());
    EXPECT_FALSE(Shown(board->GemBtn()));
    EXPECT_FALSE(Shown(board->GemGrayBtn()));
    EXPECT_FALSE(Shown(board->AdBtn()));
  }
  // Buying the second producer from its panel: the upgrade sound, and its panel goes.
  Engine::AudioLog::Records().Clear();
  // The wallet still holds 1000 from the last pass of the loop, enough for the price of 73.
  Click(UnlockPanel(producers.at(1))->View()->MoneyBtn());
  EXPECT_TRUE(ProducerSystem::IsUnlock(producers.at(1)));
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
  // The purchase is checked on the model first; the panel is read only after the producer views
  // are redrawn.
  WorldViewSystem::RefreshProducer(WorldViewSystem::Of(e2e::FirstWorld()));
  EXPECT_FALSE(RootShown(UnlockPanel(producers.at(1))));
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheUpgradePanelShowsThePriceTheResetButtonOrTheMaxBadge) {
  auto app = NewApp();
  StartUp(*app);
  Producer* producer = e2e::FirstProducer();
  auto* level = producer->GetComponent<WrapLevelComponent>();
  auto* reset = producer->GetComponent<WrapResetComponent>();
  struct Case {
    const char* name;
    int level;
    // True sets the reset count to its maximum, false to 0. At level 100 this alone decides
    // between the reset button and the badge.
    bool atLastReset;
    double money;
    // The expected visibility of the two money twins, the reset button, the maximum badge and the
    // progress reward's image, in that order.
    bool money_, gray, resetBtn, max, reward;
  };
  // The last two rows have money to spare, so it is the level that takes the price away there, not
  // the wallet.
  const Case cases[] = {
      {"affordable", 1, false, 1000, true, false, false, false, true},
      {"short of money", 1, false, 0, false, true, false, false, true},
      {"at the reset threshold", 100, false, 1e30, false, false, true, false, false},
      {"at the maximum", 100, true, 1e30, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The level is written straight into the component, without a purchase, so the panel needs the
    // explicit refresh below before it is read.
    level->level = c.level;
    reset->reset = c.atLastReset ? reset->maxReset : 0;
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), c.money);
    ESProducerUpgradeInfo* panel = UpgradePanel(producer);
    ESPanelSystem::Refresh(panel);
    auto* view = panel->View();
    EXPECT_TRUE(RootShown(panel));
    EXPECT_EQ(Shown(view->MoneyBtn()), c.money_);
    // The gray twin and the price are looked at only in the rows that offer a level-up; the rows
    // at level 100 check just that the money button is gone. The price of 2 is the same on either
    // twin, as both rows are at level 1.
    if (c.money_ || c.gray) {
      EXPECT_EQ(Shown(view->MoneyGrayBtn()), c.gray);
      EXPECT_EQ(Text(c.money_ ? static_cast<SimpleWidgetBase*>(view->MoneyBtn()) : view->MoneyGrayBtn()), Money("2"));
    }
    EXPECT_EQ(Shown(view->ResetBtn()), c.resetBtn);
    EXPECT_EQ(Shown(view->MaxBtn()), c.max);
    EXPECT_EQ(NodeShown(view->E_ProgressRewardImageImage()), c.reward);
    Engine::Image* fill = view->ProgressBar()->View()->ImageAt(0);
    // Without a further reward the bar must be completely full. For the rows at level 1 the fill
    // is left unchecked.
    if (!c.reward) {
      EXPECT_EQ(fill->FillAmount(), 1.0f);
    }
    EXPECT_EQ(Text(view->LevelText()), "Level " + std::to_string(c.level));
  }
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheLastAffordableLevelUpBurstsCoinsOnceSoundsOnceAndGraysTheButton) {
  auto app = NewApp();
  StartUp(*app);
  Producer* producer = e2e::FirstProducer();
  ESProducerUpgradeInfo* panel = UpgradePanel(producer);
  auto* view = panel->View();
  GameStatsComponent* stats = Root::RootScene()->GetComponent<GameStatsComponent>();
  // The flag must start out false, or the check after the click would prove nothing.
  ASSERT_FALSE(stats->hasClickProducerUpgrade);
  // The tutorial producer's upgrade panel shows from the first put into a pot on.
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(stats, true);
  // The wallet gets exactly the cost of one level-up, so the first click is paid in full and
  // nothing is left for a second.
  SetMoney(ProducerSystem::GetLevelUpCost(producer).moneyValue);
  ASSERT_TRUE(Shown(view->MoneyBtn()));
  // Drops what start-up and the setup have logged, so the counts below belong to the click alone.
  Engine::AudioLog::Records().Clear();
  Engine::ParticleLog::Records().Clear();

  // No refresh is asked for between this click and the checks, so the panel has to redraw itself
  // when the level goes up.
  Click(view->MoneyBtn());
  EXPECT_EQ(producer->GetComponent<WrapLevelComponent>()->level, 2);
  EXPECT_EQ(Engine::ParticleLog::Records().Size(), 1u);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
  EXPECT_TRUE(stats->hasClickProducerUpgrade);
  EXPECT_FALSE(Shown(view->MoneyBtn()));
  EXPECT_TRUE(Shown(view->MoneyGrayBtn()));
  EXPECT_EQ(Text(view->LevelText()), "Level 2");

  // The gray twin takes no click, and a refused level-up changes nothing at all.
  Click(view->MoneyBtn());
  // The logs were not cleared after the first click, so counts that stay at 1 mean the second one
  // added no sound and no burst.
  EXPECT_EQ(producer->GetComponent<WrapLevelComponent>()->level, 2);
  EXPECT_EQ(Engine::ParticleLog::Records().Size(), 1u);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheDishTimeShowsBehindTheClockTagAndTheIncomeBesideIt) {
  auto app = NewApp();
  StartUp(*app);
  Producer* producer = e2e::FirstProducer();
  producer->GetComponent<WrapLevelComponent>()->level = 2;  // 1 / 0.52 = 1.923 s
  ESProducerUpgradeInfo* panel = UpgradePanel(producer);
  ESPanelSystem::Refresh(panel);
  // The time is shown to one decimal, so 1.923 becomes 1.9.
  EXPECT_EQ(Text(panel->View()->TimeText()), "<sprite name=T_时间> 1.9s");
  EXPECT_EQ(Text(panel->View()->MoneyText()), Money("4"));
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheChefButtonShowsItsRedDotWhileAffordableAndOpensTheChefWindow) {
  auto app = NewApp();
  StartUp(*app);
  Producer* producer = e2e::FirstProducer();
  Chef* chef = producer->GetComponent<Chef>();
  ESProducerUpgradeInfo* panel = UpgradePanel(producer);
  auto* view = panel->View();
  // The red dot follows the wallet while the lock icon stays in both passes: being able to pay
  // does not unlock the chef.
  for (const double money : {0.0, 1e30}) {
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), money);
    ESPanelSystem::Refresh(panel);
    EXPECT_EQ(NodeShown(view->E_ChefIconRedDocImage()), money > 0) << "the first producer: only while affordable";
    EXPECT_TRUE(NodeShown(view->E_ChefLockIconImage()));
    EXPECT_FALSE(NodeShown(view->E_ChefUnlockIconImage()));
  }
  // Any other producer shows it while ads are not removed.
  Producer* second = ProducersOf(e2e::FirstLine()).at(1);
  // The second producer is unlocked before its upgrade panel is read, and its wallet is emptied
  // afterwards, so the dot there cannot come from the money.
  ASSERT_TRUE(ProducerSystem::Unlock(second, e2e::FirstLine()));
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
  ESPanelSystem::Refresh(UpgradePanel(second));
  EXPECT_TRUE(NodeShown(UpgradePanel(second)->View()->E_ChefIconRedDocImage()));

  // Unlocking the chef by ad works with the empty wallet set above, and it swaps the lock icon for
  // the unlocked one.
  ASSERT_TRUE(ChefSystem::AdUnlock(chef));
  ESPanelSystem::Refresh(panel);
  EXPECT_FALSE(NodeShown(view->E_ChefIconRedDocImage()));
  EXPECT_FALSE(NodeShown(view->E_ChefLockIconImage()));
  ASSERT_TRUE(NodeShown(view->E_ChefUnlockIconImage()));
  EXPECT_EQ(view->E_ChefUnlockIconImage()->SpriteKey(), ChefSystem::DocData(chef).UnlockIconPath);

  // The chef button: the sound, the chef guide's flag, and UIChef asked for with the producer.
  GameStatsComponent* stats = Root::RootScene()->GetComponent<GameStatsComponent>();
  ASSERT_FALSE(stats->hasClickChefBtn);
  Engine::AudioLog::Records().Clear();
  // Captures the errors from here on, as a failed load of the window is also accepted as an answer
  // below.
  testsupport::ScopedLogCapture log;
  // Calls the button's listeners directly, without going through a pointer event.
  view->E_ChefBtnButton()->onClick.Invoke();
  app->RunFrames(3);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
  EXPECT_TRUE(stats->hasClickChefBtn);
  // Either outcome proves that the window was asked for: it is visible, or its load failed with an
  // error that names it. The frames run before give the load time to end in one or the other.
  bool asked = UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIChef);
  for (const std::string& e : log->errors) asked = asked || e.find("UI_Chef") != std::string::npos;
  EXPECT_TRUE(asked) << "UIChef neither shown nor loaded";
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheResetButtonAsksForTheResetWindowOnlyAtTheThreshold) {
  auto app = NewApp();
  StartUp(*app);
  Producer* producer = e2e::FirstProducer();
  ESProducerUpgradeInfo* panel = UpgradePanel(producer);
  for (const bool atThreshold : {false, true}) {
    SCOPED_TRACE(atThreshold);
    producer->GetComponent<WrapLevelComponent>()->level = atThreshold ? 100 : 1;
    Engine::AudioLog::Records().Clear();
    testsupport::ScopedLogCapture log;
    // The panel is not refreshed after the level changes, so the click tests the handler's own
    // check of the level and not just the button's visibility.
    Click(panel->View()->ResetBtn());
    app->RunFrames(3);
    // The sound is expected in both passes. Below the threshold it shows that the click did arrive
    // and that only the window was refused.
    EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
    bool asked = UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset);
    for (const std::string& e : log->errors) asked = asked || e.find("UI_ProducerReset") != std::string::npos;
    EXPECT_EQ(asked, atThreshold);
  }
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, TheAvailabilityCountdownShowsTheRestBeforeEachSecondIsTakenOff) {
  auto app = NewApp();
  StartUp(*app);
  ProductionLine* line = e2e::FirstLine();
  auto* available = line->GetComponent<AvailableComponent>();
  ESProductionLineAvailableInfo* panel = AvailablePanel(line);
  // The panel is bound to its line and owns a timer even while no countdown runs.
  ASSERT_EQ(panel->data.Get(), line);
  ASSERT_NE(panel->timer.Get(), nullptr);
  EXPECT_FALSE(RootShown(panel)) << "nothing starts a countdown in play";

  // A countdown started on a line that is not bought yet: the panel shows it.
  ProductionLine* second = All<ProductionLine>(ProductionLineComponentSystem::GetChildDict(e2e::Lines())).at(1);
  available = second->GetComponent<AvailableComponent>();
  ASSERT_TRUE(AvailableAfterUnlockComponentSystem::StartAction(available, TimerInvokeType::ProductionLineAvailable));
  panel = AvailablePanel(second);
  // Shows the panel again now that the countdown has started, so that it picks up the running
  // timer.
  ESPanelSystem::ShowWindow(panel, nullptr);
  EXPECT_TRUE(RootShown(panel));
  auto* view = panel->View();
  EXPECT_TRUE(Shown(view->AdSkipBtn())) << "ads are enabled";
  EXPECT_FALSE(Shown(view->GemBtn()));
  EXPECT_FALSE(Shown(view->GemGrayBtn()));
  ASSERT_TRUE(panel->timer->hasTimer);
  // A round value in milliseconds makes the ticks easy to follow, whatever length the tables give.
  panel->timer->restTime = 10000;
  app->RunFrames(50);  // one second of the unscaled clock
  // The tick writes the text first and then takes off a second: the first shows 10 and leaves
  // 9000, the next shows 9 and leaves 8000.
  EXPECT_EQ(Text(view->TimeText()), "00:10");
  EXPECT_EQ(panel->timer->restTime, 9000);
  app->RunFrames(50);
  EXPECT_EQ(Text(view->TimeText()), "00:09");
  app->Quit();
}

TEST_F(WorldSpacePanelsTest, AGemPricedBoardShowsTheAdButtonWhileAdsAreEnabledAndTheGemPairOnceRemoved) {
  namespace fs = std::filesystem;
  // The default content with the second board priced at 5 gems.
  const fs::path sources = dir_ / "tables", content = dir_ / "content";
  fs::copy(fs::path(VELLORAN_SOURCE_DIR) / "content" / "tables", sources);
  fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content, fs::copy_options::recursive);
  const fs::path boards = sources / "tbcuttingboard.csv";
  std::ifstream in(boards);
  std::string csv((std::istreambuf_iterator<char>(in)), {});
  in.close();
  // The leading line break ties the match to the start of a row and the last comma ends the price,
  // so 100 cannot match the start of 1000.
  const std::string row = "\n2,1,3,2,Money,100,";
  ASSERT_NE(csv.find(row), std::string::npos);
  csv.replace(csv.find(row), row.size(), "\n2,1,3,2,Gem,5,");
  // The temporary stream closes at the end of the statement, before the exporter is started and
  // reads the table.
  std::ofstream(boards, std::ios::trunc) << csv;
  const std::string exporter = std::string(VELLORAN_BINARY_DIR) + "/tools/velloran-tables";
  // A result of 0 means the exporter ran and succeeded. Without this check the game would start on
  // the old money price and the panel checks would mislead.
  ASSERT_EQ(std::system((exporter + " export " + sources.string() + " " + (content / "tables").string() + " > /dev/null").c_str()), 0);

  GameApp::Options options;
  options.contentDir = content.string();
  options.dataDir = (dir_ / "data").string();
  GameApp app(options);
  StartUp(app);
  // Opens the first board directly instead of waiting for its timer or window, so that the second
  // is the next one for sale.
  CuttingBoardComponentSystem::UnlockFirstChild(WorldSystem::GetCuttingBoardComponent(e2e::FirstWorld()));
  CuttingBoard* board = Boards().at(1);
  ESCuttingBoardUnlockInfo* panel = BoardPanel(board);
  auto* view = panel->View();
  ESPanelSystem::Refresh(panel);
  EXPECT_TRUE(Shown(view->AdBtn()));
  // The widgets have different types, so the list names their common base; the family name in the
  // message tells which one failed.
  for (SimpleWidgetBase* w : std::initializer_list<SimpleWidgetBase*>{view->MoneyBtn(), view->MoneyGrayBtn(), view->GemBtn(),
                                                                      view->GemGrayBtn()})
    EXPECT_FALSE(Shown(w)) << w->Family().name;

  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
  // Against the price of 5, no gems must give the gray twin and 10 the active one. The price text
  // is the same on both.
  for (const int gems : {0, 10}) {
    SCOPED_TRACE(gems);
    PlayerInfoComponentSystem::SetGem(e2e::Wallet(), gems);
    ESPanelSystem::Refresh(panel);
    EXPECT_FALSE(Shown(view->AdBtn()));
    EXPECT_FALSE(Shown(view->MoneyBtn()));
    EXPECT_FALSE(Shown(view->MoneyGrayBtn()));
    EXPECT_EQ(Shown(view->GemBtn()), gems > 0);
    EXPECT_EQ(Shown(view->GemGrayBtn()), gems == 0);
    EXPECT_EQ(Text(gems > 0 ? static_cast<SimpleWidgetBase*>(view->GemBtn()) : view->GemGrayBtn()), "<sprite name=T_钻石> 5");
  }
  Engine::AudioLog::Records().Clear();
  Click(view->GemBtn());
  EXPECT_TRUE(CuttingBoardSystem::IsUnlock(board));
  // The last pass of the loop left 10 gems, and the price of 5 is taken off once.
  EXPECT_EQ(e2e::Wallet()->gem, 5);
  EXPECT_EQ(Engine::AudioLog::StartCount("升级"), 1);
  app.Quit();
}

// Everything bought and the kitchen at its top level: the world can be reset.
void MakeResettable() {
  // Far above the prices, so no purchase below can fail for lack of money.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e300);
  ProductionLineComponent* lines = e2e::Lines();
  for (ProductionLine* line : All<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines))) {
    // Lines and producers that are already open are skipped, so each asserted unlock is a real
    // purchase. A line is opened before its producers.
    if (!ProductionLineSystem::IsUnlock(line)) {
      ASSERT_TRUE(ProductionLineSystem::Unlock(line, lines));
    }
    for (Producer* p : ProducersOf(line))
      if (!ProducerSystem::IsUnlock(p)) {
        ASSERT_TRUE(ProducerSystem::Unlock(p, line));
      }
  }
  auto* level = e2e::FirstWorld()->GetComponent<WrapLevelComponent>();
  // Sets the top level directly instead of buying each step, then asserts that the world agrees it
  // can be reset.
  level->level = level->maxLevel;
  ASSERT_TRUE(WorldSystem::CanReset(e2e::FirstWorld()));
}

TEST_F(WorldSpacePanelsTest, TheResetPanelsButtonResetsTheWorldAndTheRebuiltPanelsShowTheFreeFirstLine) {
  // Everything is bought in an earlier launch, so the panels of this one load over a world that
  // can already be reset and can be read without a refresh.
  Run([] { MakeResettable(); }, 5);
  auto app = NewApp();
  StartUp(*app);
  ESWorldResetInfo* panel = ResetPanel();
  // The click disposes the panel, so this reference is what tells afterwards that it is gone; the
  // raw pointer and its view must not be used again.
  const EntityRef<ESWorldResetInfo> old(panel);
  const std::int32_t resets = WorldSystem::GetResetCount(e2e::FirstWorld());
  ASSERT_TRUE(WorldSystem::CanReset(e2e::FirstWorld()));
  auto* view = panel->View();
  EXPECT_TRUE(Shown(view->MoneyUnlockBtn()));
  EXPECT_FALSE(Shown(view->MoneyUnlockGrayBtn()));
  // Both twins carry the price text, although only one of them is visible.
  EXPECT_EQ(Text(view->MoneyUnlockBtn()), Money("10"));
  EXPECT_EQ(Text(view->MoneyUnlockGrayBtn()), Money("10"));

  Click(view->MoneyUnlockBtn());
  EXPECT_EQ(old.Get(), nullptr) << "the reset disposed the world's views inside the click";
  EXPECT_EQ(WorldSystem::GetResetCount(e2e::FirstWorld()), resets + 1);
  // The new views are not there at once; a few frames let the rebuild finish before the panel is
  // looked up again.
  app->RunFrames(5);
  ESWorldResetInfo* rebuilt = ResetPanel();
  ASSERT_NE(rebuilt, nullptr);
  // The fresh world no longer meets the conditions for a reset, so the twins have changed places.
  EXPECT_FALSE(Shown(rebuilt->View()->MoneyUnlockBtn()));
  EXPECT_TRUE(Shown(rebuilt->View()->MoneyUnlockGrayBtn()));
  // The rebuilt views loaded over a locked world: the first line, free, offered its free button
  // (the money pair as the template has it) until the rebuild's show bought it.
  ProductionLine* first = e2e::FirstLine();
  ASSERT_EQ(ProductionLineSystem::GetUnlockCost(first).moneyValue, 0);
  EXPECT_TRUE(ProductionLineSystem::IsUnlock(first));
  ESProductionLineUnlockInfo* line = LinePanel(first);
  // The root is hidden because the line is bought, while the buttons under it keep the state they
  // had before; hence the two kinds of check.
  EXPECT_FALSE(RootShown(line));
  EXPECT_TRUE(Shown(line->View()->FreeBtn()));
  EXPECT_TRUE(Shown(line->View()->MoneyBtn()));
  EXPECT_TRUE(Shown(line->View()->MoneyGrayBtn()));
  ProductionLine* second = All<ProductionLine>(ProductionLineComponentSystem::GetChildDict(e2e::Lines())).at(1);
  // Contrast to the free first line: a line with a price above 0 must not offer the free button.
  EXPECT_GT(ProductionLineSystem::GetUnlockCost(second).moneyValue, 0);
  EXPECT_FALSE(Shown(LinePanel(second)->View()->FreeBtn()));
  app->Quit();
}

}  // namespace
