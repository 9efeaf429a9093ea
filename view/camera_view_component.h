#pragma once
// CameraViewComponent (component of the root scene, a view service of the start-up): the scene's
// main camera, the panning behaviour on "Launcher/MainCameraRoot" (the main camera's own object)
// and the camera on "Launcher/UICamera", found once on awake.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/camera.h"
#include "platform/scene_object.h"
#include "view/touch_move.h"

namespace Velloran {

class CameraViewComponent final : public Entity, public IAwake {
 public:
  static constexpr const char* kMainCameraRootPath = "Launcher/MainCameraRoot";
  static constexpr const char* kUICameraPath = "Launcher/UICamera";

  Engine::BehaviourRef<TouchMove> mainCameraRootTouchMove;
  Engine::BehaviourRef<Engine::Camera> mainCamera;
  Engine::BehaviourRef<Engine::Camera> uiCamera;
};

class CameraViewComponentSystem {
 public:
  // The root scene's, or null.
  static CameraViewComponent* Get();
  // Throws std::runtime_error naming the launcher object whose camera or panning behaviour was
  // not found (the start-up ends there).
  static void RequireLauncherObjects(const CameraViewComponent* self);
};

// Finds the three; a missing one stays empty (RequireLauncherObjects reports it).
class CameraViewComponentAwakeSystem final : public AwakeSystem<CameraViewComponent> {
 protected:
  void Awake(CameraViewComponent* self) override;
};

}  // namespace Velloran
