#pragma once
// What the view services read of the scene around them: the 3D and the UI camera of a domain
// scene, and the normal layer root of the windows (the parent of the fly-to-counter effects).
#include "framework/entity.h"
#include "platform/camera.h"
#include "platform/scene_object.h"

namespace Velloran {

struct SceneCameras {
  Engine::Camera* mainCamera;  // the 3D camera
  Engine::Camera* uiCamera;    // the camera of the window canvas
};

// The cameras of `entity`'s domain scene, as its CameraViewComponent holds them. Throws
// std::logic_error when the scene has none, std::runtime_error naming the path of a missing camera.
SceneCameras CamerasOf(const Entity* entity);

// `UIComponent.NormalRoot` of `entity`'s domain scene. Throws std::logic_error when the scene has
// no UIComponent, std::runtime_error when its normal layer root is missing.
Engine::SceneObject& NormalLayerRoot(const Entity* entity);

}  // namespace Velloran
