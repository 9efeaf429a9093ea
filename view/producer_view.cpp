/*
 * Drives a producer's scene instance: binds its nodes and panels, mirrors the model's state onto
 * them and runs the take-out of a dish. Load wires the nodes, waits for the pot view and ends in
 * Refresh. WaitTakeOut opens the waiting phase, UpdateBurning advances it towards burnt, and
 * TakeOut or CheckTakeOut closes it through AfterTakeOut; isWaitTakeOut, isBurnt and waitTime
 * carry the phase between them. The view can vanish during a wait or a call into other code, so
 * the methods keep an EntityRef and read it again before going on.
 */
#include "view/producer_view.h"

#include <stdexcept>

#include "framework/asset_container.h"
#include "framework/global_component.h"
#include "framework/log.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer.h"
#include "model/producer_manufacture_component.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/touch.h"
#include "platform/ui_controls.h"
#include "view/beginner_guide_finger_view.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/layer_name.h"
#include "view/scene_binding.h"
#include "view/vibration_view_component.h"
#include "view/view_scene_services.h"
#include "view/world_space_panel.h"
#include "view/world_view.h"
#include "view/wrap_canvas.h"

namespace Velloran {

namespace {

constexpr std::int64_t kTakeOutMs = 2000;

GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

// Reads one boolean of the stats through a member pointer. Without a root scene or stats it gives
// false, so a negated test such as !Flag(...) holds in that case.
bool Flag(bool GameStatsComponent::*flag) {
  const GameStatsComponent* stats = Stats();
  return stats != nullptr && stats->*flag;
}

bool OwnChefUnlocked(const Producer* producer) {
  const auto* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  return chef != nullptr && chef->isUnlock;
}

bool IsUnlocked(const Producer* producer) { return producer != nullptr && ProducerSystem::IsUnlock(producer); }

void SetActive(const Engine::SceneObjectRef& node, bool active) {
  if (Engine::SceneObject* o = node.Get()) o->SetActive(active);
}

void SetCountdown(ProducerView* self, float fill) {
  if (Engine::Image* bar = self->takeOutProgressBar.Get()) bar->SetFillAmount(fill);
}

void StopBlackSmoke(ProducerView* self) {
  if (Engine::ParticleEffect* smoke = self->blackSmokeParticleSystem.Get()) smoke->Stop();
}

ProducerManufactureComponentView* PotOf(const ProducerView* self) {
  return ProducerManufactureComponentViewSystem::Of(ProducerViewSystem::GetProducer(self));
}

CuttingBoardView* BoardViewOf(const CuttingBoard* board) {
  return board != nullptr ? board->GetComponent<CuttingBoardView>() : nullptr;
}

// Ends the waiting phase. It has to run after SetMoneyValue, which is given isBurnt; clearing the
// flag earlier would price a burnt dish as a good one.
void AfterTakeOut(ProducerView* self) {
  self->isWaitTakeOut = false;
  self->isBurnt = false;
  self->waitTime = 0;
  SetActive(self->warningTransform, true);
}

// Take-outs made before the sale button was ever clicked are not recorded, so the take-out prompt
// can still appear later. Once recorded, the refresh hides the prompt, since its condition needs
// the flag to be false.
void MarkTakeOutClicked(ProducerView* self) {
  if (!Flag(&GameStatsComponent::hasClickSaleBtn)) return;
  if (GameStatsComponent* stats = Stats()) GameStatsComponentSystem::SetHasClickProducerTakeOut(stats, true);
  ProducerViewSystem::RefreshTakeOutGuide(self);
}

// The first load of a finger prompt under the prompt's node, then its show.
ET::ETVoid LoadGuide(EntityRef<ProducerView> ref, EntityRef<BeginnerGuideFingerView> ProducerView::*field,
                     std::size_t row) {
  ProducerView* self = ref.Get();
  Engine::SceneObject* node = self->templateObjTransform.Get();
  Engine::SceneObject* at = node != nullptr ? Engine::FindDeepChild(*node, ProducerView::kRows[row].path) : nullptr;
  // The field stays empty when the prompt's node is not found, so the next refresh with a true
  // condition tries the load again.
  if (at == nullptr) co_return;
  BeginnerGuideFingerView* finger = self->AddChild<BeginnerGuideFingerView>();
  // Stored before the wait: a refresh that comes while the prompt is loading then finds the finger
  // and does not start a second load.
  self->*field = EntityRef<BeginnerGuideFingerView>(finger);
  const EntityRef<BeginnerGuideFingerView> fingerRef(finger);
  co_await BeginnerGuideFingerViewSystem::Load(finger, EBeginnerGuideFingerType::UI3D, at);
  // Either the producer view or the finger alone may have been disposed during the load, so both
  // are checked.
  if (ref.Get() == nullptr || (finger = fingerRef.Get()) == nullptr) co_return;
  BeginnerGuideFingerViewSystem::Show(finger);
}

// One finger prompt: made on first need, then only shown or hidden.
void RefreshGuide(ProducerView* self, EntityRef<BeginnerGuideFingerView> ProducerView::*field, std::size_t row,
                  bool condition) {
  BeginnerGuideFingerView* finger = (self->*field).Get();
  if (!condition) {
    if (finger != nullptr) BeginnerGuideFingerViewSystem::Hide(finger);
    return;
  }
  if (finger == nullptr) {
    LoadGuide(EntityRef<ProducerView>(self), field, row).Forget();
    return;
  }
  BeginnerGuideFingerViewSystem::Show(finger);
}

// The take-out's own 2000 ms: it holds the board and the dish it took out.
ET::ETVoid TakeOutTask(EntityRef<ProducerView> ref, bool isAuto) {
  ProducerView* self = ref.Get();
  Producer* producer = ProducerViewSystem::GetProducer(self);
  const EntityRef<CuttingBoard> board = producer != nullptr ? producer->cuttingBoard : EntityRef<CuttingBoard>();
  // Board and dish are captured now, because the producer may have been given another board, or
  // the board another dish, by the time the wait ends.
  const EntityRef<Item> dish = board.Get() != nullptr ? board.Get()->currentItem : EntityRef<Item>();
  const EntityRef<ProducerManufactureComponent> manufacture(
      producer != nullptr ? producer->GetComponent<ProducerManufactureComponent>() : nullptr);
  SetCountdown(self, 0);
  if (ProducerManufactureComponentView* pot = PotOf(self)) ProducerManufactureComponentViewSystem::PlayFlyPot(pot);
  if ((self = ref.Get()) == nullptr) co_return;
  StopBlackSmoke(self);
  MarkTakeOutClicked(self);
  if ((self = ref.Get()) == nullptr) co_return;
  // The button goes before the wait starts, so it cannot be tapped again for the same dish while
  // the pot flies.
  SetActive(self->takeOutTransform, false);
  TimeScaleComponent* timeScale = TimeScaleComponent::Instance.Get();
  if (timeScale == nullptr) throw std::logic_error("no TimeScaleComponent: the take-out cannot wait");
  // Runs on the unscaled timer, so the game's time scale does not stretch or shorten the take-out.
  co_await ScaleTimerComponentSystem::WaitAsync(timeScale->unscaleTimerComponent, kTakeOutMs);
  if ((self = ref.Get()) == nullptr) co_return;
  producer = ProducerViewSystem::GetProducer(self);
  CuttingBoard* now = producer != nullptr ? producer->cuttingBoard.Get() : nullptr;
  // Finishing is allowed only if the producer still has the same board and that board still has
  // the same dish. Otherwise this task must not touch the current production, and at most gives
  // its own dish back.
  if (now == nullptr || now != board.Get() || now->currentItem.Get() != dish.Get()) {
    // Another take-out handed this dish over meanwhile; one that no board holds is nobody's.
    Item* item = dish.Get();
    ProducerManufactureComponent* owner = manufacture.Get();
    // A dish still lying on the captured board belongs to that board and is left there; releasing
    // it would take it from under its holder.
    const bool held = board.Get() != nullptr && board.Get()->currentItem.Get() == item;
    if (item != nullptr && owner != nullptr && !held) ProducerManufactureComponentSystem::ReleaseItem(owner, item);
    co_return;
  }
  const EntityRef<Producer> producerRef(producer);
  if (CuttingBoardView* boardView = BoardViewOf(now)) CuttingBoardViewSystem::SetMoneyValue(boardView, self->isBurnt, isAuto);
  if ((producer = producerRef.Get()) == nullptr) co_return;
  // Started without waiting for its end. The part that runs at once may already dispose this view,
  // hence the check that follows.
  ProducerSystem::FinishProducing(producer).Forget();
  if ((self = ref.Get()) == nullptr) co_return;
  AfterTakeOut(self);
}

// The stove and the pot, instantiated through the world view's container (the root scene's
// without one): they go with the world's template instance.
void LoadObj(ProducerView* self, Engine::SceneObject* stoveParent, Engine::SceneObject* potParent) {
  const Producer* producer = ProducerViewSystem::GetProducer(self);
  const DocProducer& doc = ProducerSystem::DocData(producer);
  WorldView* world = WorldViewSystem::Of(ProducerSystem::GetWorld(producer));
  auto* assets = world != nullptr ? world->GetComponent<AssetContainerComponent>() : nullptr;
  // The world view or its container may be absent, and then the root scene's container does the
  // loading. With neither, loading cannot go on and throws.
  if (assets == nullptr) assets = Root::RootScene()->GetComponent<AssetContainerComponent>();
  if (assets == nullptr) throw std::logic_error("no AssetContainerComponent: cannot load " + std::string(doc.StovePath));
  // Each key has its own try block, so a stove that fails to load is logged and the pot is still
  // instantiated.
  for (const auto& [key, parent] : {std::pair{&doc.StovePath, stoveParent}, std::pair{&doc.PotPath, potParent}}) {
    try {
      AssetContainerComponentSystem::Instantiate(assets, std::string(*key), parent);
    } catch (const std::exception& e) {
      LogPrinter::Error(e);
    }
  }
}

// Sound is optional: without pools, without an instance or after a logged exception audioSource
// stays empty, and PlayFrySound and StopFrySound then do nothing.
void LoadAudio(ProducerView* self) {
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) return;
  try {
    pools->AddNewPool(ProducerView::audioPrefabPath);
    Engine::SceneObject* instance = pools->Fetch(ProducerView::audioPrefabPath, self->templateObjTransform.Get());
    if (instance == nullptr) return;
    instance->SetActive(true);
    self->audioSource = Engine::BehaviourRef<Engine::AudioSource>(instance->GetBehaviour<Engine::AudioSource>());
  } catch (const std::exception& e) {
    LogPrinter::Error(e);
  }
}

}  // namespace

ProducerView* ProducerViewSystem::Of(const Producer* producer) {
  return producer != nullptr ? producer->GetComponent<ProducerView>() : nullptr;
}

Producer* ProducerViewSystem::GetProducer(const ProducerView* self) {
  return self != nullptr ? self->GetParent<Producer>() : nullptr;
}

// The tutorial producer is the one whose config id equals the first config id in the first
// production line of the first world. A null producer or a gap anywhere in that chain gives false,
// so no prompt is shown for it.
bool ProducerViewSystem::IsTutorialProducer(const Producer* producer) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* world = worlds != nullptr ? WorldComponentSystem::GetFirstChild(worlds) : nullptr;
  ProductionLineComponent* lines = world != nullptr ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  ProductionLine* line = lines != nullptr ? ProductionLineComponentSystem::GetFirstChild(lines) : nullptr;
  const ConfigIdChildDictComponent* producers = line != nullptr ? ProductionLineSystem::GetChildDict(line) : nullptr;
  return producer != nullptr && producers != nullptr && ProducerSystem::ConfigId(producer) == producers->firstConfigId;
}

// The numbers used on `nodes` are row positions in ProducerView::kRows, as are the 16 to 19 passed
// to RefreshGuide. Inserting or moving a row there shifts the bindings, so both sides must change
// together. Everything up to the pot view's load is wired synchronously; the stove, the pot, the
// sound and the first Refresh come after it.
ET::ETTask ProducerViewSystem::Load(ProducerView* self, Engine::SceneObject* node) {
  const EntityRef<ProducerView> ref(self);
  const auto nodes = SceneBinding::Resolve(node, ProducerView::kRows, "ProducerView");
  Producer* producer = GetProducer(self);
  self->templateObjTransform = node->Ref();
  self->upgradeRedDotTransform = nodes[1]->Ref();
  self->resetRedDotTransform = nodes[2]->Ref();
  self->upgradeTransform = nodes[3]->Ref();
  self->upgradeDisableTransform = nodes[4]->Ref();
  self->takeOutTransform = nodes[5]->Ref();
  self->warningTransform = nodes[6]->Ref();
  self->producerIdTransform = nodes[7]->Ref();
  if (auto* label = nodes[8]->GetBehaviour<Engine::Label>())
    label->text = std::to_string(ProducerSystem::DocData(producer).Id);
  self->takeOutProgressBar = Engine::BehaviourRef<Engine::Image>(nodes[9]->GetBehaviour<Engine::Image>());
  self->potHandleTransform = nodes[10]->Ref();
  // The pot handle is a world canvas of its own: it takes the main camera's pointer as the
  // producer's canvas does (without it a hold on the handle reaches nothing).
  if (auto* canvas = nodes[10]->GetBehaviour<Engine::Canvas>(); canvas != nullptr && canvas->Mode() == Engine::CanvasMode::World)
    canvas->SetCamera(CamerasOf(self).mainCamera);
  self->blackSmokeParticleSystem =
      Engine::BehaviourRef<Engine::ParticleEffect>(nodes[11]->GetBehaviour<Engine::ParticleEffect>());
  self->producerAnimator = Engine::BehaviourRef<Engine::AnimationPlayer>(nodes[12]->GetBehaviour<Engine::AnimationPlayer>());
  nodes[10]->AddOrGetBehaviour<ProducerPotHandle>().producer = EntityRef<Producer>(producer);
  // The listener holds a reference that turns null with the view, so a click after the view's
  // disposal is ignored.
  if (auto* button = nodes[5]->GetBehaviour<Engine::Button>())
    button->onClick.AddListener([ref] {
      if (ProducerView* view = ref.Get()) OnTakeOut(view);
    });
  // The button starts hidden; WaitTakeOut shows it when a dish is ready to be taken out.
  nodes[5]->SetActive(false);
  // The producer's own canvas (the drop target, the take-out button) takes the main camera's
  // pointer like the panels' canvases.
  self->AddChild<WrapCanvas, Engine::SceneObject*>(node);
  // Held as references because the nodes may be destroyed while the pot view loads; the raw
  // pointers in `nodes` must not be used after the wait.
  const Engine::SceneObjectRef product = nodes[12]->Ref();
  const Engine::SceneObjectRef stoveParent = nodes[13]->Ref();
  const Engine::SceneObjectRef potParent = nodes[14]->Ref();

  // Both panels are added before the wait, and Refresh finds them by component, so a Refresh that
  // comes during the load already reaches them.
  auto* unlock = self->AddComponent<ProducerUnlock3DView>();
  unlock->esProducerUnlockInfo = EntityRef<ESProducerUnlockInfo>(WorldSpacePanel::Load<ESProducerUnlockInfo>(
      unlock, unlock->templateObjTransform, nodes[15], ProducerUnlock3DView::kRows, "ProducerUnlock3DView", producer));
  auto* upgrade = self->AddComponent<ProducerUpgrade3DView>();
  upgrade->esProducerUpgradeInfo = EntityRef<ESProducerUpgradeInfo>(WorldSpacePanel::Load<ESProducerUpgradeInfo>(
      upgrade, upgrade->templateObjTransform, nodes[3], ProducerUpgrade3DView::kRows, "ProducerUpgrade3DView",
      producer));

  auto* manufacture = producer->GetComponent<ProducerManufactureComponent>();
  // The pot view is a component of the manufacture component, not of this view, so without it
  // there is nothing to attach the pot to.
  if (manufacture == nullptr) throw std::logic_error("ProducerView: the producer has no ProducerManufactureComponent");
  // A pot view left from an earlier producer view stood for nodes that are gone.
  manufacture->RemoveComponent<ProducerManufactureComponentView>();
  co_await ProducerManufactureComponentViewSystem::Load(manufacture->AddComponent<ProducerManufactureComponentView>(),
                                                        product.Get());
  // The view may be gone, or may still exist with its nodes destroyed. Either way there is no
  // parent to instantiate under, so the load ends quietly.
  if ((self = ref.Get()) == nullptr || stoveParent.Get() == nullptr || potParent.Get() == nullptr) co_return;
  LoadObj(self, stoveParent.Get(), potParent.Get());
  LoadAudio(self);
  Refresh(self);
}

// Refreshing a panel or a prompt can run code that disposes this view, so `self` is read again
// from the reference between the steps. Panels come first, then the prompts, then the id and the
// warning.
void ProducerViewSystem::Refresh(ProducerView* self) {
  ++self->refreshCount;
  const EntityRef<ProducerView> ref(self);
  if (auto* unlock = self->GetComponent<ProducerUnlock3DView>())
    if (ESProducerUnlockInfo* widget = unlock->esProducerUnlockInfo.Get()) ESPanelSystem::Refresh(widget);
  if (auto* upgrade = self->GetComponent<ProducerUpgrade3DView>()) ProducerUpgrade3DViewSystem::Refresh(upgrade);
  if ((self = ref.Get()) == nullptr) return;
  RefreshRedDot(self);
  RefreshUpgradeGuide(self);
  if ((self = ref.Get()) == nullptr) return;
  RefreshChefGuide(self);
  if ((self = ref.Get()) == nullptr) return;
  RefreshPotGuide(self);
  if ((self = ref.Get()) == nullptr) return;
  const Producer* producer = GetProducer(self);
  const bool unlocked = IsUnlocked(producer);
  SetActive(self->producerIdTransform, unlocked);
  const auto* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  // The warning marks an unlocked producer that nobody is working: it shows when there is no chef
  // or the chef is not cooking.
  SetActive(self->warningTransform, unlocked && (chef == nullptr || !chef->isCooking));
}

// The upgrade node shows for an unlocked producer, but the tutorial producer must also have
// received food once. The two red dots and the disabled look are switched off here regardless of
// state.
void ProducerViewSystem::RefreshRedDot(ProducerView* self) {
  const Producer* producer = GetProducer(self);
  SetActive(self->upgradeTransform, IsUnlocked(producer) && (!IsTutorialProducer(producer) ||
                                                             Flag(&GameStatsComponent::hasPutFoodIntoProducer)));
  SetActive(self->upgradeRedDotTransform, false);
  SetActive(self->resetRedDotTransform, false);
  SetActive(self->upgradeDisableTransform, false);
}

namespace {

bool TutorialAndUnlocked(const ProducerView* self) {
  const Producer* producer = ProducerViewSystem::GetProducer(self);
  return IsUnlocked(producer) && ProducerViewSystem::IsTutorialProducer(producer);
}

}  // namespace

// The prompt appears after the first food and the first sale click and goes for good once the
// upgrade has been clicked, as ShowUpgradeView sets that flag.
void ProducerViewSystem::RefreshUpgradeGuide(ProducerView* self) {
  const bool show = TutorialAndUnlocked(self) && Flag(&GameStatsComponent::hasClickSaleBtn) &&
                    !Flag(&GameStatsComponent::hasClickProducerUpgrade) &&
                    Flag(&GameStatsComponent::hasPutFoodIntoProducer);
  RefreshGuide(self, &ProducerView::upgradeGuideFingerView, 16, show);
}

void ProducerViewSystem::RefreshTakeOutGuide(ProducerView* self) {
  const bool show = TutorialAndUnlocked(self) && Flag(&GameStatsComponent::hasClickSaleBtn) &&
                    !Flag(&GameStatsComponent::hasClickProducerTakeOut);
  RefreshGuide(self, &ProducerView::takeOutGuideFingerView, 17, show);
}

void ProducerViewSystem::RefreshChefGuide(ProducerView* self) {
  const Producer* producer = GetProducer(self);
  const auto* level = producer != nullptr ? producer->GetComponent<WrapLevelComponent>() : nullptr;
  // The test is strict, so the chef prompt starts at level 3; a producer without a level component
  // does not get it.
  const bool show = TutorialAndUnlocked(self) && level != nullptr && level->level > 2 &&
                    !Flag(&GameStatsComponent::hasClickChefBtn);
  RefreshGuide(self, &ProducerView::chefGuideFingerView, 18, show);
}

void ProducerViewSystem::RefreshPotGuide(ProducerView* self) {
  const bool show = TutorialAndUnlocked(self) && Flag(&GameStatsComponent::hasPutFoodIntoProducer) &&
                    !Flag(&GameStatsComponent::hasHoldOnPot);
  RefreshGuide(self, &ProducerView::potGuideFingerView, 19, show);
}

// Opens the waiting phase and then chooses who ends it. An auto-producing producer takes out at
// once. Otherwise, as long as neither the sale button nor the take-out has been clicked, the dish
// is taken out without a tap. In the remaining case the button stays up and UpdateBurning counts
// until the player taps.
void ProducerViewSystem::WaitTakeOut(ProducerView* self) {
  const EntityRef<ProducerView> ref(self);
  SetActive(self->takeOutTransform, true);
  SetCountdown(self, 0);
  self->isWaitTakeOut = true;
  RefreshTakeOutGuide(self);
  if ((self = ref.Get()) == nullptr) return;
  const Producer* producer = GetProducer(self);
  if (producer != nullptr && ProducerSystem::IsAutoProducing(producer)) {
    AutoTakeOut(self);
    return;
  }
  if (!Flag(&GameStatsComponent::hasClickSaleBtn) && !Flag(&GameStatsComponent::hasClickProducerTakeOut)) OnTakeOut(self);
}

void ProducerViewSystem::OnTakeOut(ProducerView* self) {
  // With the producer's own chef unlocked a tap has no effect, since AutoTakeOut does not come
  // through here.
  if (!OwnChefUnlocked(GetProducer(self))) TakeOut(self, false);
}

// isAuto is true only when the producer's own chef is unlocked. Auto-producing for another reason
// still takes out, but is passed on as a manual take-out.
void ProducerViewSystem::AutoTakeOut(ProducerView* self) { TakeOut(self, OwnChefUnlocked(GetProducer(self))); }

void ProducerViewSystem::TakeOut(ProducerView* self, bool isAuto) {
  TakeOutTask(EntityRef<ProducerView>(self), isAuto).Forget();
}

// The immediate counterpart of TakeOut: no flying pot and no 2000 ms wait. It values the dish,
// puts it on sale, stops the chef and detaches the board from the producer.
void ProducerViewSystem::CheckTakeOut(ProducerView* self, bool isAuto) {
  const EntityRef<ProducerView> ref(self);
  // A null path is passed because no new food object is to replace the recycled one.
  if (ProducerManufactureComponentView* pot = PotOf(self)) ProducerManufactureComponentViewSystem::RecycleAndNewObj(pot, nullptr);
  SetCountdown(self, 0);
  SetActive(self->takeOutTransform, false);
  StopBlackSmoke(self);
  MarkTakeOutClicked(self);
  if ((self = ref.Get()) == nullptr) return;
  Producer* producer = GetProducer(self);
  if (producer == nullptr) return;
  const EntityRef<Producer> producerRef(producer);
  if (CuttingBoard* board = producer->cuttingBoard.Get()) {
    const EntityRef<CuttingBoard> boardRef(board);
    if (CuttingBoardView* boardView = BoardViewOf(board)) {
      CuttingBoardViewSystem::SetMoneyValue(boardView, self->isBurnt, isAuto);
      // Setting the value may dispose the board or its view, so both are looked up again before
      // the sale.
      if ((board = boardRef.Get()) != nullptr)
        if ((boardView = BoardViewOf(board)) != nullptr) CuttingBoardViewSystem::AutoOnSale(boardView);
    }
  }
  if ((producer = producerRef.Get()) == nullptr) return;
  if (auto* chef = producer->GetComponent<Chef>()) ChefSystem::StopCook(chef);
  // Clearing the board also stops a TakeOutTask that is still waiting: it finds no board on the
  // producer, does not finish production a second time, and releases its dish only if the captured
  // board no longer holds it.
  producer->cuttingBoard = EntityRef<CuttingBoard>();
  if ((self = ref.Get()) == nullptr) return;
  AfterTakeOut(self);
}

// Starts the sound only while the chef is cooking and the player has sound switched on.
// StopFrySound checks neither, so the sound can be stopped after cooking has ended or the setting
// was turned off.
void ProducerViewSystem::PlayFrySound(ProducerView* self) {
  Engine::AudioSource* source = self->audioSource.Get();
  const Producer* producer = GetProducer(self);
  const auto* chef = producer != nullptr ? producer->GetComponent<Chef>() : nullptr;
  const PlayerInfoComponent* player = PlayerInfoComponentSystem::Wallet();
  if (source != nullptr && source->Clip() != nullptr && chef != nullptr && chef->isCooking && player != nullptr &&
      player->SoundOn)
    source->Play();
}

void ProducerViewSystem::StopFrySound(ProducerView* self) {
  Engine::AudioSource* source = self->audioSource.Get();
  if (source != nullptr && source->Clip() != nullptr) source->Stop();
}

void ProducerViewSystem::PlayProducerUnlockAni(ProducerView* self) {
  // The text is the key of the animation to play, not a label for the player, so it must stay
  // exactly as it is.
  if (Engine::AnimationPlayer* animator = self->producerAnimator.Get()) animator->Play("锅炉出场");
}

void ProducerViewSystem::HideUpgradeView(ProducerView* self) {
  if (auto* upgrade = self->GetComponent<ProducerUpgrade3DView>()) ProducerUpgrade3DViewSystem::Hide(upgrade);
}

// The click is recorded even when the call closes an open panel, because Show toggles. The prompt
// is refreshed last so that it sees the new flag and hides.
void ProducerViewSystem::ShowUpgradeView(ProducerView* self) {
  if (auto* upgrade = self->GetComponent<ProducerUpgrade3DView>()) ProducerUpgrade3DViewSystem::Show(upgrade);
  if (GameStatsComponent* stats = Stats()) GameStatsComponentSystem::SetHasClickProducerUpgrade(stats, true);
  RefreshUpgradeGuide(self);
}

// Counts the seconds a dish has been waiting and burns it once the limit is reached. With a limit
// of 10 s and 4 s waited the bar stands at 0.4. At 9.99 s a frame of 0.02 s gives 10.01 s, and the
// next update burns the dish. A limit of 0 burns it on the first update.
void ProducerViewSystem::UpdateBurning(ProducerView* self) {
  if (!self->isWaitTakeOut || self->isBurnt) return;
  const Producer* producer = GetProducer(self);
  if (producer == nullptr) return;
  const float t = NumericalCalculationComponentProducerSystem::GetProducerTakeOutTime(producer);
  if (self->waitTime >= t) {
    // This flag makes later updates return early, so the smoke, the vibration and the swap to the
    // burnt food happen once per dish. isWaitTakeOut stays true, because the burnt dish still has
    // to be taken out.
    self->isBurnt = true;
    self->waitTime = 0;
    if (Engine::ParticleEffect* smoke = self->blackSmokeParticleSystem.Get()) smoke->Play();
    if (auto* vibration = Root::RootScene()->GetComponent<VibrationViewComponent>()) vibration->Play();
    const CuttingBoard* board = producer->cuttingBoard.Get();
    const FoodIngredient* food = board != nullptr ? board->foodIngredient.Get() : nullptr;
    if (ProducerManufactureComponentView* pot = PotOf(self))
      ProducerManufactureComponentViewSystem::RecycleAndNewObj(
          pot, food != nullptr ? &FoodIngredientSystem::DocData(food).BurntFoodIngredientPath : nullptr);
    return;
  }
  const TimeScaleComponent* timeScale = TimeScaleComponent::Instance.Get();
  // Without a TimeScaleComponent the delta is 0, so the wait stands still and the dish does not
  // burn.
  self->waitTime += timeScale != nullptr ? timeScale->GetDeltaTime() : 0.0f;
  SetCountdown(self, t > 0.0f ? self->waitTime / t : 1.0f);
}

void ProducerViewUpdateSystem::Update(ProducerView* self) { ProducerViewSystem::UpdateBurning(self); }

// The finger prompts are disposed here one by one; fields whose prompt was never loaded, or is
// already gone, are empty and skipped.
void ProducerViewDestroySystem::Destroy(ProducerView* self) {
  for (EntityRef<BeginnerGuideFingerView>* field : {&self->upgradeGuideFingerView, &self->takeOutGuideFingerView,
                                                    &self->chefGuideFingerView, &self->potGuideFingerView})
    if (BeginnerGuideFingerView* finger = field->Get()) finger->Dispose();
}

// --- the upgrade panels ---------------------------------------------------------------------------

void ProducerUpgrade3DViewSystem::Refresh(ProducerUpgrade3DView* self) {
  // A hidden panel is skipped, so while its node is inactive its contents may be out of date.
  Engine::SceneObject* node = self->templateObjTransform.Get();
  if (ESProducerUpgradeInfo* widget = self->esProducerUpgradeInfo.Get(); widget != nullptr && node != nullptr &&
                                                                         node->ActiveSelf())
    ESPanelSystem::Refresh(widget);
}

void ProducerUpgrade3DViewSystem::Hide(ProducerUpgrade3DView* self) {
  if (ESProducerUpgradeInfo* widget = self->esProducerUpgradeInfo.Get()) ESPanelSystem::HideWindow(widget);
  self->isShow = false;
}

// Works as a toggle: the first call opens the panel and a second one closes it. isShow changes
// even when the widget is gone, so it records the last request and does not prove that a panel is
// visible.
void ProducerUpgrade3DViewSystem::Show(ProducerUpgrade3DView* self) {
  if (self->isShow) {
    Hide(self);
    return;
  }
  if (ESProducerUpgradeInfo* widget = self->esProducerUpgradeInfo.Get())
    ESPanelSystem::ShowWindow(widget, self->GetParent<ProducerView>()->GetParent<Producer>());
  self->isShow = true;
}

// Decides whether the previously opened upgrade panel closes when `view` is touched, then
// remembers `view` as the latest opener on every path. Without fingers on the screen it only
// remembers. With a finger down and nothing selected, the last opener's panel closes. With a UI
// object selected, another producer's panel closes, or the view's own if it is showing.
void ProducerUpgrade3DViewControlSystem::HideLastUpgrade(ProducerUpgrade3DViewControl* self, ProducerView* view) {
  if (Engine::Touch::Fingers().empty()) {
    self->lastUpgradeOpener = EntityRef<ProducerView>(view);
    return;
  }
  const Engine::EventSystem* events = GlobalComponent::Instance != nullptr ? GlobalComponent::Instance->EventSystem : nullptr;
  const Engine::SceneObject* selected = events != nullptr ? events->SelectedObject() : nullptr;
  ProducerView* last = self->lastUpgradeOpener.Get();
  if (selected == nullptr) {
    if (last != nullptr) ProducerViewSystem::HideUpgradeView(last);
  } else if (selected->Layer() != LayerName::ui) {
    // A touch outside the UI hides nothing.
  } else if (last == view) {
    // When the same producer is touched again, its panel is hidden only if it is showing.
    const auto* upgrade = view != nullptr ? view->GetComponent<ProducerUpgrade3DView>() : nullptr;
    if (upgrade != nullptr && upgrade->isShow) ProducerViewSystem::HideUpgradeView(view);
  } else if (last != nullptr) {
    ProducerViewSystem::HideUpgradeView(last);
  }
  self->lastUpgradeOpener = EntityRef<ProducerView>(view);
}

}  // namespace Velloran
