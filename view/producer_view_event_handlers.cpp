/*
 * Carries game events over to the producers' views, the pot views, the HUD and the analytics. A
 * handler whose event names a producer works on that one, while the others go through the current
 * world, by its WorldView or by walking lines and producers. Events hold entity references, so a
 * handler resolves them first and ends quietly when the entity is gone. Around calls that may
 * dispose an entity, an EntityRef is kept and resolved again before the next use. The temporary
 * chef is shared work: one handler starts it on the producers unlocked so far, another starts it
 * on a producer unlocked while it runs, and a third stops it.
 */
#include "view/producer_view_event_handlers.h"

#include <stdexcept>
#include <vector>

#include "config/config_enums.h"
#include "framework/game_var_settings.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "model/wrap_level_component.h"
#include "model/wrap_reset_component.h"
#include "model/wrap_star_component.h"
#include "monetisation/ad_sdk_wrapper.h"
#include "monetisation/flying_object.h"
#include "monetisation/side_bar_ad.h"
#include "platform/rect_transform.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/es_producer_upgrade_info.h"
#include "view/hud_services.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/ui_util.h"
#include "view/view_scene_services.h"
#include "view/world_view.h"

namespace Velloran {

namespace {

// Copies the dictionary's children into a vector of references, so a caller's loop runs over a
// snapshot and not over the live dictionary. Children that are disposed or not a T are left out,
// and a null dictionary gives an empty vector. An entry can still be disposed during the caller's
// loop, which is why callers test Get() again.
template <class T>
std::vector<EntityRef<T>> UnlockedIn(ConfigIdUnlockChildDictComponent* dict) {
  std::vector<EntityRef<T>> out;
  if (dict == nullptr) return out;
  for (const EntityRef<Entity>& ref : dict->childWithConfigIdDict.Values())
    if (T* child = dynamic_cast<T*>(ref.Get())) out.emplace_back(child);
  return out;
}

// Null while there is no WorldComponent; the callers pass that null on or test for it.
World* CurrentWorld() {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  return worlds != nullptr ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
}

// Goes through the current world's view and does nothing while there is none, so events that
// arrive before the kitchen is shown are harmless here.
void RefreshCurrentProducers() {
  if (WorldView* view = WorldViewSystem::Current()) WorldViewSystem::RefreshProducer(view);
}

// Every unlocked producer of every unlocked line of `world`, in configuration order.
template <class F>
void ForEachUnlockedProducer(World* world, F&& f) {
  ProductionLineComponent* lines = world != nullptr ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  if (lines == nullptr) return;
  // Both loops run over snapshots, so `f` may change the dictionaries or dispose entities. A line
  // or producer disposed by an earlier call of `f` is skipped when its turn comes, and a producer
  // unlocked during the walk is not visited if its line's snapshot was already taken.
  for (const EntityRef<ProductionLine>& line : UnlockedIn<ProductionLine>(ProductionLineComponentSystem::GetUnlockChildDict(lines)))
    if (line.Get() != nullptr)
      for (const EntityRef<Producer>& producer : UnlockedIn<Producer>(ProductionLineSystem::GetUnlockChildDict(line.Get())))
        if (producer.Get() != nullptr) f(producer.Get());
}

EFlyingObjectType TypeOf(const FlyingObject* object) { return FlyingObjectSystem::DocData(object).Type; }

// Whether the offer is the temporary chef's; std::out_of_range for a type outside ESideBarAdType.
bool IsTempChefOffer(const SideBarAd* offer) {
  const ESideBarAdType type = SideBarAdSystem::DocData(offer).Type;
  // There is no default case: a value outside the listed types falls out of the switch and reaches
  // the throw, so a new offer type must be sorted here before it can be used.
  switch (type) {
    case ESideBarAdType::DoubleIncome:
    case ESideBarAdType::DoubleSpeed:
      return false;
    case ESideBarAdType::TempChef:
      return true;
  }
  throw std::out_of_range("ESideBarAdType: " + std::to_string(static_cast<int>(type)));
}

// The pot view's refresh and chef's hand, then its animation when `animate`.
void RefreshPot(Producer* producer, bool animate) {
  ProducerManufactureComponentView* pot = ProducerManufactureComponentViewSystem::Of(producer);
  if (pot == nullptr) return;
  const EntityRef<ProducerManufactureComponentView> ref(pot);
  // The order matters. Refresh on its own would hide the hand of a running temporary chef, so
  // RefreshChefHand has to follow it. The animation comes last, and the view is resolved anew
  // before each step because the one before may have disposed it.
  ProducerManufactureComponentViewSystem::Refresh(pot);
  if ((pot = ref.Get()) != nullptr) ProducerManufactureComponentViewSystem::RefreshChefHand(pot);
  if (animate && (pot = ref.Get()) != nullptr) ProducerManufactureComponentViewSystem::StartAnimation(pot);
}

// Every pot view of every producer of every line of the current world, locked ones too.
void RefreshCurrentPots() {
  World* world = CurrentWorld();
  ProductionLineComponent* lines = world != nullptr ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  if (lines == nullptr) return;
  // Reads the full child dictionaries and not the unlock ones, which is how locked producers are
  // reached too.
  for (const EntityRef<ProductionLine>& line :
       ConfigIdChildDictComponentSystem::PooledChildren<ProductionLine>(ProductionLineComponentSystem::GetChildDict(lines)))
    if (line.Get() != nullptr)
      for (const EntityRef<Producer>& producer :
           ConfigIdChildDictComponentSystem::PooledChildren<Producer>(ProductionLineSystem::GetChildDict(line.Get())))
        if (producer.Get() != nullptr) RefreshPot(producer.Get(), false);  // a temporary chef keeps its hand
}

// Whether the producer's own chef is hired; a producer without a chef has none.
bool HasOwnChef(const Producer* producer) {
  // Having a Chef component is not enough, since a chef that is not hired yet has one as well;
  // isUnlock decides.
  const auto* chef = producer->GetComponent<Chef>();
  return chef != nullptr && chef->isUnlock;
}

}  // namespace

ET::ETTask CloseUINewProducerUnlockEventProducerViewRefresh::Run(EntityScene*, CloseUINewProducerUnlockEvent a) {
  Producer* producer = a.data.Get();
  ProducerView* view = ProducerViewSystem::Of(producer);
  if (view == nullptr) co_return;
  const EntityRef<Producer> ref(producer);
  ProducerViewSystem::PlayProducerUnlockAni(view);
  // The chef's hand too: the pot's refresh alone would hide a running temporary chef's.
  RefreshPot(producer, false);
  if ((producer = ref.Get()) == nullptr) co_return;
  ProducerViewSystem::Refresh(view);
  if ((producer = ref.Get()) == nullptr) co_return;
  // Runs last, once the new producer's own views are up to date: the line's view then offers its
  // next locked child. A line without a view is skipped.
  if (ProductionLineView* line = ProductionLineViewSystem::Of(ProducerSystem::GetLine(producer)))
    ProductionLineViewSystem::NextToUnlockChildShowAsCanUnlock(line);
}

ET::ETTask EnableAdEventProducerViewRefresh::Run(EntityScene*, EnableAdEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask FlyingObjectActionStartEventProducerViewRefresh::Run(EntityScene*, FlyingObjectActionStartEvent a) {
  const FlyingObject* object = a.data.Get();
  if (object == nullptr) co_return;
  // Only a speed-up changes the pots, so free money ends here without a refresh. A type outside
  // these two is an error and throws.
  switch (TypeOf(object)) {
    case EFlyingObjectType::SpeedUp:
      RefreshCurrentPots();
      co_return;
    case EFlyingObjectType::FreeMoney:
      co_return;
  }
  throw std::out_of_range("EFlyingObjectType: " + std::to_string(static_cast<int>(TypeOf(object))));
}

ET::ETTask FlyingObjectActionStopEventProducerViewRefresh::Run(EntityScene*, FlyingObjectActionStopEvent a) {
  const FlyingObject* object = a.data.Get();
  // Looser than the start handler: a type other than SpeedUp is passed over without a throw.
  if (object != nullptr && TypeOf(object) == EFlyingObjectType::SpeedUp) RefreshCurrentPots();
  co_return;
}

ET::ETTask GemRefreshEventProducerViewRefresh::Run(EntityScene*, GemRefreshEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask MoneyRefreshEventProducerViewRefresh::Run(EntityScene*, MoneyRefreshEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask OnSoundValueChangeEventProducerSoundRefresh::Run(EntityScene*, OnSoundValueChangeEvent a) {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  if (worlds == nullptr) co_return;
  // Walks every unlocked world, not just the current one, so producers outside the current world
  // follow the sound setting too. a.data true starts the frying sound, false stops it.
  for (const EntityRef<World>& world : UnlockedIn<World>(WorldComponentSystem::GetUnlockChildDict(worlds)))
    ForEachUnlockedProducer(world.Get(), [&](Producer* producer) {
      if (ProducerView* view = ProducerViewSystem::Of(producer)) {
        if (a.data)
          ProducerViewSystem::PlayFrySound(view);
        else
          ProducerViewSystem::StopFrySound(view);
      }
    });
}

ET::ETTask ProducerAndCuttingBoardStartProducingEventViewRefresh::Run(EntityScene*,
                                                                     ProducerAndCuttingBoardStartProducingEvent a) {
  Producer* producer = a.data1.Get();
  CuttingBoard* board = a.data2.Get();
  if (producer == nullptr || board == nullptr) co_return;
  const EntityRef<CuttingBoard> boardRef(board);
  // The model starts first and the board's view after it. The board is resolved again in between
  // because StartProducing may dispose it. A board without a view still produces; only the view's
  // step is left out.
  ProducerSystem::StartProducing(producer, board);
  if ((board = boardRef.Get()) == nullptr) co_return;
  if (auto* view = board->GetComponent<CuttingBoardView>()) CuttingBoardViewSystem::StartProducing(view);
}

ET::ETTask ProducerChefUnlockEventUIMainRefresh::Run(EntityScene*, ProducerChefUnlockEvent) {
  HudServices::RefreshTempChefOffer();
  co_return;
}

ET::ETTask ProducerLevelUpEventProducerViewRefresh::Run(EntityScene*, ProducerLevelUpEvent a) {
  Producer* producer = a.data.Get();
  if (producer == nullptr) co_return;
  const EntityRef<Producer> ref(producer);
  if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::Refresh(view);
  if ((producer = ref.Get()) == nullptr) co_return;
  // Read after the refresh, from the producer resolved again. The event carries the config id and
  // the level: a producer with id 7 at level 25 sends {7, 25}, and one without a level component
  // sends {7, 0}.
  const auto* level = producer->GetComponent<WrapLevelComponent>();
  ADSdkWrapper::TrackCustomEvent(DesignEventType::ProducerLevelUp(),
                                 {ProducerSystem::ConfigId(producer), level != nullptr ? level->level : 0});
}

// Replacing an item changes nothing in the view. The co_return has to stay: without it the body
// would not be a coroutine and would return no task.
ET::ETTask ProducerReplaceItemEventProducerViewRefresh::Run(EntityScene*, ProducerReplaceItemEvent) { co_return; }

ET::ETTask ProducerResetEventProducerViewRefresh::Run(EntityScene*, ProducerResetEvent a) {
  Producer* producer = a.data.Get();
  if (producer == nullptr) co_return;
  const EntityRef<Producer> ref(producer);
  if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::Refresh(view);
  // Each of the steps here may dispose the producer, so it is resolved again after the view's
  // refresh and once more after the HUD's. If it is gone, the remaining steps and the analytics
  // event are dropped.
  if ((producer = ref.Get()) == nullptr) co_return;
  if (auto* star = producer->GetComponent<WrapStarComponent>()) WrapStarComponentSystem::Reset(star);
  HudServices::RefreshUpgrade();
  if ((producer = ref.Get()) == nullptr) co_return;
  // The count sent with the event is the one held after the steps above, or 0 for a producer
  // without a reset component.
  const auto* reset = producer->GetComponent<WrapResetComponent>();
  ADSdkWrapper::TrackCustomEvent(DesignEventType::ProducerReset(),
                                 {ProducerSystem::ConfigId(producer), reset != nullptr ? reset->reset : 0});
}

ET::ETTask ProducerStarEventProducerViewRefresh::Run(EntityScene* scene, ProducerStarEvent a) {
  Engine::Transform* target = HudServices::GemFlyTarget();  // none while the HUD is not loaded
  if (target == nullptr) co_return;
  const ProducerView* view = ProducerViewSystem::Of(a.data.Get());
  // The flight starts at the reward image of the producer's upgrade panel, so the whole chain of
  // view, panel, widget and image must exist. If a link is missing, no gem flies and nothing else
  // happens.
  const auto* panel = view != nullptr ? view->GetComponent<ProducerUpgrade3DView>() : nullptr;
  ESProducerUpgradeInfo* info = panel != nullptr ? panel->esProducerUpgradeInfo.Get() : nullptr;
  Engine::Image* reward = info != nullptr ? info->View()->E_ProgressRewardImageImage() : nullptr;
  if (reward == nullptr) co_return;
  auto* rect = target->Owner().GetBehaviour<Engine::RectTransform>();
  // A missing target is normal while the HUD loads, but a target without a RectTransform is a
  // faulty layout, so this throws and names the node's path.
  if (rect == nullptr) throw std::logic_error("the gem fly target has no RectTransform: " + target->Owner().Path());
  Engine::Vector3 start = reward->Owner().GetTransform().Position();
  const SceneCameras cameras = CamerasOf(scene);
  // The panel is in world space and the target in the UI, so the start point is converted from the
  // main camera's view to the UI camera's. `start` is both input and output: after the call it
  // holds the UI position and no longer the world one.
  UIUtil::PositionMapToUICoords(*rect, start, *cameras.mainCamera, *cameras.uiCamera, start);
  // Not awaited: the handler ends while the gem is still flying. The target's position is taken
  // once, here.
  UIUtil::FlyADiamond(scene, start, target->Position(), 1).Forget();
}

ET::ETTask ProducerUnlockEventCheckTempChef::Run(EntityScene*, ProducerUnlockEvent a) {
  HudServices::RefreshTempChefOffer();
  Producer* producer = a.data.Get();
  // True only while the HUD is loaded and the offer's action runs.
  if (producer == nullptr || !HudServices::IsTempChefWorking()) co_return;
  // The start handler reached only the producers that were unlocked when the offer began, so one
  // unlocked during the offer gets its temporary chef here. The chef starts before the pot
  // refresh, so that the refreshed hand shows the new state.
  const EntityRef<Producer> ref(producer);
  if (auto* chef = producer->GetComponent<Chef>()) ChefSystem::TempChefWorkStart(chef);
  if ((producer = ref.Get()) != nullptr) RefreshPot(producer, false);
}

// The food ingredient that the unlocked producer names unlocks for free.
ET::ETTask ProducerUnlockEventFoodIngredientUnlock::Run(EntityScene*, ProducerUnlockEvent a) {
  if (Producer* producer = a.data.Get()) FoodIngredientComponentSystem::UnlockForProducer(producer);
  co_return;
}

ET::ETTask ProducerUnlockEventProducerViewRefresh::Run(EntityScene*, ProducerUnlockEvent a) {
  // Sends only the analytics event. The new producer's view is refreshed later, by the handler of
  // CloseUINewProducerUnlockEvent.
  if (const Producer* producer = a.data.Get())
    ADSdkWrapper::TrackCustomEvent(DesignEventType::ProducerUnlock(), {ProducerSystem::ConfigId(producer)});
  co_return;
}

ET::ETTask ProducerUnlockEventStartingManufacture::Run(EntityScene*, ProducerUnlockEvent) { co_return; }

ET::ETTask PutFoodIntoProducerEventViewRefresh::Run(EntityScene*, PutFoodIntoProducerEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask RemoveAdEventProducerViewRefresh::Run(EntityScene*, RemoveAdEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask ResearchUpgradeSuccessEventProducerViewRefresh::Run(EntityScene*, ResearchUpgradeSuccessEvent) {
  RefreshCurrentProducers();
  co_return;
}

ET::ETTask SideBarAdActionStartEventProducerViewRefresh::Run(EntityScene*, SideBarAdActionStartEvent) {
  // Runs for every offer type, unlike the temporary chef's handler, and refreshes the view of each
  // unlocked producer directly.
  ForEachUnlockedProducer(CurrentWorld(), [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::Refresh(view);
  });
  co_return;
}

ET::ETTask SideBarAdActionStartEventTempChefWorkStart::Run(EntityScene*, SideBarAdActionStartEvent a) {
  const SideBarAd* offer = a.data.Get();
  if (offer == nullptr || !IsTempChefOffer(offer)) co_return;
  EntityRef<ProductionLine> firstWithoutChef;
  ForEachUnlockedProducer(CurrentWorld(), [&](Producer* producer) {
    const EntityRef<Producer> ref(producer);
    // Called for producers with their own chef too; HasOwnChef below matters only for choosing the
    // line to show.
    if (auto* chef = producer->GetComponent<Chef>()) ChefSystem::TempChefWorkStart(chef);
    if ((producer = ref.Get()) == nullptr) return;
    RefreshPot(producer, true);
    if ((producer = ref.Get()) == nullptr) return;
    // Keeps the first match only. If both producers of line A have their own chef while lines B
    // and C each have one without, the kitchen pans to B. When every producer has its own chef the
    // reference stays empty and nothing pans.
    if (firstWithoutChef.Get() == nullptr && !HasOwnChef(producer))
      firstWithoutChef = EntityRef<ProductionLine>(ProducerSystem::GetLine(producer));
  });
  // The kitchen glides to the line where the temporary chef works first.
  if (ProductionLine* line = firstWithoutChef.Get()) WorldViewSystem::PanToLine(line);
}

ET::ETTask SideBarAdActionStopEventProducerViewRefresh::Run(EntityScene*, SideBarAdActionStopEvent) {
  ForEachUnlockedProducer(CurrentWorld(), [](Producer* producer) {
    if (ProducerView* view = ProducerViewSystem::Of(producer)) ProducerViewSystem::Refresh(view);
  });
  co_return;
}

ET::ETTask SideBarAdActionStopEventTempChefWorkStop::Run(EntityScene*, SideBarAdActionStopEvent a) {
  const SideBarAd* offer = a.data.Get();
  if (offer == nullptr || !IsTempChefOffer(offer)) co_return;
  ForEachUnlockedProducer(CurrentWorld(), [](Producer* producer) {
    const EntityRef<Producer> ref(producer);
    // Mirrors the start: the chef stops first, then the pot refresh redraws the hand from the new
    // state. The animation is not started again, and other offer types have already left above.
    if (auto* chef = producer->GetComponent<Chef>()) ChefSystem::TempChefWorkStop(chef);
    if ((producer = ref.Get()) != nullptr) RefreshPot(producer, false);
  });
}

}  // namespace Velloran
