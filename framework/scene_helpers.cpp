#include "framework/scene_helpers.h"

#include "framework/global_component.h"
#include "platform/event_system.h"

namespace Velloran {

bool PhysicsHelper::IsInteractiveUI(Engine::Vector2 screenPosition) {
  GlobalComponent* global = GlobalComponent::Instance;
  if (global == nullptr || global->EventSystem == nullptr) return false;
  // Reused: a pan asks on every finger move. The raycast calls no game code, so no call nests.
  static std::vector<Engine::RaycastResult> hits = [] {
    std::vector<Engine::RaycastResult> v;
    v.reserve(3);
    return v;
  }();
  global->EventSystem->RaycastAll(screenPosition, hits);
  return !hits.empty();
}

}  // namespace Velloran
