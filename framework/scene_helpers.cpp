#include "framework/scene_helpers.h"

#include "framework/global_component.h"
#include "platform/event_system.h"

namespace Velloran {

bool PhysicsHelper::IsInteractiveUI(Engine::Vector2 screenPosition) {
  GlobalComponent* global = GlobalComponent::Instance;
  if (global == nullptr || global->EventSystem == nullptr) return false;
  std::vector<Engine::RaycastResult> hits;
  hits.reserve(3);
  global->EventSystem->RaycastAll(screenPosition, hits);
  return !hits.empty();
}

}  // namespace Velloran
