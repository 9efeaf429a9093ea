#pragma once
// Small helpers the HUD and its widgets share: the model objects they read from the root scene,
// showing an element's node, binding a click to a checked widget, the store shortcut.
#include <string>

#include "framework/entity.h"
#include "platform/scene_object.h"
#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"

namespace Velloran {

class GameStatsComponent;
class PlayerInfoComponent;
class UIComponent;
class World;

namespace hud {

GameStatsComponent* Stats(EntityScene* scene);
PlayerInfoComponent* Player(EntityScene* scene);
UIComponent* UI(const Entity* entity);
// The current world of the root scene's world collection, or null.
World* CurrentWorld();

// Sets the node active; written only when it differs. Nothing for null.
void ShowNode(Engine::SceneObject* node, bool active);
template <class E>
void Show(E* element, bool active) {
  if (element != nullptr) ShowNode(&element->Owner(), active);
}

// The image's sprite becomes the asset `key` of the root scene's asset container.
void SetSprite(Entity* owner, Engine::Image* image, const std::string& key);

// Shows the store window (not awaited).
void OpenStore(Entity* from);

// A click on `button` runs handler(widget) while the widget lives.
template <class W, class F>
void OnClick(W* widget, Engine::Button* button, F handler) {
  if (button == nullptr) return;
  button->onClick.AddListener([ref = EntityRef<W>(widget), handler] {
    if (W* w = ref.Get()) handler(w);
  });
}

}  // namespace hud
}  // namespace Velloran
