// The cutting boards on the default content through the whole game: touches pushed through the
// engine's touch entry at the screen positions the main camera gives for the food point and the
// pot's drop target; the drop, the sale value and the sale, the board's reset, the tutorial flags
// and prompts of the first board, and the chef's sale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "e2e/kitchen_helpers.h"
#include "e2e/save_game_fixture.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/item.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "platform/animation_player.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/pointer_input.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "platform/screen.h"
#include "model/config_id_component.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/beginner_guide_finger_view.h"
#include "view/camera_view_component.h"
#include "view/cutting_board_drag_handler.h"
#include "view/cutting_board_view.h"
#include "view/producer_view.h"
#include "view/touch_move.h"
#include "view/world_view.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Velloran;

using e2e::Board;
using e2e::Boards;
using e2e::DropTarget;
using e2e::ExpectUnlockedPanelsHidden;
using e2e::ProducerAt;
using e2e::ScreenCentre;
// Plays a real game frame by frame and compares the model, the board views, the wallet and the
// stats after each step. The fixture supplies the moves: NewGame must come first, since the
// lookups below need a running app; Drag and Tap then act as the player, while Cook and
// SetMoneyValue jump straight to a cooked dish without waiting for the pot. A dish has to be
// cooked before it is put on sale, and a test that cooks twice on one pot clears that pot by hand
// in between. Two parameterised fixtures repeat the drop and the sale over tables of cases.
CuttingBoardView* ViewOf(int i) { return e2e::BoardView(i); }
GameStatsComponent* Stats() { return Root::RootScene()->GetComponent<GameStatsComponent>(); }
PlayerInfoComponent* Wallet() { return PlayerInfoComponentSystem::Wallet(); }
// True only when the reference is set and the object and its parents are active. An unset
// reference therefore also satisfies EXPECT_FALSE(Active(...)), so a test that must tell "hidden"
// from "absent" checks the reference separately.
bool Active(const Engine::SceneObjectRef& ref) { return ref.Get() != nullptr && ref.Get()->ActiveInHierarchy(); }

// Shared by the parameterised suites below, which inherit its helpers along with its teardown
// check on the log.
class CuttingBoardViewTest : public e2e::SaveGameFixture {
 protected:
  // The app quits before the log is read, so an error logged during shutdown fails the test too.
  // The base teardown runs last, once the app is gone. A test that provokes an error on purpose
  // has to clear log_->errors itself.
  void TearDown() override {
    if (app_) app_->Quit();
    app_.reset();
    for (const std::string& e : log_->errors) ADD_FAILURE() << "error logged: " << e;
    e2e::SaveGameFixture::TearDown();
  }
  // A new game with the new-producer window closed and the first board unlocked.
  void NewGame() {
    app_ = NewApp();
    e2e::StartNewGame(*app_);
  }
  // Converts seconds to frames at 50 per second: 1.1 gives 55 frames and 0.9 gives 45. Rounding
  // rather than truncating keeps a product that lands just under a whole number from losing a
  // frame.
  void Seconds(double s) { app_->RunFrames(static_cast<int>(std::lround(s * 50))); }
  // Pushes the event without running a frame; the callers follow it with RunFrames so that the
  // game gets to handle it.
  static void Touch(Engine::PointerPhase phase, Engine::Vector2 at) { Engine::PointerInput::Push({0, phase, at, {}}); }
  // A drag of the first board's food to `to` over `frames` moves, one per frame, then the release.
  void Drag(Engine::Vector2 to, int frames = 10, const std::function<void()>& midway = {}) {
    // Read once, before the touch: the food moves during the drag, and a later reading would give
    // a different start.
    const Engine::Vector2 from = ScreenCentre(*ViewOf(0)->foodIngredientTransform.Get());
    Touch(Engine::PointerPhase::Down, from);
    app_->RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(frames);
      pointer_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
      Touch(Engine::PointerPhase::Move, pointer_);
      app_->RunFrames(1);
      if (i == frames / 2 && midway) midway();
    }
    Touch(Engine::PointerPhase::Up, to);
    app_->RunFrames(1);
  }
  void DragToPot(int producer = 0) { Drag(ScreenCentre(DropTarget(ProducerAt(producer)))); }
  void Tap(const Engine::SceneObject& node) { e2e::TapNode(*app_, node); }
  // The board's side of a cook the model started from the board.
  static void Cook(int board, int producer = 0) {
    // Does nothing when the pot already has a board, so it can follow a drag that has started the
    // cook without starting a second one. The model call comes first, then the view's.
    if (ProducerAt(producer)->cuttingBoard.Get() == nullptr) {
      ProducerSystem::StartProducing(ProducerAt(producer), Board(board));
      CuttingBoardViewSystem::StartProducing(ViewOf(board));
    }
  }

  // Declared before app_, so it is destroyed after it and still captures whatever the app logs
  // while being destroyed.
  testsupport::ScopedLogCapture log_;
  std::unique_ptr<GameApp> app_;
  Engine::Vector2 pointer_{};  // the finger's last position in a drag
};

TEST_F(CuttingBoardViewTest, TheLoadShowsTheFirstBoardWithItsFoodAndHidesTheNextButOne) {
  NewGame();
  CuttingBoardView* first = ViewOf(0);
  EXPECT_TRUE(Active(first->templateObjTransform));
  EXPECT_TRUE(Active(first->cuttingBoardTransform));
  EXPECT_EQ(first->cuttingBoardTransform.Get()->Name(), "CuttingBoard");
  EXPECT_TRUE(Active(first->foodIngredientTransform));
  // The second child is the food model for this dish; index 1 is relied on here, so adding a child
  // in front of it would break the next check.
  ASSERT_EQ(first->foodIngredientTransform.Get()->Children().size(), 2u);
  EXPECT_EQ(first->foodIngredientTransform.Get()->Children()[1]->Name(), "Food_Tomato");
  EXPECT_EQ(first->finishedProductTransform.Get()->Children().at(0)->Name(), "Dish_Tomato");
  EXPECT_EQ(first->burntProductTransform.Get()->Children().at(0)->Name(), "Dish_Tomato_Burnt");
  EXPECT_FALSE(Active(first->plateTransform));
  EXPECT_FALSE(Active(first->onSaleTransform));
  EXPECT_EQ(Board(0)->foodIngredient.Get()->GetComponent<ConfigIdComponent>() != nullptr, true);
  // The next board shows with its unlock panel, locked: no board, no food; the one after is hidden.
  EXPECT_TRUE(Active(ViewOf(1)->templateObjTransform));
  EXPECT_FALSE(Active(ViewOf(1)->foodIngredientTransform));
  EXPECT_FALSE(Active(ViewOf(2)->templateObjTransform));
  EXPECT_TRUE(ViewOf(1)->GetComponent<CuttingBoardUnlock3DView>()->esCuttingBoardUnlockInfo.Get()->View()->uiTransform.Get()->ActiveSelf());
}

TEST_F(CuttingBoardViewTest, ADragCarriesTheFoodAtItsDepthAndADropOnTheFreePotStartsACook) {
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  Engine::SceneObject* food = view->foodIngredientTransform.Get();
  const Engine::Vector3 home = food->GetTransform().LocalPosition();
  // The z of a screen point is its distance from the camera. It is taken at rest, to be compared
  // with the distance during the drag.
  const float depth = Engine::Camera::Main()->WorldToScreenPoint(food->GetTransform().Position()).z;
  const Engine::Vector2 to = ScreenCentre(DropTarget(ProducerAt(0)));
  TouchMove* root = CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get();
  // Set inside the callback and checked afterwards; without it, a drag that never reached its
  // midpoint would skip the checks unnoticed.
  bool checked = false;
  Drag(to, 10, [&] {
    checked = true;
    EXPECT_TRUE(view->isDragging);
    EXPECT_FALSE(root->CanMove());
    const Engine::Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(food->GetTransform().Position());
    EXPECT_NEAR(s.z, depth, 1e-3);
    EXPECT_NEAR(s.x, pointer_.x, 0.01);  // under the finger
    EXPECT_NEAR(s.y, pointer_.y, 0.01);
    // A lower bound on the enlargement while held: the food must be more than 1.29 times its
    // resting width by the middle of the drag. The resting scale must be back after the drop.
    EXPECT_GT(food->GetTransform().LocalScale().x, view->foodIngredientTransformLocalScale.x * 1.29f);
  });
  EXPECT_TRUE(checked);
  EXPECT_FALSE(view->isDragging);
  EXPECT_EQ(food->GetTransform().LocalPosition(), home);
  EXPECT_EQ(food->GetTransform().LocalScale(), view->foodIngredientTransformLocalScale);
  EXPECT_FALSE(food->ActiveSelf());  // the food went into the pot
  EXPECT_TRUE(Stats()->hasPutFoodIntoProducer);
  EXPECT_FALSE(Stats()->hasSecondPutFoodIntoProducer);
  EXPECT_FALSE(root->CanMove());  // the tutorial keeps the kitchen still until the second put
}

// One way for a drop to fail. The locked and busy cases use producer as a pot index, so they need
// it to be 0 or more; only the case over nothing may use -1.
struct MissedDrop {
  const char* name;
  int producer;       // the pot dropped on; -1: a point over nothing
  // Only asserts the state a new game gives; the test does not lock the pot itself.
  bool lockedPot;     // the producer is still locked
  bool busyPot;       // the pot cooks another board's dish
  bool inSaleSecond;  // the board is in the second after its sale
};

class CuttingBoardMissedDropTest : public CuttingBoardViewTest, public ::testing::WithParamInterface<MissedDrop> {};

TEST_P(CuttingBoardMissedDropTest, StartsNothingAndPutsTheFoodBack) {
  const MissedDrop c = GetParam();
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  // The reference to another board is enough to make the pot count as taken; no dish is actually
  // cooked.
  if (c.busyPot) ProducerAt(c.producer)->cuttingBoard = EntityRef<CuttingBoard>(Board(1));
  // Set by hand instead of through a sale, so no reset is pending that could clear it during the
  // drag.
  if (c.inSaleSecond) Board(0)->isWorking = true;
  if (c.lockedPot) {
    ASSERT_FALSE(ProducerSystem::IsUnlock(ProducerAt(c.producer)));
  }
  Engine::SceneObject* food = view->foodIngredientTransform.Get();
  const Engine::Vector3 home = food->GetTransform().LocalPosition();
  // The fallback is a point ten pixels in from the screen's edges, away from the pots.
  const Engine::Vector2 to = c.producer >= 0 ? ScreenCentre(DropTarget(ProducerAt(c.producer)))
                                             : Engine::Vector2{10.0f, static_cast<float>(Engine::Screen::Height()) - 10.0f};
  Drag(to);
  EXPECT_TRUE(food->ActiveSelf());
  EXPECT_EQ(food->GetTransform().LocalPosition(), home);
  EXPECT_FALSE(view->isDragging);
  EXPECT_FALSE(Stats()->hasPutFoodIntoProducer);
  // Looks at the first three pots, not just the target, so a drop credited to a neighbour is
  // caught too. The busy pot is left out because the setup gave it board 1.
  for (int i = 0; i < 3; ++i)
    if (!(c.busyPot && i == c.producer)) {
      EXPECT_EQ(ProducerAt(i)->cuttingBoard.Get(), nullptr);
    }
  // The failed drop must neither set nor clear the flag: it stays true in the sale case and false
  // in the other three.
  EXPECT_EQ(Board(0)->isWorking, c.inSaleSecond);
}

INSTANTIATE_TEST_SUITE_P(Drops, CuttingBoardMissedDropTest,
                         ::testing::Values(MissedDrop{"OverNothing", -1, false, false, false},
                                           MissedDrop{"OverALockedPot", 1, true, false, false},
                                           MissedDrop{"OverABusyPot", 0, false, true, false},
                                           MissedDrop{"InTheSecondAfterASale", 0, false, false, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Expected result for each kind of dish. With an income of 100 the plain and rare dishes sell for
// 100, the burnt one for 50 and the rare burnt one for 25. Gems are paid only for a rare dish that
// is not burnt.
struct SaleCase {
  const char* name;
  bool rare;
  bool burnt;
  double factor;  // of the dish income
  bool gems;
};

class CuttingBoardSaleTest : public CuttingBoardViewTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(CuttingBoardSaleTest, TheSaleButtonShowsTheValueAndATapPaysItOnce) {
  const SaleCase c = GetParam();
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  Cook(0);
  Item* item = Board(0)->currentItem.Get();
  ASSERT_NE(item, nullptr);
  // Forces the dish to the rarity the case asks for, whatever the cook produced. It has to happen
  // after Cook, which creates the item, and before SetMoneyValue, which works out the price.
  if (c.rare && item->GetComponent<RareItemComponent>() == nullptr) item->AddComponent<RareItemComponent>();
  if (!c.rare && item->GetComponent<RareItemComponent>() != nullptr) item->RemoveComponent<RareItemComponent>();
  const double income = NumericalCalculationComponentProducerSystem::GetProducerIncome(ProducerAt(0));
  CuttingBoardViewSystem::SetMoneyValue(view, c.burnt, false);
  // V holds the unrounded value; rounding happens only when the wallet is paid.
  EXPECT_DOUBLE_EQ(view->V, income * c.factor);
  EXPECT_TRUE(Active(view->onSaleTransform));
  EXPECT_EQ(Active(view->finishedProductTransform), !c.burnt);
  EXPECT_EQ(Active(view->burntProductTransform), c.burnt);
  EXPECT_EQ(Active(view->foodTipTextTransform), c.burnt);
  EXPECT_EQ(Active(view->rareItemParticleTransform), c.rare && !c.burnt);
  EXPECT_NE(view->onSaleValue.Get()->text.find("<sprite"), std::string::npos);
  app_->RunFrames(1);

  const double money = Wallet()->money;
  const int gem = Wallet()->gem;
  Tap(*view->onSaleTransform.Get());
  // The sum is rounded, not the price alone, and halves go to the even number in the default
  // rounding mode. With 11 in the wallet and a price of 2.5, 13.5 becomes 14, whereas rounding the
  // price first would give 13.
  EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + income * c.factor));
  EXPECT_EQ(Wallet()->gem, gem + (c.gems ? NumericalCalculationComponent::SellRareItemGetGemValue() : 0));
  EXPECT_TRUE(Stats()->hasClickSaleBtn);
  EXPECT_EQ(view->itemAnimator.Get()->CurrentState(), CuttingBoardView::kCuttingBoardEntry);
  // Idle again at once; the dish is gone; the board works one more second.
  EXPECT_FALSE(Active(view->onSaleTransform));
  EXPECT_TRUE(Active(view->foodIngredientTransform));
  EXPECT_TRUE(Active(view->cuttingBoardTransform));
  EXPECT_FALSE(Active(view->plateTransform));
  EXPECT_EQ(Board(0)->currentItem.Get(), nullptr);
  EXPECT_TRUE(Board(0)->isWorking);
  // A second tap or a chef's sale finds nothing on sale.
  Tap(*view->onSaleTransform.Get());
  CuttingBoardViewSystem::AutoOnSale(view);
  EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + income * c.factor));
  // The two waits bracket the end of the second: after 45 frames the board still works, after 10
  // more it must have stopped. A change to the reset time has to move both.
  Seconds(0.9);
  EXPECT_TRUE(Board(0)->isWorking);
  Seconds(0.2);
  EXPECT_FALSE(Board(0)->isWorking);
  // A burnt mark left behind would carry over to the next dish on this board.
  EXPECT_FALSE(view->isBurnt);
}

INSTANTIATE_TEST_SUITE_P(Dishes, CuttingBoardSaleTest,
                         ::testing::Values(SaleCase{"Plain", false, false, 1.0, false},
                                           SaleCase{"Burnt", false, true, 0.5, false},
                                           SaleCase{"Rare", true, false, 1.0, true},
                                           SaleCase{"RareBurnt", true, true, 0.25, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Covers both orders of tap and automatic sale. A dish reserved for the chef ignores the tap and
// is paid by AutoOnSale; a dish meant for the player is paid by the tap, and the AutoOnSale after
// it finds nothing.
TEST_F(CuttingBoardViewTest, ADishHandedToAChefIsSoldOnceAlsoWhenThePlayerTapsMeanwhile) {
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  Cook(0);
  CuttingBoardViewSystem::SetMoneyValue(view, false, true);
  const double money = Wallet()->money;
  Tap(*view->onSaleTransform.Get());  // ignored: the dish waits for its automatic sale
  EXPECT_DOUBLE_EQ(Wallet()->money, money);
  EXPECT_TRUE(Active(view->onSaleTransform));
  CuttingBoardViewSystem::AutoOnSale(view);
  // V is read after the sale, so this also relies on the sale leaving the value in place.
  EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(money + view->V));
  EXPECT_FALSE(view->isAutoSell);

  // A dish that reaches its board for the player while a chef's sale follows: paid once.
  Seconds(1.1);
  // The first cook never ran to its end in the pot, so the pot still refers to this board. Unless
  // it is cleared, Cook would return early and there would be no second dish to sell.
  ProducerAt(0)->cuttingBoard = EntityRef<CuttingBoard>();
  ProducerAt(0)->GetComponent<ProducerManufactureComponent>()->currentItem = EntityRef<Item>();
  Cook(0);
  CuttingBoardViewSystem::SetMoneyValue(view, false, false);
  const double before = Wallet()->money;
  Tap(*view->onSaleTransform.Get());
  CuttingBoardViewSystem::AutoOnSale(view);
  EXPECT_DOUBLE_EQ(Wallet()->money, std::nearbyint(before + view->V));
}

TEST_F(CuttingBoardViewTest, ASaleWithNothingOnSaleDoesNothing) {
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  const double money = Wallet()->money;
  // Counts recorded animations, so a sale that paid nothing but still played its animation would
  // be caught.
  const auto plays = Engine::AnimationLog::Records().Size();
  CuttingBoardViewSystem::AutoOnSale(view);
  CuttingBoardViewSystem::OnSale(view);
  EXPECT_DOUBLE_EQ(Wallet()->money, money);
  EXPECT_FALSE(Stats()->hasClickSaleBtn);
  EXPECT_EQ(Engine::AnimationLog::Records().Size(), plays);
  EXPECT_FALSE(Board(0)->isWorking);
}

// Walks the tutorial in order: first put, first sale, second put. Each prompt must appear only
// after the step before it, and be hidden once its own step is done.
TEST_F(CuttingBoardViewTest, TheTutorialFlagsFollowTheFirstDishAndTheKitchenPansFromTheSecondPut) {
  NewGame();
  CuttingBoardView* view = ViewOf(0);
  TouchMove* root = CameraViewComponentSystem::Get()->mainCameraRootTouchMove.Get();
  TouchMove* cloth = WorldViewSystem::Current()->touchMove.Get();
  // The first drag prompt comes a second after the board's refresh.
  Seconds(1.1);
  ASSERT_NE(view->putFoodIntoPotGuideFingerView.Get(), nullptr);
  EXPECT_TRUE(Active(view->putFoodIntoPotGuideFingerView.Get()->fingerObject));
  DragToPot();
  // Starts a cook only if the drag did not, so the sale below has a dish either way.
  Cook(0);
  EXPECT_TRUE(Stats()->hasPutFoodIntoProducer);
  EXPECT_FALSE(Active(view->putFoodIntoPotGuideFingerView.Get()->fingerObject));
  CuttingBoardViewSystem::SetMoneyValue(view, false, false);
  app_->RunFrames(2);
  ASSERT_NE(view->sellGuideFingerView.Get(), nullptr);
  EXPECT_TRUE(Active(view->sellGuideFingerView.Get()->fingerObject));
  Tap(*view->onSaleTransform.Get());
  EXPECT_TRUE(Stats()->hasClickSaleBtn);
  EXPECT_FALSE(Active(view->sellGuideFingerView.Get()->fingerObject));
  EXPECT_FALSE(Stats()->hasSecondPutFoodIntoProducer);
  Seconds(1.1);
  ASSERT_NE(view->secondPutFoodIntoPotGuideFingerView.Get(), nullptr);
  EXPECT_TRUE(Active(view->secondPutFoodIntoPotGuideFingerView.Get()->fingerObject));
  // Empties the pot by hand, because a pot that still refers to a board refuses the second drop.
  ProducerAt(0)->cuttingBoard = EntityRef<CuttingBoard>();
  ProducerAt(0)->GetComponent<ProducerManufactureComponent>()->currentItem = EntityRef<Item>();
  bool lockedMidway = false;
  // Records the state at the middle of the drag, when both the camera root and the cloth must be
  // locked. The checks after the drag expect both free again, so the lock is shown to end with the
  // second put.
  Drag(ScreenCentre(DropTarget(ProducerAt(0))), 10, [&] { lockedMidway = !root->CanMove() && !cloth->CanMove(); });
  EXPECT_TRUE(lockedMidway);
  EXPECT_TRUE(Stats()->hasSecondPutFoodIntoProducer);
  EXPECT_TRUE(root->CanMove());
  EXPECT_TRUE(cloth->CanMove());
  EXPECT_FALSE(Active(view->secondPutFoodIntoPotGuideFingerView.Get()->fingerObject));
}

TEST_F(CuttingBoardViewTest, OnlyTheFirstBoardShowsPrompts) {
  NewGame();
  // Enough money for the unlock below; the ASSERT stops the test if the purchase fails.
  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e6);
  ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), CuttingBoardSystem::ConfigId(Board(1))));
  ExpectUnlockedPanelsHidden();
  CuttingBoardView* second = ViewOf(1);
  EXPECT_TRUE(Active(second->foodIngredientTransform));
  EXPECT_TRUE(Active(ViewOf(2)->templateObjTransform));  // the next board to buy shows
  // Longer than the one-second wait of a prompt, so one wrongly scheduled for this board would
  // have had time to appear.
  Seconds(1.5);
  ProducerAt(0)->cuttingBoard = EntityRef<CuttingBoard>();
  ProducerSystem::StartProducing(ProducerAt(0), Board(1));
  CuttingBoardViewSystem::StartProducing(second);
  CuttingBoardViewSystem::SetMoneyValue(second, false, false);
  CuttingBoardViewSystem::OnSale(second);
  Seconds(1.5);
  // These references are set on the first board once its prompts show, so a null here means that
  // no prompt was ever made for the second board, not just that it is hidden.
  EXPECT_EQ(second->putFoodIntoPotGuideFingerView.Get(), nullptr);
  EXPECT_EQ(second->sellGuideFingerView.Get(), nullptr);
  EXPECT_EQ(second->secondPutFoodIntoPotGuideFingerView.Get(), nullptr);
}

TEST_F(CuttingBoardViewTest, ABoardViewDisposedDuringItsResetOrAPromptStopsQuietly) {
  NewGame();
  Cook(0);
  CuttingBoardViewSystem::SetMoneyValue(ViewOf(0), false, false);
  CuttingBoardViewSystem::OnSale(ViewOf(0));                        // the reset's second starts
  CuttingBoardViewSystem::RefreshPutFoodIntoPotGuide(ViewOf(0));    // a prompt's wait starts
  // Removes the view while both waits are still pending; the board's model stays and can be
  // inspected afterwards.
  Board(0)->RemoveComponent<CuttingBoardView>();
  Seconds(2);
  // The reset would have cleared this flag after one second, so true after two shows that it did
  // not run. An error logged by either wait would fail the test in TearDown.
  EXPECT_TRUE(Board(0)->isWorking);  // nothing ran for the gone view
}

TEST_F(CuttingBoardViewTest, AnObjectKeyTheStoreDoesNotHoldIsLoggedAndLeftOut) {
  NewGame();
  Engine::SceneObject* dish = ViewOf(0)->finishedProductTransform.Get();
  CuttingBoardViewSystem::RecycleAndNewObj(dish, 0, "Dish_Nowhere");
  // The old dish is removed even though the new key cannot be found, which leaves the node empty
  // instead of showing the previous dish.
  EXPECT_TRUE(dish->Children().empty());
  ASSERT_FALSE(log_->errors.empty());
  EXPECT_NE(log_->errors.back().find("Dish_Nowhere"), std::string::npos);
  // The expected error has been checked; left in the log, it would fail the test in TearDown.
  log_->errors.clear();
  CuttingBoardViewSystem::RecycleAndNewObj(dish, 0, "Dish_Tomato");
  // Exactly one child shows that the node recovers after a failed key and that nothing was added
  // twice.
  ASSERT_EQ(dish->Children().size(), 1u);
  EXPECT_EQ(dish->Children()[0]->Name(), "Dish_Tomato");
}

}  // namespace

namespace {

using namespace Velloran;

// A point of the row's viewport at fractions (fx, fy) of its rectangle, on screen.
Engine::Vector2 RowPoint(const Engine::SceneObject& viewport, float fx, float fy) {
  // Corner 0 is the origin, the edge to corner 3 carries fx and the edge to corner 1 carries fy.
  // For (0.6, 0.95) the point lies 60% along the first edge and 95% along the second. Working with
  // edges in world space keeps this right for a tilted row.
  Engine::Vector3 c[4];
  Engine::RectTransform::Of(viewport)->GetWorldCorners(c);
  const Engine::Vector3 p{c[0].x + (c[3].x - c[0].x) * fx + (c[1].x - c[0].x) * fy,
                          c[0].y + (c[3].y - c[0].y) * fx + (c[1].y - c[0].y) * fy,
                          c[0].z + (c[3].z - c[0].z) * fx + (c[1].z - c[0].z) * fy};
  return Engine::Canvas::Of(viewport)->WorldToScreen(p);
}

TEST_F(CuttingBoardViewTest, ADragOnTheRowScrollsItWithinTheUnlockedBoardsAndLeavesTheKitchenStill) {
  NewGame();
  CuttingBoardComponentView* row = CuttingBoardComponentViewSystem::Of(e2e::FirstWorld());
  Engine::SceneObject* content = row->contentTransform.Get();
  Engine::SceneObject& viewport = *content->Parent();
  auto* rect = Engine::RectTransform::Of(*content);
  // Takes fractions of the viewport's width, so drag(0.6f, 0.3f) moves the finger left by 0.3 of
  // it whatever the screen size. Eight moves with a frame each are followed by a release at the
  // end point.
  const auto drag = [&](float fromX, float toX) {
    // Near the row's top edge, above the boards' food points, which take their own drags.
    const Engine::Vector2 a = RowPoint(viewport, fromX, 0.95f), b = RowPoint(viewport, toX, 0.95f);
    Touch(Engine::PointerPhase::Down, a);
    app_->RunFrames(1);
    for (int i = 1; i <= 8; ++i) {
      Touch(Engine::PointerPhase::Move, {a.x + (b.x - a.x) * static_cast<float>(i) / 8, a.y + (b.y - a.y) * static_cast<float>(i) / 8});
      app_->RunFrames(1);
    }
    Touch(Engine::PointerPhase::Up, b);
    app_->RunFrames(1);
  };
  // One board fits the viewport: nothing to scroll.
  drag(0.6f, 0.1f);
  EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);

  PlayerInfoComponentSystem::SetMoney(Wallet(), 1e10);
  // Unlocks boards 1 to 7; board 0 is open from the start, which makes the eight counted below.
  for (int i = 1; i < 8; ++i) ASSERT_TRUE(CuttingBoardComponentSystem::UnlockChild(Boards(), CuttingBoardSystem::ConfigId(Board(i))));
  app_->RunFrames(1);
  const float width = Engine::RectTransform::Of(viewport)->Size().x;
  // Eight boards at 160 units each make a content 1280 wide; the end positions below are derived
  // from this.
  ASSERT_EQ(rect->Size().x, 8 * 160.0f);
  // Compared exactly after the drag, since a touch on the row must not pan the camera at all.
  const Engine::Vector3 camera = CameraViewComponentSystem::Get()->mainCamera.Get()->Owner().GetTransform().Position();
  drag(0.6f, 0.3f);  // the row follows the finger to the left
  // The content follows the finger one to one, within a unit. This needs a scroll range, 1280 less
  // the viewport's width, of at least 0.3 of that width; otherwise the end of the row would stop
  // it sooner.
  EXPECT_NEAR(rect->AnchoredPosition().x, -0.3f * width, 1.0f);
  EXPECT_EQ(CameraViewComponentSystem::Get()->mainCamera.Get()->Owner().GetTransform().Position(), camera);
  // Each drag covers 0.8 of the viewport, so five make four widths, more than the range when the
  // viewport is wider than 256. The row must stop with its last board at the edge: for a width of
  // 480 that is 480 - 1280 = -800.
  for (int i = 0; i < 5; ++i) drag(0.9f, 0.1f);  // as far as the last board
  EXPECT_NEAR(rect->AnchoredPosition().x, width - 8 * 160.0f, 1e-3f);
  for (int i = 0; i < 5; ++i) drag(0.1f, 0.9f);  // and back to the first
  // Exactly zero, with no tolerance: the row has to stop at its start, not near it.
  EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);
  // The food of a board still drags the food, not the row.
  DragToPot();
  EXPECT_TRUE(Stats()->hasPutFoodIntoProducer);
  // The row is at its start here, so the first board's food is back in view for the drag, and the
  // row must not have moved along with it.
  EXPECT_EQ(rect->AnchoredPosition().x, 0.0f);
}

}  // namespace
