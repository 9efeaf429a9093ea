#include "view/physics_view_component.h"

#include <string>

#include "framework/log.h"
#include "framework/scene_helpers.h"
#include "view/camera_view_component.h"
#include "view/layer_name.h"

namespace Velloran {

void PhysicsViewComponentSystem::RayDetect(PhysicsViewComponent* self, Vector2 screenPosition) {
  if (self == nullptr) return;
  const CameraViewComponent* cameras = CameraViewComponentSystem::Get();
  if (cameras == nullptr || !cameras->mainCamera || PhysicsHelper::IsInteractiveUI(screenPosition)) return;
  // The cast would run from the origin of the camera's ray through the point along the ray's x and
  // y for kRayDistance; the engine has no 2D physics world to cast into.
  LogPrinter::Warning(std::string("RayDetect: no 2D physics world to cast into on the layer ") + LayerName::raycastInteractive);
}

void SceneObjectEntityIdComponent::Set(const Entity* entity) {
  if (entity == nullptr) return;
  if (const Entity* scene = EntitySceneHelper::DomainScene(entity)) {
    EntitySceneId = scene->Id();
    EntitySceneInstanceId = scene->InstanceId();
  }
  EntityId = entity->Id();
  EntityInstanceId = entity->InstanceId();
}

void SceneObjectComponentAwakeSystem::Awake(SceneObjectComponent* self, Engine::SceneObject* object) {
  self->gameObj = Engine::SceneObjectRef(object);
  self->trans = object != nullptr ? &object->GetTransform() : nullptr;
}

void SceneObjectComponentDestroySystem::Destroy(SceneObjectComponent* self) {
  self->gameObj.Reset();
  self->trans = nullptr;
}

}  // namespace Velloran
