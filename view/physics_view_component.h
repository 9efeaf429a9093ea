#pragma once
// The 2D ray detection on finger up and the scene-object links, which the game defines but never
// uses: nothing adds PhysicsViewComponent, so RayDetect returns at once in the running game.
#include <cstdint>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "framework/vector_types.h"
#include "platform/behaviour.h"
#include "platform/scene_object.h"
#include "platform/transform.h"

namespace Velloran {

class PhysicsViewComponent final : public Entity {};

class PhysicsViewComponentSystem {
 public:
  // Distance of the 2D cast, world units.
  static constexpr float kRayDistance = 200.0f;
  // Nothing without the component. Otherwise a ray from the main camera through the point (none
  // over interactive UI), cast into the 2D physics world on the layer "RaycastInteractive"; the
  // engine has no 2D physics world, so nothing is hit (a warning says so).
  static void RayDetect(PhysicsViewComponent* self, Vector2 screenPosition);
};

// Names an entity from a scene object (not used).
class SceneObjectEntityIdComponent final : public Engine::Behaviour {
 public:
  std::int64_t EntitySceneId = 0;
  std::int64_t EntitySceneInstanceId = 0;
  std::int64_t EntityId = 0;
  std::int64_t EntityInstanceId = 0;
  // The ids of the entity's domain scene and of the entity; a null entity changes nothing.
  void Set(const Entity* entity);
};

// A scene object held by an entity (not used): set on awake, cleared on destroy.
class SceneObjectComponent final : public Entity, public IAwakeArgs<Engine::SceneObject*>, public IDestroy {
 public:
  Engine::SceneObjectRef gameObj;
  Engine::Transform* trans = nullptr;
};

class SceneObjectComponentAwakeSystem final : public AwakeSystem<SceneObjectComponent, Engine::SceneObject*> {
 protected:
  void Awake(SceneObjectComponent* self, Engine::SceneObject* object) override;
};

class SceneObjectComponentDestroySystem final : public DestroySystem<SceneObjectComponent> {
 protected:
  void Destroy(SceneObjectComponent* self) override;
};

}  // namespace Velloran
