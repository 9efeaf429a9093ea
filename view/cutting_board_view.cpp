/*
 * Binds a world's row of cutting boards to scene nodes and runs each board from idle through
 * cooking to a paid sale. The row's Load awaits the boards one by one, then sizes the scroll
 * content from the last unlocked one. For a board, StartProducing, SetMoneyValue and Sale are
 * meant to follow in that order; they share V, isBurnt and isOnSale on the view, and currentItem
 * and isWorking on the CuttingBoard. Loads, timers and published events can outlive a view, so
 * code after them gets it again through an EntityRef. Flags in GameStatsComponent decide which
 * finger prompt shows.
 */
#include "view/cutting_board_view.h"

#include <exception>
#include <stdexcept>

#include "config/tables.h"
#include "framework/asset_container.h"
#include "framework/log.h"
#include "framework/root.h"
#include "framework/scene_object_pool.h"
#include "framework/timer.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/item.h"
#include "model/model_support.h"
#include "model/numerical_calculation_component.h"
#include "model/player_info_component.h"
#include "model/producer_manufacture_component.h"
#include "model/world.h"
#include "platform/rect_transform.h"
#include "platform/ui_controls.h"
#include "ui/number_unit_conversion.h"
#include "ui/rich_text_helper.h"
#include "ui/widget_text.h"
#include "view/audio_view_component.h"
#include "view/beginner_guide_finger_view.h"
#include "view/cutting_board_drag_handler.h"
#include "view/cutting_board_row_scroll.h"
#include "view/scene_binding.h"
#include "view/view_events.h"
#include "view/world_space_panel.h"
#include "view/wrap_canvas.h"

namespace Velloran {

ET::ETTask CuttingBoardComponentViewSystem::Load(CuttingBoardComponentView* self, Engine::SceneObject* tablecloth) {
  const EntityRef<CuttingBoardComponentView> ref(self);
  const auto nodes = SceneBinding::Resolve(tablecloth, CuttingBoardComponentView::kRows, "CuttingBoardComponentView");
  self->contentTransform = nodes[0]->Ref();
  self->clickUITipTransform = nodes[1]->Ref();
  // The scroll behaviour sits on the content's parent, because it measures its own owner as the
  // viewport and moves the content inside it. RefreshContentSizeDelta later looks for it on that
  // same parent.
  if (Engine::SceneObject* viewport = nodes[0]->Parent())
    viewport->AddOrGetBehaviour<CuttingBoardRowScroll>().content =
        Engine::BehaviourRef<Engine::RectTransform>(Engine::RectTransform::Of(*nodes[0]));
  auto* boards = self->GetParent<CuttingBoardComponent>();
  std::size_t i = 0;
  for (const EntityRef<CuttingBoard>& board :
       ConfigIdChildDictComponentSystem::Children<CuttingBoard>(CuttingBoardComponentSystem::GetChildDict(boards))) {
    // The board load awaited in the previous round may have ended after this view was disposed, so
    // self is taken from the ref again before it is used.
    if ((self = ref.Get()) == nullptr) co_return;
    Engine::SceneObject& node = SceneBinding::ChildAt(self->contentTransform.Get(), i++, "CuttingBoardComponentView");
    // The index has already advanced here, so a board that is gone still uses up its node. With
    // boards A, gone, C, board C is bound to child 2 and not to child 1.
    if (board.Get() == nullptr) continue;
    co_await CuttingBoardViewSystem::Load(board.Get()->AddComponent<CuttingBoardView>(), &node);
  }
  if ((self = ref.Get()) == nullptr) co_return;
  // Runs after the loop because the width comes from the last unlocked board's
  // templateObjTransform, which that board's own Load sets.
  RefreshContentSizeDelta(self);
  RefreshClickUITip(self, true);
  EntityScene* scene = Root::RootScene();
  auto* stats = scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
  // Without a stats component the content stays hidden, the same as in a first launch;
  // ActiveCuttingBoardContent is the way to show it afterwards.
  if (Engine::SceneObject* content = self->contentTransform.Get())
    content->SetActive(stats != nullptr && !stats->isFirstTimeEnterGame);
}

void CuttingBoardComponentViewSystem::ActiveCuttingBoardContent(CuttingBoardComponentView* self) {
  if (Engine::SceneObject* content = self->contentTransform.Get()) content->SetActive(true);
}

// Refresh makes a board's node visible once its predecessor is unlocked, so calling this after an
// unlock brings up the next locked board with its unlock panel. If there is no next board it
// returns early, and the row width is left as it was.
void CuttingBoardComponentViewSystem::ShowNextToUnlockChild(CuttingBoardComponentView* self) {
  CuttingBoard* next = CuttingBoardComponentSystem::GetNextToUnlockChild(self->GetParent<CuttingBoardComponent>());
  if (next == nullptr) return;
  if (auto* view = next->GetComponent<CuttingBoardView>()) CuttingBoardViewSystem::Refresh(view);
  RefreshContentSizeDelta(self);
}

// Follows a chain of lookups in which each missing link gives null, so a row without an unlocked
// or loaded board keeps its width. A last unlocked board at x 480 gives 480 + 160 = 640.
void CuttingBoardComponentViewSystem::RefreshContentSizeDelta(CuttingBoardComponentView* self) {
  auto* boards = self->GetParent<CuttingBoardComponent>();
  auto* unlocked = boards != nullptr ? CuttingBoardComponentSystem::GetUnlockChildDict(boards) : nullptr;
  Entity* last = unlocked != nullptr ? ConfigIdUnlockChildDictComponentSystem::GetLastUnlockChild(unlocked) : nullptr;
  auto* view = last != nullptr ? last->GetComponent<CuttingBoardView>() : nullptr;
  Engine::SceneObject* lastNode = view != nullptr ? view->templateObjTransform.Get() : nullptr;
  Engine::SceneObject* content = self->contentTransform.Get();
  auto* rect = content != nullptr ? content->GetBehaviour<Engine::RectTransform>() : nullptr;
  if (lastNode == nullptr || rect == nullptr) return;
  auto* boardRect = lastNode->GetBehaviour<Engine::RectTransform>();
  const float x = boardRect != nullptr ? boardRect->AnchoredPosition().x : lastNode->GetTransform().LocalPosition().x;
  rect->SetSizeDelta({x + 160.0f, rect->SizeDelta().y});
  // A new width moves the allowed range of the content's x, so the scroll has to clamp again;
  // otherwise a row scrolled to its end could rest outside the range until the next drag.
  if (content->Parent() != nullptr)
    if (auto* scroll = content->Parent()->GetBehaviour<CuttingBoardRowScroll>()) scroll->Clamp();
}

// Stores the configured duration whether the tip is shown or hidden. Nothing counts down here; the
// method just resets the value and sets the node's state.
void CuttingBoardComponentViewSystem::RefreshClickUITip(CuttingBoardComponentView* self, bool active) {
  self->currentRefreshTime = static_cast<float>(ConfigTables().TbCommonConfig()->ClickUITipDuration);
  if (Engine::SceneObject* tip = self->clickUITipTransform.Get()) tip->SetActive(active);
}

CuttingBoardComponentView* CuttingBoardComponentViewSystem::Of(const World* world) {
  auto* boards = world != nullptr ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
  return boards != nullptr ? boards->GetComponent<CuttingBoardComponentView>() : nullptr;
}

namespace {

GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

// A scene without the unscaled timer is treated as a setup error and throws, since the sale reset
// and the delayed prompts cannot run without it. Unscaled time keeps their one-second waits
// independent of the game's time scale.
ScaleTimerComponent* UnscaledTimer() {
  EntityScene* scene = Root::RootScene();
  auto* timeScale = scene != nullptr ? scene->GetComponent<TimeScaleComponent>() : nullptr;
  if (timeScale == nullptr || timeScale->unscaleTimerComponent == nullptr)
    throw std::logic_error("the scene has no TimeScaleComponent for the cutting board");
  return timeScale->unscaleTimerComponent;
}

// Passes over nodes that are gone and nodes already in the wanted state, so callers can set a
// whole group of nodes without checking each one first. The comparison uses the node's own flag,
// not whether its parents are active.
void SetActive(const Engine::SceneObjectRef& ref, bool active) {
  if (Engine::SceneObject* o = ref.Get(); o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
}

CuttingBoard* BoardOf(const CuttingBoardView* self) { return self->GetParent<CuttingBoard>(); }

// Climbs the parent chain until an entity is a World, so it does not depend on how many levels lie
// between them. A board outside a world gives null, and the callers treat that as nothing found.
World* WorldOfBoard(const CuttingBoard* board) {
  for (Entity* e = board != nullptr ? board->Parent() : nullptr; e != nullptr; e = e->Parent())
    if (auto* world = dynamic_cast<World*>(e)) return world;
  return nullptr;
}

// The producer whose manufacture component made the board's dish.
Producer* CookOf(const CuttingBoard* board) {
  // The cook is found through the dish: currentItem's parent is the manufacture component, which
  // knows its producer. It therefore has to be asked while currentItem is still set, before Reset
  // clears it.
  Item* item = board != nullptr ? board->currentItem.Get() : nullptr;
  auto* manufacture = item != nullptr ? item->GetParent<ProducerManufactureComponent>() : nullptr;
  return manufacture != nullptr ? ProducerManufactureComponentSystem::GetProducer(manufacture) : nullptr;
}

void PlayState(CuttingBoardView* self, const std::string& state) {
  if (Engine::AnimationPlayer* player = self->itemAnimator.Get()) player->Play(state);
}

// The template instance of `key` under `parent`, made at once (the start-up does not wait a frame
// per board); a key the store does not hold is logged and gives none.
Engine::SceneObjectRef InstantiateLogged(const std::string& key, Engine::SceneObject* parent) {
  if (key.empty() || parent == nullptr) return Engine::SceneObjectRef();
  // The container lookup is inside the try as well, so a std::exception from either call ends as a
  // log entry and an empty ref, and the board's load goes on without that object.
  try {
    Engine::SceneObject* instance = AssetContainerComponentSystem::Instantiate(AssetContainerComponentSystem::OfRootSceneOrThrow(), key, parent, false);
    return instance != nullptr ? instance->Ref() : Engine::SceneObjectRef();
  } catch (const std::exception& e) {
    LogPrinter::Error(std::string("CuttingBoardView: ") + e.what());
  }
  return Engine::SceneObjectRef();
}

// Ends the working state one second after the sale, while the idle look is already back. Until
// then isWorking stays true and isBurnt keeps the sold dish's value, so code that reads them in
// that second still sees the old cook.
ET::ETTask ResetAfterSale(EntityRef<CuttingBoardView> ref) {
  co_await ScaleTimerComponentSystem::WaitAsync(UnscaledTimer(), 1000);
  // A world reset meanwhile disposed the view with its board.
  CuttingBoardView* self = ref.Get();
  CuttingBoard* board = self != nullptr ? BoardOf(self) : nullptr;
  if (board == nullptr) co_return;
  board->isWorking = false;
  self->isBurnt = false;
}

// Shows one of the three finger prompts; the member pointer says which field of the view holds it.
// The finger is made under the node at `path` on first use and kept, so later calls skip the load
// and go straight to Show. With `wait`, the view may be disposed during the second's delay, and
// the prompt is then dropped.
ET::ETTask ShowGuide(EntityRef<CuttingBoardView> ref, EntityRef<BeginnerGuideFingerView> CuttingBoardView::*field,
                     EBeginnerGuideFingerType type, const char* path, bool wait) {
  if (wait) {
    co_await ScaleTimerComponentSystem::WaitAsync(UnscaledTimer(), 1000);
    if (ref.Get() == nullptr) co_return;
  }
  CuttingBoardView* self = ref.Get();
  BeginnerGuideFingerView* finger = (self->*field).Get();
  if (finger == nullptr) {
    Engine::SceneObject* node = self->templateObjTransform.Get();
    Engine::SceneObject* parent = node != nullptr ? Engine::FindDeepChild(*node, path) : nullptr;
    if (parent == nullptr) throw std::runtime_error(std::string("missing object: ") + path + " (CuttingBoardView)");
    finger = self->AddChild<BeginnerGuideFingerView>();
    // Stored before the load is awaited, so that another call during the load finds this finger
    // and does not add a second child.
    self->*field = EntityRef<BeginnerGuideFingerView>(finger);
    const EntityRef<BeginnerGuideFingerView> fingerRef(finger);
    co_await BeginnerGuideFingerViewSystem::Load(finger, type, parent);
    if ((finger = fingerRef.Get()) == nullptr) co_return;
  }
  BeginnerGuideFingerViewSystem::Show(finger);
}

void HideGuide(const EntityRef<BeginnerGuideFingerView>& ref) {
  if (BeginnerGuideFingerView* finger = ref.Get()) BeginnerGuideFingerViewSystem::Hide(finger);
}

}  // namespace

CuttingBoardComponent* CuttingBoardViewSystem::BoardsOf(const CuttingBoard* board) {
  World* world = WorldOfBoard(board);
  return world != nullptr ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
}

CuttingBoardView* CuttingBoardViewSystem::Of(const CuttingBoard* board) {
  return board != nullptr ? board->GetComponent<CuttingBoardView>() : nullptr;
}

ET::ETTask CuttingBoardViewSystem::Load(CuttingBoardView* self, Engine::SceneObject* node) {
  const EntityRef<CuttingBoardView> ref(self);
  const auto nodes = SceneBinding::Resolve(node, CuttingBoardView::kRows, "CuttingBoardView");
  self->templateObjTransform = node->Ref();
  self->cuttingBoardTransform = nodes[0]->Ref();
  self->plateTransform = nodes[1]->Ref();
  self->foodIngredientTransform = nodes[2]->Ref();
  // Taken before anything enlarges the food. FoodIngredientDoScale works from this stored scale,
  // so a later reading could make an enlarged size the new normal.
  self->foodIngredientTransformLocalScale = nodes[2]->GetTransform().LocalScale();
  self->finishedProductTransform = nodes[3]->Ref();
  self->burntProductTransform = nodes[4]->Ref();
  self->rareItemParticleTransform = nodes[5]->Ref();
  self->smokeParticleSystem = Engine::BehaviourRef<Engine::ParticleEffect>(nodes[6]->GetBehaviour<Engine::ParticleEffect>());
  self->itemAnimator = Engine::BehaviourRef<Engine::AnimationPlayer>(nodes[7]->GetBehaviour<Engine::AnimationPlayer>());
  auto& drag = nodes[2]->AddOrGetBehaviour<CuttingBoardDragHandler>();
  drag.cuttingBoard = EntityRef<CuttingBoard>(BoardOf(self));

  // The panel, the sale nodes and the objects are loaded before Init and Refresh, because those
  // two set the visibility of what was just bound and refresh the unlock widget. The view is
  // checked after each await, so a disposal in between stops the remaining steps.
  co_await LoadUnlockInfo(self);
  if ((self = ref.Get()) == nullptr) co_return;
  co_await LoadSaleInfo(self);
  if ((self = ref.Get()) == nullptr) co_return;
  co_await LoadObj(self);
  if ((self = ref.Get()) == nullptr) co_return;
  Init(self);
  Refresh(self);
}

ET::ETTask CuttingBoardViewSystem::LoadUnlockInfo(CuttingBoardView* self) {
  // Row 15 is the unlock canvas, and its parent is the node from which
  // CuttingBoardUnlock3DView::kRows counts its paths. Rows are addressed by position here and in
  // the other loads, so inserting or moving one in kRows means changing these indices too.
  Engine::SceneObject* node = SceneBinding::Resolve(self->templateObjTransform.Get(),
                                                    CuttingBoardView::kRows, "CuttingBoardView")[15]->Parent();
  co_await CuttingBoardUnlock3DViewSystem::Load(self->AddComponent<CuttingBoardUnlock3DView>(), node);
}

// Reaches the board through two parents, so the component has to be added to a CuttingBoardView
// that belongs to a CuttingBoard. There is no await inside, so the panel is bound within the first
// run of the coroutine.
ET::ETTask CuttingBoardUnlock3DViewSystem::Load(CuttingBoardUnlock3DView* self, Engine::SceneObject* node) {
  self->esCuttingBoardUnlockInfo = EntityRef<ESCuttingBoardUnlockInfo>(WorldSpacePanel::Load<ESCuttingBoardUnlockInfo>(
      self, self->templateObjTransform, node, CuttingBoardUnlock3DView::kRows, "CuttingBoardUnlock3DView",
      self->GetParent<CuttingBoardView>()->GetParent<CuttingBoard>()));
  co_return;
}

ET::ETTask CuttingBoardViewSystem::LoadSaleInfo(CuttingBoardView* self) {
  const auto nodes = SceneBinding::Resolve(self->templateObjTransform.Get(), CuttingBoardView::kRows, "CuttingBoardView");
  self->onSaleTransform = nodes[9]->Ref();
  self->foodTipTextTransform = nodes[11]->Ref();
  SetActive(self->onSaleTransform, false);
  SetActive(self->foodTipTextTransform, false);
  self->onSaleValue = Engine::BehaviourRef<Engine::Label>(nodes[10]->GetBehaviour<Engine::Label>());
  // The sale canvas takes the main camera's pointer.
  self->AddChild<WrapCanvas, Engine::SceneObject*>(nodes[8]->Parent());
  const EntityRef<CuttingBoardView> ref(self);
  // The listener holds a ref and not a raw pointer, as the button's node can outlive the view; a
  // tap after the view's disposal then does nothing.
  nodes[9]->GetBehaviour<Engine::Button>()->onClick.AddListener([ref] {
    if (CuttingBoardView* view = ref.Get()) OnSale(view);
  });
  co_return;
}

ET::ETTask CuttingBoardViewSystem::LoadObj(CuttingBoardView* self) {
  const DocCuttingBoard& doc = CuttingBoardSystem::DocData(BoardOf(self));
  // From here cuttingBoardTransform means the instance, and showing or hiding the board acts on it
  // and not on the template node. If no instance could be made, the field keeps the node, and
  // Destroy relies on that difference.
  if (const Engine::SceneObjectRef board = InstantiateLogged(std::string(doc.CuttingBoardPath), self->cuttingBoardTransform.Get());
      board.Get() != nullptr)
    self->cuttingBoardTransform = board;
  self->plateInstance = InstantiateLogged(std::string(doc.PlatePath), self->plateTransform.Get());
  CuttingBoard* model = BoardOf(self);
  FoodIngredient* food = LinkFoodIngredient(model);
  model->foodIngredient = EntityRef<FoodIngredient>(food);
  if (food != nullptr) {
    const DocFoodIngredient& f = FoodIngredientSystem::DocData(food);
    // The ingredient goes to child index 1 of the food point, so whatever sits at index 0 is left
    // alone, while both dishes use index 0 of their own nodes. PlayCuttingBoardEntry has to use
    // the same indices, or old objects would stay beside the new ones.
    RecycleAndNewObj(self->foodIngredientTransform.Get(), 1, f.FoodIngredientPath);
    RecycleAndNewObj(self->finishedProductTransform.Get(), 0, f.FinishedProductPath);
    RecycleAndNewObj(self->burntProductTransform.Get(), 0, f.BurntProductPath);
  }
  co_return;
}

// Looks up the FoodId from the board's config in the world that holds the board. Null is an
// ordinary result: LoadObj then places no ingredient, and PlayCuttingBoardEntry tries the link
// again.
FoodIngredient* CuttingBoardViewSystem::LinkFoodIngredient(CuttingBoard* board) {
  World* world = WorldOfBoard(board);
  FoodIngredientComponent* foods = world != nullptr ? WorldSystem::GetFoodIngredientComponent(world) : nullptr;
  if (foods == nullptr) return nullptr;
  return FoodIngredientComponentSystem::GetChild(foods, CuttingBoardSystem::DocData(board).FoodId);
}

void CuttingBoardViewSystem::Init(CuttingBoardView* self) {
  SetActive(self->plateTransform, false);
  SetActive(self->finishedProductTransform, false);
  SetActive(self->burntProductTransform, false);
  SetActive(self->rareItemParticleTransform, false);
}

// Derives visibility from the unlock state alone, so it can be repeated at any time, though it
// also turns the idle board and food on for an unlocked board that is cooking or selling. The
// count rises even when the view has no board.
void CuttingBoardViewSystem::Refresh(CuttingBoardView* self) {
  ++self->refreshCount;
  CuttingBoard* board = BoardOf(self);
  if (board == nullptr) return;
  CuttingBoardComponent* boards = BoardsOf(board);
  Entity* pre = boards != nullptr ? ConfigIdChildDictComponentSystem::GetPre(CuttingBoardComponentSystem::GetChildDict(boards),
                                                                             CuttingBoardSystem::ConfigId(board))
                                  : nullptr;
  auto* preBoard = dynamic_cast<CuttingBoard*>(pre);
  // With A unlocked and B and C locked, B's node shows because A is unlocked, but B's board and
  // food stay hidden. C's node is hidden because B is locked. The first board has no predecessor
  // and its node is shown either way.
  SetActive(self->templateObjTransform, preBoard == nullptr || CuttingBoardSystem::IsUnlock(preBoard));
  const bool unlocked = CuttingBoardSystem::IsUnlock(board);
  SetActive(self->cuttingBoardTransform, unlocked);
  SetActive(self->foodIngredientTransform, unlocked);
  if (auto* panel = self->GetComponent<CuttingBoardUnlock3DView>())
    if (ESCuttingBoardUnlockInfo* widget = panel->esCuttingBoardUnlockInfo.Get()) ESPanelSystem::Refresh(widget);
  RefreshPutFoodIntoPotGuide(self);
}

// Hides the idle pair and brings out the plate. isWorking is set here and goes back to false in
// ResetAfterSale, so it covers cooking, the time on sale and one second more.
void CuttingBoardViewSystem::StartProducing(CuttingBoardView* self) {
  if (CuttingBoard* board = BoardOf(self)) board->isWorking = true;
  SetActive(self->plateTransform, true);
  SetActive(self->foodIngredientTransform, false);
  SetActive(self->cuttingBoardTransform, false);
  PlayState(self, self->cuttingBoardToPlate);
}

void CuttingBoardViewSystem::SetMoneyValue(CuttingBoardView* self, bool isBurnt, bool isAuto) {
  // The flag is raised here and never lowered here; AutoOnSale does that. A call with isAuto false
  // leaves an earlier true in place.
  if (isAuto) self->isAutoSell = true;
  if (Engine::ParticleEffect* smoke = self->smokeParticleSystem.Get()) smoke->Play();
  // Needs currentItem to be the finished dish already, since both the income and the rarity are
  // read from it. Without a cook the value is 0, and the dish still goes on sale.
  const Producer* cook = CookOf(BoardOf(self));
  self->V = cook != nullptr ? NumericalCalculationComponentProducerSystem::GetProducerIncome(cook) : 0.0;
  self->isBurnt = isBurnt;
  // For an income of 800, a normal dish sells for 800 and a burnt one for 400. A rare dish sells
  // for 800 with the sparkle shown, a rare burnt one for 800 * 0.5 * 0.5 = 200. The food tip
  // appears in both burnt cases.
  if (IsRareItem(self)) {
    if (isBurnt) {
      self->V = self->V * 0.5 * 0.5;
      SetActive(self->foodTipTextTransform, true);
    } else {
      SetActive(self->rareItemParticleTransform, true);
    }
  } else if (isBurnt) {
    self->V = self->V * 0.5;
    SetActive(self->foodTipTextTransform, true);
  }
  if (Engine::Label* label = self->onSaleValue.Get())
    // GetMoneyFormat's text, written into the label's own storage.
    WidgetText::AssignPattern(label->text, RichTextHelper::moneyFormat, NumberUnitConversion::ToUnit(self->V, 1000, 3));
  FinishProducing(self, isBurnt);
  // Sale pays nothing until this is set, so it comes after V, isBurnt and the dish nodes are
  // final.
  self->isOnSale = true;
  SetActive(self->onSaleTransform, true);
  RefreshSellGuide(self);
}

// Exactly one of the two dish nodes is asked to show, so a cook that follows a burnt one does not
// leave both visible.
void CuttingBoardViewSystem::FinishProducing(CuttingBoardView* self, bool isBurnt) {
  SetActive(self->finishedProductTransform, !isBurnt);
  SetActive(self->burntProductTransform, isBurnt);
}

void CuttingBoardViewSystem::OnSale(CuttingBoardView* self) {
  if (self->isAutoSell) return;
  Sale(self);
}

// isAutoSell is lowered after the sale and not before, so a tap handled while Sale is running is
// still ignored. Sale publishes events and can end with the view disposed, which is why the ref is
// read again. The flag is lowered even if nothing was on sale.
void CuttingBoardViewSystem::AutoOnSale(CuttingBoardView* self) {
  const EntityRef<CuttingBoardView> ref(self);
  Sale(self);
  if ((self = ref.Get()) != nullptr) self->isAutoSell = false;
}

void CuttingBoardViewSystem::Sale(CuttingBoardView* self) {
  // A dish is paid once: a tap in the second before a chef's automatic sale, or a second sale
  // call, finds nothing on sale.
  if (!self->isOnSale) return;
  // Cleared before any event goes out or money is paid, so a listener that calls Sale again
  // returns at the check above and the dish is not paid twice.
  self->isOnSale = false;
  const EntityRef<CuttingBoardView> ref(self);
  GameStatsComponent* stats = Stats();
  // Runs for the player's first sale. The flag must be set before the two refreshes: it makes the
  // sell prompt hide, and it is one of the conditions for the second drag prompt. An automatic
  // sale takes this branch too.
  if (stats != nullptr && !stats->hasClickSaleBtn) {
    GameStatsComponentSystem::SetHasClickSaleBtn(stats, true);
    RefreshSellGuide(self);
    RefreshSecondPutFoodIntoPotGuide(self);
    PublishOn(self, PutFoodIntoProducerEvent{});
    if ((self = ref.Get()) == nullptr) return;
  }
  // Both values are copied before Reset clears currentItem and its timer clears isBurnt; they
  // decide on the gems below even if a listener changes the view in between.
  const bool rare = IsRareItem(self);
  const bool burnt = self->isBurnt;
  const Engine::SceneObject* food = self->foodIngredientTransform.Get();
  const Vector3 startPos = food != nullptr ? food->GetTransform().Position() : Vector3{};
  PlayerInfoComponent* wallet = PlayerInfoComponentSystem::Wallet();
  if (wallet != nullptr) PlayerInfoComponentSystem::SetMoney(wallet, wallet->money + self->V);
  if ((self = ref.Get()) == nullptr) return;
  // Gems come on top of the money and are for rare dishes that did not burn. The wallet is fetched
  // anew because the event has run other code since the first lookup.
  if (rare && !burnt) {
    PublishOn(self, CuttingBoardOnSaleGetGemEvent{5, startPos});
    if ((wallet = PlayerInfoComponentSystem::Wallet()) != nullptr)
      PlayerInfoComponentSystem::SetGem(wallet, wallet->gem + NumericalCalculationComponent::SellRareItemGetGemValue());
    if ((self = ref.Get()) == nullptr) return;
  }
  PlayState(self, self->sell);
  Reset(self);
  PlayMoneyParticle(self);
  // The money event may have disposed the view, and in that case the sound is left out as well.
  if (ref.Get() == nullptr) return;
  EntityScene* scene = Root::RootScene();
  if (auto* audio = scene != nullptr ? scene->GetComponent<AudioViewComponent>() : nullptr)
    AudioViewComponentSystem::PlayMoneySound(audio);
}

// Puts the nodes back to idle, refills the food objects and lets go of the dish. Sale has to be
// finished with rarity, income and burnt state before calling it.
void CuttingBoardViewSystem::Reset(CuttingBoardView* self) {
  SetActive(self->plateTransform, false);
  SetActive(self->finishedProductTransform, false);
  SetActive(self->burntProductTransform, false);
  SetActive(self->onSaleTransform, false);
  SetActive(self->cuttingBoardTransform, true);
  SetActive(self->foodIngredientTransform, true);
  SetActive(self->rareItemParticleTransform, false);
  SetActive(self->foodTipTextTransform, false);
  PlayCuttingBoardEntry(self);
  if (CuttingBoard* board = BoardOf(self)) {
    // The sold dish leaves its producer here, so the number of dishes stays bounded.
    if (Item* item = board->currentItem.Get())
      if (auto* manufacture = item->GetParent<ProducerManufactureComponent>())
        ProducerManufactureComponentSystem::ReleaseItem(manufacture, item);
    // With the ref empty, CookOf finds no producer, and the board no longer points at an item that
    // its producer has released.
    board->currentItem = EntityRef<Item>();
  }
  // Started without waiting, so Reset returns while isWorking is still true and the caller can go
  // on to the money effects at once.
  ResetAfterSale(EntityRef<CuttingBoardView>(self)).Forget();
}

void CuttingBoardViewSystem::PlayCuttingBoardEntry(CuttingBoardView* self) {
  CuttingBoard* board = BoardOf(self);
  if (board == nullptr) return;
  // The link may have failed at load, or the ingredient may have been disposed since, so it is
  // looked up once more. If it is still missing, the entry animation plays but the three objects
  // stay as they are.
  if (board->foodIngredient.Get() == nullptr) board->foodIngredient = EntityRef<FoodIngredient>(LinkFoodIngredient(board));
  PlayState(self, self->cuttingBoardEntry);
  FoodIngredient* food = board->foodIngredient.Get();
  if (food == nullptr) return;
  const DocFoodIngredient& f = FoodIngredientSystem::DocData(food);
  RecycleAndNewObj(self->foodIngredientTransform.Get(), 1, f.FoodIngredientPath);
  RecycleAndNewObj(self->finishedProductTransform.Get(), 0, f.FinishedProductPath);
  RecycleAndNewObj(self->burntProductTransform.Get(), 0, f.BurntProductPath);
}

// Swaps the object in one child slot. If the parent has too few children there is nothing to
// recycle and the new object is simply added. An empty key therefore serves to clear the slot.
void CuttingBoardViewSystem::RecycleAndNewObj(Engine::SceneObject* parent, int index, std::string_view key) {
  if (parent == nullptr || index < 0) return;
  SceneObjectPoolContainer* pools = SceneObjectPoolContainer::Instance();
  if (pools == nullptr) throw std::logic_error("no SceneObjectPoolContainer for the cutting board's objects");
  const auto& children = parent->Children();
  if (static_cast<std::size_t>(index) < children.size()) pools->Recycle(children[static_cast<std::size_t>(index)]);
  if (key.empty()) return;
  try {
    // Called ahead of each Fetch so that a pool for the key exists. When it throws, the old child
    // is already back in its pool, so the slot stays empty and does not show the previous food.
    pools->AddNewPool(key);
  } catch (const std::exception& e) {
    LogPrinter::Error(std::string("CuttingBoardView: ") + e.what());
    return;
  }
  pools->Fetch(key, parent);
}

void CuttingBoardViewSystem::PlayMoneyParticle(CuttingBoardView* self) {
  const Engine::SceneObject* food = self->foodIngredientTransform.Get();
  PublishOn(self, CuttingBoardOnSaleEvent{10, food != nullptr ? food->GetTransform().Position() : Vector3{}});
}

// Reads the dish currently on the board, so the answer holds from the dish's arrival until Reset;
// Sale copies it for that reason.
bool CuttingBoardViewSystem::IsRareItem(const CuttingBoardView* self) {
  const CuttingBoard* board = BoardOf(self);
  return board != nullptr && ItemSystem::IsRare(board->currentItem.Get());
}

// The stored flag lets the event go out from here once, and later calls return early. The prompt
// is not hidden here; that happens when RefreshPutFoodIntoPotGuide next runs with the flag set.
void CuttingBoardViewSystem::SetHasPutFoodIntoProducer(CuttingBoardView* self) {
  GameStatsComponent* stats = Stats();
  if (stats == nullptr || stats->hasPutFoodIntoProducer) return;
  GameStatsComponentSystem::SetHasPutFoodIntoProducer(stats, true);
  PublishOn(self, PutFoodIntoProducerEvent{});
}

void CuttingBoardViewSystem::FoodIngredientDoScale(CuttingBoardView* self, bool isDoScale) {
  Engine::SceneObject* food = self->foodIngredientTransform.Get();
  if (food == nullptr) return;
  const Engine::Vector3 s = self->foodIngredientTransformLocalScale;
  // Scales from the stored size and not the current one, so repeated calls do not add up: a base
  // of 1 gives 1.3 after one call and after two, and false brings back exactly 1.
  food->GetTransform().SetLocalScale(isDoScale ? Engine::Vector3{s.x * 1.3f, s.y * 1.3f, s.z * 1.3f} : s);
}

bool CuttingBoardViewSystem::IsGuideBoard(const CuttingBoard* board) {
  if (board == nullptr || !CuttingBoardSystem::IsUnlock(board)) return false;
  WorldComponent* worlds = WorldComponentSystem::Instance();
  World* first = worlds != nullptr ? WorldComponentSystem::GetFirstChild(worlds) : nullptr;
  CuttingBoardComponent* boards = first != nullptr ? WorldSystem::GetCuttingBoardComponent(first) : nullptr;
  ConfigIdChildDictComponent* dict = boards != nullptr ? CuttingBoardComponentSystem::GetChildDict(boards) : nullptr;
  // The world is compared as well as the config id, because an id by itself does not tell which
  // world's row the board belongs to.
  return dict != nullptr && WorldOfBoard(board) == first && dict->firstConfigId == CuttingBoardSystem::ConfigId(board);
}

// Chooses between showing and hiding from the current flags, so calling it again after a flag
// changes is enough to update the prompt. It shows without delay, together with the sale button
// that SetMoneyValue has just activated.
void CuttingBoardViewSystem::RefreshSellGuide(CuttingBoardView* self) {
  GameStatsComponent* stats = Stats();
  if (stats != nullptr && !stats->hasClickSaleBtn && IsGuideBoard(BoardOf(self))) {
    ShowGuide(EntityRef<CuttingBoardView>(self), &CuttingBoardView::sellGuideFingerView, EBeginnerGuideFingerType::UI3D,
              "售卖食品3D/3DCanvas/新手指引手势", false)
        .Forget();
  } else {
    HideGuide(self->sellGuideFingerView);
  }
}

// Refresh calls this for each board it handles; boards other than the guide board take the hiding
// branch, which does nothing when no finger was made. The prompt waits a second before it appears.
void CuttingBoardViewSystem::RefreshPutFoodIntoPotGuide(CuttingBoardView* self) {
  GameStatsComponent* stats = Stats();
  if (stats != nullptr && !stats->hasPutFoodIntoProducer && IsGuideBoard(BoardOf(self))) {
    ShowGuide(EntityRef<CuttingBoardView>(self), &CuttingBoardView::putFoodIntoPotGuideFingerView,
              EBeginnerGuideFingerType::DragUI3D, "售卖食品3D/3DCanvas/新手拖拽指引手势", true)
        .Forget();
  } else {
    HideGuide(self->putFoodIntoPotGuideFingerView);
  }
}

// Third step of the guided sequence: it needs a first drag and a first sale behind it and no
// second drag yet. That is why Sale sets hasClickSaleBtn before calling it.
void CuttingBoardViewSystem::RefreshSecondPutFoodIntoPotGuide(CuttingBoardView* self) {
  GameStatsComponent* stats = Stats();
  if (stats != nullptr && !stats->hasSecondPutFoodIntoProducer && stats->hasPutFoodIntoProducer &&
      stats->hasClickSaleBtn && IsGuideBoard(BoardOf(self))) {
    ShowGuide(EntityRef<CuttingBoardView>(self), &CuttingBoardView::secondPutFoodIntoPotGuideFingerView,
              EBeginnerGuideFingerType::DragUI3D, "售卖食品3D/3DCanvas/新手二次拖拽指引手势", true)
        .Forget();
  } else {
    HideGuide(self->secondPutFoodIntoPotGuideFingerView);
  }
}

// Without the asset container nothing can be handed back, so it stops there. The objects placed
// through RecycleAndNewObj belong to pools and are not released here.
void CuttingBoardViewDestroySystem::Destroy(CuttingBoardView* self) {
  EntityScene* scene = Root::RootScene();
  auto* assets = scene != nullptr ? scene->GetComponent<AssetContainerComponent>() : nullptr;
  if (assets == nullptr) return;
  Engine::SceneObject* node = self->templateObjTransform.Get();
  Engine::SceneObject* board = self->cuttingBoardTransform.Get();
  // If LoadObj made no instance, the field still holds the template's own node, which did not come
  // from the container and must not be released to it. Comparing with the node at row 0's path
  // tells the two apart. The plate needs no such test, as its instance has a field of its own.
  if (board != nullptr && node != nullptr && board != Engine::FindDeepChild(*node, CuttingBoardView::kRows[0].path))
    AssetContainerComponentSystem::ReleaseInstance(assets, board);
  if (Engine::SceneObject* plate = self->plateInstance.Get()) AssetContainerComponentSystem::ReleaseInstance(assets, plate);
}

}  // namespace Velloran
