// The temporary chef of the HUD's side bar in whole games on the default content, claimed by
// tapping the HUD's offer and watching the fake SDK's rewarded ad: who cooks and sells, where the
// kitchen glides, producers unlocked while it runs, and what its end leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/core/input_script.h"
#include "e2e/kitchen_helpers.h"
#include "framework/root.h"
#include "model/chef.h"
#include "model/config_id_component.h"
#include "model/game_stats_component.h"
#include "model/item.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/wrap_feature_component.h"
#include "model/wrap_repeated_rest_timer.h"
#include "model/wrap_repeated_timer.h"
#include "monetisation/flying_object.h"
#include "monetisation/flying_object_component.h"
#include "monetisation/side_bar_ad.h"
#include "monetisation/side_bar_ad_component.h"
#include "platform/ad_sdk.h"
#include "platform/pointer_input.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/camera_view_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/touch_move.h"
#include "view/world_view.h"
#include "windows/ui_main.h"

namespace {

using namespace Velloran;

PlayerInfoComponent* Wallet() { return PlayerInfoComponentSystem::Wallet(); }
SideBarAd* TempChefOffer() { return SideBarAdComponentSystem::GetChild(SideBarAdComponentSystem::Instance(), 3); }
bool Running() { return TempChefOffer()->actionTimer->hasTimer; }
UIMain* Hud() { return UIMainSystem::Get(Root::RootScene()); }
ProductionLine* Line(int i) {
  return ConfigIdChildDictComponentSystem::Children<ProductionLine>(ProductionLineComponentSystem::GetChildDict(e2e::Lines()))
      .at(static_cast<std::size_t>(i))
      .Get();
}
float LineX(ProductionLine* line) {
  return ProductionLineViewSystem::Of(line)->templateObjTransform.Get()->GetTransform().Position().x;
}
TouchMove* CameraMove() { return CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get(); }
TouchMove* ClothMove() { return WorldViewSystem::Of(e2e::FirstWorld())->touchMove.Get(); }
Chef* ChefOf(Producer* p) { return p->GetComponent<Chef>(); }
bool Cooking(Producer* p) { return p->cuttingBoard.Get() != nullptr; }
bool HandShown(Producer* p) {
  Engine::SceneObject* hand = ProducerManufactureComponentViewSystem::Of(p)->chefHandTransform.Get();
  return hand != nullptr && hand->ActiveSelf();
}
double Income(Producer* p) { return NumericalCalculationComponentProducerSystem::GetProducerIncome(p); }

class TemporaryChefTest : public e2e::KitchenTest {
 protected:
  void SetUp() override {
    e2e::KitchenTest::SetUp();
    app_ = NewApp();
    e2e::StartNewGame(*app_);
    PlayerInfoComponentSystem::SetMoney(Wallet(), 1e12);
  }

  // The producer bought as the game buys it, its new-producer window closed.
  void Unlock(Producer* p) {
    ASSERT_TRUE(ProducerSystem::Unlock(p, ProducerSystem::GetLine(p)));
    e2e::CloseNewProducerWindow(*app_);
  }
  void UnlockBoard(int i) {
    ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(e2e::Boards(), CuttingBoardSystem::ConfigId(e2e::Board(i))));
  }
  Engine::Button* OfferButton() {
    return Hud()->View()->EVSideBarAdTempChef()->View()->ESAdCountBtn1()->View()->E_AdCountButtonButton();
  }
  // Levels the second producer until the offer's feature switches on, then waits out the offer's
  // first rest, so the HUD shows its ad button.
  void ActivateOffer() {
    Producer* second = e2e::ProducerAt(1);
    if (!ProducerSystem::IsUnlock(second)) Unlock(second);
    for (int i = 0; i < 20 && !TempChefOffer()->featureComponent->active; ++i) ASSERT_TRUE(ProducerSystem::LevelUp(second));
    ASSERT_TRUE(TempChefOffer()->featureComponent->active);
    ASSERT_TRUE(RunUntil([&] { return OfferButton()->Owner().ActiveInHierarchy(); }, 50 * 20));
  }
  // Taps the offer's ad button; `duringAd` runs while the ad is on screen.
  void TapOffer(const std::function<void()>& duringAd = [] {}) {
    Engine::Button* button = OfferButton();
    ASSERT_TRUE(button != nullptr && button->Owner().ActiveInHierarchy()) << "the HUD shows the offer";
    app_->AdSdk().SetReady(Engine::AdKind::Rewarded, true);
    InputScript::Parse("tap " + button->Owner().Path() + "\nframes 1\n", "tap.txt").Play(*app_);
    ASSERT_TRUE(app_->AdSdk().IsAdOnScreen());
    ASSERT_FALSE(Running());
    duringAd();
    ASSERT_TRUE(RunUntil(&Running, 50 * 5)) << "the ad's reward starts the offer";
  }
};

// Sales told apart by the money they pay: every change of the wallet is the income of one dish
// of one producer, or of one dish each of both; each dish is told apart by its item.
class SaleCounter {
 public:
  SaleCounter(Producer* a, Producer* b) : producers_{a, b}, money_(Wallet()->money) {}
  // Called once a frame.
  void Watch() {
    for (Producer* p : producers_) {
      CuttingBoard* board = p->cuttingBoard.Get();
      if (Item* item = board != nullptr ? board->currentItem.Get() : nullptr) dishes_[p].insert(item->InstanceId());
    }
    const double now = Wallet()->money;
    if (now == money_) return;
    const double v0 = Income(producers_[0]), v1 = Income(producers_[1]);
    if (now == std::nearbyint(money_ + v0)) {
      ++sales_[producers_[0]];
    } else if (now == std::nearbyint(money_ + v1)) {
      ++sales_[producers_[1]];
    } else if (now == std::nearbyint(money_ + v0 + v1)) {
      ++sales_[producers_[0]];
      ++sales_[producers_[1]];
    } else {
      ADD_FAILURE() << "the wallet went from " << money_ << " to " << now << ", not one sale of each";
    }
    money_ = now;
  }
  int Sales(Producer* p) { return sales_[p]; }
  int Dishes(Producer* p) { return static_cast<int>(dishes_[p].size()); }

 private:
  Producer* producers_[2];
  double money_;
  std::map<Producer*, int> sales_;
  std::map<Producer*, std::set<std::uint64_t>> dishes_;
};

TEST_F(TemporaryChefTest, ProducersWithoutTheirChefCookAtOnceAndSellOnTheirOwnAndTheEndLeavesHiredChefsAlone) {
  Producer* own = e2e::ProducerAt(0);
  Producer* hired = e2e::ProducerAt(1);
  ActivateOffer();
  UnlockBoard(1);
  for (Producer* p : {own, hired})
    if (auto* roll = p->GetComponent<ProducerGemRareItemComponent>()) roll->random = 0;
  ASSERT_TRUE(ChefSystem::Unlock(ChefOf(hired)));
  app_->RunFrames(1);
  ASSERT_FALSE(Cooking(own));
  ASSERT_FALSE(HandShown(own));

  TapOffer();
  EXPECT_TRUE(Cooking(own)) << "the temporary chef takes the free board at once";
  EXPECT_TRUE(HandShown(own));
  SaleCounter counter(own, hired);
  for (int frame = 0; frame < 50 * 40; ++frame) {
    app_->RunFrames(1);
    counter.Watch();
  }
  ASSERT_GE(counter.Sales(own), 3) << "sold without a touch";
  EXPECT_GE(counter.Sales(hired), 3);

  // The offer's last second, from the start of one of the first producer's dishes.
  ASSERT_TRUE(RunUntil([&] {
    counter.Watch();
    return !Cooking(own);
  }));
  ASSERT_TRUE(RunUntil([&] {
    counter.Watch();
    return Cooking(own);
  }));
  TempChefOffer()->actionTimer->restTime = 1000;
  ASSERT_TRUE(RunUntil([&] {
    counter.Watch();
    return !Running();
  }, 60));
  EXPECT_FALSE(HandShown(own));
  EXPECT_TRUE(HandShown(hired));
  EXPECT_FALSE(WrapRepeatedTimerSystem::HasTimer(ChefOf(own)->onceTimer)) << "its work ticks end";
  EXPECT_TRUE(WrapRepeatedTimerSystem::HasTimer(ChefOf(hired)->onceTimer));
  EXPECT_TRUE(Cooking(own)) << "the dish already cooking goes on";

  const int hiredSales = counter.Sales(hired);
  ProducerView* view = ProducerViewSystem::Of(own);
  ASSERT_TRUE(RunUntil([&] {
    counter.Watch();
    return view->isWaitTakeOut;
  }));
  for (int frame = 0; frame < 50; ++frame) {
    app_->RunFrames(1);
    counter.Watch();
  }
  ASSERT_TRUE(view->isWaitTakeOut) << "no automatic take-out any more";
  ASSERT_FALSE(view->isBurnt);
  CuttingBoard* board = own->cuttingBoard.Get();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(view->takeOutTransform.Get()->ActiveInHierarchy()) << "the take-out button waits";
  Tap(*view->takeOutTransform.Get());
  counter.Watch();
  ASSERT_FALSE(view->takeOutTransform.Get()->ActiveSelf()) << "the tap reached the take-out button";
  CuttingBoardView* boardView = CuttingBoardViewSystem::Of(board);
  ASSERT_TRUE(RunUntil([&] {
    counter.Watch();
    return boardView->isOnSale;
  }, 50 * 3)) << "taken out by hand";
  EXPECT_FALSE(boardView->isAutoSell);
  const int ownSales = counter.Sales(own);
  Tap(*boardView->onSaleTransform.Get());
  counter.Watch();
  EXPECT_EQ(counter.Sales(own), ownSales + 1);
  for (int frame = 0; frame < 50 * 10; ++frame) {
    app_->RunFrames(1);
    counter.Watch();
  }
  EXPECT_GT(counter.Sales(hired), hiredSales) << "the hired chef goes on";
  EXPECT_FALSE(Cooking(own)) << "no chef starts another dish";
  EXPECT_EQ(counter.Sales(own), counter.Dishes(own)) << "every dish of the first producer sold once";
  EXPECT_GE(counter.Sales(hired), counter.Dishes(hired) - 1) << "the hired chef's dish in hand aside";
  EXPECT_LE(counter.Sales(hired), counter.Dishes(hired));
}

TEST_F(TemporaryChefTest, AProducerUnlockedWhileItRunsCooksAtOnceOnAFreeBoardElseAtItsNextWorkTick) {
  Producer* first = e2e::ProducerAt(0);
  Producer* second = e2e::ProducerAt(1);
  Producer* third = e2e::ProducerAt(2);
  ActivateOffer();
  ASSERT_TRUE(ChefSystem::Unlock(ChefOf(second)));  // the second producer keeps the only board busy
  ASSERT_TRUE(RunUntil([&] { return Cooking(second); }));
  TapOffer();
  ASSERT_TRUE(Cooking(second));
  EXPECT_FALSE(Cooking(first)) << "no free board";

  // No free board: the new producer's work ticks, every WorkingInterval, find the next one.
  Unlock(third);
  EXPECT_FALSE(Cooking(third));
  EXPECT_TRUE(HandShown(third));
  UnlockBoard(1);
  UnlockBoard(2);
  ASSERT_FALSE(Cooking(third)) << "a board's unlock calls no chef";
  const int intervalMs = ChefSystem::DocData(ChefOf(third)).WorkingInterval * 1000;
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] {
    ++frames;
    return Cooking(third) && Cooking(first);
  }));
  EXPECT_LE(frames * 20, intervalMs + 20) << "at their next work ticks";

  // A free board: the new producer takes it within its unlock.
  UnlockBoard(3);
  if (!ProductionLineSystem::IsUnlock(Line(1))) {
    ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));
  }
  Producer* fourth = e2e::ProducerAt(0, Line(1));
  ASSERT_TRUE(ProducerSystem::Unlock(fourth, Line(1)));
  EXPECT_TRUE(Cooking(fourth));
  EXPECT_TRUE(HandShown(fourth));
}

TEST_F(TemporaryChefTest, TheKitchenGlidesToTheLineOfTheFirstProducerWithoutItsChefAndStaysWithEveryChefHired) {
  struct Case {
    const char* what;
    bool hireFirstLine;  // the chefs of the first line's two producers
    bool hireDuringAd;   // the second line's chef hired while the ad shows: every chef hired
    int expectedLine;    // -1: the camera stays
  };
  // Both lines bought, two producers on the first, one on the second.
  const Case cases[] = {
      {"the first line's own producer", false, false, 0},
      {"the first line all hired: the second line", true, false, 1},
      {"every chef hired", true, true, -1},
  };
  bool fresh = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!fresh) {
      TearDown();
      SetUp();
    }
    fresh = false;
    // Past the tutorial, the kitchen pans.
    Root::RootScene()->GetComponent<GameStatsComponent>()->hasSecondPutFoodIntoProducer = true;
    ActivateOffer();
    Producer* lineTwo = e2e::ProducerAt(0, Line(1));
    ASSERT_TRUE(ProductionLineSystem::Unlock(Line(1), e2e::Lines()));
    Unlock(lineTwo);
    if (c.hireFirstLine) {
      for (int i = 0; i < 2; ++i) ASSERT_TRUE(ChefSystem::Unlock(ChefOf(e2e::ProducerAt(i))));
    }
    // The kitchen stands between the two lines.
    const float between = (LineX(Line(0)) + LineX(Line(1))) / 2;
    for (TouchMove* move : {CameraMove(), ClothMove()}) move->ResetX({between, 0, 0});
    app_->RunFrames(150);
    const float camera = CameraMove()->TargetPos().x, cloth = ClothMove()->TargetPos().x;
    TapOffer([&] {
      if (c.hireDuringAd) {
        ASSERT_TRUE(ChefSystem::Unlock(ChefOf(lineTwo)));
      }
    });
    if (c.expectedLine < 0) {
      EXPECT_EQ(CameraMove()->TargetPos().x, camera);
      EXPECT_EQ(ClothMove()->TargetPos().x, cloth);
      continue;
    }
    const float x = LineX(Line(c.expectedLine));
    EXPECT_EQ(CameraMove()->TargetPos().x, x);
    EXPECT_EQ(ClothMove()->TargetPos().x, x);
    app_->RunFrames(150);
    EXPECT_NEAR(CameraMove()->GetTransform().Position().x, x, 0.05f) << "glided there";
  }
}

TEST_F(TemporaryChefTest, EachDishIsSoldOnceAlsoWhenThePlayerTapsInTheAutomaticSalesSecond) {
  ActivateOffer();
  for (Producer* p : {e2e::ProducerAt(0), e2e::ProducerAt(1)})
    if (auto* roll = p->GetComponent<ProducerGemRareItemComponent>()) roll->random = 0;
  TapOffer();
  CuttingBoardView* view = e2e::BoardView(0);  // the only board
  for (int dish = 0; dish < 3; ++dish) {
    SCOPED_TRACE("dish " + std::to_string(dish + 1));
    ASSERT_TRUE(RunUntil([&] { return view->isOnSale; }, 50 * 120));
    const double money = Wallet()->money;
    const double value = view->V;
    if (!view->isAutoSell) Tap(*view->onSaleTransform.Get());  // the player is quicker than the chef
    ASSERT_TRUE(RunUntil([&] { return !view->isOnSale; }, 50 * 10));
    app_->RunFrames(60);  // past the automatic sale's second
    EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + value));
  }
}

TEST_F(TemporaryChefTest, ASpeedUpStartedWhileItRunsKeepsTheChefsHandOnItsPots) {
  Producer* own = e2e::ProducerAt(0);
  ActivateOffer();
  app_->RunFrames(1);
  TapOffer();
  ASSERT_TRUE(HandShown(own));
  FlyingObject* speedUp = FlyingObjectComponentSystem::GetChild(FlyingObjectComponentSystem::Instance(),
                                                                 static_cast<std::int32_t>(EFlyingObjectType::SpeedUp));
  ASSERT_NE(speedUp, nullptr);
  FlyingObjectSystem::ClaimSpeedUpAdReward(speedUp);  // the speed-up's start refreshes every pot
  app_->RunFrames(1);
  EXPECT_TRUE(HandShown(own));
}

}  // namespace
