/*
 * Gives the HUD widgets lookups and small view actions that tolerate gaps: a missing scene,
 * component or image ends in null or in no action, so callers test just the final result.
 */
#include "windows/hud_support.h"

#include "framework/asset_container.h"
#include "model/game_stats_component.h"
#include "model/player_info_component.h"
#include "model/world.h"
#include "platform/asset_store.h"
#include "ui/ui_component.h"
#include "ui/window_id.h"

namespace Velloran::hud {

GameStatsComponent* Stats(EntityScene* scene) {
  return scene ? scene->GetComponent<GameStatsComponent>() : nullptr;
}

PlayerInfoComponent* Player(EntityScene* scene) {
  return scene ? scene->GetComponent<PlayerInfoComponent>() : nullptr;
}

UIComponent* UI(const Entity* entity) {
  EntityScene* scene = EntitySceneHelper::DomainScene(entity);
  return scene ? scene->GetComponent<UIComponent>() : nullptr;
}

World* CurrentWorld() {
  // Starts from the collection's static instance, so callers need no entity or scene at hand.
  WorldComponent* worlds = WorldComponentSystem::Instance();
  return worlds ? WorldComponentSystem::GetCurrent(worlds) : nullptr;
}

void ShowNode(Engine::SceneObject* node, bool active) {
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

void SetSprite(Entity* owner, Engine::Image* image, const std::string& key) {
  // Tested first, so no asset is loaded for an image that does not exist.
  if (image == nullptr) return;
  EntityScene* scene = EntitySceneHelper::DomainScene(owner);
  auto* assets = scene ? scene->GetComponent<AssetContainerComponent>() : nullptr;
  // Without a scene or asset container the image keeps the sprite it has.
  if (assets == nullptr) return;
  auto sprite = AssetContainerComponentSystem::LoadAsset<Engine::SpriteAsset>(assets, key);
  image->SetSprite(sprite.get());
}

void OpenStore(Entity* from) {
  if (UIComponent* ui = UI(from)) UIComponentSystem::ShowWindow(ui, UIWindowIds::UIInGameStore).Forget();
}

}  // namespace Velloran::hud
