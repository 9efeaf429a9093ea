// The pot and the producer views through the whole game on the default content: the cooking clock
// and its speed, the handle, the bar's look, the take-out with its button, chef and burning, the
// prompts, the frying sounds, a chef hired during a take-out, and the producer handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/game_app.h"
#include "e2e/save_game_fixture.h"
#include "framework/event_system.h"
#include "framework/game_var_settings.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/model_events.h"
#include "model/numerical_calculation_component.h"
#include "model/producer_manufacture_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "monetisation/flying_object.h"
#include "monetisation/monetisation_events.h"
#include "platform/ad_sdk.h"
#include "platform/animation_player.h"
#include "platform/audio.h"
#include "platform/haptics.h"
#include "platform/scene.h"
#include "platform/ui_controls.h"
#include "support/log_capture.h"
#include "ui/ui_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/hud_services.h"
#include "view/producer_view.h"
#include "view/view_events.h"
#include "view/world_view.h"
#include "windows/ui_new_producer_unlock.h"

namespace {

using namespace Velloran;
using Pot = ProducerManufactureComponentView;
using PotSystem = ProducerManufactureComponentViewSystem;

// Plays the game without a display in 20 ms frames and checks how a dish moves from the add-to-pot
// wait through the turn-over to the take-out. The game tests begin with StartGame, which fills
// app_, producer_ and board_. StartCook then publishes the cooking event, and Until steps frames
// until a view flag changes. Results are read from the view's fields, the scene nodes and the
// shared animation log, which a test clears before it counts. HudServices is shared too, and
// TearDown resets it.
constexpr float kFrame = 0.02f;  // s: the headless host's frame

EntityScene* Scene() { return Root::RootScene(); }
GameStatsComponent* Stats() { return Scene()->GetComponent<GameStatsComponent>(); }
CuttingBoardComponent* Boards() { return WorldSystem::GetCuttingBoardComponent(e2e::FirstWorld()); }
Pot* PotOf(Producer* p) { return PotSystem::Of(p); }
ProducerView* ViewOf(Producer* p) { return ProducerViewSystem::Of(p); }
Chef* ChefOf(Producer* p) { return p->GetComponent<Chef>(); }
// Looks at the node's own switch and not at its parents: a node switched on under a hidden parent
// still counts as active. A reference to a node that is gone counts as inactive.
bool Active(const Engine::SceneObjectRef& node) { return node.Get() != nullptr && node.Get()->ActiveSelf(); }
// A finger that was never created counts as hidden, so the checks for a missing prompt need no
// separate null test.
bool FingerShown(const EntityRef<BeginnerGuideFingerView>& finger) {
  return finger.Get() != nullptr && Active(finger.Get()->fingerObject);
}
// The name of the food object in the pot, or empty.
std::string FoodInPot(Producer* p) {
  // Only the first child of the holder is read. A missing holder and an empty one both give an
  // empty name.
  Engine::SceneObject* holder = PotOf(p)->foodIngredientTransform.Get();
  return holder != nullptr && holder->ChildCount() > 0 ? holder->Child(0).Name() : std::string();
}
const DocFoodIngredient& FoodOf(CuttingBoard* board) { return FoodIngredientSystem::DocData(board->foodIngredient.Get()); }
// Sets of a pot parameter since the log was cleared.
int SetsOf(const std::string& parameter, bool value) {
  // Records are matched by parameter name and value only, not by animator, so a set on another
  // producer's pot is counted as well.
  int n = 0;
  const auto& log = Engine::AnimationLog::Records();
  for (std::size_t i = 0; i < log.Size(); ++i)
    if (log[i].what == Engine::AnimationEvent::SetBool && log[i].name == parameter && log[i].value == value) ++n;
  return n;
}

// The board's food ingredient, linked as the board view links it.
void LinkFood(CuttingBoard* board) {
  // FoodOf reads the document through this link, so a board must be linked before its food is
  // asked for. The function returns void because the ASSERT macros need that, and a failed one
  // leaves only this helper, not the calling test.
  board->foodIngredient = EntityRef<FoodIngredient>(FoodIngredientComponentSystem::GetChild(
      WorldSystem::GetFoodIngredientComponent(e2e::FirstWorld()), CuttingBoardSystem::DocData(board).FoodId));
  ASSERT_NE(board->foodIngredient.Get(), nullptr);
}

class CookingPotViewTest : public e2e::SaveGameFixture {
 protected:
  void TearDown() override {
    // Tests install services built from their own lambdas; they are removed here so that the next
    // test does not inherit a running speed-up.
    HudServices::Reset();
    SaveGameFixture::TearDown();
  }

  // A new game past its start-up with the new-producer window closed and the first board
  // unlocked and linked to its food.
  void StartGame() {
    app_ = NewApp();
    // Start-up gets at most 200 frames, which is 4 s of game time; the assert below then reports
    // the app's own error text.
    for (int i = 0; i < 200 && !app_->StartupDone(); ++i) app_->RunFrames(1);
    ASSERT_TRUE(app_->StartupDone()) << app_->StartupError();
    app_->RunFrames(3);
    // The player closes the first unlock's window (a new game shows it).
    if (auto* window = UIComponentSystem::GetWindow<UINewProducerUnlock>(Scene()->GetComponent<UIComponent>()))
      UINewProducerUnlockSystem::OnClose(window);
    // 60 frames are 1.2 s for the game to settle after the window closes, before the board and
    // producer are looked up.
    app_->RunFrames(60);
    board_ = CuttingBoardComponentSystem::GetFirstChild(Boards());
    ASSERT_TRUE(CuttingBoardSystem::IsUnlock(board_));
    LinkFood(board_);
    producer_ = e2e::FirstProducer();
    ASSERT_NE(PotOf(producer_), nullptr);
    ASSERT_NE(ViewOf(producer_), nullptr);
  }
  CuttingBoard* UnlockSecondBoard() {
    // Enough money that the board's price cannot make the unlock fail. The check below is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
    CuttingBoard* next = CuttingBoardComponentSystem::GetNextToUnlockChild(Boards());
    EXPECT_TRUE(CuttingBoardSystem::Unlock(next, Boards()));
    LinkFood(next);
    return next;
  }
  void StartCook(CuttingBoard* board) {
    // The handlers run inside Publish: tests read the pot's new state straight after this call,
    // without running a frame.
    EntityEventSystem::Instance()->Publish(
        Scene(), ProducerAndCuttingBoardStartProducingEvent{EntityRef<Producer>(producer_), EntityRef<CuttingBoard>(board)});
  }
  // Frames until `done` holds (at most `limit`); the count.
  int Until(const std::function<bool()>& done, int limit = 3000) {
    // The condition is tested before each frame, so one that already holds returns 0 and runs
    // nothing. A timeout marks the test as failed but does not stop it; the default 3000 frames
    // are 60 s of game time.
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      app_->RunFrames(1);
    }
    ADD_FAILURE() << "never happened within " << limit << " frames";
    return limit;
  }
  // Cooks one dish with the board until the model finishes it.
  void CookToTheEnd(CuttingBoard* board) {
    StartCook(board);
    // Both waits are needed. startProducing is also false during the add-to-pot wait, so waiting
    // only for false would return at once, before the dish had cooked.
    Until([&] { return PotOf(producer_)->startProducing; });
    Until([&] { return !PotOf(producer_)->startProducing; });
  }
  // Before this flag is set a finished dish flies out by itself; afterwards it waits for the
  // take-out button. Tests of the button or of burning set it before they cook.
  void SetSaleClicked() { GameStatsComponentSystem::SetHasClickSaleBtn(Stats(), true); }

  std::unique_ptr<GameApp> app_;
  // Borrowed from the running game and filled in by StartGame. A world reset replaces the
  // entities, so the producer has to be looked up again after one.
  Producer* producer_ = nullptr;
  CuttingBoard* board_ = nullptr;
};

// --- the pot: its clock ------------------------------------------------------------------------

TEST_F(CookingPotViewTest, TheClockCountsFromTheEndOfTheAddToPotWaitAndTheModelFinishesEachDishOnce) {
  StartGame();
  Pot* pot = PotOf(producer_);
  const float addToPot = pot->itemAnimator.Get()->CurrentStateLength();
  ASSERT_GT(addToPot, 0.0f);
  // SetsOf counts from the last clear, so the counts below belong to this one cook.
  Engine::AnimationLog::Records().Clear();
  StartCook(board_);
  EXPECT_EQ(pot->producingState, ProducingState::Start);
  EXPECT_EQ(pot->producingOnceTime, producer_->GetComponent<ProducerManufactureComponent>()->producingOnceTime);
  EXPECT_EQ(SetsOf("AddToPot", true), 1);
  EXPECT_EQ(FoodInPot(producer_), FoodOf(board_).FoodIngredientPath);
  EXPECT_NE(producer_->GetComponent<ProducerManufactureComponent>()->currentItem.Get()->GetComponent<ProductView>(),
            nullptr);
  EXPECT_FALSE(Active(ViewOf(producer_)->warningTransform));

  const int waited = Until([&] { return pot->startProducing; });
  // Two frames of slack are allowed: an add-to-pot state of 1 s would have to take between 48 and
  // 52 frames.
  EXPECT_NEAR(waited * kFrame, addToPot, 2 * kFrame);
  // When the flag is first seen the clock may have counted one frame at most, so none of the
  // add-to-pot wait goes into the cooking time.
  EXPECT_LE(pot->producingTime, kFrame + 1e-6f);
  EXPECT_EQ(SetsOf("AddToPot", false), 1);
  EXPECT_TRUE(Active(pot->progress));

  // Past half time (strictly) the turn-over starts; the cooked food follows its 1300 ms.
  const float once = pot->producingOnceTime;
  Until([&] { return pot->isTurnOver; });
  // With a cooking time of 10 s the turn-over has to be seen after 5 s and no later than about
  // 5.02 s, the first frame past the half.
  EXPECT_GT(pot->producingTime, 0.5f * once);
  EXPECT_LE(pot->producingTime, 0.5f * once + kFrame + 1e-5f);
  EXPECT_EQ(pot->producingState, ProducingState::TurnOver);
  EXPECT_EQ(SetsOf("TiltingThePot", true), 1);

  const int cooked = Until([&] { return !pot->startProducing; });
  (void)cooked;
  EXPECT_EQ(pot->producingState, ProducingState::None);
  EXPECT_FALSE(Active(pot->progress));
  EXPECT_TRUE(ViewOf(producer_)->isWaitTakeOut);
  // The first dish of a new game comes out without the button: the fly-out runs at once.
  EXPECT_EQ(SetsOf("FlyPot", true), 1);
  // 200 frames are 4 s, twice the take-out's 2000 ms, so a dish finished a second time would show
  // up as a second FlyPot.
  app_->RunFrames(200);
  EXPECT_EQ(SetsOf("FlyPot", true), 1) << "the model finished the dish once";
  EXPECT_FALSE(ViewOf(producer_)->isWaitTakeOut);
  EXPECT_EQ(producer_->cuttingBoard.Get(), nullptr);
  EXPECT_FALSE(ChefOf(producer_)->isCooking);
  EXPECT_EQ(FoodInPot(producer_), "");
  app_->Quit();
}

TEST_F(CookingPotViewTest, ACookingTimeOfZeroTurnsOverAndFinishesInTheFirstClockFrame) {
  StartGame();
  Pot* pot = PotOf(producer_);
  Engine::AnimationLog::Records().Clear();
  StartCook(board_);
  // Has to come after StartCook, which puts the model's own cooking time into this field.
  pot->producingOnceTime = 0;
  Until([&] { return SetsOf("AddToPot", false) == 1; });
  const int frames = Until([&] { return SetsOf("TiltingThePot", true) == 1; });
  EXPECT_LE(frames, 1);
  EXPECT_FALSE(pot->startProducing);
  EXPECT_TRUE(ViewOf(producer_)->isWaitTakeOut) << "finished in the same frame";
  // A plain division would give NaN for 0 / 0 and infinity for 0.03 / 0; with no cooking time the
  // bar counts as full instead.
  EXPECT_EQ(PotSystem::Fill(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(PotSystem::Fill(0.03f, 0.0f), 1.0f);
  EXPECT_EQ(PotSystem::Fill(0.5f, 1.0f), 0.5f);
  app_->Quit();
}

TEST_F(CookingPotViewTest, AFoodKeyTheStoreLacksIsLoggedAndThePotStaysEmpty) {
  StartGame();
  Pot* pot = PotOf(producer_);
  const std::string_view good = FoodOf(board_).FoodIngredientPath;
  // A good food goes in first, so that the empty pot after the missing key proves the old food was
  // taken out even though nothing replaced it.
  PotSystem::RecycleAndNewObj(pot, &good);
  ASSERT_EQ(FoodInPot(producer_), good);
  testsupport::ScopedLogCapture log;
  const std::string_view missing = "Food_Nowhere";
  PotSystem::RecycleAndNewObj(pot, &missing);
  EXPECT_TRUE(log->HasError("Food_Nowhere")) << "the store names the key";
  EXPECT_EQ(FoodInPot(producer_), "");
  PotSystem::RecycleAndNewObj(pot, &good);
  EXPECT_EQ(FoodInPot(producer_), good) << "the game goes on";
  app_->Quit();
}

TEST(CookingPotSpeed, FactorsAndWaitsAsTables) {
  struct Factor {
    bool speedUp, flying;
    float expected;
  };
  // The two speed-ups add and do not multiply. Both together give 2 + 0.5 = 2.5, where 2 * 1.5
  // would be 3; flying alone gives 1 + 0.5 = 1.5.
  const float h = 2.0f, f = 0.5f;
  for (const Factor& c : {Factor{true, true, h + f}, Factor{true, false, h}, Factor{false, true, 1 + f},
                          Factor{false, false, 1.0f}})
    EXPECT_EQ(PotSystem::SpeedFactor(c.speedUp, c.flying, h, f), c.expected) << c.speedUp << c.flying;

  struct Wait {
    std::int64_t time;
    bool speedUp;
    float a;
    std::int64_t expected;
  };
  // A wait is divided by the speed and cut to whole milliseconds: 1300 / 3 gives 433, 2000 / 3
  // gives 666 and 1 / 1.5 gives 0. A speed of zero, below zero, NaN or infinity leaves the wait as
  // it was. The last row shows float arithmetic: 16777217 has no exact float and becomes 16777216
  // even at speed 1.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (const Wait& c : {Wait{1300, true, 2.0f, 650}, Wait{1300, true, 3.0f, 433}, Wait{2000, true, 3.0f, 666},
                        Wait{1300, false, 3.0f, 1300}, Wait{1300, true, 0.0f, 1300}, Wait{1300, true, -2.0f, 1300},
                        Wait{1300, true, nan, 1300}, Wait{1300, true, inf, 1300}, Wait{1, true, 1.5f, 0},
                        Wait{16777217, true, 1.0f, 16777216}})
    EXPECT_EQ(PotSystem::WaitTime(c.time, c.speedUp, c.a), c.expected) << c.time << " / " << c.a;
}

TEST_F(CookingPotViewTest, TheClockRunsAtTheFactorOfTheHandleTheChefAndTheFlyingSpeedUp) {
  StartGame();
  Pot* pot = PotOf(producer_);
  const float h = NumericalCalculationComponent::HoldHandleSpeedUpMul();
  const float d = TimeScaleComponent::Instance.Get()->GetDeltaTime();
  struct Case {
    const char* name;
    bool held, chef, flying;
    float factor;
  };
  const float f = 0.5f;
  for (const Case& c : {Case{"held", true, false, false, h}, Case{"held and flying", true, false, true, h + f},
                        Case{"flying", false, false, true, 1 + f}, Case{"nothing", false, false, false, 1},
                        Case{"own chef", false, true, false, h}}) {
    // The value 0.5 is offered in every case, also when no speed-up runs, so the held case shows
    // that it is ignored then. The lambda copies the flag because the installed services outlive
    // this pass of the loop.
    HudServices services;
    services.isSpeedUpRunning = [flying = c.flying] { return flying; };
    services.speedUpValue = [] { return 0.5; };
    HudServices::Install(services);
    pot->isHoldHandle = c.held;
    // An own chef speeds the clock by the same factor as a held handle, and either of them makes
    // IsSpeedUp true.
    ChefOf(producer_)->isUnlock = c.chef;
    EXPECT_FLOAT_EQ(PotSystem::GetDeltaTime(pot), d * c.factor) << c.name;
    EXPECT_EQ(PotSystem::IsSpeedUp(pot), c.held || c.chef) << c.name;
  }
  ChefOf(producer_)->isUnlock = false;
  pot->isHoldHandle = false;
  app_->Quit();
}

// --- the pot: the handle and the bar -----------------------------------------------------------

TEST_F(CookingPotViewTest, PressingTheHandleWithNoDishSetsOnlyTheFlagAndTheDishStartedThenCountsAtH) {
  StartGame();
  Pot* pot = PotOf(producer_);
  ProducerView* view = ViewOf(producer_);
  // The hold prompt needs this flag, and Refresh lets the view take it in; without both, the check
  // that the press hides the finger would start from a hidden finger.
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(Stats(), true);
  ProducerViewSystem::Refresh(view);
  app_->RunFrames(2);
  EXPECT_TRUE(FingerShown(view->potGuideFingerView));
  // Cleared right before the press, so an empty log afterwards means that the press set nothing on
  // an animator.
  Engine::AnimationLog::Records().Clear();
  Engine::PointerEventData event;
  auto* handle = view->potHandleTransform.Get()->GetBehaviour<ProducerPotHandle>();
  ASSERT_NE(handle, nullptr);
  handle->OnPointerDown(event);
  EXPECT_TRUE(pot->isHoldHandle);
  EXPECT_TRUE(Stats()->hasHoldOnPot);
  // The flag must reach the save data too, or the prompt could come back after a reload.
  EXPECT_TRUE(Stats()->GameStatsComponentSaveInfo->hasHoldOnPot);
  EXPECT_FALSE(FingerShown(view->potGuideFingerView));
  EXPECT_EQ(Engine::AnimationLog::Records().Size(), 0u) << "no animation while no dish cooks";
  EXPECT_FALSE(pot->progressBarMulTextTransform.Get()->Owner().ActiveSelf()) << "the bar keeps its look";

  // A dish started while the handle is held counts at H from its first frame, at speed A.
  StartCook(board_);
  EXPECT_EQ(pot->itemAnimator.Get()->Speed(), PotSystem::AnimatorSpeedMul());
  Until([&] { return pot->startProducing; });
  const float before = pot->producingTime;
  app_->RunFrames(1);
  // At the factor 2 a frame of 0.02 s adds 0.04 s of cooking. The press came before the dish, so
  // the clock has to read the flag itself and not wait for another press.
  EXPECT_NEAR(pot->producingTime - before, kFrame * NumericalCalculationComponent::HoldHandleSpeedUpMul(), 1e-5f);
  app_->Quit();
}

TEST_F(CookingPotViewTest, ReleasingDuringTheTurnOverChangesNothingAndPointerExitRestoresTheDefaultLook) {
  StartGame();
  Pot* pot = PotOf(producer_);
  auto* handle = ViewOf(producer_)->potHandleTransform.Get()->GetBehaviour<ProducerPotHandle>();
  Engine::PointerEventData event;
  StartCook(board_);
  Until([&] { return pot->startProducing; });
  handle->OnPointerDown(event);
  EXPECT_EQ(pot->progressBar.Get()->color, Pot::kSpeedUpColor);
  Until([&] { return pot->producingState == ProducingState::TurnOver; });
  // The record count is compared before and after the release, so any animation call counts,
  // whatever its parameter.
  const std::size_t records = Engine::AnimationLog::Records().Total();
  handle->OnPointerUp(event);
  EXPECT_FALSE(pot->isHoldHandle);
  EXPECT_EQ(Engine::AnimationLog::Records().Total(), records) << "no animation change";
  EXPECT_EQ(pot->progressBar.Get()->color, Pot::kSpeedUpColor) << "the look stays";

  // The state is set by hand and no frame runs inside the loop, so the pot's clock cannot change
  // it between the press and the exit. The bar is brought to the speed-up look first, which makes
  // the return to the default look visible in each state.
  for (ProducingState state :
       {ProducingState::None, ProducingState::Start, ProducingState::TurnOver, ProducingState::Ending}) {
    pot->producingState = state;
    handle->OnPointerDown(event);
    PotSystem::RefreshProgressBar(pot);
    ASSERT_EQ(pot->progressBar.Get()->color, Pot::kSpeedUpColor);
    handle->OnPointerExit(event);
    EXPECT_FALSE(pot->isHoldHandle);
    EXPECT_EQ(pot->progressBar.Get()->color, Pot::kDefaultColor) << static_cast<int>(state);
    EXPECT_FALSE(pot->progressBarMulTextTransform.Get()->Owner().ActiveSelf()) << static_cast<int>(state);
  }
  // A value outside the enum has to throw on press and on release, not pass silently as some known
  // state. The valid state is put back before the app quits.
  pot->producingState = static_cast<ProducingState>(7);
  EXPECT_THROW(handle->OnPointerDown(event), std::out_of_range);
  EXPECT_THROW(handle->OnPointerUp(event), std::out_of_range);
  pot->producingState = ProducingState::None;
  app_->Quit();
}

TEST_F(CookingPotViewTest, TheBarShowsItsColourAndFactor) {
  StartGame();
  Pot* pot = PotOf(producer_);
  struct Case {
    bool held, flying;
    float f;
    const char* label;  // empty: hidden
  };
  // The label is the clock's factor without trailing zeros: 2 + 0.5 shows as x 2.5, 1 + 0.5 as x
  // 1.5 and 1 + 1 as x 2. At factor 1 the label is hidden and the bar has its default colour.
  for (const Case& c : {Case{true, false, 0, "x 2"}, Case{true, true, 0.5f, "x 2.5"}, Case{false, true, 0.5f, "x 1.5"},
                        Case{false, true, 1.0f, "x 2"}, Case{false, false, 0, ""}}) {
    HudServices services;
    services.isSpeedUpRunning = [flying = c.flying] { return flying; };
    services.speedUpValue = [f = c.f] { return static_cast<double>(f); };
    HudServices::Install(services);
    pot->isHoldHandle = c.held;
    PotSystem::RefreshProgressBar(pot);
    const std::string expected = c.label;
    Engine::Label* label = pot->progressBarMulTextTransform.Get();
    EXPECT_EQ(label->Owner().ActiveSelf(), !expected.empty()) << expected;
    if (!expected.empty()) {
      EXPECT_EQ(label->text, expected);
    }
    EXPECT_EQ(pot->progressBar.Get()->color, expected.empty() ? Pot::kDefaultColor : Pot::kSpeedUpColor) << expected;
  }
  pot->isHoldHandle = false;
  app_->Quit();
}

// --- the producer: take-out, button and burning ------------------------------------------------

TEST_F(CookingPotViewTest, FromTheFirstSaleDishesWaitForTheButtonAndThePromptShowsUntilTheFirstTakeOut) {
  StartGame();
  SetSaleClicked();
  ProducerView* view = ViewOf(producer_);
  CookToTheEnd(board_);
  app_->RunFrames(2);
  EXPECT_TRUE(view->isWaitTakeOut);
  EXPECT_TRUE(Active(view->takeOutTransform));
  EXPECT_TRUE(FingerShown(view->takeOutGuideFingerView));
  app_->RunFrames(100);
  EXPECT_TRUE(view->isWaitTakeOut) << "waits for the button";
  // The bar fills as the wait grows: 2 s waited out of a take-out time of 10 s would be 0.2.
  EXPECT_NEAR(view->takeOutProgressBar.Get()->FillAmount(),
              view->waitTime / NumericalCalculationComponentProducerSystem::GetProducerTakeOutTime(producer_), 1e-4f);

  // The click goes through the button's own event, so the wiring from button to handler is tested
  // as well.
  view->takeOutTransform.Get()->GetBehaviour<Engine::Button>()->onClick.Invoke();
  EXPECT_TRUE(Stats()->hasClickProducerTakeOut);
  EXPECT_FALSE(Active(view->takeOutTransform));
  app_->RunFrames(2);
  EXPECT_FALSE(FingerShown(view->takeOutGuideFingerView));
  // With the two frames above this makes 101 frames, or 2.02 s, just past the take-out's 2000 ms.
  app_->RunFrames(99);
  EXPECT_FALSE(view->isWaitTakeOut);
  EXPECT_EQ(producer_->cuttingBoard.Get(), nullptr);
  app_->Quit();
}

TEST_F(CookingPotViewTest, ADishLeftToTheTakeOutTimeBurnsInTheNextFrame) {
  Engine::FakeHaptics haptics;
  Engine::Haptics::SetDevice(&haptics);
  StartGame();

  SetSaleClicked();
  ProducerView* view = ViewOf(producer_);
  CookToTheEnd(board_);
  const float t = NumericalCalculationComponentProducerSystem::GetProducerTakeOutTime(producer_);
  Until([&] { return view->waitTime >= t; });
  EXPECT_FALSE(view->isBurnt) << "found in the frame after";
  // Drops pulses from the start-up and the cook, so that the single pulse counted below belongs to
  // the burning.
  haptics.ClearRecords();
  app_->RunFrames(1);
  EXPECT_TRUE(view->isBurnt);
  EXPECT_EQ(view->waitTime, 0.0f);
  EXPECT_TRUE(view->blackSmokeParticleSystem.Get()->IsPlaying());
  EXPECT_EQ(haptics.Pulses().Size(), 1u);
  EXPECT_EQ(FoodInPot(producer_), FoodOf(board_).BurntFoodIngredientPath);
  // A burnt dish has no countdown left, so the bar must stand still over the next 20 frames, 0.4
  // s.
  const float fill = view->takeOutProgressBar.Get()->FillAmount();
  app_->RunFrames(20);
  EXPECT_EQ(view->takeOutProgressBar.Get()->FillAmount(), fill) << "the countdown stopped";
  app_->Quit();
}

TEST_F(CookingPotViewTest, ADishReachingTheTakeOutTimeDuringTheTakeOutBurnsThenAndIsHandedOverBurnt) {
  StartGame();
  SetSaleClicked();
  ProducerView* view = ViewOf(producer_);
  CookToTheEnd(board_);
  const float t = NumericalCalculationComponentProducerSystem::GetProducerTakeOutTime(producer_);
  // One second is left to the burning while the take-out lasts two, so the dish burns about
  // halfway through it.
  view->waitTime = t - 1.0f;
  ProducerViewSystem::OnTakeOut(view);
  bool burntAtHandOver = false;
  std::string shownWhenBurnt;
  // The condition also samples the view before each frame. burntAtHandOver keeps the last value
  // seen while the dish was still waiting, and the food name is taken in the first burnt frame;
  // both are needed because the hand-over clears isBurnt.
  Until([&] {
    if (view->isWaitTakeOut) {
      if (view->isBurnt && !burntAtHandOver) shownWhenBurnt = FoodInPot(producer_);
      burntAtHandOver = view->isBurnt;
    }
    return !view->isWaitTakeOut;
  });
  EXPECT_TRUE(burntAtHandOver);
  EXPECT_EQ(shownWhenBurnt, FoodOf(board_).BurntFoodIngredientPath);
  EXPECT_FALSE(view->isBurnt);
  app_->Quit();
}

TEST_F(CookingPotViewTest, AnOwnChefShowsAndHidesTheButtonInOneCallAndTakesItsDishOut) {
  StartGame();
  SetSaleClicked();
  ProducerView* view = ViewOf(producer_);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  ASSERT_TRUE(ChefSystem::Unlock(ChefOf(producer_)));  // the chef takes the free board
  EXPECT_EQ(producer_->cuttingBoard.Get(), board_);
  Pot* pot = PotOf(producer_);
  // No StartCook here: hiring the chef puts the free board on the pot by itself.
  Until([&] { return pot->startProducing; });
  Engine::AnimationLog::Records().Clear();
  Until([&] { return !pot->startProducing; });
  EXPECT_TRUE(view->isWaitTakeOut);
  // Checked with no frame in between, so the button must already be hidden when the finish has
  // been handled.
  EXPECT_FALSE(Active(view->takeOutTransform));
  EXPECT_EQ(SetsOf("FlyPot", true), 1);
  // The button does nothing for a producer with its own chef.
  ProducerViewSystem::OnTakeOut(view);
  EXPECT_EQ(SetsOf("FlyPot", true), 1);
  Until([&] { return !view->isWaitTakeOut; });
  app_->Quit();
}

TEST_F(CookingPotViewTest, TheChefPromptShowsFromLevelThreeUntilTheChefButtonIsPressed) {
  StartGame();
  ProducerView* view = ViewOf(producer_);
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  // The producer starts at level 1, so the first level-up checks the side just below the threshold
  // of 3.
  ASSERT_TRUE(ProducerSystem::LevelUp(producer_));  // level 2
  app_->RunFrames(2);
  EXPECT_FALSE(FingerShown(view->chefGuideFingerView));
  ASSERT_TRUE(ProducerSystem::LevelUp(producer_));  // level 3
  app_->RunFrames(2);
  EXPECT_TRUE(FingerShown(view->chefGuideFingerView));
  GameStatsComponentSystem::SetHasClickChefBtn(Stats(), true);
  // Refresh hides the finger within the call, so no frame is needed before the check.
  ProducerViewSystem::Refresh(view);
  EXPECT_FALSE(FingerShown(view->chefGuideFingerView));
  app_->Quit();
}

TEST_F(CookingPotViewTest, TheTutorialUpgradePanelHidesUntilTheFirstPutAndALoadedWorldShowsEveryUpgradePanel) {
  StartGame();
  ProducerView* view = ViewOf(producer_);
  EXPECT_FALSE(Active(view->upgradeTransform));
  // The flag goes first so that the event's handlers already find it set when they decide about
  // the panel.
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(Stats(), true);
  EntityEventSystem::Instance()->Publish(Scene(), PutFoodIntoProducerEvent{});
  EXPECT_TRUE(Active(view->upgradeTransform));
  // Every producer of every line is visited, locked ones included, because nothing in the loop
  // filters them.
  for (const auto& line : ConfigIdChildDictComponentSystem::Children<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(e2e::Lines())))
    for (const auto& p :
         ConfigIdChildDictComponentSystem::Children<Producer>(ProductionLineSystem::GetChildDict(line.Get()))) {
      auto* upgrade = ViewOf(p.Get())->GetComponent<ProducerUpgrade3DView>();
      ASSERT_NE(upgrade, nullptr);
      EXPECT_TRUE(upgrade->esProducerUpgradeInfo.Get()->View()->uiTransform.Get()->ActiveSelf());
    }
  app_->Quit();
}

TEST_F(CookingPotViewTest, TheWindowsAreOnTheUiLayerAndTheKitchenIsNot) {
  StartGame();
  UIWindow* hud = UIComponentSystem::GetWindow(Scene()->GetComponent<UIComponent>(), UIWindowIds::UIMain);
  ASSERT_NE(hud, nullptr);
  Engine::SceneObject* instance = hud->UISceneObject.Get();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Layer(), "UI") << instance->Path();
  // The popup root is checked on its own, since the HUD's window says nothing about the root where
  // popups go.
  Engine::SceneObject* popupRoot = Engine::SceneGraph::Instance().Find("Launcher/UIRoot/PopupRoot");
  ASSERT_NE(popupRoot, nullptr);
  EXPECT_EQ(popupRoot->Layer(), "UI");
  EXPECT_EQ(ViewOf(producer_)->templateObjTransform.Get()->Layer(), "Default");
  app_->Quit();
}

TEST_F(CookingPotViewTest, TheSoundSwitchStopsEveryFryingSoundAndRestartsOnlyWhereAChefCooks) {
  StartGame();
  ProducerView* view = ViewOf(producer_);
  ASSERT_NE(view->audioSource.Get(), nullptr);
  StartCook(board_);
  EXPECT_TRUE(view->audioSource.Get()->IsPlaying());
  EntityEventSystem::Instance()->Publish(Scene(), OnSoundValueChangeEvent{false});
  EXPECT_FALSE(view->audioSource.Get()->IsPlaying());
  EntityEventSystem::Instance()->Publish(Scene(), OnSoundValueChangeEvent{true});
  EXPECT_TRUE(view->audioSource.Get()->IsPlaying());
  // A producer whose chef does not cook stays silent.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e12);
  // The second producer of the line has the id that follows the first child's.
  Producer* second = ProductionLineSystem::GetChild(e2e::FirstLine(), ProductionLineSystem::DocData(e2e::FirstLine()).FirstChildId + 1);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(ProducerSystem::Unlock(second, e2e::FirstLine()));
  // The sound is already on, and publishing the event again makes the handler go over all
  // producers, the newly unlocked one included. Its chef is not cooking, so it must stay silent.
  EntityEventSystem::Instance()->Publish(Scene(), OnSoundValueChangeEvent{true});
  EXPECT_FALSE(ViewOf(second)->audioSource.Get()->IsPlaying());
  app_->Quit();
}

// --- a chef hired during a take-out ------------------------------------------------------------

TEST_F(CookingPotViewTest, AChefHiredDuringATakeOutHandsTheDishOverAtOnceAndTheOldTakeOutHandsNothingOver) {
  StartGame();
  SetSaleClicked();
  // The first board is still bound to the waiting dish, so the chef needs a second, free one to
  // start cooking at once.
  CuttingBoard* second = UnlockSecondBoard();
  ProducerView* view = ViewOf(producer_);
  Pot* pot = PotOf(producer_);
  CookToTheEnd(board_);
  Item* firstDish = board_->currentItem.Get();
  ASSERT_NE(firstDish, nullptr);
  ProducerViewSystem::OnTakeOut(view);
  // Ten frames, 0.2 s, place the hiring well inside the 2000 ms wait of the take-out.
  app_->RunFrames(10);
  ASSERT_TRUE(view->isWaitTakeOut);

  ASSERT_TRUE(ChefSystem::Unlock(ChefOf(producer_)));
  EXPECT_FALSE(view->isWaitTakeOut) << "taken out at once";
  EXPECT_EQ(producer_->cuttingBoard.Get(), second) << "a new cook on the other board";
  EXPECT_TRUE(ChefOf(producer_)->isCooking);
  EXPECT_EQ(board_->currentItem.Get(), nullptr) << "the waiting dish went to its board and was sold at once";
  Item* secondDish = second->currentItem.Get();
  ASSERT_NE(secondDish, nullptr);
  // At the chef's factor 2 a frame counts 0.04 s, so 8 s need 200 frames. The checks below run for
  // 91 + 60 = 151 frames and still find the dish cooking.
  pot->producingOnceTime = 8;  // still cooking (at H) well after the old take-out's wait ends
  Engine::AnimationLog::Records().Clear();

  // Together with the ten frames before the hiring this makes 101 frames, or 2.02 s since the
  // take-out began.
  app_->RunFrames(91);  // past the old take-out's 2000 ms
  EXPECT_EQ(producer_->cuttingBoard.Get(), second) << "no FinishProducing on the new cook";
  EXPECT_TRUE(ChefOf(producer_)->isCooking);
  EXPECT_EQ(second->currentItem.Get(), secondDish);
  EXPECT_EQ(producer_->GetComponent<ProducerManufactureComponent>()->currentItem.Get(), secondDish) << "not sold";
  EXPECT_TRUE(pot->startProducing);
  EXPECT_EQ(SetsOf("FlyPot", true), 0);
  app_->RunFrames(60);  // a FinishProducing of the old take-out would have let the board go by now
  EXPECT_EQ(producer_->cuttingBoard.Get(), second);
  EXPECT_TRUE(ChefOf(producer_)->isCooking);
  EXPECT_TRUE(pot->startProducing);

  // The new dish cooks and comes out normally.
  Until([&] { return !pot->startProducing; });
  EXPECT_TRUE(view->isWaitTakeOut);
  EXPECT_EQ(SetsOf("FlyPot", true), 1);
  Until([&] { return !view->isWaitTakeOut; });
  // Waits for the board to change and not for an empty reference, since the chef may take the
  // other board straight away.
  Until([&] { return producer_->cuttingBoard.Get() != second; });
  EXPECT_EQ(SetsOf("FlyPot", true), 1);
  app_->Quit();
}

TEST_F(CookingPotViewTest, ATurnOverEndingAfterItsDishWasTakenOutChangesNeitherFoodNorState) {
  StartGame();
  SetSaleClicked();
  CuttingBoard* second = UnlockSecondBoard();
  Pot* pot = PotOf(producer_);
  Engine::AnimationLog::Records().Clear();
  StartCook(board_);
  pot->producingOnceTime = 0.1f;  // turn-over and finish in one frame, the turn-over wait still pending
  // The cook is over long before the turn-over's 1300 ms, so that wait is still running when the
  // chef starts the next dish.
  Until([&] { return ViewOf(producer_)->isWaitTakeOut; });
  ASSERT_EQ(pot->producingState, ProducingState::None);
  ASSERT_TRUE(ChefSystem::Unlock(ChefOf(producer_)));  // the chef takes the dish out and cooks on the other board
  ASSERT_EQ(producer_->cuttingBoard.Get(), second);
  EXPECT_EQ(FoodInPot(producer_), FoodOf(second).FoodIngredientPath);
  // Keeps the new dish from turning over itself: half of 100 s is 50 s, while 70 frames count only
  // 1.4 s, or 2.8 s at factor 2. A change of food or state could then come only from the old wait.
  pot->producingOnceTime = 100;
  app_->RunFrames(70);  // past the old turn-over's 1300 ms
  EXPECT_EQ(FoodInPot(producer_), FoodOf(second).FoodIngredientPath) << "raw food of the new dish";
  EXPECT_EQ(pot->producingState, ProducingState::Start);
  app_->Quit();
}

// --- handlers ----------------------------------------------------------------------------------

TEST_F(CookingPotViewTest, EveryProducerResetRestartsTheStarsAndReportsTheCountAfterTheReset) {
  StartGame();
  // Money and gems are set high enough that no price can refuse the paid reset.
  PlayerInfoComponentSystem::SetMoney(e2e::Wallet(), 1e300);
  PlayerInfoComponentSystem::SetGem(e2e::Wallet(), 1000000);
  auto* level = producer_->GetComponent<WrapLevelComponent>();
  auto* stars = producer_->GetComponent<WrapStarComponent>();
  const std::int32_t id = ProducerSystem::DocData(producer_).Id;
  // The paid reset and the direct DoReset have to leave the same traces; level and stars are set
  // up again for each pass so that the second does not start from the first one's result.
  for (bool paid : {true, false}) {
    level->level = level->maxLevel;
    stars->starProgress = 5;
    app_->AdSdk().ClearRecords();
    ASSERT_TRUE(paid ? ProducerSystem::Reset(producer_) : ProducerSystem::DoReset(producer_));
    EXPECT_EQ(stars->starProgress, 1) << paid;
    // Read after the reset, so an event carrying the count from before it would not match. The
    // list is searched through because other events may have been sent as well.
    const std::int32_t resets = producer_->GetComponent<WrapResetComponent>()->reset;
    const Engine::AnalyticsEvent expected{DesignEventType::ProducerReset(), {id, resets}};
    bool sent = false;
    for (const auto& e : app_->AdSdk().AnalyticsEvents()) sent = sent || e == expected;
    EXPECT_TRUE(sent) << paid;
  }
  app_->Quit();
}

TEST_F(CookingPotViewTest, OnlyTheSpeedUpFlyingObjectRefreshesThePots) {
  StartGame();
  Pot* pot = PotOf(producer_);
  HudServices services;
  // The speed-up counts as running from the start, so any refresh of the pot would show the label.
  // That it stays hidden after the free-money events proves that they refreshed nothing.
  services.isSpeedUpRunning = [] { return true; };
  services.speedUpValue = [] { return 0.5; };
  HudServices::Install(services);
  auto* freeMoney = Scene()->AddChild<FlyingObject, std::int32_t>(static_cast<std::int32_t>(EFlyingObjectType::FreeMoney));
  auto* speedUp = Scene()->AddChild<FlyingObject, std::int32_t>(static_cast<std::int32_t>(EFlyingObjectType::SpeedUp));
  EntityEventSystem::Instance()->Publish(Scene(), FlyingObjectActionStartEvent{EntityRef<FlyingObject>(freeMoney)});
  EntityEventSystem::Instance()->Publish(Scene(), FlyingObjectActionStopEvent{EntityRef<FlyingObject>(freeMoney)});
  EXPECT_FALSE(pot->progressBarMulTextTransform.Get()->Owner().ActiveSelf());
  EntityEventSystem::Instance()->Publish(Scene(), FlyingObjectActionStartEvent{EntityRef<FlyingObject>(speedUp)});
  EXPECT_TRUE(pot->progressBarMulTextTransform.Get()->Owner().ActiveSelf());
  EXPECT_EQ(pot->progressBarMulTextTransform.Get()->text, "x 1.5");
  freeMoney->Dispose();
  speedUp->Dispose();
  app_->Quit();
}

TEST_F(CookingPotViewTest, AnAdvertisementHoldsTheTakeOutAndThePotWaits) {
  StartGame();
  SetSaleClicked();
  ProducerView* view = ViewOf(producer_);
  Pot* pot = PotOf(producer_);
  TimeScaleComponent* clock = TimeScaleComponent::Instance.Get();
  StartCook(board_);
  clock->Pause();  // as the ad view does while an ad shows
  // 100 frames are 2 s of held time; the wait ends only after the clock restarts.
  app_->RunFrames(100);
  EXPECT_FALSE(pot->startProducing) << "the add-to-pot wait holds";
  clock->Restart();
  // startProducing alone is not enough, because it is still false here from before the cook.
  Until([&] { return !pot->startProducing && view->isWaitTakeOut; });
  ProducerViewSystem::OnTakeOut(view);
  clock->Pause();
  // 200 frames are 4 s, twice the take-out's wait. None of it may count, so after the restart the
  // full 2000 ms still have to pass, which the 101 frames below cover.
  app_->RunFrames(200);
  EXPECT_TRUE(view->isWaitTakeOut) << "the 2000 ms hold";
  clock->Restart();
  app_->RunFrames(101);
  EXPECT_FALSE(view->isWaitTakeOut);
  app_->Quit();
}

TEST_F(CookingPotViewTest, AWorldResetDuringATakeOutOrATurnOverEndsTheirWaitsQuietly) {
  for (bool duringTakeOut : {true, false}) {
    StartGame();
    SetSaleClicked();
    Pot* pot = PotOf(producer_);
    StartCook(board_);
    if (duringTakeOut) {
      Until([&] { return !pot->startProducing && ViewOf(producer_)->isWaitTakeOut; });
      ProducerViewSystem::OnTakeOut(ViewOf(producer_));
    } else {
      Until([&] { return pot->producingState == ProducingState::TurnOver; });
    }
    // Five frames, 0.1 s, leave the take-out's or the turn-over's wait pending when the world is
    // reset.
    app_->RunFrames(5);
    // An entity reference reads as null once its entity is gone, while the plain pointers must not
    // be used after the reset.
    const EntityRef<ProducerView> oldView(ViewOf(producer_));
    const EntityRef<Pot> oldPot(pot);
    e2e::MakeResettable();
    // A fatal assert inside the helper leaves only the helper, so the test has to stop by itself
    // here.
    if (HasFatalFailure()) return;
    bool done = false;
    // The flag is passed as a parameter and not captured: a coroutine keeps its parameters in its
    // own frame, while captures would die with the temporary lambda at the end of this statement.
    [](bool* flag) -> ET::ETTask {
      co_await WorldSystem::Reset(e2e::FirstWorld());
      *flag = true;
    }(&done).Forget();
    // Checked before any frame runs, so the reset has to remove the old views in its first step,
    // up to where it first waits.
    EXPECT_EQ(oldView.Get(), nullptr);
    EXPECT_EQ(oldPot.Get(), nullptr);
    // 150 frames are 3 s, longer than both the 2000 ms of the take-out and the 1300 ms of the
    // turn-over. A leftover wait that still acted would have changed the new producer by then.
    app_->RunFrames(150);  // past every pending wait
    EXPECT_TRUE(done);
    Producer* first = e2e::FirstProducer();
    ASSERT_NE(PotOf(first), nullptr);
    EXPECT_EQ(PotOf(first)->producingState, ProducingState::None);
    EXPECT_FALSE(ViewOf(first)->isWaitTakeOut);
    app_->Quit();
    // The old game is destroyed before the next pass builds its own.
    app_.reset();
  }
}

}  // namespace
