/*
 * Builds the 3D views of each world from its template, then shows, hides, refreshes and pans them.
 * Loading takes one world at a time: the template instance comes first, then the line, reset,
 * board and research views are bound to its nodes in that order. The loads are coroutines, so a
 * view is held through an EntityRef and fetched again after a wait, since it may be disposed in
 * between. Showing takes the pan limits from nodes that loading has stored. The last part lists
 * the binding tables by name and checks them against a template instance.
 */
#include "view/world_view.h"

#include <stdexcept>

#include "config/tables.h"
#include "framework/asset_container.h"
#include "framework/log.h"
#include "framework/root.h"
#include "framework/timer.h"
#include "model/chef.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_unlock_child_dict_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "platform/template_format.h"
#include "ui/widget_kit.h"
#include "view/camera_view_component.h"
#include "view/cooking_pot_view.h"
#include "view/cutting_board_view.h"
#include "view/es_production_line_available_info.h"
#include "view/producer_view.h"
#include "view/production_line_view.h"
#include "view/scene_binding.h"
#include "view/world_space_panel.h"

namespace Velloran {

namespace {

// Null when there is no root scene or it holds no stats. Both callers then take the strict path:
// no first board is unlocked and panning stays locked.
GameStatsComponent* Stats() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

World* WorldOf(const WorldView* self) { return self->GetParent<World>(); }

// Copies the unlocked children into a list of its own, so a callback that unlocks something does
// not disturb the walk. The cast drops children of another type, and a null dictionary gives an
// empty list. The entries are references that can still turn null before they are reached, so
// callers test each one.
template <class T>
std::vector<EntityRef<T>> Unlocked(ConfigIdUnlockChildDictComponent* dict) {
  std::vector<EntityRef<T>> out;
  if (dict == nullptr) return out;
  for (const EntityRef<Entity>& ref : dict->childWithConfigIdDict.Values())
    if (T* child = dynamic_cast<T*>(ref.Get())) out.emplace_back(child);
  return out;
}

// Goes from the world through its unlocked lines to their unlocked producers and calls f with each
// producer's Chef. A producer without a Chef, or with one that is still locked, is passed over.
template <class F>
void ForEachUnlockedChef(WorldView* self, F&& f) {
  World* world = WorldOf(self);
  if (world == nullptr) return;
  auto* lines = WorldSystem::GetProductionLineComponent(world);
  for (const EntityRef<ProductionLine>& line : Unlocked<ProductionLine>(lines ? ProductionLineComponentSystem::GetUnlockChildDict(lines) : nullptr)) {
    if (line.Get() == nullptr) continue;
    for (const EntityRef<Producer>& producer : Unlocked<Producer>(ProductionLineSystem::GetUnlockChildDict(line.Get()))) {
      Chef* chef = producer.Get() ? producer.Get()->GetComponent<Chef>() : nullptr;
      if (chef != nullptr && ChefSystem::IsUnlock(chef)) f(chef);
    }
  }
}

// A panning behaviour's range is relative to its object until the engine starts it: a world
// value given before then is made relative, so the start turns it back.
float RangeValue(const TouchMove& move, float world, float objectWorld) {
  // With a world value of 12 and the object at 5, a behaviour not yet started gets 7, and its
  // start adds the 5 again. A started one gets 12 unchanged.
  return move.Started() ? world : world - objectWorld;
}

// Takes a reference and not a pointer because the view can be disposed during the wait. In the
// first game session it ends at once, so this path unlocks no board then.
ET::ETTask LoadCuttingBoardAfterWait(EntityRef<WorldView> view) {
  GameStatsComponent* stats = Stats();
  if (stats == nullptr || stats->isFirstTimeEnterGame) co_return;
  EntityScene* scene = Root::RootScene();
  auto* timeScale = scene != nullptr ? scene->GetComponent<TimeScaleComponent>() : nullptr;
  if (timeScale == nullptr) throw std::logic_error("the scene has no TimeScaleComponent for the first cutting board");
  co_await ScaleTimerComponentSystem::WaitAsync(timeScale->unscaleTimerComponent, 1000);
  // A world reset during the wait replaces both the view and the board collection.
  WorldView* self = view.Get();
  World* world = self != nullptr ? WorldOf(self) : nullptr;
  CuttingBoardComponent* boards = world != nullptr ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
  if (boards == nullptr) co_return;
  CuttingBoardComponentSystem::UnlockFirstChild(boards);
}

}  // namespace

// --- WorldComponentView -----------------------------------------------------------------------

ET::ETTask WorldComponentViewSystem::Load(WorldComponentView* self) {
  // Tells after each wait whether this component still exists. The loop tests it before it adds a
  // view to the next world.
  const EntityRef<WorldComponentView> ref(self);
  auto* worlds = self->GetParent<WorldComponent>();
  if (worlds == nullptr) co_return;
  for (const EntityRef<World>& world :
       ConfigIdChildDictComponentSystem::Children<World>(WorldComponentSystem::GetChildDict(worlds))) {
    if (ref.Get() == nullptr) co_return;
    World* w = world.Get();
    if (w == nullptr) continue;
    // Named before the load: the world may be gone when a failure arrives.
    const std::string_view prefab = WorldSystem::DocData(w).PrefabPath;
    // An owned copy, as the text has to last through the wait below. A row with an empty path is
    // named by its id: id 3 gives "TbWorld row 3 (no PrefabPath)".
    const std::string name = prefab.empty()
                                 ? "TbWorld row " + std::to_string(WorldSystem::ConfigId(w)) + " (no PrefabPath)"
                                 : std::string(prefab);
    WorldView* view = w->AddComponent<WorldView>();
    // The catch sits inside the loop, so a failed template ends only its own world's load. The
    // WorldView added above stays attached with whatever it had bound by then.
    try {
      co_await WorldViewSystem::Load(view);
    } catch (const std::exception& e) {
      LogPrinter::Error(name + ": " + e.what());
    }
  }
}

// --- WorldView --------------------------------------------------------------------------------

void WorldViewAwakeSystem::Awake(WorldView* self) { self->AddComponent<AssetContainerComponent>(); }

// Gives the instance back through the container that made it. The reference is still empty when
// the load ended before an instance was stored, and then there is nothing to release.
void WorldViewDestroySystem::Destroy(WorldView* self) {
  Engine::SceneObject* instance = self->templateObjTransform.Get();
  auto* container = self->GetComponent<AssetContainerComponent>();
  if (instance != nullptr && container != nullptr) AssetContainerComponentSystem::ReleaseInstance(container, instance);
  self->templateObjTransform.Reset();
}

// After each wait self is read again from ref, because the old pointer dangles once the view is
// disposed. The world is not fetched again: the code relies on it living at least as long as its
// view.
ET::ETTask WorldViewSystem::Load(WorldView* self) {
  const EntityRef<WorldView> ref(self);
  World* world = WorldOf(self);
  if (world == nullptr) throw std::logic_error("WorldView without a world");
  const std::string key(WorldSystem::DocData(world).PrefabPath);
  Engine::SceneObjectRef instance =
      co_await AssetContainerComponentSystem::InstantiateAsync(self->GetComponent<AssetContainerComponent>(), key, nullptr);
  if ((self = ref.Get()) == nullptr) {
    // The view went away while the template loaded: the instance is nobody's.
    if (Engine::SceneObject* orphan = instance.Get()) orphan->Destroy();
    co_return;
  }
  if (instance.Get() == nullptr) throw std::runtime_error("WorldView: the template yields no instance");
  // Stored before the bindings are resolved, so that Destroy can release the instance even when a
  // missing node makes the next line throw.
  self->templateObjTransform = instance;
  // The nodes come in the order of kRows: 0 is the parent of the lines, 1 the reset panel, 2 the
  // tablecloth. Reordering that table would hand the wrong nodes to the loads below. Resolving
  // them together makes a missing node fail before a child view is made.
  const auto nodes = SceneBinding::Resolve(instance.Get(), WorldView::kRows, "WorldView");

  auto* lineComponent = WorldSystem::GetProductionLineComponent(world);
  auto* lines = lineComponent->AddComponent<ProductionLineComponentView>();
  co_await ProductionLineComponentViewSystem::Load(lines, nodes[0]);
  // The nodes are plain pointers into the instance, which goes away with the view. This test after
  // each wait is what allows the later steps to use them.
  if ((self = ref.Get()) == nullptr) co_return;

  self->AddComponent<ProducerUpgrade3DViewControl>();
  co_await LoadResetInfo(self);
  if ((self = ref.Get()) == nullptr) co_return;

  auto* boards = WorldSystem::GetCuttingBoardComponent(world)->AddComponent<CuttingBoardComponentView>();
  co_await CuttingBoardComponentViewSystem::Load(boards, nodes[2]);
  if ((self = ref.Get()) == nullptr) co_return;

  // The research panel sits on the tablecloth, the same node the board views were given. Nothing
  // uses self after this wait, so no further test follows.
  co_await LoadResearchInfo(self);
}

// Resolves the table again from the stored root, so templateObjTransform must be set before the
// call, as Load does.
ET::ETTask WorldViewSystem::LoadResetInfo(WorldView* self) {
  const auto nodes = SceneBinding::Resolve(self->templateObjTransform.Get(), WorldView::kRows, "WorldView");
  co_await WorldReset3DViewSystem::Load(self->AddComponent<WorldReset3DView>(), nodes[1]);
}

// Keeps the tablecloth's TouchMove for the pan methods as well as loading the panel. The behaviour
// is looked up first, so a tablecloth without one throws before the research view is added.
ET::ETTask WorldViewSystem::LoadResearchInfo(WorldView* self) {
  const auto nodes = SceneBinding::Resolve(self->templateObjTransform.Get(), WorldView::kRows, "WorldView");
  TouchMove* move = nodes[2]->GetBehaviour<TouchMove>();
  if (move == nullptr) throw std::runtime_error("missing object: " + nodes[2]->Path().substr(1) + " carries no TouchMove (WorldView.touchMove)");
  self->touchMove = Engine::BehaviourRef<TouchMove>(move);
  co_await WorldResearch3DViewSystem::Load(self->AddComponent<WorldResearch3DView>(), nodes[2]);
}

// The task is left to run on its own, so Show does not wait out the delay before it sets the
// camera and starts the chefs.
void WorldViewSystem::LoadCuttingBoard(WorldView* self) { LoadCuttingBoardAfterWait(EntityRef<WorldView>(self)).Forget(); }

// The order matters. The first line is unlocked before the pan range is computed, because the
// range ends at the last unlocked line. The chefs start last, so those of a line unlocked here are
// included. The first board may follow later, from the delayed task.
ET::ETTask WorldViewSystem::Show(WorldView* self) {
  World* world = WorldOf(self);
  if (world == nullptr) co_return;
  WorldSystem::Show(world);
  ProductionLineComponentSystem::UnlockFirstChild(WorldSystem::GetProductionLineComponent(world));
  LoadCuttingBoard(self);
  RefreshCameraMoveRange(self);
  MoveCameraToStartPosition(self);
  Start(self);
}

// Nothing here drops the view or its template instance, so a later Show works on the same nodes
// without another load.
ET::ETTask WorldViewSystem::Hide(WorldView* self) {
  World* world = WorldOf(self);
  if (world == nullptr) co_return;
  WorldSystem::Hide(world);
  Stop(self);
}

// Reaches only the chefs that are unlocked at the moment of the call.
void WorldViewSystem::Start(WorldView* self) {
  ForEachUnlockedChef(self, [](Chef* chef) { ChefSystem::Start(chef); });
}

void WorldViewSystem::Stop(WorldView* self) {
  ForEachUnlockedChef(self, [](Chef* chef) { ChefSystem::Stop(chef); });
}

// Can be called on a partly loaded view: a panel that is not there yet is skipped, and so are
// lines, producers and boards without a view.
void WorldViewSystem::Refresh(WorldView* self) {
  if (auto* reset = self->GetComponent<WorldReset3DView>()) WorldReset3DViewSystem::Refresh(reset);
  RefreshResearch3DView(self);
  RefreshProductionLine(self);
  RefreshProducer(self);
  RefreshCuttingBoard(self);
}

void WorldViewSystem::RefreshResearch3DView(WorldView* self) {
  if (auto* research = self->GetComponent<WorldResearch3DView>()) WorldResearch3DViewSystem::Refresh(research);
}

// Walks GetChildDict, not the unlocked dictionary that the chef walk uses. A reference that has
// gone null or a line without a view is passed over.
void WorldViewSystem::RefreshProductionLine(WorldView* self) {
  World* world = WorldOf(self);
  if (world == nullptr) return;
  for (const EntityRef<ProductionLine>& line : ConfigIdChildDictComponentSystem::PooledChildren<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(WorldSystem::GetProductionLineComponent(world))))
    if (ProductionLineView* view = line.Get() ? ProductionLineViewSystem::Of(line.Get()) : nullptr)
      ProductionLineViewSystem::Refresh(view);
}

// The line is tested before its producers are asked for, since a reference in the list may have
// gone null. The view is a component of the producer itself.
void WorldViewSystem::RefreshProducer(WorldView* self) {
  World* world = WorldOf(self);
  if (world == nullptr) return;
  for (const EntityRef<ProductionLine>& line : ConfigIdChildDictComponentSystem::PooledChildren<ProductionLine>(
           ProductionLineComponentSystem::GetChildDict(WorldSystem::GetProductionLineComponent(world)))) {
    if (line.Get() == nullptr) continue;
    for (const EntityRef<Producer>& producer :
         ConfigIdChildDictComponentSystem::PooledChildren<Producer>(ProductionLineSystem::GetChildDict(line.Get())))
      if (ProducerView* view = producer.Get() ? producer.Get()->GetComponent<ProducerView>() : nullptr)
        ProducerViewSystem::Refresh(view);
  }
}

void WorldViewSystem::RefreshCuttingBoard(WorldView* self) {
  World* world = WorldOf(self);
  if (world == nullptr) return;
  for (const EntityRef<CuttingBoard>& board : ConfigIdChildDictComponentSystem::PooledChildren<CuttingBoard>(
           CuttingBoardComponentSystem::GetChildDict(WorldSystem::GetCuttingBoardComponent(world))))
    if (CuttingBoardView* view = board.Get() ? board.Get()->GetComponent<CuttingBoardView>() : nullptr)
      CuttingBoardViewSystem::Refresh(view);
}

// Each early return leaves the earlier limits and the lock as they were, so a call made before a
// line has its node changes nothing.
void WorldViewSystem::RefreshCameraMoveRange(WorldView* self) {
  World* world = WorldOf(self);
  CameraViewComponent* camera = CameraViewComponentSystem::Get();
  TouchMove* root = camera != nullptr ? camera->mainCameraRootTouchMove.Get() : nullptr;
  if (world == nullptr || root == nullptr) return;
  ProductionLine* last = ProductionLineComponentSystem::GetLastUnlockChild(WorldSystem::GetProductionLineComponent(world));
  ProductionLineView* lineView = last != nullptr ? ProductionLineViewSystem::Of(last) : nullptr;
  Engine::SceneObject* lineNode = lineView != nullptr ? lineView->templateObjTransform.Get() : nullptr;
  if (lineNode == nullptr) return;
  // With the camera root at x 2 and the line at x 14, the limit is 12 before the behaviour has
  // started and 14 afterwards.
  root->offsetMaxRange.x = RangeValue(*root, lineNode->GetTransform().Position().x, root->GetTransform().Position().x);
  GameStatsComponent* stats = Stats();
  const bool canMove = stats != nullptr && stats->hasSecondPutFoodIntoProducer;
  root->SetCanMove(canMove);
  if (TouchMove* cloth = self->touchMove.Get()) {
    // Builds on the camera limit set just above, so it has to come after it. A camera limit of 12
    // and a tablecloth minimum of -3 give 9.
    cloth->offsetMaxRange.x = root->offsetMaxRange.x + cloth->offsetMinRange.x;
    cloth->SetCanMove(canMove);
  }
}

void WorldViewSystem::MoveCameraToStartPosition(WorldView* self) {
  CameraViewComponent* camera = CameraViewComponentSystem::Get();
  TouchMove* root = camera != nullptr ? camera->mainCameraRootTouchMove.Get() : nullptr;
  Engine::SceneObject* instance = self->templateObjTransform.Get();
  if (root != nullptr && instance != nullptr) {
    // Equal minimum and maximum leave no room to move in depth. With the template at z 30 and the
    // root at z 10, both become 20 before the start, which turns them into 30, or 30 directly
    // after it.
    const float z = RangeValue(*root, instance->GetTransform().Position().z, root->GetTransform().Position().z);
    root->offsetMinRange.z = z;
    root->offsetMaxRange.z = z;
  }
  if (TouchMove* cloth = self->touchMove.Get()) {
    const float own = cloth->GetTransform().Position().z;
    // The same value goes in twice on purpose. Before the start this gives 0, which the start
    // turns into the tablecloth's own z; afterwards it gives that z itself.
    const float z = RangeValue(*cloth, own, own);
    cloth->offsetMinRange.z = z;
    cloth->offsetMaxRange.z = z;
  }
}

WorldView* WorldViewSystem::Of(const World* world) { return world != nullptr ? world->GetComponent<WorldView>() : nullptr; }

void WorldViewSystem::PanToLine(const ProductionLine* line) {
  const ProductionLineView* view = line != nullptr ? ProductionLineViewSystem::Of(line) : nullptr;
  const Engine::SceneObject* node = view != nullptr ? view->templateObjTransform.Get() : nullptr;
  if (node == nullptr) return;
  const Engine::Vector3 p = node->GetTransform().Position();
  if (CameraViewComponent* camera = CameraViewComponentSystem::Get())
    if (TouchMove* move = camera->mainCameraRootTouchMove.Get()) move->ResetX(p);
  // The tablecloth gets the same target as the camera root. It is the one of the current world,
  // even when the line belongs to another world.
  if (WorldView* current = Current())
    if (TouchMove* move = current->touchMove.Get()) move->ResetX(p);
}

// Null in three cases: no world component, no current world, or a current world whose view has not
// been added. Of passes a null world through, so the middle case needs no test of its own.
WorldView* WorldViewSystem::Current() {
  WorldComponent* worlds = WorldComponentSystem::Instance();
  return worlds != nullptr ? Of(WorldComponentSystem::GetCurrent(worlds)) : nullptr;
}

// --- the world's panels -----------------------------------------------------------------------

ET::ETTask WorldReset3DViewSystem::Load(WorldReset3DView* self, Engine::SceneObject* node) {
  // The widget shows the world, which is two parents up: this view, its WorldView, then the World.
  // Without a WorldView above it the panel is opened with no model. The body has no wait, so the
  // panel is complete when the call returns.
  auto* view = self->GetParent<WorldView>();
  self->esWorldResetInfo = EntityRef<ESWorldResetInfo>(WorldSpacePanel::Load<ESWorldResetInfo>(
      self, self->templateObjTransform, node, WorldReset3DView::kRows, "WorldReset3DView",
      view != nullptr ? WorldOf(view) : nullptr));
  co_return;
}

void WorldReset3DViewSystem::Refresh(WorldReset3DView* self) {
  if (Engine::SceneObject* node = self->templateObjTransform.Get()) node->SetActive(false);
}

// Opened without a model. The node kept here is the tablecloth, which the boards use too, so it
// does not belong to this panel alone.
ET::ETTask WorldResearch3DViewSystem::Load(WorldResearch3DView* self, Engine::SceneObject* node) {
  self->researchBtn = EntityRef<ESResearchBtn>(WorldSpacePanel::Load<ESResearchBtn>(
      self, self->templateObjTransform, node, WorldResearch3DView::kRows, "WorldResearch3DView", nullptr));
  co_return;
}

void WorldResearch3DViewSystem::Refresh(WorldResearch3DView* self) {
  if (ESResearchBtn* button = self->researchBtn.Get()) ESPanelSystem::Refresh(button);
}

// --- the lint's tables ------------------------------------------------------------------------

namespace {

// Panel widgets keep their rows on their view component type, while the 3D views carry kRows
// themselves, hence two helpers. Both spans point at static arrays, so the tables own no memory.
template <class W>
constexpr Engine::ViewBindings PanelBindings(std::string_view name) {
  return {name, std::span<const Engine::BindingRow>(W::ViewComponentType::kRows)};
}
template <class V>
constexpr Engine::ViewBindings Bindings(std::string_view name) {
  return {name, std::span<const Engine::BindingRow>(V::kRows)};
}

// The names are lookup keys: Named searches them for the checks below, and the panel templates
// refer to them. Renaming an entry means changing those strings as well.
constexpr Engine::ViewBindings kWorldViews[] = {
    Bindings<WorldView>("WorldView"),
    Bindings<WorldReset3DView>("WorldReset3DView"),
    Bindings<WorldResearch3DView>("WorldResearch3DView"),
    Bindings<CuttingBoardComponentView>("CuttingBoardComponentView"),
    Bindings<ProductionLineView>("ProductionLineView"),
    Bindings<ProductionLineUnlock3DView>("ProductionLineUnlock3DView"),
    Bindings<ProductionLineAvailable3DView>("ProductionLineAvailable3DView"),
    Bindings<ProducerView>("ProducerView"),
    Bindings<ProducerManufactureComponentView>("ProducerManufactureComponentView"),
    Bindings<CuttingBoardView>("CuttingBoardView"),
    PanelBindings<ESWorldResetInfo>("ESWorldResetInfo"),
    PanelBindings<ESResearchBtn>("ESResearchBtn"),
    PanelBindings<ESProductionLineUnlockInfo>("ESProductionLineUnlockInfo"),
    PanelBindings<ESProductionLineAvailableInfo>("ESProductionLineAvailableInfo"),
    PanelBindings<ESProducerUnlockInfo>("ESProducerUnlockInfo"),
    PanelBindings<ESProducerUpgradeInfo>("ESProducerUpgradeInfo"),
    PanelBindings<ESCuttingBoardUnlockInfo>("ESCuttingBoardUnlockInfo"),
};

// The 3D views' tables, then the widget kit's (the panels nest kit widgets).
std::span<const Engine::ViewBindings> AllViews() {
  // Built on the first call and never changed afterwards, so the returned span stays valid.
  static const std::vector<Engine::ViewBindings> all = [] {
    std::vector<Engine::ViewBindings> v(std::begin(kWorldViews), std::end(kWorldViews));
    // Begin and end come from two separate calls, so WidgetKitTables has to return a view of the
    // same storage each time.
    v.insert(v.end(), WidgetKitTables().begin(), WidgetKitTables().end());
    return v;
  }();
  return all;
}

// Searches only the 3D view tables, not the widget kit's. The names passed in are literals from
// this file, so a miss is a programming error and not a template finding.
const Engine::ViewBindings& Named(std::string_view name) {
  for (const Engine::ViewBindings& v : kWorldViews)
    if (v.name == name) return v;
  throw std::logic_error("no 3D view table " + std::string(name));
}

}  // namespace

std::span<const Engine::ViewBindings> WorldViewBindings() { return kWorldViews; }

// Pairs a template key with the name of a table in kWorldViews. ESResearchBtn has a table there
// but no entry here. The array is static because the returned span points into it.
std::span<const Engine::TemplateView> WorldPanelTemplates() {
  static constexpr Engine::TemplateView kPanels[] = {
      {"ES_WorldResetInfo", "ESWorldResetInfo"},
      {"ES_ProductionLineUnlockInfo", "ESProductionLineUnlockInfo"},
      {"ES_ProductionLineAvailableInfo", "ESProductionLineAvailableInfo"},
      {"ES_ProducerUnlockInfo", "ESProducerUnlockInfo"},
      {"ES_ProducerUpgradeInfo", "ESProducerUpgradeInfo"},
      {"ES_CuttingBoardUnlockInfo", "ESCuttingBoardUnlockInfo"},
  };
  return kPanels;
}

void CheckWorldViewBindings(Engine::SceneObject& instance, std::string_view key, const Engine::TemplateReaders& readers,
                            std::vector<std::string>& findings) {
  // A null node is passed over in silence. For the reset panel, the tablecloth and the lines'
  // parent this hides nothing, as they are rows of the WorldView table, which is checked on the
  // root first.
  const auto check = [&](Engine::SceneObject* node, std::string_view view) {
    if (node != nullptr) Engine::CheckBindings(*node, Named(view), AllViews(), readers, key, findings);
  };
  check(&instance, "WorldView");
  check(Engine::FindDeepChild(instance, "世界重置信息界面3D"), "WorldReset3DView");
  Engine::SceneObject* cloth = Engine::FindDeepChild(instance, "桌布");
  // Two views are bound to the tablecloth, so it is held against both tables.
  check(cloth, "WorldResearch3DView");
  check(cloth, "CuttingBoardComponentView");
  if (Engine::SceneObject* lines = Engine::FindDeepChild(instance, "生产线")) {
    // Each direct child counts as a line, so an extra helper node placed here would be held to the
    // line table too. The same goes for producers and boards.
    for (Engine::SceneObject* line : lines->Children()) {
      check(line, "ProductionLineView");
      check(Engine::FindDeepChild(*line, "生产线解锁界面3D"), "ProductionLineUnlock3DView");
      check(Engine::FindDeepChild(*line, "生产线可用界面3D"), "ProductionLineAvailable3DView");
      if (Engine::SceneObject* producers = Engine::FindDeepChild(*line, "生产者"))
        for (Engine::SceneObject* producer : producers->Children()) {
          check(producer, "ProducerView");
          check(Engine::FindDeepChild(*producer, "产品"), "ProducerManufactureComponentView");
        }
    }
  }
  // The parent of the boards is named by the first row of the board collection's table, so the
  // path is read from there and that row must stay first.
  if (cloth != nullptr)
    if (Engine::SceneObject* row = Engine::FindDeepChild(*cloth, CuttingBoardComponentView::kRows[0].path))
      for (Engine::SceneObject* board : row->Children()) check(board, "CuttingBoardView");
}

}  // namespace Velloran
