// The cooking loop end to end on the default content: touches through the engine's touch entry
// at the positions the main camera gives; the drop starts the pot, the dish comes back to its
// board, the sale button shows its value and the sale pays exactly that; burnt and rare dishes
// (a rare dish marked so in the pot);
// a hired chef and the temporary chef selling on their own, each dish paid once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "e2e/kitchen_helpers.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/game_stats_component.h"
#include "model/item.h"
#include "model/model_services.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "platform/pointer_input.h"
#include "support/log_capture.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/touch_move.h"

namespace {

using namespace Velloran;

GameStatsComponent* Stats() { return Root::RootScene()->GetComponent<GameStatsComponent>(); }
PlayerInfoComponent* Wallet() { return PlayerInfoComponentSystem::Wallet(); }
double Income(Producer* p) { return NumericalCalculationComponentProducerSystem::GetProducerIncome(p); }

class CookingLoopTest : public e2e::KitchenTest {
 protected:
  void SetUp() override {
    e2e::KitchenTest::SetUp();
    app_ = NewApp();
    e2e::StartNewGame(*app_);
  }
  void Tap(const Engine::SceneObject& node) {
    Touch(Engine::PointerPhase::Down, e2e::ScreenCentre(node));
    Touch(Engine::PointerPhase::Up, e2e::ScreenCentre(node));
    app_->RunFrames(1);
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
    if (roll != nullptr) roll->random = 0;
    DragFoodToPot();
    ASSERT_EQ(pot->cuttingBoard.Get(), e2e::Board(0));
    Item* item = e2e::Board(0)->currentItem.Get();
    ASSERT_NE(item, nullptr);
    // The roll's outcome: the dish in the pot is rare.
    if (d.rare) item->AddComponent<RareItemComponent>();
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
    Tap(*view->onSaleTransform.Get());
    EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + V));
    EXPECT_EQ(Wallet()->gem, gem + (d.gems ? NumericalCalculationComponent::SellRareItemGetGemValue() : 0));
  }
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

TEST_F(CookingLoopTest, WithTheTemporaryChefEachDishIsSoldOnceAlsoWhenThePlayerTapsInTheAutomaticSalesSecond) {
  Producer* pot = e2e::ProducerAt(0);
  CuttingBoardView* view = e2e::BoardView(0);
  auto* roll = pot->GetComponent<ProducerGemRareItemComponent>();
  if (roll != nullptr) roll->random = 0;
  ModelServices services = ModelServices::Get();
  services.isTempChefWorking = [] { return true; };
  ModelServices::Install(services);
  ChefSystem::TempChefWorkStart(pot->GetComponent<Chef>());
  const double V = Income(pot);
  for (int dish = 0; dish < 3; ++dish) {
    SCOPED_TRACE("dish " + std::to_string(dish + 1));
    ASSERT_TRUE(RunUntil([&] { return view->isOnSale; }, 50 * 120));
    const double money = Wallet()->money;
    if (!view->isAutoSell) Tap(*view->onSaleTransform.Get());  // the player is quicker than the chef
    ASSERT_TRUE(RunUntil([&] { return !view->isOnSale; }, 50 * 10));
    app_->RunFrames(60);  // past the automatic sale's second
    EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + V));
  }
}

}  // namespace
