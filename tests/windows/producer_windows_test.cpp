// The chef, producer reset and upgrade windows on the default content, opened through the window
// manager with a producer as the producer upgrade panels open them, and driven by taps and holds.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/input_script.h"
#include "config/byte_buf.h"
#include "config/table_writer.h"
#include "e2e/save_game_fixture.h"
#include "e2e/started_game_fixture.h"
#include "framework/timer.h"
#include "model/config_id_child_dict_component.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "monetisation/ad_component.h"
#include "platform/draw_list.h"
#include "platform/pointer_input.h"
#include "support/log_capture.h"
#include "ui/number_text.h"
#include "ui/ui_component.h"
#include "ui/widget_text.h"
#include "windows/ui_chef.h"
#include "windows/ui_in_game_store.h"
#include "windows/ui_producer_reset.h"
#include "windows/ui_upgrade.h"

namespace {

using namespace Velloran;
namespace fs = std::filesystem;

// Runs the started game and checks how the producer windows read and change a producer. A test
// puts wallet, level, resets or ad state in place, opens a window with the producer as context,
// presses its buttons through scripted or pushed input, and compares the producer, the wallet and
// the visible widgets. Windows are reused between shows, so a view pointer taken once stays good
// for the test. Many set-ups write fields directly, which tells no window; they come before an
// Open or are followed by a Refresh.
UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }

// The producers of the first line, in table order.
Producer* LineProducer(std::size_t i) {
  // Index 0 is the line's first producer. An index past the end throws from at() instead of
  // returning null.
  return ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(e2e::FirstLine()))
      .at(i)
      .Get();
}

// Needs the node active together with its ancestors, so a widget inside a hidden window is not
// shown even if it is switched on itself.
bool Shown(const SimpleWidgetBase* widget) {
  Engine::SceneObject* node = widget->BaseView()->NodeAt(0);
  return node != nullptr && node->ActiveInHierarchy();
}
// The same question for a plain element. Unlike the widget overload it accepts null and answers
// false.
bool Shown(const Engine::Behaviour* element) { return element != nullptr && element->Owner().ActiveInHierarchy(); }
// A missing label gives a placeholder text, so the comparison fails with a readable message
// instead of a crash.
std::string Text(SimpleWidgetBase* widget, int slot = 0) {
  Engine::Label* label = SimpleWidgetSystem::Label(widget, slot);
  return label ? label->text : "<no label>";
}
// What the kit's format writes for `value`.
std::string Formatted(WidgetFormat format, double value) {
  // The label is a scratch one, used just to receive the text that the windows' own formatter
  // writes.
  Engine::Label label("");
  WidgetText::Amount(&label, format, value);
  return label.text;
}

// Looks the target up by its path and taps it through the input system, then runs two frames to
// let the click take effect. A null target fails the test but leaves just this helper.
void Tap(GameApp& app, Engine::Behaviour* target) {
  ASSERT_NE(target, nullptr);
  InputScript::Parse("tap " + target->Owner().Path() + "\nframes 2\n", "tap.txt").Play(app);
}
void Tap(GameApp& app, SimpleWidgetBase* widget) {
  Tap(app, widget->BaseView()->ButtonAt(0));  // every price button's first row
}

// A tap on a window's dark background, in the screen's corner (its centre is under the dialog).
void TapBackground(GameApp& app) { InputScript::Parse("click 4 4\nframes 2\n", "tap.txt").Play(app); }

// Any entity is accepted as context, also null or one of a wrong class, which the context tests
// rely on. A repeated call gives back the same window object.
template <class W>
W* Open(GameApp& app, Entity* producer) {
  UIComponentSystem::ShowWindow(Ui(), WindowIdOf<W>(), producer).Forget();
  app.RunFrames(2);  // the template completes on the next pump
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), WindowIdOf<W>()));
  return UIComponentSystem::GetWindow<W>(Ui());
}

// Producer `p` at its reset threshold after `resets` resets.
void AtResetThreshold(Producer* p, std::int32_t resets) {
  // Level and resets are written straight into the components, with no cost and no notice to an
  // open window. The final check fails for a producer that has used up its resets, as that one is
  // at its maximum instead.
  auto* level = p->GetComponent<WrapLevelComponent>();
  level->level = level->maxLevel;
  p->GetComponent<WrapResetComponent>()->reset = resets;
  ASSERT_TRUE(ProducerSystem::IsRequiredReset(p));
}

// Everything of the first world unlocked and its level at the top: the world can be reset.
void MakeWorldResettable() {
  // Enough money for whatever the unlocks below cost, so none of them is refused for lack of it.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e300);
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(e2e::Lines()))) {
    // The line is unlocked before its producers. Both checks skip what is unlocked already, so the
    // helper works whatever progress the test has made.
    if (!ProductionLineSystem::IsUnlock(line.Get())) ProductionLineSystem::Unlock(line.Get(), e2e::Lines());
    for (const auto& p :
         ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get())))
      if (!ProducerSystem::IsUnlock(p.Get())) ProducerSystem::Unlock(p.Get(), line.Get());
  }
  auto* level = e2e::FirstWorld()->GetComponent<WrapLevelComponent>();
  level->level = level->maxLevel;
  // A failure here ends only this helper; the caller has to ask HasFatalFailure before it goes on.
  ASSERT_TRUE(WorldSystem::CanReset(e2e::FirstWorld()));
}

// Adds to the app fixture a content directory with altered chef prices, as the tests here also
// cover a chef paid for in gems.
class ProducerWindowsTest : public e2e::GameAppFixture {
 protected:
  // A copy of the built content whose chefs of the first line's second and third producers cost
  // 30 gems.
  std::string ContentWithGemChefs() {
    const fs::path content = dir_ / "content";
    // The copy lies in the test's own directory, so the built content that other tests load stays
    // as it is.
    fs::copy(fs::path(VELLORAN_BINARY_DIR) / "content", content, fs::copy_options::recursive);
    const fs::path file = content / "tables" / "tbchef.bytes";
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. The stream is
    // closed right after, before the same file is opened again for writing.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    ByteBuf buf(bytes);
    const TbChef table(buf, TbChef::AssetKey);
    // A copy of the rows, so that they can be edited; the table object itself is constant.
    std::vector<DocChef> rows = table.DataList();
    for (DocChef& row : rows)
      if (row.Id == 1002 || row.Id == 1003) {
        row.UnlockCostType = CurrencyType::Gem;
        row.UnlockCostValue = 30;
      }
    // The rows that were not edited are encoded too, because the file is replaced as a whole.
    const std::vector<std::uint8_t> out = EncodeTable(rows);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is returned and the game loads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return content.string();
  }
};

// --- the chef window ---------------------------------------------------------------------------

TEST_F(ProducerWindowsTest, TheChefWindowHiresByMoneyAndThenShowsTheIconWithNoPrices) {
  Start();
  Producer* second = LineProducer(1);
  Chef* chef = second->GetComponent<Chef>();
  const double cost = ChefSystem::GetCost(chef).moneyValue;
  // One unit short of the price, which has to show the gray button with the same price text.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), cost - 1);
  UIChef* window = Open<UIChef>(*app, second);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->data.Get(), second);
  ESUpgradeChefUnlockViewComponent* panel = window->View()->ESUpgradeChefUnlock()->View();
  EXPECT_FALSE(Shown(panel->ESMoneyBtn()));
  EXPECT_TRUE(Shown(panel->ESMoneyGrayBtn()));
  EXPECT_EQ(Text(panel->ESMoneyGrayBtn()), Formatted(WidgetFormat::Money, cost));
  EXPECT_FALSE(Shown(panel->ESGemBtn()));
  EXPECT_FALSE(Shown(panel->ESGemGrayBtn()));
  EXPECT_TRUE(Shown(panel->E_ChefLockIconImage()));
  EXPECT_FALSE(Shown(panel->E_ChefUnlockImage()));

  // Hidden by its background, shown again once affordable.
  TapBackground(*app);
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIChef));
  // Closing by the background does not clear the producer.
  EXPECT_EQ(window->data.Get(), second);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), cost + 5);
  // Requires the same window object again; the panel pointer taken above would otherwise refer to
  // another window.
  ASSERT_EQ(Open<UIChef>(*app, second), window);
  EXPECT_TRUE(Shown(panel->ESMoneyBtn()));
  EXPECT_FALSE(Shown(panel->ESMoneyGrayBtn()));
  EXPECT_EQ(Text(panel->ESMoneyBtn()), Formatted(WidgetFormat::Money, cost));

  Tap(*app, panel->ESMoneyBtn());
  EXPECT_TRUE(chef->isUnlock);
  // The wallet held cost + 5, so exactly the price was taken, and once.
  EXPECT_EQ(e2e::Wallet()->money, 5);
  EXPECT_TRUE(Shown(panel->E_ChefUnlockImage()));
  EXPECT_EQ(panel->E_ChefUnlockIconImage()->SpriteKey(), ChefSystem::DocData(chef).UnlockIconPath);
  EXPECT_FALSE(Shown(panel->E_ChefLockIconImage()));
  // The explicit element type is needed because the five buttons are of different classes.
  for (SimpleWidgetBase* price : std::initializer_list<SimpleWidgetBase*>{
           panel->ESMoneyBtn(), panel->ESMoneyGrayBtn(), panel->ESGemBtn(), panel->ESGemGrayBtn(), panel->ESAdBtn()})
    EXPECT_FALSE(Shown(price)) << price->Family().name;

  // A chef already hired: the icon and no price on the next show too.
  TapBackground(*app);
  ASSERT_EQ(Open<UIChef>(*app, second), window);
  EXPECT_TRUE(Shown(panel->E_ChefUnlockIconImage()));
  EXPECT_FALSE(Shown(panel->ESMoneyBtn()));
  EXPECT_FALSE(Shown(panel->ESAdBtn()));
}

TEST_F(ProducerWindowsTest, TheChefWindowOfAGemPricedChefHiresByGems) {
  Start(ContentWithGemChefs());
  Producer* second = LineProducer(1);
  Chef* chef = second->GetComponent<Chef>();
  // Guards the set-up: without the altered table the chef would cost money and the button checks
  // below would fail for the wrong reason.
  ASSERT_EQ(ChefSystem::GetCost(chef).gemValue, 30);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 29);
  UIChef* window = Open<UIChef>(*app, second);
  ASSERT_NE(window, nullptr);
  ESUpgradeChefUnlockViewComponent* panel = window->View()->ESUpgradeChefUnlock()->View();
  EXPECT_FALSE(Shown(panel->ESMoneyBtn()));
  EXPECT_FALSE(Shown(panel->ESMoneyGrayBtn()));
  EXPECT_FALSE(Shown(panel->ESGemBtn()));
  EXPECT_TRUE(Shown(panel->ESGemGrayBtn()));
  EXPECT_EQ(Text(panel->ESGemGrayBtn()), Formatted(WidgetFormat::Gem, 30));
  // A tap on the gray twin buys nothing.
  Tap(*app, panel->ESGemGrayBtn());
  EXPECT_FALSE(chef->isUnlock);

  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 31);
  UIChefSystem::Refresh(window);  // the panel redraws on show and after its clicks only
  EXPECT_TRUE(Shown(panel->ESGemBtn()));
  EXPECT_FALSE(Shown(panel->ESGemGrayBtn()));
  Tap(*app, panel->ESGemBtn());
  EXPECT_TRUE(chef->isUnlock);
  // 31 - 30 = 1: the price has been charged once.
  EXPECT_EQ(e2e::Wallet()->gem, 1);
  EXPECT_TRUE(Shown(panel->E_ChefUnlockImage()));
  EXPECT_FALSE(Shown(panel->ESGemBtn()));
}

// Four combinations of ad state and producer. Ads removed for good keep the button, which then
// hires without an ad, while ads removed for a period take the button away. The first producer has
// no ad button even with ads enabled.
TEST_F(ProducerWindowsTest, TheChefWindowsAdButtonByAdStateAndProducer) {
  enum class Ads { Enabled, RemovedForGood, RemovedForAPeriod };
  struct Case {
    const char* name;
    Ads ads;
    std::size_t producer;  // on the first line
    bool adButton;
    bool hiredAtOnce;  // by the tap, without an ad on the screen
  };
  const Case cases[] = {
      {"ads enabled: hired once the ad succeeds", Ads::Enabled, 1, true, false},
      {"removed for good: the button stays and hires at once", Ads::RemovedForGood, 1, true, true},
      {"removed for a period: no ad button", Ads::RemovedForAPeriod, 1, false, false},
      {"the first producer never offers the ad", Ads::Enabled, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh app per case, because removed ads and a hired chef would carry over into the next
    // one.
    TearDown();
    SetUp();
    Start();
    AdComponent* ads = AdComponentSystem::Get();
    if (c.ads == Ads::RemovedForGood) AdComponentSystem::RemoveAllAdsPermanently(ads);
    if (c.ads == Ads::RemovedForAPeriod) AdComponentSystem::RemoveAllAds(ads);
    // The ad is ready in each case, so a missing button cannot be put down to a missing ad.
    app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
    // With no money the chef cannot be bought, so a hire below must come from the ad button.
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 0);
    Producer* producer = LineProducer(c.producer);
    Chef* chef = producer->GetComponent<Chef>();
    UIChef* window = Open<UIChef>(*app, producer);
    ASSERT_NE(window, nullptr);
    ESAdBtn* adButton = window->View()->ESUpgradeChefUnlock()->View()->ESAdBtn();
    EXPECT_EQ(Shown(adButton), c.adButton);
    // Nothing to tap in this case; the next pass tears the app down.
    if (!c.adButton) continue;
    Tap(*app, adButton);
    EXPECT_EQ(chef->isUnlock, c.hiredAtOnce);
    // Tells a free hire from a very quick ad: with ads removed for good the SDK must not have been
    // asked to show one.
    EXPECT_EQ(app->AdSdk().ShowCount(Engine::AdKind::Rewarded), c.hiredAtOnce ? 0 : 1);
    app->RunFrames(100);  // the scripted ad rewards after a second
    EXPECT_TRUE(chef->isUnlock);
    EXPECT_FALSE(Shown(adButton));
    EXPECT_TRUE(Shown(window->View()->ESUpgradeChefUnlock()->View()->E_ChefUnlockIconImage()));
  }
}

// --- the producer reset window -----------------------------------------------------------------

TEST_F(ProducerWindowsTest, TheResetWindowsButtonPatterns) {
  // Names the one button that has to be visible; the four checks below compare each button with
  // it, so a second visible button fails as well.
  enum class Only { Get, Ad, Gem, GemGray };
  struct Case {
    const char* name;
    std::int32_t resets;
    bool adsRemoved;
    std::int32_t gems;
    Only shown;
  };
  // Costs of TbProducerReset rows 1 and 2: 10 and 25 gems.
  const Case cases[] = {
      {"first reset, affordable: collect only", 0, false, 10, Only::Get},
      {"first reset, affordable, ads removed: collect only", 0, true, 10, Only::Get},
      {"first reset, short, ads enabled: the ad", 0, false, 9, Only::Ad},
      {"later reset, ads enabled: the ad", 1, false, 1000, Only::Ad},
      {"later reset, ads removed: the gem button", 1, true, 25, Only::Gem},
      {"later reset, ads removed, short: the gray twin", 1, true, 24, Only::GemGray},
  };
  // One app serves all the cases, so each of them sets the ad state, the resets and the gems
  // itself.
  Start();
  AdComponent* ads = AdComponentSystem::Get();
  Producer* producer = e2e::FirstProducer();
  UIProducerReset* window = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both directions are needed, since an enabled case follows a removed one in the list.
    if (c.adsRemoved) AdComponentSystem::RemoveAllAds(ads);
    else AdComponentSystem::EnableAllAds(ads);
    // Restores the threshold with the given number of resets before the show, as the window picks
    // its buttons from them. Only the first reset, with enough gems, offers the plain collect
    // button; a later one offers the ad even with 1000 gems.
    AtResetThreshold(producer, c.resets);
    PlayerInfoComponentSystem::SetGem(e2e::Wallet(), c.gems);
    window = Open<UIProducerReset>(*app, producer);
    ASSERT_NE(window, nullptr);
    UIProducerResetViewComponent* view = window->View();
    EXPECT_EQ(Shown(view->ESGetBtn()), c.shown == Only::Get);
    EXPECT_EQ(Shown(view->ESAdBtn()), c.shown == Only::Ad);
    EXPECT_EQ(Shown(view->ESGemBtn()), c.shown == Only::Gem);
    EXPECT_EQ(Shown(view->ESGemGrayBtn()), c.shown == Only::GemGray);
    // The cost row is the number of the reset about to be made: no resets so far means row 1 and
    // 10 gems, one reset means row 2 and 25 gems.
    const std::string cost = Formatted(WidgetFormat::Gem, ConfigTables().TbProducerReset().Get(c.resets + 1).ResetCost);
    if (c.shown == Only::Gem) {
      EXPECT_EQ(Text(view->ESGemBtn()), cost);
    }
    if (c.shown == Only::GemGray) {
      EXPECT_EQ(Text(view->ESGemGrayBtn()), cost);
    }
    // The text counts the resets made and the picture the one to come, so "Stage 0" goes with
    // "ResetStar_1".
    EXPECT_EQ(view->E_ResetTextText()->text, "Stage " + std::to_string(c.resets));
    EXPECT_EQ(view->E_CenterImageImage()->SpriteKey(), "ResetStar_" + std::to_string(c.resets + 1));
    // Closed before the next case, so that its Open is a new show and not a request on a visible
    // window.
    Tap(*app, view->ESCloseBtn1()->View()->E_CloseButtonButton());
    ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset));
    EXPECT_EQ(window->producer.Get(), producer) << "the close widgets leave the producer set";
  }
}

// The window reacts to the gem count itself: the buttons are checked right after SetGem, with no
// frame run and no Refresh in between.
TEST_F(ProducerWindowsTest, TheResetWindowShowsTheStageAndProfitsAndRedrawsOnEveryGemChange) {
  Start();
  // With ads enabled a shortfall would show the ad button, and the gray twin would never appear.
  AdComponentSystem::RemoveAllAds(AdComponentSystem::Get());
  Producer* producer = e2e::FirstProducer();
  AtResetThreshold(producer, 0);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 3);
  UIProducerReset* window = Open<UIProducerReset>(*app, producer);
  ASSERT_NE(window, nullptr);
  UIProducerResetViewComponent* view = window->View();
  EXPECT_EQ(view->E_ResetTextText()->text, "Stage 0");
  EXPECT_EQ(view->E_DescTextText()->text, "Profits + 100%");
  EXPECT_TRUE(Shown(view->ESGemGrayBtn()));

  // The gray twin opens the store window, over this one.
  Tap(*app, view->ESGemGrayBtn());
  // The reset window stays open underneath, so the store has to be closed before the background
  // tap further down can reach it.
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIInGameStore));
  Tap(*app, UIComponentSystem::GetWindow<UIInGameStore>(Ui())->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
  ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIInGameStore));

  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 10);  // gems bought meanwhile
  EXPECT_TRUE(Shown(view->ESGetBtn()));
  EXPECT_FALSE(Shown(view->ESGemGrayBtn()));
  // Also while hidden, as long as the producer is set.
  TapBackground(*app);
  ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset));
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 2);
  // Asks for the node's own switch, not for Shown: inside a hidden window nothing is active in the
  // hierarchy, so Shown would be false for both buttons.
  EXPECT_TRUE(view->ESGemGrayBtn()->BaseView()->NodeAt(0)->ActiveSelf());
  EXPECT_FALSE(view->ESGetBtn()->BaseView()->NodeAt(0)->ActiveSelf());
}

// The income is compared at level 1 before and after, so the rise can come only from the reset and
// not from a level. The cost of 10 is taken from 12 gems.
TEST_F(ProducerWindowsTest, ACollectedResetRaisesTheIncomeChargesTheCostAndClosesTheWindow) {
  Start();
  Producer* producer = e2e::FirstProducer();
  // Read before AtResetThreshold moves the level to its maximum.
  const double incomeAtLevelOne = NumericalCalculationComponentProducerSystem::GetProducerIncome(producer);
  AtResetThreshold(producer, 0);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 12);
  UIProducerReset* window = Open<UIProducerReset>(*app, producer);
  ASSERT_NE(window, nullptr);
  Tap(*app, window->View()->ESGetBtn());
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset));
  // A completed reset clears the window's producer, whereas closing the window leaves it set.
  EXPECT_EQ(window->producer.Get(), nullptr);
  EXPECT_EQ(producer->GetComponent<WrapResetComponent>()->reset, 1);
  EXPECT_EQ(producer->GetComponent<WrapLevelComponent>()->level, 1);
  EXPECT_EQ(e2e::Wallet()->gem, 2);
  EXPECT_GT(NumericalCalculationComponentProducerSystem::GetProducerIncome(producer), incomeAtLevelOne);

  // The next reset shows the next stage and its profits.
  AtResetThreshold(producer, 1);
  ASSERT_EQ(Open<UIProducerReset>(*app, producer), window);
  EXPECT_EQ(window->View()->E_ResetTextText()->text, "Stage 1");
  // The expected percentage comes from the producer's current multiplier: a value of 1.5 would
  // read "Profits + 150%". The last check makes sure that the text has moved on from the first
  // stage's 100%.
  EXPECT_EQ(window->View()->E_DescTextText()->text,
            "Profits + " +
                NumberText::General(NumericalCalculationComponentProducerSystem::GetProducerResetMulValue(producer) * 100) +
                "%");
  EXPECT_NE(window->View()->E_DescTextText()->text, "Profits + 100%");
}

// Tries the ad button twice, first with no ad ready and then with one. The reset has to wait for
// the reward, and the gems stay at 100 although this reset costs 25 when paid for.
TEST_F(ProducerWindowsTest, TheResetWindowsAdResetsForFreeOnlyAfterTheAdSucceeds) {
  Start();
  Producer* producer = e2e::FirstProducer();
  AtResetThreshold(producer, 1);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 100);
  UIProducerReset* window = Open<UIProducerReset>(*app, producer);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(Shown(window->View()->ESAdBtn()));

  app->AdSdk().SetReady(Engine::AdKind::Rewarded, false);
  Tap(*app, window->View()->ESAdBtn());
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset)) << "no ad ready";
  EXPECT_EQ(producer->GetComponent<WrapResetComponent>()->reset, 1);
  // The not-ready popup covers the screen for its two seconds.
  EXPECT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIAdNotReady));
  // 2.2 seconds, just past the popup's two. While it is up it would take the tap meant for the ad
  // button beneath it.
  app->RunFrames(110);
  ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIAdNotReady));

  app->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
  Tap(*app, window->View()->ESAdBtn());
  // Tap runs two frames and the ad takes a second, so no reward can have arrived yet.
  EXPECT_EQ(producer->GetComponent<WrapResetComponent>()->reset, 1) << "the ad is on the screen";
  app->RunFrames(100);  // the scripted ad rewards after a second
  EXPECT_EQ(producer->GetComponent<WrapResetComponent>()->reset, 2);
  EXPECT_EQ(e2e::Wallet()->gem, 100);
  EXPECT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset));
  EXPECT_EQ(window->producer.Get(), nullptr);
}

// --- the upgrade window ------------------------------------------------------------------------

class HeldButton {
 public:
  // The node has to be on the screen at this moment, as its centre is worked out once. A failure
  // is only recorded: an assertion that returns cannot be used in a constructor.
  explicit HeldButton(Engine::SceneObject& node) { EXPECT_TRUE(Engine::ShownScreenCentre(node, centre_)); }
  // Just queues the press; it is delivered by the next frame that runs. The same holds for the
  // release.
  void Down() { Engine::PointerInput::Push({0, Engine::PointerPhase::Down, centre_, {}}); }
  void Up() { Engine::PointerInput::Push({0, Engine::PointerPhase::Up, centre_, {}}); }

 private:
  // Shared by press and release, so the finger lifts where it went down even if the button has
  // been replaced by its gray twin meanwhile.
  Engine::Vector2 centre_{};
};

// The budget covers the steps 1 to 2, 2 to 3 and 3 to 4 but only half of 4 to 5. The hold
// therefore has to stop by itself at level 4, while the finger is still down.
TEST_F(ProducerWindowsTest, HoldingTheUpgradeWindowsMoneyButtonLevelsUpUntilTheNextLevelIsUnaffordable) {
  Start();
  Producer* producer = e2e::FirstProducer();
  auto* level = producer->GetComponent<WrapLevelComponent>();
  ASSERT_EQ(level->level, 1);
  // Money for exactly three level-ups and half of the fourth.
  double money = 0;
  for (int l = 1; l <= 3; ++l) {
    // The cost depends on the current level, so the level is moved along to read each price and
    // put back to 1 afterwards. Each price is rounded up before it is added, so fractions cannot
    // leave the budget short of the third step.
    level->level = l;
    money += std::ceil(ProducerSystem::GetLevelUpCost(producer).moneyValue);
  }
  level->level = 4;
  money += ProducerSystem::GetLevelUpCost(producer).moneyValue / 2;
  level->level = 1;
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), money);

  UIUpgrade* window = Open<UIUpgrade>(*app, producer);
  ASSERT_NE(window, nullptr);
  ESProducerUpgradeViewComponent* panel = window->View()->ESProducerUpgrade()->View();
  ASSERT_TRUE(Shown(panel->ESMoneyBtn()));
  UIButton* hold = panel->ESMoneyBtnUIButton();
  ASSERT_NE(hold, nullptr);
  EXPECT_EQ(Text(panel->ESLevelText()), "Level 1");

  // A plain tap does nothing.
  Tap(*app, panel->ESMoneyBtn());
  EXPECT_EQ(level->level, 1);

  HeldButton button(*panel->ESMoneyBtn()->View()->uiTransform.Get());
  button.Down();
  // Taken before the press is delivered, so the times below count from the moment it was pushed.
  const std::int64_t pressed = TimerComponent::Instance()->GetNow();
  app->RunFrames(1);  // delivers the press
  std::vector<std::int64_t> ups;
  // 60 frames of 20 ms are 1.2 seconds, enough for several further steps if the hold did not end.
  // Recording the time at each change of level shows the rhythm as well as the count.
  for (int frame = 0; frame < 60; ++frame) {
    const int before = level->level;
    app->RunFrames(1);
    if (level->level != before) ups.push_back(TimerComponent::Instance()->GetNow() - pressed);
  }
  // The first step comes after 300 ms and the next ones 100 ms apart. A fourth at 600 would mean
  // that the missing money had not stopped the hold.
  EXPECT_EQ(ups, (std::vector<std::int64_t>{300, 400, 500}));
  EXPECT_EQ(level->level, 4);
  // The press has ended although no release has been sent.
  EXPECT_FALSE(hold->IsLongPress());
  EXPECT_FALSE(Shown(panel->ESMoneyBtn()));
  EXPECT_TRUE(Shown(panel->ESMoneyGrayBtn()));
  EXPECT_EQ(Text(panel->ESLevelText()), "Level 4");

  // Money arriving while still held redraws the window, and the ended press stays ended.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e9);
  EXPECT_TRUE(Shown(panel->ESMoneyBtn()));
  EXPECT_FALSE(Shown(panel->ESMoneyGrayBtn()));
  // 600 ms, twice the time to a hold's first step, so an ended press that came back to life would
  // show here.
  app->RunFrames(30);
  EXPECT_EQ(level->level, 4);
  button.Up();
  // Delivers the release, so that the next Down begins a new press.
  app->RunFrames(1);

  // The next hold levels up again.
  button.Down();
  // 340 ms: past the first step at 300 and short of the second at 400, so exactly one level is
  // gained.
  app->RunFrames(17);
  EXPECT_EQ(level->level, 5);
  button.Up();
  // After the release the level must not move any more.
  app->RunFrames(10);
  EXPECT_EQ(level->level, 5);
}

TEST_F(ProducerWindowsTest, TheUpgradeWindowsPanelAtTheResetThresholdAndAtTheMaximum) {
  Start();
  Producer* producer = e2e::FirstProducer();
  // Plenty of money, so the money button cannot be missing below for lack of it.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  UIUpgrade* window = Open<UIUpgrade>(*app, producer);
  ASSERT_NE(window, nullptr);
  ESProducerUpgradeViewComponent* panel = window->View()->ESProducerUpgrade()->View();
  const int interval = ConfigTables().TbProducerConfig()->ProducerStarInterval;
  // Fewer frames would leave the star bar short and fail the count below.
  app->RunFrames(interval);  // the star items are instantiated one after the other, a pump each
  EXPECT_EQ(window->View()->ESProducerUpgrade()->View()->ESStarBar()->imageSwitcherList.size(),
            static_cast<std::size_t>(interval));
  // The dish time alone, without the clock sprite of the world-space panel.
  Engine::Label expected("");
  WidgetText::Time(&expected, ETimeFormatType::One,
                   NumericalCalculationComponentProducerManufactureSystem::GetProducerManufactureAProductFinishTime(producer));
  EXPECT_EQ(Text(panel->ESTimeText()), expected.text);
  EXPECT_EQ(Text(panel->ESTimeText()).find("sprite"), std::string::npos);
  EXPECT_EQ(Text(panel->ESMoneyText()),
            Formatted(WidgetFormat::Money, NumericalCalculationComponentProducerSystem::GetProducerIncome(producer)));

  struct Case {
    const char* name;
    std::int32_t resets;
    bool max;
  };
  // No resets at the top level means that a reset is due and its button shows. Three resets at the
  // top level mean that nothing is left to gain, and the button for the maximum takes its place.
  for (const Case& c : {Case{"at the reset threshold", 0, false}, Case{"at the maximum", 3, true}}) {
    SCOPED_TRACE(c.name);
    auto* level = producer->GetComponent<WrapLevelComponent>();
    level->level = level->maxLevel;
    producer->GetComponent<WrapResetComponent>()->reset = c.resets;
    // Confirms that the fields just written really put the producer into the intended state before
    // the panel is judged by it.
    ASSERT_EQ(ProducerSystem::IsMax(producer), c.max);
    // The level and the resets were written directly, so the open window has to be told to redraw.
    UIUpgradeSystem::Refresh(window);
    EXPECT_FALSE(Shown(panel->ESMoneyBtn()));
    EXPECT_EQ(Shown(panel->ESResetBtn()), !c.max);
    EXPECT_EQ(Shown(panel->ESMaxBtn()), c.max);
    EXPECT_FALSE(Shown(panel->E_ProgressRewardImageImage()));
    EXPECT_EQ(panel->ESProgressBar()->View()->ImageAt(0)->FillAmount(), 1.0f);
  }
}

TEST_F(ProducerWindowsTest, TheUpgradeWindowsResetButtonOpensTheResetWindow) {
  Start();
  Producer* producer = e2e::FirstProducer();
  AtResetThreshold(producer, 0);
  UIUpgrade* window = Open<UIUpgrade>(*app, producer);
  ASSERT_NE(window, nullptr);
  // The tap runs two frames of its own; the two after it let the second window finish opening.
  Tap(*app, window->View()->ESProducerUpgrade()->View()->ESResetBtn());
  app->RunFrames(2);
  ASSERT_TRUE(UIComponentSystem::IsWindowInVisible(Ui(), UIWindowIds::UIProducerReset));
  // The reset window has to receive the producer that the upgrade window was showing.
  EXPECT_EQ(UIComponentSystem::GetWindow<UIProducerReset>(Ui())->producer.Get(), producer);
}

// --- context -----------------------------------------------------------------------------------

template <class W>
Producer* Shows(W* window) {
  // The reset window calls its reference producer and the other two call theirs data. The branch
  // that does not fit the window type is discarded at compile time, so the missing name is no
  // error.
  if constexpr (requires { window->producer; }) {
    return window->producer.Get();
  } else {
    return window->data.Get();
  }
}

// Shown first with something that is not a producer (its background still closes it), then with
// the first producer, then again with no context: the producer stays.
template <class W>
void KeepsItsProducerWithoutOne(GameApp& app) {
  // The same helper runs for three windows, so the trace names the one that failed.
  SCOPED_TRACE(std::string(WindowIdOf<W>().Name()));
  Producer* producer = e2e::FirstProducer();
  AtResetThreshold(producer, 0);
  // An entity, but not a producer. It has to be the first show, since an empty reference can be
  // expected only while the window has never had a producer.
  W* window = Open<W>(app, Root::RootScene());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Shows(window), nullptr);
  TapBackground(app);
  ASSERT_FALSE(UIComponentSystem::IsWindowInVisible(Ui(), WindowIdOf<W>()));
  ASSERT_EQ(Open<W>(app, producer), window);
  EXPECT_EQ(Shows(window), producer);
  TapBackground(app);
  // A null context is treated like a wrong one: the window opens and keeps the producer of the
  // show before.
  ASSERT_EQ(Open<W>(app, nullptr), window);
  EXPECT_EQ(Shows(window), producer);
  // Leaves no dialog on the screen that could take the next window's taps.
  TapBackground(app);
}

TEST_F(ProducerWindowsTest, AWindowShownWithoutAProducerKeepsItsProducerAndStillCloses) {
  Start();
  // A failed assertion leaves just the helper, so the other two windows are still tried.
  KeepsItsProducerWithoutOne<UIChef>(*app);
  KeepsItsProducerWithoutOne<UIProducerReset>(*app);
  KeepsItsProducerWithoutOne<UIUpgrade>(*app);
}

// --- lifetime ----------------------------------------------------------------------------------

TEST_F(ProducerWindowsTest, AWorldResetAfterTheWindowsWereClosedLeavesNothingDisposedReachable) {
  // The three windows are closed with the producer still set, so each of them refers to it when
  // the world reset disposes it. From then on the references have to read null and a redraw has to
  // do nothing.
  Start();
  Producer* producer = e2e::FirstProducer();
  AtResetThreshold(producer, 1);
  UIProducerReset* reset = Open<UIProducerReset>(*app, producer);
  ASSERT_NE(reset, nullptr);
  Tap(*app, reset->View()->ESCloseBtn1()->View()->E_CloseButtonButton());
  ASSERT_EQ(reset->producer.Get(), producer) << "the close widget leaves it set";
  UIChef* chef = Open<UIChef>(*app, producer);
  ASSERT_NE(chef, nullptr);
  TapBackground(*app);
  UIUpgrade* upgrade = Open<UIUpgrade>(*app, producer);
  ASSERT_NE(upgrade, nullptr);
  TapBackground(*app);

  MakeWorldResettable();
  // The assertion inside MakeWorldResettable ended only that helper; without this line the test
  // would go on with a world that cannot be reset.
  if (HasFatalFailure()) return;
  // Starts after the set-up, so that the errors it collects come from the reset and what follows.
  testsupport::ScopedLogCapture log;
  WorldSystem::Reset(e2e::FirstWorld()).Forget();
  app->RunFrames(5);
  // The windows were not told about the reset: their references read null because the producer
  // they pointed to has been disposed.
  EXPECT_EQ(reset->producer.Get(), nullptr);
  EXPECT_EQ(chef->data.Get(), nullptr);
  EXPECT_EQ(upgrade->data.Get(), nullptr);
  // Kept for comparison: the refreshes below run without a producer and must leave the old text
  // alone.
  const std::string stage = reset->View()->E_ResetTextText()->text;
  // The gem and money changes reach the closed windows through their own updates, and the three
  // direct calls after them cover the same case without relying on that.
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 77);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 12345);
  UIChefSystem::Refresh(chef);
  UIUpgradeSystem::Refresh(upgrade);
  UIProducerResetSystem::RefreshButton(reset);
  app->RunFrames(5);
  EXPECT_EQ(reset->View()->E_ResetTextText()->text, stage);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log->errors.empty()) << log->errors.front();

  // The rebuilt world's producer opens the windows again.
  Producer* rebuilt = e2e::FirstProducer();
  ASSERT_NE(rebuilt, nullptr);
  // The same window object has to take the new world's producer after having lost the old one.
  ASSERT_EQ(Open<UIChef>(*app, rebuilt), chef);
  EXPECT_EQ(chef->data.Get(), rebuilt);
}

}  // namespace
