#pragma once
// WidgetShow3DViewComponent: a 3D model shown in the UI through a camera of its own, from the
// template "3DShowUI" (a child "Camera" with a Camera, a child "3DObjPoint" where the model goes).
// Nothing in the game creates it.
#include <string_view>

#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/scene_object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Velloran {

class WidgetShow3DViewComponent final : public Entity, public IAwake, public IDestroy {
 public:
  static constexpr std::string_view kTemplateKey = "3DShowUI";

  Engine::SceneObjectRef templateObj;           // the instance of kTemplateKey
  Engine::BehaviourRef<Engine::Camera> camera;  // on its child "Camera"
  Engine::SceneObjectRef modelPoint;            // its child "3DObjPoint"
};

class WidgetShow3DViewComponentSystem {
 public:
  // The instance's transform; null once it is gone.
  static Engine::Transform* TemplateObjTransform(const WidgetShow3DViewComponent* self);
  // Enables or disables the camera; nothing once the instance is gone.
  static void SetCameraActive(WidgetShow3DViewComponent* self, bool active);
};

// Instantiates the template through the root scene's AssetContainerComponent. A template without
// "Camera" (carrying a Camera) or "3DObjPoint" is released again and fails with a missing-object
// error (std::runtime_error naming the template and the child).
class WidgetShow3DViewComponentAwakeSystem final : public AwakeSystem<WidgetShow3DViewComponent> {
 protected:
  void Awake(WidgetShow3DViewComponent* self) override;
};

// Releases the instance.
class WidgetShow3DViewComponentDestroySystem final : public DestroySystem<WidgetShow3DViewComponent> {
 protected:
  void Destroy(WidgetShow3DViewComponent* self) override;
};

}  // namespace Velloran
