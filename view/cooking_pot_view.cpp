/*
 * Drives the look of a cooking pot and the clock of the dish in it. Start runs the add-to-pot
 * step, whose end starts the clock through RefreshParticle. Update then advances producingTime,
 * launches the turn-over once past half time, and reports the dish finished when the time is full.
 * The handle's pointer events set isHoldHandle, which speeds up clock, animator and waits, while
 * producingState decides whether a press may change the animation. The timed steps are coroutines
 * that hold the view by EntityRef and look it up again after their wait, as it may be disposed
 * meanwhile.
 */
#include "view/cooking_pot_view.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "framework/log.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/numerical_calculation_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/wrap_unlock_component.h"
#include "platform/tween.h"
#include "ui/number_text.h"
#include "view/hud_services.h"
#include "view/producer_view.h"
#include "view/scene_binding.h"

namespace Velloran {

namespace {

using View = ProducerManufactureComponentView;

// Lengths at normal speed. The steps pass them through GetWaitTime, which shortens them while the
// pot is sped up so that they keep pace with the animator.
constexpr std::int64_t kTurnOverMs = 1300;
constexpr std::int64_t kFlyPotMs = 2000;
constexpr float kLookSeconds = 0.2f;

// Throws instead of returning null, so the steps can pass the result straight to WaitAsync.
ScaleTimerComponent* UnscaledTimer() {
  TimeScaleComponent* timeScale = TimeScaleComponent::Instance.Get();
  if (timeScale == nullptr || timeScale->unscaleTimerComponent == nullptr)
    throw std::logic_error("no TimeScaleComponent: the pot cannot wait");
  return timeScale->unscaleTimerComponent;
}

// Looks only at the producer's own Chef component. A temporary chef does not count here;
// RefreshChefHand adds that case itself.
bool OwnChefUnlocked(const Producer* producer) {
  const auto* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  return chef != nullptr && chef->isUnlock;
}

bool ChefCooking(const Producer* producer) {
  const auto* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  return chef != nullptr && chef->isCooking;
}

// A view without a producer counts as not automatic.
bool IsAuto(const View* self) {
  const Producer* producer = ProducerManufactureComponentViewSystem::GetProducer(self);
  return producer != nullptr && ProducerSystem::IsAutoProducing(producer);
}

bool HasCurrentDish(const View* self) {
  const auto* manufacture = self->GetParent<ProducerManufactureComponent>();
  return manufacture != nullptr && manufacture->currentItem.Get() != nullptr;
}

// The food ingredient record of the board the producer cooks for, or null.
const DocFoodIngredient* BoardFood(const View* self) {
  const Producer* producer = ProducerManufactureComponentViewSystem::GetProducer(self);
  const CuttingBoard* board = producer != nullptr ? producer->cuttingBoard.Get() : nullptr;
  const FoodIngredient* food = board != nullptr ? board->foodIngredient.Get() : nullptr;
  return food != nullptr ? &FoodIngredientSystem::DocData(food) : nullptr;
}

// A pot without an animator skips the parameter, so the steps still run their waits and state
// changes.
void SetBool(View* self, const char* parameter, bool value) {
  if (Engine::AnimationPlayer* animator = self->itemAnimator.Get()) animator->SetBool(parameter, value);
}

void PlayEffect(const Engine::BehaviourRef<Engine::ParticleEffect>& effect, bool play) {
  if (Engine::ParticleEffect* e = effect.Get()) {
    if (play)
      e->Play();
    else
      e->Stop();
  }
}

void TweenScale(const Engine::SceneObjectRef& node, float scale) {
  if (Engine::SceneObject* o = node.Get()) Engine::Tweens::Instance().Scale(*o, {scale, scale, scale}, kLookSeconds);
}

// Add-to-pot: the raw food goes in; the clock starts from 0 at the end of the wait.
ET::ETVoid PlayAddToPot(EntityRef<View> ref) {
  View* self = ref.Get();
  // The speed is set before the wait is computed, so animation and wait start from the same
  // speed-up state.
  ProducerManufactureComponentViewSystem::SetAnimatorSpeed(self);
  SetBool(self, "AddToPot", true);
  const DocFoodIngredient* food = BoardFood(self);
  ProducerManufactureComponentViewSystem::RecycleAndNewObj(self, food != nullptr ? &food->FoodIngredientPath : nullptr);
  const Engine::AnimationPlayer* animator = self->itemAnimator.Get();
  const float length = animator != nullptr ? animator->CurrentStateLength() : 0.0f;
  // The state length is in seconds: 1.5 gives 1500 ms. Without an animator the length is 0 and the
  // clock starts with no real delay.
  const auto ms = static_cast<std::int64_t>(length * 1000.0f);
  // The wait is fixed when it begins. Pressing or releasing the handle during it changes the bar
  // and animation, but not this length.
  co_await ScaleTimerComponentSystem::WaitAsync(UnscaledTimer(),
                                                ProducerManufactureComponentViewSystem::GetWaitTime(self, ms));
  if ((self = ref.Get()) == nullptr) co_return;
  SetBool(self, "AddToPot", false);
  // Resets the clock to 0 and sets startProducing, which lets Update begin counting. Before this
  // point the dish makes no progress.
  ProducerManufactureComponentViewSystem::RefreshParticle(self, true);
}

// Turn-over: belongs to the dish it started with; once that dish has left the pot (the producer
// lost or changed its board, or the board holds another dish) its end changes nothing.
ET::ETVoid TurnOverPot(EntityRef<View> ref) {
  View* self = ref.Get();
  Producer* producer = ProducerManufactureComponentViewSystem::GetProducer(self);
  // Board and dish are remembered as references before the wait, so that the check after it can
  // tell whether the same dish is still in the pot.
  const EntityRef<CuttingBoard> board = producer != nullptr ? producer->cuttingBoard : EntityRef<CuttingBoard>();
  const EntityRef<Item> dish = board.Get() != nullptr ? board.Get()->currentItem : EntityRef<Item>();
  // While this state lasts, DefaultSpeedProducing and SpeedUpProducing leave the animation alone,
  // so using the handle cannot break off the tilt.
  self->producingState = ProducingState::TurnOver;
  ProducerManufactureComponentViewSystem::PlayTurnOvePotAni(self);
  co_await ScaleTimerComponentSystem::WaitAsync(UnscaledTimer(),
                                                ProducerManufactureComponentViewSystem::GetWaitTime(self, kTurnOverMs));
  if ((self = ref.Get()) == nullptr) co_return;
  producer = ProducerManufactureComponentViewSystem::GetProducer(self);
  CuttingBoard* now = producer != nullptr ? producer->cuttingBoard.Get() : nullptr;
  if (now == nullptr || now != board.Get() || now->currentItem.Get() != dish.Get()) co_return;
  const DocFoodIngredient* food = BoardFood(self);
  // The raw food is swapped for the finished one only when the tilt has ended. Without a food
  // record the holder is just emptied.
  ProducerManufactureComponentViewSystem::RecycleAndNewObj(self,
                                                           food != nullptr ? &food->FinishedFoodIngredientPath : nullptr);
  self->producingState = ProducingState::Ending;
  ProducerManufactureComponentViewSystem::StartAnimation(self);
  // A press made during the tilt only set the flag. It takes effect here, after the state is
  // Ending, because SpeedUpProducing would ignore it in TurnOver.
  if (self->isHoldHandle) ProducerManufactureComponentViewSystem::SpeedUpProducing(self);
}

ET::ETVoid FlyPot(EntityRef<View> ref) {
  View* self = ref.Get();
  ProducerManufactureComponentViewSystem::SetAnimatorSpeed(self);
  SetBool(self, "FlyPot", true);
  co_await ScaleTimerComponentSystem::WaitAsync(UnscaledTimer(),
                                                ProducerManufactureComponentViewSystem::GetWaitTime(self, kFlyPotMs));
  if ((self = ref.Get()) == nullptr) co_return;
  SetBool(self, "FlyPot", false);
  // A null key empties the holder: the food leaves the pot when the flight ends.
  ProducerManufactureComponentViewSystem::RecycleAndNewObj(self, nullptr);
}

// Starts a step without waiting for its end. The step gets a reference instead of the raw view,
// since it outlives this call. Update checks its view again afterwards, and Start its dish.
void RunStep(ET::ETVoid (*step)(EntityRef<View>), View* self) { step(EntityRef<View>(self)).Forget(); }

// Start or Ending: the handle changes the speed; a value outside the enumeration throws.
bool CooksOutsideTurnOver(ProducingState state) {
  switch (state) {
    case ProducingState::None:
    case ProducingState::TurnOver:
      return false;
    case ProducingState::Start:
    case ProducingState::Ending:
      return true;
  }
  throw std::out_of_range("producingState: " + std::to_string(static_cast<int>(state)));
}

}  // namespace

ET::ETTask ProductViewSystem::Load(ProductView*, Engine::SceneObject*) { co_return; }

// --- the handle ---------------------------------------------------------------------------------

void ProducerPotHandle::OnPointerDown(Engine::PointerEventData&) {
  Producer* p = producer.Get();
  // Of returns null for a null producer, so p can be used freely once the view has been found.
  View* view = ProducerManufactureComponentViewSystem::Of(p);
  if (view == nullptr) return;
  // The stats and guide calls below run code of other components that may dispose the view, so it
  // is looked up again before its state is read.
  const EntityRef<View> ref(view);
  view->isHoldHandle = true;
  if (auto* stats = Root::RootScene()->GetComponent<GameStatsComponent>())
    GameStatsComponentSystem::SetHasHoldOnPot(stats, true);
  if (ProducerView* producerView = p->GetComponent<ProducerView>()) ProducerViewSystem::RefreshPotGuide(producerView);
  if ((view = ref.Get()) == nullptr) return;
  // In None and TurnOver the press is only remembered in isHoldHandle; TurnOverPot applies it when
  // the tilt ends.
  if (CooksOutsideTurnOver(view->producingState)) ProducerManufactureComponentViewSystem::SpeedUpProducing(view);
}

void ProducerPotHandle::OnPointerUp(Engine::PointerEventData&) {
  View* view = ProducerManufactureComponentViewSystem::Of(producer.Get());
  if (view == nullptr) return;
  // Cleared first, because the refresh below works out the speed-up from this flag.
  view->isHoldHandle = false;
  if (CooksOutsideTurnOver(view->producingState)) ProducerManufactureComponentViewSystem::DefaultSpeedProducing(view);
}

void ProducerPotHandle::OnPointerExit(Engine::PointerEventData&) {
  View* view = ProducerManufactureComponentViewSystem::Of(producer.Get());
  if (view == nullptr) return;
  view->isHoldHandle = false;
  // Called whatever the state, unlike on pointer up, so the bar is refreshed in None and TurnOver
  // too. The idle animation is still limited to Start and Ending by the callee.
  ProducerManufactureComponentViewSystem::DefaultSpeedProducing(view);
}

// --- the pot view -------------------------------------------------------------------------------

View* ProducerManufactureComponentViewSystem::Of(const Producer* producer) {
  // Walks down from the producer to its manufacture component and on to the view; a gap at either
  // step gives null. GetProducer goes the opposite way.
  const auto* manufacture = producer != nullptr ? producer->GetComponent<ProducerManufactureComponent>() : nullptr;
  return manufacture != nullptr ? manufacture->GetComponent<View>() : nullptr;
}

Producer* ProducerManufactureComponentViewSystem::GetProducer(const View* self) {
  const auto* manufacture = self != nullptr ? self->GetParent<ProducerManufactureComponent>() : nullptr;
  return manufacture != nullptr ? ProducerManufactureComponentSystem::GetProducer(manufacture) : nullptr;
}

ET::ETTask ProducerManufactureComponentViewSystem::Load(View* self, Engine::SceneObject* node) {
  // The indices below follow the order of View::kRows, so a row that is moved or inserted there
  // shifts them here as well.
  const auto nodes = SceneBinding::Resolve(node, View::kRows, "ProducerManufactureComponentView");
  self->templateObjTransform = node->Ref();
  self->itemTransform = nodes[0]->Ref();
  self->itemAnimator = Engine::BehaviourRef<Engine::AnimationPlayer>(nodes[0]->GetBehaviourInChildren<Engine::AnimationPlayer>(true));
  self->foodIngredientTransform = nodes[1]->Ref();
  self->fireParticleSystem =
      Engine::BehaviourRef<Engine::ParticleEffect>(nodes[7]->GetBehaviourInChildren<Engine::ParticleEffect>(true));
  self->progress = nodes[2]->Ref();
  // The progress canvas stays hidden until RefreshParticle starts the clock and shows it.
  nodes[2]->SetActive(false);
  self->progressBar = Engine::BehaviourRef<Engine::Image>(nodes[3]->GetBehaviour<Engine::Image>());
  self->progressBarBg = nodes[4]->Ref();
  self->progressBarMulTextTransform = Engine::BehaviourRef<Engine::Label>(nodes[5]->GetBehaviour<Engine::Label>());
  nodes[5]->SetActive(false);
  if (Engine::Image* bar = self->progressBar.Get()) {
    bar->SetFillAmount(0);
    bar->color = View::kDefaultColor;
  }
  PlayEffect(self->fireParticleSystem, false);
  self->smokeParticleSystem = Engine::BehaviourRef<Engine::ParticleEffect>(nodes[8]->GetBehaviour<Engine::ParticleEffect>());
  self->bubbleParticleSystem = Engine::BehaviourRef<Engine::ParticleEffect>(nodes[9]->GetBehaviour<Engine::ParticleEffect>());
  self->chefHandTransform = nodes[6]->Ref();
  // Comes last, as it works on the node, hand and bar references bound above.
  Refresh(self);
  co_return;
}

void ProducerManufactureComponentViewSystem::Refresh(View* self) {
  const Producer* producer = GetProducer(self);
  // A missing producer hides the pot just as a locked one does.
  if (Engine::SceneObject* node = self->templateObjTransform.Get())
    node->SetActive(producer != nullptr && ProducerSystem::IsUnlock(producer));
  // Shows the hand for the producer's own chef only; RefreshChefHand also shows it for a temporary
  // one.
  if (Engine::SceneObject* hand = self->chefHandTransform.Get()) hand->SetActive(OwnChefUnlocked(producer));
  RefreshProgressBar(self);
}

void ProducerManufactureComponentViewSystem::RefreshChefHand(View* self) {
  const Producer* producer = GetProducer(self);
  if (Engine::SceneObject* hand = self->chefHandTransform.Get())
    hand->SetActive(OwnChefUnlocked(producer) || HudServices::IsTempChefWorking());
}

void ProducerManufactureComponentViewSystem::StartAnimation(View* self) {
  // Tossing needs both automatic production and a chef who is cooking. A held handle is not
  // considered here; callers add it through SpeedUpProducing.
  if (IsAuto(self) && ChefCooking(GetProducer(self)))
    PlayTossThePotAni(self);
  else
    PlayIdleAni(self);
}

void ProducerManufactureComponentViewSystem::Start(View* self) {
  auto* manufacture = self->GetParent<ProducerManufactureComponent>();
  Item* dish = manufacture != nullptr ? manufacture->currentItem.Get() : nullptr;
  if (dish == nullptr) return;
  // Set before the step starts, so the handle already has an effect while the food is going in.
  self->producingState = ProducingState::Start;
  // Update measures against this copy, so a later change of the manufacture component's time does
  // not reach the dish in the pot.
  self->producingOnceTime = manufacture->producingOnceTime;
  const EntityRef<Item> dishRef(dish);
  RunStep(&PlayAddToPot, self);
  // Starting the step may have disposed the dish, so it is read again through its reference.
  if ((dish = dishRef.Get()) == nullptr) return;
  ProductView* product = dish->GetComponent<ProductView>();
  // A dish that already has a product view keeps it; only a new one takes a view from the pool.
  if (product == nullptr) product = dish->AddComponentFromPool<ProductView>();
  ProductViewSystem::Load(product, self->itemTransform.Get()).Forget();
}

void ProducerManufactureComponentViewSystem::Finish(View* self) {
  // Without a current dish nothing is reset: state, clock and effects stay as they are.
  if (!HasCurrentDish(self)) return;
  self->producingState = ProducingState::None;
  PlayIdleAni(self);
  RefreshParticle(self, false);
}

// Ends the clock and the effects but leaves producingState and the food in the pot untouched,
// unlike Finish, which also returns the state to None.
void ProducerManufactureComponentViewSystem::Stop(View* self) { RefreshParticle(self, false); }

void ProducerManufactureComponentViewSystem::PlayOnce(View* self) {
  if (HasCurrentDish(self)) StartAnimation(self);
}

void ProducerManufactureComponentViewSystem::PlayFlyPot(View* self) { RunStep(&FlyPot, self); }

void ProducerManufactureComponentViewSystem::RecycleAndNewObj(View* self, const std::string_view* key) {
  Engine::SceneObject* holder = self->foodIngredientTransform.Get();
  if (holder == nullptr) return;
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) throw std::logic_error("no SceneObjectPoolContainer: the pot cannot show its food");
  // One call fetches one object at most, so the first child is the food shown so far. It goes back
  // to its pool before the next one arrives.
  if (holder->ChildCount() > 0) pools->Recycle(&holder->Child(0));
  if (key == nullptr || key->empty()) return;
  // A food that cannot be fetched is logged and the pot stays empty. An exception from here would
  // end PlayAddToPot before it starts the clock, and the dish would never finish.
  try {
    pools->AddNewPool(*key);
    pools->Fetch(*key, holder);
  } catch (const std::exception& e) {
    LogPrinter::Error(e);
  }
}

void ProducerManufactureComponentViewSystem::RefreshParticle(View* self, bool start) {
  // Reset on start and on stop alike, so each dish counts from 0.
  self->producingTime = 0;
  self->startProducing = start;
  if (Engine::Image* bar = self->progressBar.Get()) bar->SetFillAmount(0);
  if (Engine::SceneObject* canvas = self->progress.Get()) canvas->SetActive(start);
  PlayEffect(self->fireParticleSystem, start);
  PlayEffect(self->smokeParticleSystem, start);
  PlayEffect(self->bubbleParticleSystem, start);
  if (start) {
    StartAnimation(self);
    return;
  }
  // Cleared on the stop path only, which lets the next dish have its own turn-over.
  self->isTurnOver = false;
  DefaultSpeedProducing(self);
}

void ProducerManufactureComponentViewSystem::DefaultSpeedProducing(View* self) {
  RefreshProgressBar(self);
  // An automatic pot keeps its toss when the handle is released, and a pot that is turning over
  // keeps its tilt. The bar above is refreshed in either case.
  if ((self->producingState == ProducingState::Start || self->producingState == ProducingState::Ending) && !IsAuto(self))
    PlayIdleAni(self);
}

void ProducerManufactureComponentViewSystem::SpeedUpProducing(View* self) {
  RefreshProgressBar(self);
  // With an own chef unlocked, the handle does not start the toss; StartAnimation decides it from
  // the chef's state. The bar still shows the speed-up.
  if (!OwnChefUnlocked(GetProducer(self)) &&
      (self->producingState == ProducingState::Start || self->producingState == ProducingState::Ending))
    PlayTossThePotAni(self);
}

void ProducerManufactureComponentViewSystem::RefreshProgressBar(View* self) {
  const bool speedUp = IsSpeedUp(self);
  const bool flying = IsFlyingObjectSpeedUp();
  Engine::Image* bar = self->progressBar.Get();
  Engine::Label* label = self->progressBarMulTextTransform.Get();
  if (speedUp || flying) {
    // The label shows the same factor that GetDeltaTime applies to the clock, so both have to go
    // on using SpeedFactor.
    const float factor =
        SpeedFactor(speedUp, flying, NumericalCalculationComponent::HoldHandleSpeedUpMul(), GetFlyingSpeedUpValue());
    TweenScale(self->progressBarBg, 1.5f);
    if (bar != nullptr) {
      TweenScale(bar->Owner().Ref(), 1.5f);
      bar->color = View::kSpeedUpColor;
    }
    if (label != nullptr) {
      // The label starts hidden in Load and is switched on only while some speed-up runs.
      label->Owner().SetActive(true);
      label->text = "x " + NumberText::General(factor);
    }
    return;
  }
  TweenScale(self->progressBarBg, 1.0f);
  if (bar != nullptr) {
    TweenScale(bar->Owner().Ref(), 1.0f);
    bar->color = View::kDefaultColor;
  }
  if (label != nullptr) label->Owner().SetActive(false);
}

void ProducerManufactureComponentViewSystem::SetAnimatorSpeed(View* self) {
  // Only a held handle or automatic production speeds up the animator. The flying-object bonus
  // makes the clock faster but leaves the animation at normal speed.
  if (Engine::AnimationPlayer* animator = self->itemAnimator.Get())
    animator->SetSpeed(IsSpeedUp(self) ? AnimatorSpeedMul() : 1.0f);
}

void ProducerManufactureComponentViewSystem::PlayIdleAni(View* self) {
  SetAnimatorSpeed(self);
  // Idle, toss and tilt each write both flags, so toss and tilt are never left on together.
  // AddToPot and FlyPot belong to their own steps and are not touched here.
  SetBool(self, "TossThePot", false);
  SetBool(self, "TiltingThePot", false);
}

void ProducerManufactureComponentViewSystem::PlayTossThePotAni(View* self) {
  SetAnimatorSpeed(self);
  SetBool(self, "TossThePot", true);
  SetBool(self, "TiltingThePot", false);
}

void ProducerManufactureComponentViewSystem::PlayTurnOvePotAni(View* self) {
  SetAnimatorSpeed(self);
  SetBool(self, "TossThePot", false);
  SetBool(self, "TiltingThePot", true);
}

bool ProducerManufactureComponentViewSystem::IsSpeedUp(const View* self) { return self->isHoldHandle || IsAuto(self); }

bool ProducerManufactureComponentViewSystem::IsFlyingObjectSpeedUp() { return HudServices::IsSpeedUpRunning(); }

float ProducerManufactureComponentViewSystem::GetFlyingSpeedUpValue() {
  // Gives 0 while no bonus runs, which adds nothing to the factor.
  return IsFlyingObjectSpeedUp() ? static_cast<float>(HudServices::SpeedUpValue()) : 0.0f;
}

float ProducerManufactureComponentViewSystem::SpeedFactor(bool speedUp, bool flying, float h, float f) {
  // The bonus is added, not multiplied. With h = 3 and f = 2, a held handle gives 3, both together
  // 5, the bonus alone 1 + 2 = 3, and neither 1.
  if (speedUp) return flying ? h + f : h;
  return flying ? 1.0f + f : 1.0f;
}

float ProducerManufactureComponentViewSystem::GetDeltaTime(const View* self) {
  const TimeScaleComponent* timeScale = TimeScaleComponent::Instance.Get();
  // Without a TimeScaleComponent the step is 0 and the clock stands still.
  const float d = timeScale != nullptr ? timeScale->GetDeltaTime() : 0.0f;
  const bool speedUp = IsSpeedUp(self);
  const bool flying = IsFlyingObjectSpeedUp();
  if (!speedUp && !flying) return d;
  // A frame of 0.02 with a factor of 3 moves the clock by 0.06.
  return d * SpeedFactor(speedUp, flying, NumericalCalculationComponent::HoldHandleSpeedUpMul(), GetFlyingSpeedUpValue());
}

float ProducerManufactureComponentViewSystem::AnimatorSpeedMul() {
  const float a = NumericalCalculationComponent::AnimatorSpeedMul();
  // A zero, negative, infinite or NaN multiplier falls back to normal speed, so the animation
  // cannot freeze or run backwards.
  return std::isfinite(a) && a > 0.0f ? a : 1.0f;
}

std::int64_t ProducerManufactureComponentViewSystem::WaitTime(std::int64_t time, bool speedUp, float a) {
  if (!speedUp) return time;
  // The same fallback as in AnimatorSpeedMul, so wait and animation agree, and the division never
  // meets zero.
  const float divisor = std::isfinite(a) && a > 0.0f ? a : 1.0f;
  // The fraction is dropped: 1300 ms at a multiplier of 1.5 is 866.67 and becomes 866.
  return static_cast<std::int64_t>(std::trunc(static_cast<float>(time) / divisor));
}

std::int64_t ProducerManufactureComponentViewSystem::GetWaitTime(const View* self, std::int64_t time) {
  // The multiplier is passed on unchecked, because WaitTime does the checking.
  return WaitTime(time, IsSpeedUp(self), NumericalCalculationComponent::AnimatorSpeedMul());
}

float ProducerManufactureComponentViewSystem::Fill(float time, float total) {
  // A total of zero or less shows a full bar and avoids the division. Otherwise 3 of 4 gives 0.75,
  // and the last frame can go slightly above 1.
  return total > 0.0f ? time / total : 1.0f;
}

void ProducerManufactureComponentViewUpdateSystem::Update(View* self) {
  using S = ProducerManufactureComponentViewSystem;
  // False during the add-to-pot wait and after the end of a dish, so the clock moves only in
  // between.
  if (!self->startProducing) return;
  self->producingTime += S::GetDeltaTime(self);
  if (Engine::Image* bar = self->progressBar.Get()) bar->SetFillAmount(S::Fill(self->producingTime, self->producingOnceTime));
  const EntityRef<View> ref(self);
  // Strictly past half: with a total of 10, exactly 5 does not trigger it, but the next frame
  // beyond does. The flag is set before the step starts, so a dish turns over only once.
  if (!self->isTurnOver && self->producingTime - 0.5f * self->producingOnceTime > 0.0f) {
    self->isTurnOver = true;
    RunStep(&TurnOverPot, self);
    // Starting the step may have disposed the view, and the lines below still use it.
    if ((self = ref.Get()) == nullptr) return;
  }
  // With a total of 0 this already holds on the first counted frame.
  if (self->producingTime >= self->producingOnceTime) {
    // Cleared before Finish, so the next frame cannot finish the same dish again. Clearing it
    // afterwards could stop a clock that was started during that call.
    self->startProducing = false;
    if (auto* manufacture = self->GetParent<ProducerManufactureComponent>())
      ProducerManufactureComponentSystem::Finish(manufacture);
  }
}

void ProducerManufactureComponentViewDestroySystem::Destroy(View*) {}

}  // namespace Velloran
