// The cooking loop end to end on the default content: touches through the engine's touch entry
// at the positions the main camera gives; the drop starts the pot, the dish comes back to its
// board, the sale button shows its value and the sale pays exactly that; burnt and rare dishes
// (the rare roll through the game's seeded random numbers) and the coins and gems each sale
// flies to the HUD; an advertisement holding the take-out's wait and the board's reset; a hired
// chef selling on its own, each dish paid once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/kitchen_helpers.h"
#include "framework/random_generator.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/game_stats_component.h"
#include "model/item.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "monetisation/ad_view_component.h"
#include "platform/ad_sdk.h"
#include "platform/pointer_input.h"
#include "support/log_capture.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "view/camera_view_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/hud_services.h"
#include "view/ui_util.h"
#include "view/producer_view.h"
#include "view/touch_move.h"

namespace {

using namespace Velloran;

GameStatsComponent* Stats() { return Root::RootScene()->GetComponent<GameStatsComponent>(); }
PlayerInfoComponent* Wallet() { return PlayerInfoComponentSystem::Wallet(); }
double Income(Producer* p) { return NumericalCalculationComponentProducerSystem::GetProducerIncome(p); }
constexpr int kFrameMs = 20;
// A world position as a HUD fly target sees it: where the coins or gems of a sale burst from.
Engine::Vector3 OnHudTarget(Engine::Transform* target, Engine::Vector3 world) {
  if (target == nullptr) throw std::logic_error("no HUD fly target");
  Engine::Vector3 out;
  if (!UIUtil::ObjectPositionMapToUICoordsFromEntity(Root::RootScene(), *Engine::RectTransform::Of(target->Owner()), world, out))
    throw std::logic_error("the sold dish is not under the money target's plane");
  return out;
}

class CookingLoopTest : public e2e::KitchenTest {
 protected:
  void SetUp() override {
    e2e::KitchenTest::SetUp();
    app_ = NewApp();
    e2e::StartNewGame(*app_);
  }
  // Frames of 20 ms until `done`, at most `frames`.
  int MsUntil(const std::function<bool()>& done, int frames = 3000) {
    int n = 0;
    while (n < frames && !done()) {
      app_->RunFrames(1);
      ++n;
    }
    return n * 20;
  }
  static std::string Label(double v) { return RichTextHelper::GetMoneyFormat(NumberUnitConversion::ToUnit(v, 1000, 3)); }
};

TEST_F(CookingLoopTest, TheFirstDishFromTheDropToTheSalePaysItsValueAndTheTutorialEndsWithTheSecondPut) {
  CuttingBoardView* view = e2e::BoardView(0);
  Producer* pot = e2e::ProducerAt(0);
  TouchMove* root = CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get();
  DragFoodToPot();
  EXPECT_EQ(pot->cuttingBoard.Get(), e2e::Board(0));  // the pot cooks the board's food
  EXPECT_TRUE(e2e::Board(0)->isWorking);
  EXPECT_TRUE(Stats()->hasPutFoodIntoProducer);
  EXPECT_FALSE(Stats()->hasClickSaleBtn);
  EXPECT_FALSE(root->CanMove());
  // The first dish comes out by itself.
  ASSERT_TRUE(RunUntil([&] { return view->isOnSale; }));
  const double V = Income(pot);
  EXPECT_DOUBLE_EQ(view->V, V);
  EXPECT_EQ(view->onSaleValue.Get()->text, Label(V));
  const double money = Wallet()->money;
  Tap(*view->onSaleTransform.Get());
  EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + V));
  EXPECT_TRUE(Stats()->hasClickSaleBtn);
  EXPECT_FALSE(Stats()->hasSecondPutFoodIntoProducer);
  ASSERT_TRUE(RunUntil([&] { return !e2e::Board(0)->isWorking && pot->cuttingBoard.Get() == nullptr; }));
  DragFoodToPot();
  EXPECT_EQ(pot->cuttingBoard.Get(), e2e::Board(0));
  EXPECT_TRUE(Stats()->hasSecondPutFoodIntoProducer);
  EXPECT_TRUE(root->CanMove());  // the kitchen pans from the end of the second put
}

TEST_F(CookingLoopTest, ABurntDishSellsForHalfARareOneAddsGemsAndARareBurntOneSellsForAQuarter) {
  CuttingBoardView* view = e2e::BoardView(0);
  Producer* pot = e2e::ProducerAt(0);
  ProducerView* potView = ProducerViewSystem::Of(pot);
  auto* roll = pot->GetComponent<ProducerGemRareItemComponent>();
  ASSERT_NE(roll, nullptr);
  // The rare feature as a later producer's unlock switches it on; then a seed decides the roll.
  ASSERT_TRUE(GameStatsComponentSystem::ActivateProducerRareItemFeature(Stats(), 1005, 1));
  const std::int32_t chance = roll->random + NumericalCalculationComponentProducerSystem::GetExcellentStateOfCooking(pot);
  ASSERT_GT(chance, 0);
  ASSERT_LT(chance, 100);
  const auto seedFor = [chance](bool rare) {
    for (std::uint64_t seed = 1;; ++seed) {
      RandomGenerator::Seed(seed);
      if ((RandomGenerator::RandomNumber(0, 100) < chance) == rare) return seed;
    }
  };
  const std::uint64_t rareSeed = seedFor(true), plainSeed = seedFor(false);
  struct Dish {
    bool rare, burn;
    double factor;
    bool gems;
  };
  bool first = true;
  for (const Dish d : {Dish{false, false, 1.0, false}, Dish{false, true, 0.5, false}, Dish{true, false, 1.0, true},
                       Dish{true, true, 0.25, false}}) {
    SCOPED_TRACE(std::string(d.rare ? "rare" : "plain") + (d.burn ? " burnt" : ""));
    ASSERT_TRUE(RunUntil([&] { return !e2e::Board(0)->isWorking && pot->cuttingBoard.Get() == nullptr; }));
    DragFoodToPot(0, 0, [&] { RandomGenerator::Seed(d.rare ? rareSeed : plainSeed); });
    ASSERT_EQ(pot->cuttingBoard.Get(), e2e::Board(0));
    Item* item = e2e::Board(0)->currentItem.Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(ItemSystem::IsRare(item), d.rare);
    if (!first) {
      // From the first sale on, a dish waits for the take-out button, and burns when left.
      ASSERT_TRUE(RunUntil([&] { return potView->isWaitTakeOut; }));
      if (d.burn) {
        ASSERT_TRUE(RunUntil([&] { return potView->isBurnt; }, 50 * 600));
      }
      ProducerViewSystem::OnTakeOut(potView);
    }
    first = false;
    const double V = Income(pot) * d.factor;
    ASSERT_TRUE(RunUntil([&] { return view->isOnSale; }));
    EXPECT_DOUBLE_EQ(view->V, V);
    const double money = Wallet()->money;
    const int gem = Wallet()->gem;
    ASSERT_EQ(e2e::OutOfPool(UIUtil::kMoneyEffect) + e2e::OutOfPool(UIUtil::kDiamondEffect), 0u);
    const Engine::Vector3 dish = view->foodIngredientTransform.Get()->GetTransform().Position();
    const Engine::Vector3 coinStart = OnHudTarget(HudServices::MoneyFlyTarget(), dish);
    const Engine::Vector3 gemStart = OnHudTarget(HudServices::GemFlyTarget(), dish);
    Tap(*view->onSaleTransform.Get());
    EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + V));
    EXPECT_EQ(Wallet()->gem, gem + (d.gems ? NumericalCalculationComponent::SellRareItemGetGemValue() : 0));
    // Ten coins burst from the sold dish, and five gems from a rare unburnt one.
    const std::vector<Engine::SceneObject*> coins = e2e::OutOfPoolObjects(UIUtil::kMoneyEffect);
    EXPECT_EQ(coins.size(), 10u);
    for (Engine::SceneObject* coin : coins) EXPECT_LE(Engine::Distance(coin->GetTransform().Position(), coinStart), 1.0f + 1e-3f);
    const std::vector<Engine::SceneObject*> gems = e2e::OutOfPoolObjects(UIUtil::kDiamondEffect);
    EXPECT_EQ(gems.size(), d.gems ? 5u : 0u);
    for (Engine::SceneObject* g : gems) EXPECT_LE(Engine::Distance(g->GetTransform().Position(), gemStart), 1.0f + 1e-3f);
    int lived = kFrameMs;  // the tap's frame
    while (e2e::OutOfPool(UIUtil::kMoneyEffect) + e2e::OutOfPool(UIUtil::kDiamondEffect) > 0 && lived < 3000) {
      app_->RunFrames(1);
      lived += kFrameMs;
    }
    EXPECT_GE(lived, 1200) << "back in their pools after their flight";
    EXPECT_LE(lived, 1200 + kFrameMs);
  }
}

TEST_F(CookingLoopTest, AnAdvertisementHoldsTheTakeOutsWaitAndTheBoardsResetForAsLongAsItIsShown) {
  CuttingBoardView* view = e2e::BoardView(0);
  Producer* pot = e2e::ProducerAt(0);
  ProducerView* potView = ProducerViewSystem::Of(pot);
  if (auto* roll = pot->GetComponent<ProducerGemRareItemComponent>()) roll->random = 0;
  Engine::FakeAdSdk& sdk = app_->AdSdk();
  constexpr int kWatchMs = 3000;
  Engine::AdScript script;
  script.readiness = Engine::AdReadiness::Ready;
  script.watchMs = kWatchMs;
  script.loadDelayMs = 0;
  sdk.SetScript(Engine::AdKind::Rewarded, script);
  int rewards = 0;
  const auto showAd = [&] {
    AdViewComponentSystem::ShowRewarded(AdViewComponentSystem::Get(), "cooking_test", [&rewards] { ++rewards; });
    app_->RunFrames(1);
    EXPECT_TRUE(sdk.IsAdOnScreen());
  };
  // The first dish comes out by itself; once it is sold, a dish waits for the take-out button.
  DragFoodToPot();
  ASSERT_TRUE(RunUntil([&] { return view->isOnSale; }));
  Tap(*view->onSaleTransform.Get());
  for (const bool ad : {false, true}) {
    SCOPED_TRACE(ad ? "an advertisement shown" : "no advertisement");
    ASSERT_TRUE(RunUntil([&] { return !e2e::Board(0)->isWorking && pot->cuttingBoard.Get() == nullptr; }));
    DragFoodToPot();
    ASSERT_TRUE(RunUntil([&] { return potView->isWaitTakeOut; }));
    Tap(*potView->takeOutTransform.Get());
    if (ad) showAd();
    // The take-out's 2000 ms and the board's 1000 ms stand still while the advertisement shows.
    const int held = ad ? kWatchMs : 0;
    EXPECT_NEAR(MsUntil([&] { return view->isOnSale; }), 2000 + held, 60);
    Tap(*view->onSaleTransform.Get());
    if (ad) showAd();
    EXPECT_NEAR(MsUntil([&] { return !e2e::Board(0)->isWorking; }), 1000 + held, 60);
  }
  EXPECT_EQ(rewards, 2);
  EXPECT_FALSE(sdk.IsAdOnScreen());
}

TEST_F(CookingLoopTest, AHeldTouchOnThePotsHandleSpeedsTheCookUpUntilItIsLifted) {
  Producer* pot = e2e::ProducerAt(0);
  ProducerManufactureComponentView* cook = ProducerManufactureComponentViewSystem::Of(pot);
  const Engine::SceneObject& handle = *ProducerViewSystem::Of(pot)->potHandleTransform.Get();
  DragFoodToPot();
  ASSERT_TRUE(RunUntil([&] { return cook->startProducing; }));
  Touch(Engine::PointerPhase::Down, e2e::ScreenCentre(handle));
  app_->RunFrames(1);
  EXPECT_TRUE(cook->isHoldHandle);
  EXPECT_TRUE(Stats()->hasHoldOnPot);
  const float before = cook->producingTime;
  app_->RunFrames(1);
  EXPECT_NEAR(cook->producingTime - before, 0.02f * NumericalCalculationComponent::HoldHandleSpeedUpMul(), 1e-5f);
  Touch(Engine::PointerPhase::Up, e2e::ScreenCentre(handle));
  app_->RunFrames(1);
  EXPECT_FALSE(cook->isHoldHandle);
}

TEST_F(CookingLoopTest, AHiredChefCooksTakesOutAndSellsOnItsOwnForTheDishIncomeEachTime) {
  Producer* pot = e2e::ProducerAt(0);
  auto* roll = pot->GetComponent<ProducerGemRareItemComponent>();
  if (roll != nullptr) roll->random = 0;
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e6);
  ASSERT_TRUE(ChefSystem::Unlock(pot->GetComponent<Chef>()));
  e2e::ExpectUnlockedPanelsHidden();
  const double V = Income(pot);
  int sales = 0;
  double money = Wallet()->money;
  for (int frame = 0; frame < 50 * 120 && sales < 5; ++frame) {
    app_->RunFrames(1);
    if (Wallet()->money != money) {
      EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + V)) << "sale " << sales + 1;
      money = Wallet()->money;
      ++sales;
    }
  }
  EXPECT_EQ(sales, 5);
}

}  // namespace
