// A new game on the default content played by touches alone, through the engine's touch entry at
// the screen positions the main camera and the UI give: from the new-producer window's close to a
// restart that keeps it all, with the HUD's money, gems and income following every change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e/kitchen_helpers.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/config_id_component.h"
#include "model/game_stats_component.h"
#include "model/model_services.h"
#include "model/item.h"
#include "model/numerical_calculation_component.h"
#include "model/offline_revenue_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "platform/draw_list.h"
#include "platform/pointer_input.h"
#include "platform/screen.h"
#include "platform/ui_raycast.h"
#include "support/log_capture.h"
#include "ui/number_unit_conversion.h"
#include "ui/ui_component.h"
#include "ui/widget_text.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/touch_move.h"
#include "view/world_view.h"
#include "windows/ui_chef.h"
#include "windows/ui_main.h"
#include "windows/ui_new_producer_unlock.h"
#include "windows/ui_offline_revenue.h"
#include "windows/ui_rate.h"
#include "windows/ui_producer_reset.h"
#include "windows/ui_setting.h"

namespace {

using namespace Velloran;

UIComponent* Ui() { return Root::RootScene()->GetComponent<UIComponent>(); }
UIMain* Hud() { return UIMainSystem::Get(Root::RootScene()); }
bool Visible(WindowId id) { return UIComponentSystem::IsWindowInVisible(Ui(), id); }
PlayerInfoComponent* Wallet() { return PlayerInfoComponentSystem::Wallet(); }
GameStatsComponent* Stats() { return Root::RootScene()->GetComponent<GameStatsComponent>(); }
TouchMove* CameraMove() { return CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get(); }
std::int32_t Level(Producer* p) { return p->GetComponent<WrapLevelComponent>()->level; }
bool Active(const Engine::Behaviour* b) { return b != nullptr && b->Owner().ActiveInHierarchy(); }
std::string Formatted(WidgetFormat format, double value) {
  Engine::Label label("");
  WidgetText::Amount(&label, format, value);
  return label.text;
}
ESProducerUpgradeInfoViewComponent* UpgradePanel(Producer* p) {
  return p->GetComponent<ProducerView>()->GetComponent<ProducerUpgrade3DView>()->esProducerUpgradeInfo.Get()->View();
}
ESProducerUnlockInfoViewComponent* UnlockPanel(Producer* p) {
  return p->GetComponent<ProducerView>()->GetComponent<ProducerUnlock3DView>()->esProducerUnlockInfo.Get()->View();
}
Engine::Button* ButtonOf(SimpleWidgetBase* widget) {
  return widget->BaseView()->ButtonAt(static_cast<std::size_t>(widget->Family().button));
}

constexpr std::int64_t kHourMs = 3'600'000;

class NewGameTest : public e2e::KitchenTest {
 protected:
  // A tap at the centre of `node` as the screen shows it.
  void Tap(const Engine::SceneObject& node) {
    Engine::Vector2 at{};
    ASSERT_TRUE(node.ActiveInHierarchy()) << node.Path();
    ASSERT_TRUE(Engine::ShownScreenCentre(node, at)) << node.Path();
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < Engine::Screen::Width() && at.y < Engine::Screen::Height())
        << node.Path() << " is off the screen at " << at.x << ", " << at.y;
    Touch(Engine::PointerPhase::Down, at);
    Touch(Engine::PointerPhase::Up, at);
    app_->RunFrames(2);
  }
  void Tap(const Engine::Behaviour* element) {
    ASSERT_NE(element, nullptr);
    Tap(element->Owner());
  }
  void Tap(SimpleWidgetBase* widget) { Tap(ButtonOf(widget)); }
  // `button` is on the screen and the UI raycast's first hit at its shown centre (a panel drawn
  // over it would take the tap).
  static void ExpectOnTop(const Engine::SceneObject& button) {
    Engine::Vector2 at{};
    ASSERT_TRUE(button.ActiveInHierarchy()) << button.Path();
    ASSERT_TRUE(Engine::ShownScreenCentre(button, at)) << button.Path();
    ASSERT_TRUE(at.x > 0 && at.y > 0 && at.x < Engine::Screen::Width() && at.y < Engine::Screen::Height())
        << button.Path() << " is off the screen at " << at.x << ", " << at.y;
    std::vector<Engine::RaycastResult> hits;
    Engine::RaycastUi(at, hits);
    ASSERT_FALSE(hits.empty()) << button.Path() << " is hit by nothing at " << at.x << ", " << at.y;
    const Engine::SceneObject* top = hits.front().object.Get();
    bool onButton = false;
    for (const Engine::SceneObject* n = top; n != nullptr && !onButton; n = n->Parent()) onButton = n == &button;
    EXPECT_TRUE(onButton) << button.Path() << " is under " << (top ? top->Path() : "nothing") << " at " << at.x
                          << ", " << at.y;
  }
  void TapOnTop(SimpleWidgetBase* widget) {
    ASSERT_NO_FATAL_FAILURE(ExpectOnTop(ButtonOf(widget)->Owner()));
    Tap(widget);
  }
  std::unique_ptr<GameApp> AppAt(std::int64_t startMs) {
    GameApp::Options options;
    options.dataDir = dir_.string();
    options.startUtcMs = startMs;
    return std::make_unique<GameApp>(options);
  }
  // Away from the game for `ms` (the focus lost and back): the offline revenue window, claimed with
  // the ad or by its close, pays its amount and flies ten coins to the money counter.
  void AwayAndClaim(std::int64_t ms, bool ad) {
    // The coins of a sale just made arrive first.
    ASSERT_TRUE(RunUntil([] { return e2e::OutOfPool("UI飞钱特效") == 0; }));
    app_->Host().SetFocus(false);
    app_->RunFrames(2);
    app_->Host().AdvanceWithoutFrames(ms);
    app_->Host().SetFocus(true);
    app_->RunFrames(2);
    ASSERT_TRUE(Visible(UIWindowIds::UIOfflineRevenue));
    auto* revenue = Root::RootScene()->GetComponent<OfflineRevenueComponent>();
    const double amount = ad ? OfflineRevenueComponentSystem::GetAdRewardValue(revenue) : revenue->cacheRewardValue;
    ASSERT_GT(amount, 0);
    const double money = Wallet()->money;
    UIOfflineRevenueViewComponent* view = UIComponentSystem::GetWindow<UIOfflineRevenue>(Ui())->View();
    if (ad) {
      Tap(view->ESAdCurrencyValueBtn()->View()->ButtonAt(0));
      app_->RunFrames(55);  // the scripted ad rewards after a second
    } else {
      Tap(view->ESCloseBtn1()->View()->E_CloseButtonButton());
    }
    EXPECT_FALSE(Visible(UIWindowIds::UIOfflineRevenue));
    EXPECT_EQ(Wallet()->money, std::nearbyint(money + amount));
    EXPECT_EQ(e2e::OutOfPool("UI飞钱特效"), 10u);
    app_->RunFrames(100);
    EXPECT_EQ(e2e::OutOfPool("UI飞钱特效"), 0u) << "every coin arrived";
  }
  // Two hours away at a time, the revenue doubled by the ad, until `money` is in the wallet.
  void EarnAtLeast(double money) {
    for (int i = 0; i < 40 && Wallet()->money < money; ++i) AwayAndClaim(2 * kHourMs, true);
    ASSERT_GE(Wallet()->money, money);
  }
  // A tap in the screen's corner (on a window's dark background).
  void TapCorner() {
    Touch(Engine::PointerPhase::Down, {4, 4});
    Touch(Engine::PointerPhase::Up, {4, 4});
    app_->RunFrames(2);
  }
  static float LineX(ProductionLine* line) {
    return ProductionLineViewSystem::Of(line)->templateObjTransform.Get()->GetTransform().Position().x;
  }
  static std::string IncomeText() {
    return Hud()->View()->ESTotalIncomePerSecondInfo()->View()->E_TotalIncomePerSecondTextText()->text;
  }
  // The HUD shows the wallet's money and gems and the world's income per second.
  void ExpectHudFollows(const char* after) {
    SCOPED_TRACE(after);
    ESCurrencyBarViewComponent* bar = Hud()->View()->ESCurrencyBar()->View();
    EXPECT_EQ(bar->ESMoneyText()->View()->LabelAt(0)->text, Formatted(WidgetFormat::Money, Wallet()->money));
    EXPECT_EQ(bar->ESGemText()->View()->LabelAt(0)->text, Formatted(WidgetFormat::Gem, Wallet()->gem));
    EXPECT_EQ(Active(bar->E_MoneyBgImage()), Stats()->hasGotMoney);
    EXPECT_EQ(Active(bar->E_GemBgImage()), Stats()->hasGotGem);
    // A rare dish in a pot moves the income until it is out; the label follows the next refresh.
    for (Producer* p : e2e::AllProducers())
      if (Item* item = p->GetComponent<ProducerManufactureComponent>()->currentItem.Get();
          item != nullptr && item->GetComponent<RareItemComponent>() != nullptr)
        return;
    const double perSecond =
        NumericalCalculationComponentProducerSystem::GetTotalIncomeInSecondPerWorld(e2e::FirstWorld());
    EXPECT_EQ(IncomeText(), NumberUnitConversion::ToUnit(perSecond, 1000, 3) + "/sec");
  }

};

TEST_F(NewGameTest, PlayedThroughTheHudFromTheFirstWindowToARestartThatKeepsItAll) {
  constexpr std::int64_t kStartMs = 1'800'000'000'000;
  app_ = AppAt(kStartMs);
  for (int i = 0; i < 200 && !app_->StartupDone(); ++i) app_->RunFrames(1);
  ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
  app_->RunFrames(5);
  Producer* first = e2e::FirstProducer();
  Producer* second = e2e::ProducerAt(1);
  Producer* third = e2e::ProducerAt(2);

  // The new-producer window of the first producer; its close brings the first board a second later.
  ASSERT_TRUE(Visible(UIWindowIds::UINewProducerUnlock));
  ASSERT_FALSE(CuttingBoardSystem::IsUnlock(e2e::Board(0)));
  Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
  EXPECT_FALSE(Visible(UIWindowIds::UINewProducerUnlock));
  app_->RunFrames(40);
  EXPECT_FALSE(CuttingBoardSystem::IsUnlock(e2e::Board(0))) << "not before the second is over";
  app_->RunFrames(15);
  ASSERT_TRUE(CuttingBoardSystem::IsUnlock(e2e::Board(0)));
  ExpectHudFollows("the first board");

  // The line buttons do nothing before the first dish was put into a pot.
  const float startX = CameraMove()->TargetPos().x;
  Tap(Hud()->View()->E_NextProducerBtnButton());
  EXPECT_EQ(CameraMove()->TargetPos().x, startX);
  EXPECT_EQ(Hud()->currentProductionLine.Get(), nullptr);

  // The first dish: dragged onto the pot, cooked, out by itself and sold by a tap.
  DragFoodToPot(0, first);
  ASSERT_TRUE(first->cuttingBoard.Get() == e2e::Board(0));
  ASSERT_TRUE(RunUntil([] { return e2e::BoardView(0)->isOnSale; }));
  const double dish = e2e::BoardView(0)->V;
  Tap(*e2e::BoardView(0)->onSaleTransform.Get());
  EXPECT_EQ(Wallet()->money, std::nearbyint(dish));
  ExpectHudFollows("the first sale");

  // The first level-up from the producer's upgrade panel.
  ASSERT_GE(Wallet()->money, ProducerSystem::GetLevelUpCost(first).moneyValue);
  Tap(UpgradePanel(first)->MoneyBtn());
  EXPECT_EQ(Level(first), 2);
  ExpectHudFollows("the first level-up");

  // The second put frees the kitchen's panning; from the first sale on a dish waits for its take-out.
  ASSERT_TRUE(RunUntil([&] { return !e2e::Board(0)->isWorking && first->cuttingBoard.Get() == nullptr; }));
  DragFoodToPot(0, first);
  EXPECT_TRUE(Stats()->hasSecondPutFoodIntoProducer);
  ProducerView* firstView = ProducerViewSystem::Of(first);
  ASSERT_TRUE(RunUntil([&] { return firstView->isWaitTakeOut; }));
  Tap(*firstView->takeOutTransform.Get());
  ASSERT_TRUE(RunUntil([] { return e2e::BoardView(0)->isOnSale; }));
  const double money = Wallet()->money;
  Tap(*e2e::BoardView(0)->onSaleTransform.Get());
  EXPECT_EQ(Wallet()->money, std::nearbyint(money + e2e::BoardView(0)->V));
  ExpectHudFollows("the second sale");

  // A focus return after an hour: the offline revenue, doubled by an ad, its coins flying home.
  AwayAndClaim(kHourMs, true);
  ExpectHudFollows("the offline revenue with the ad");

  // The next producer bought from its panel, with the new-producer window again.
  ASSERT_GE(Wallet()->money, ProducerSystem::GetUnlockCost(second).moneyValue);
  Tap(UnlockPanel(second)->MoneyBtn());
  ASSERT_TRUE(ProducerSystem::IsUnlock(second));
  ASSERT_TRUE(Visible(UIWindowIds::UINewProducerUnlock));
  Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
  EXPECT_FALSE(Visible(UIWindowIds::UINewProducerUnlock));
  ExpectHudFollows("the second producer");

  // A chef hired from the chef window that the upgrade panel's chef button opens.
  Chef* chef = first->GetComponent<Chef>();
  ASSERT_GE(Wallet()->money, ChefSystem::GetCost(chef).moneyValue);
  Tap(UpgradePanel(first)->E_ChefBtnButton());
  ASSERT_TRUE(Visible(UIWindowIds::UIChef));
  Tap(UIComponentSystem::GetWindow<UIChef>(Ui())->View()->ESUpgradeChefUnlock()->View()->ESMoneyBtn());
  EXPECT_TRUE(chef->isUnlock);
  TapCorner();
  EXPECT_FALSE(Visible(UIWindowIds::UIChef));
  ExpectHudFollows("the chef");

  // Two hours away, the revenue taken without the ad.
  AwayAndClaim(2 * kHourMs, false);
  ExpectHudFollows("the offline revenue without the ad");

  // The line's last producer bought with the next line's price in the wallet unlocks that line.
  ProductionLine* line2 = ProductionLineComponentSystem::GetNextToUnlockChild(e2e::Lines());
  EarnAtLeast(ProducerSystem::GetUnlockCost(third).moneyValue + ProductionLineSystem::GetUnlockCost(line2).moneyValue);
  Tap(UnlockPanel(third)->MoneyBtn());
  ASSERT_TRUE(ProducerSystem::IsUnlock(third));
  Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
  ASSERT_TRUE(ProductionLineSystem::IsUnlock(line2));
  ExpectHudFollows("the second line");

  // The line buttons: the camera's x to the newest line and back.
  Tap(Hud()->View()->E_NextProducerBtnButton());
  EXPECT_EQ(Hud()->currentProductionLine.Get(), line2);
  EXPECT_EQ(CameraMove()->TargetPos().x, LineX(line2));
  app_->RunFrames(100);  // the glide
  Tap(Hud()->View()->E_PreProducerBtnButton());
  EXPECT_EQ(Hud()->currentProductionLine.Get(), e2e::FirstLine());
  EXPECT_EQ(CameraMove()->TargetPos().x, LineX(e2e::FirstLine()));
  app_->RunFrames(100);

  // The new line's first producer, bought on that line once the line is available, switches the
  // gems-for-an-ad button on.
  ASSERT_TRUE(RunUntil([&] { return ProductionLineSystem::IsAvailable(line2); }, 50 * 70));
  Producer* fourth = e2e::ProducerAt(0, line2);
  EarnAtLeast(ProducerSystem::GetUnlockCost(fourth).moneyValue);
  Tap(Hud()->View()->E_NextProducerBtnButton());
  app_->RunFrames(100);
  Tap(UnlockPanel(fourth)->MoneyBtn());
  ASSERT_TRUE(ProducerSystem::IsUnlock(fourth));
  Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
  ExpectHudFollows("the fourth producer");
  Tap(Hud()->View()->E_PreProducerBtnButton());
  app_->RunFrames(100);
  Tap(Hud()->View()->ESStoreAdGem()->View()->E_StoreAdGemBtnButton());
  app_->RunFrames(55);  // the scripted ad rewards after a second
  ASSERT_GE(Wallet()->gem, 10);
  ExpectHudFollows("the gems of the ad");

  // The new line's other producers bought on their panels; the level-up of its last one that
  // reaches the rate feature's level (producer 1007 at level 10) opens the rate window, and its
  // "no" button closes it with the player marked as asked.
  Tap(Hud()->View()->E_NextProducerBtnButton());
  app_->RunFrames(100);
  Producer* rated = nullptr;
  for (int i = 1; i < 4; ++i) {
    Producer* p = e2e::ProducerAt(i, line2);
    EarnAtLeast(ProducerSystem::GetUnlockCost(p).moneyValue);
    Tap(UnlockPanel(p)->MoneyBtn());
    ASSERT_TRUE(ProducerSystem::IsUnlock(p)) << i;
    Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
    rated = p;
  }
  ASSERT_EQ(ConfigIdComponentSystem::ConfigIdOf(rated), 1007);
  ASSERT_FALSE(Wallet()->hasRate);
  while (Level(rated) < 10) {
    EXPECT_FALSE(Visible(UIWindowIds::UIRate)) << "below the feature's level";
    EarnAtLeast(ProducerSystem::GetLevelUpCost(rated).moneyValue);
    const std::int32_t level = Level(rated);
    Tap(UpgradePanel(rated)->MoneyBtn());
    ASSERT_EQ(Level(rated), level + 1);
  }
  app_->RunFrames(2);
  ASSERT_TRUE(Visible(UIWindowIds::UIRate)) << "the level-up that reaches level 10";
  Tap(UIComponentSystem::GetWindow<UIRate>(Ui())->View()->E_NoButtonButton());
  EXPECT_FALSE(Visible(UIWindowIds::UIRate));
  EXPECT_TRUE(Wallet()->hasRate);
  ExpectHudFollows("the rate window");
  Tap(Hud()->View()->E_PreProducerBtnButton());
  app_->RunFrames(100);

  // The first producer to the top level on its panel, then reset from the reset window.
  for (int guard = 0; guard < 120 && !ProducerSystem::IsRequiredReset(first); ++guard) {
    EarnAtLeast(ProducerSystem::GetLevelUpCost(first).moneyValue);
    const std::int32_t level = Level(first);
    Tap(UpgradePanel(first)->MoneyBtn());
    ASSERT_EQ(Level(first), level + 1);
  }
  ASSERT_TRUE(ProducerSystem::IsRequiredReset(first));
  ExpectHudFollows("the top level");
  const std::int32_t gems = Wallet()->gem;
  Tap(UpgradePanel(first)->ResetBtn());
  ASSERT_TRUE(Visible(UIWindowIds::UIProducerReset));
  Tap(UIComponentSystem::GetWindow<UIProducerReset>(Ui())->View()->ESGetBtn());
  EXPECT_FALSE(Visible(UIWindowIds::UIProducerReset));
  EXPECT_EQ(first->GetComponent<WrapResetComponent>()->reset, 1);
  EXPECT_EQ(Level(first), 1);
  EXPECT_LT(Wallet()->gem, gems);
  ExpectHudFollows("the reset");

  // The music switched off in the settings.
  Tap(Hud()->View()->ESSettingBtn()->View()->Button());
  ASSERT_TRUE(Visible(UIWindowIds::UISetting));
  UISettingViewComponent* setting = UIComponentSystem::GetWindow<UISetting>(Ui())->View();
  Tap(setting->E_MusicSettingToggleToggle());
  EXPECT_FALSE(Wallet()->MusicOn);
  Tap(setting->ESCloseBtn1()->View()->E_CloseButtonButton());
  EXPECT_FALSE(Visible(UIWindowIds::UISetting));

  // Saved at the quit; the next launch brings it all back.
  const double savedMoney = Wallet()->money;
  const std::int32_t gem = Wallet()->gem;
  const std::int64_t now = app_->Host().VirtualClock()->Now();
  app_->Quit();
  app_.reset();
  app_ = AppAt(now + 1000);
  for (int i = 0; i < 200 && !app_->StartupDone(); ++i) app_->RunFrames(1);
  ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
  app_->RunFrames(5);
  EXPECT_FALSE(Visible(UIWindowIds::UINewProducerUnlock));
  EXPECT_FALSE(Visible(UIWindowIds::UIOfflineRevenue));
  first = e2e::FirstProducer();
  EXPECT_EQ(Wallet()->money, savedMoney);
  EXPECT_EQ(Wallet()->gem, gem);
  EXPECT_FALSE(Wallet()->MusicOn);
  EXPECT_EQ(Level(first), 1);
  EXPECT_EQ(first->GetComponent<WrapResetComponent>()->reset, 1);
  EXPECT_TRUE(first->GetComponent<Chef>()->isUnlock);
  EXPECT_TRUE(ProducerSystem::IsUnlock(e2e::ProducerAt(2)));
  EXPECT_TRUE(ProducerSystem::IsUnlock(e2e::ProducerAt(0, ProductionLineComponentSystem::GetChild(e2e::Lines(), 102))));
  EXPECT_TRUE(Stats()->hasSecondPutFoodIntoProducer);
  ExpectHudFollows("the restart");
}

TEST_F(NewGameTest, EveryProducerIsBoughtAndLevelledByTouchOnItsLine) {
  app_ = AppAt(1'800'000'000'000);
  e2e::StartNewGame(*app_);
  // The kitchen pans from the second put on.
  DragFoodToPot(0, e2e::FirstProducer());
  ASSERT_TRUE(RunUntil([] { return e2e::BoardView(0)->isOnSale; }));
  Tap(*e2e::BoardView(0)->onSaleTransform.Get());
  ASSERT_TRUE(RunUntil([] { return !e2e::Board(0)->isWorking && e2e::FirstProducer()->cuttingBoard.Get() == nullptr; }));
  DragFoodToPot(0, e2e::FirstProducer());
  ASSERT_TRUE(Stats()->hasSecondPutFoodIntoProducer);
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e300);
  int producers = 0;
  for (const auto& lineRef :
       ConfigIdChildDictComponentSystem::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(e2e::Lines()))) {
    ProductionLine* line = lineRef.Get();
    SCOPED_TRACE("line " + std::to_string(line->GetComponent<ConfigIdComponent>()->configId));
    ASSERT_TRUE(ProductionLineSystem::IsUnlock(line)) << "the previous line's last producer brings it";
    ASSERT_TRUE(RunUntil([&] { return ProductionLineSystem::IsAvailable(line); }, 50 * 600));
    if (line != e2e::FirstLine()) {
      Tap(Hud()->View()->E_NextProducerBtnButton());
      ASSERT_EQ(Hud()->currentProductionLine.Get(), line);
      app_->RunFrames(100);  // the glide
    }
    for (const auto& ref : ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line))) {
      Producer* p = ref.Get();
      SCOPED_TRACE("producer " + std::to_string(p->GetComponent<ConfigIdComponent>()->configId));
      ++producers;
      if (!ProducerSystem::IsUnlock(p)) {
        TapOnTop(UnlockPanel(p)->MoneyBtn());
        ASSERT_TRUE(ProducerSystem::IsUnlock(p));
        ASSERT_TRUE(Visible(UIWindowIds::UINewProducerUnlock));
        Tap(UIComponentSystem::GetWindow<UINewProducerUnlock>(Ui())->View()->ESCloseBtn2()->View()->E_CloseButtonButton());
        ASSERT_FALSE(Visible(UIWindowIds::UINewProducerUnlock));
      }
      ExpectOnTop(UpgradePanel(p)->E_ChefBtnButton()->Owner());
      const std::int32_t level = Level(p);
      TapOnTop(UpgradePanel(p)->MoneyBtn());
      ASSERT_EQ(Level(p), level + 1);
    }
  }
  EXPECT_EQ(producers, static_cast<int>(e2e::AllProducers().size()));
}

}  // namespace
