#pragma once
// GlobalComponent: the root-scene component that knows the launcher's scene
// object and its UI input dispatcher.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Engine {
class SceneObject;
class EventSystem;
}  // namespace Engine

namespace Velloran {

class GlobalComponent final : public Entity, public IAwake {
 public:
  static GlobalComponent* Instance;
  Engine::SceneObject* Trans = nullptr;          // the scene object "/Launcher"
  Engine::EventSystem* EventSystem = nullptr;    // the dispatcher on its child "EventSystem"
};

class GlobalComponentAwakeSystem final : public AwakeSystem<GlobalComponent> {
 protected:
  void Awake(GlobalComponent* self) override;
};

}  // namespace Velloran
