/*
 * Gives the kitchen panels null-tolerant access to root-scene services, the first world's starting
 * pieces and shared node helpers. Lookups start from the root scene or the ad component each time
 * and cache nothing, so a panel can call them while parts of the scene are absent and gets null,
 * false or no effect. The starting-piece tests compare config ids, not entity pointers.
 */
#include "view/es_panel_support.h"

#include "framework/log.h"
#include "framework/root.h"
#include "model/config_id_child_dict_component.h"
#include "model/config_id_component.h"
#include "model/cutting_board.h"
#include "model/game_stats_component.h"
#include "model/producer.h"
#include "model/production_line.h"
#include "model/world.h"
#include "monetisation/ad_component.h"
#include "ui/simple_widgets.h"
#include "ui/view_binding.h"
#include "view/audio_view_component.h"
#include "view/vfx_view_component.h"

namespace Velloran {

namespace {

// Takes the first child of the world component, which need not be the world being played. The
// starting-piece tests therefore keep the same answer when the current world changes.
World* FirstWorld() {
  EntityScene* scene = Root::RootScene();
  auto* worlds = scene != nullptr ? scene->GetComponent<WorldComponent>() : nullptr;
  return worlds != nullptr ? WorldComponentSystem::GetFirstChild(worlds) : nullptr;
}

// Yields 0 both for a null entity and for one without a config id, so callers cannot tell these
// cases apart.
std::int32_t ConfigIdOf(const Entity* entity) {
  const auto* id = entity != nullptr ? entity->GetComponent<ConfigIdComponent>() : nullptr;
  return id != nullptr ? id->configId : 0;
}

template <class T>
T* SceneService() {
  EntityScene* scene = Root::RootScene();
  return scene != nullptr ? scene->GetComponent<T>() : nullptr;
}

}  // namespace

// Descends world, line collection, first line and child dictionary, giving false at the first gap.
// Only ids are compared: if the dictionary's firstConfigId is 101, a producer with id 101 matches
// whichever world or line it belongs to.
bool ESPanelSupport::IsFirstProducer(const Producer* producer) {
  World* world = FirstWorld();
  ProductionLineComponent* lines = world != nullptr ? WorldSystem::GetProductionLineComponent(world) : nullptr;
  ProductionLine* line = lines != nullptr ? ProductionLineComponentSystem::GetFirstChild(lines) : nullptr;
  const ConfigIdChildDictComponent* dict = line != nullptr ? ProductionLineSystem::GetChildDict(line) : nullptr;
  return dict != nullptr && ConfigIdOf(producer) == dict->firstConfigId;
}

bool ESPanelSupport::IsFirstBoard(const CuttingBoard* board) {
  World* world = FirstWorld();
  CuttingBoardComponent* boards = world != nullptr ? WorldSystem::GetCuttingBoardComponent(world) : nullptr;
  const ConfigIdChildDictComponent* dict = boards != nullptr ? CuttingBoardComponentSystem::GetChildDict(boards) : nullptr;
  return dict != nullptr && ConfigIdOf(board) == dict->firstConfigId;
}

// A board sits two levels below its collection: its parent is the dictionary entity, and that
// entity's parent is the collection. The cast turns a grandparent of another type into null, so a
// change in the nesting shows up here as null and not as a wrong pointer.
CuttingBoardComponent* ESPanelSupport::BoardComponentOf(const CuttingBoard* board) {
  Entity* dict = board != nullptr ? board->Parent() : nullptr;
  return dict != nullptr ? dynamic_cast<CuttingBoardComponent*>(dict->Parent()) : nullptr;
}

bool ESPanelSupport::IsAdEnable() {
  const AdComponent* ads = AdComponentSystem::Get();
  return ads != nullptr && AdComponentSystem::IsAdEnable(ads);
}

bool ESPanelSupport::IsRemoveAll() {
  const AdComponent* ads = AdComponentSystem::Get();
  return ads != nullptr && ads->isRemoveAll;
}

GameStatsComponent* ESPanelSupport::Stats() { return SceneService<GameStatsComponent>(); }

void ESPanelSupport::PlayUpgradeSound() {
  if (auto* audio = SceneService<AudioViewComponent>()) AudioViewComponentSystem::PlayUpgradeSound(audio);
}

void ESPanelSupport::PlayMoneyParticle1(Engine::SceneObject* parent) {
  if (auto* vfx = SceneService<VfxViewComponent>()) VfxViewComponentSystem::PlayMoneyParticle1(vfx, parent);
}

void ESPanelSupport::PlayMoneyParticle3(Engine::SceneObject* parent) {
  if (auto* vfx = SceneService<VfxViewComponent>()) VfxViewComponentSystem::PlayMoneyParticle3(vfx, parent);
}

void ESPanelSupport::SetActive(Engine::SceneObject* node, bool active) {
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

// A null view and a view without a root take the same path: the error is logged and null returned.
// SetActive accepts that null, so the two calls can be nested without a check between them.
Engine::SceneObject* ESPanelSupport::Root(ViewComponent* view) {
  Engine::SceneObject* root = view != nullptr ? view->uiTransform.Get() : nullptr;
  if (root == nullptr) LogPrinter::Error("uiTransform is null.");
  return root;
}

Engine::Button* ESPanelSupport::ButtonOf(SimpleWidgetBase* widget) {
  // kNoRow marks a widget family without a button, so it has to be ruled out before the value is
  // cast and used as a row index.
  if (widget == nullptr || widget->Family().button == kNoRow) return nullptr;
  return widget->BaseView()->ButtonAt(static_cast<std::size_t>(widget->Family().button));
}

}  // namespace Velloran
