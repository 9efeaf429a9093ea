/*
 * Looks up the launcher's cameras and panning behaviour once, in Awake, and keeps references to
 * them. Awake accepts missing objects; RequireLauncherObjects, called after it, turns the first
 * gap it meets into an exception.
 */
#include "view/camera_view_component.h"

#include <stdexcept>
#include <string>

#include "framework/root.h"
#include "platform/scene.h"

namespace Velloran {

namespace {

template <class T>
Engine::BehaviourRef<T> Find(const char* path) {
  // A missing object and an object without the behaviour both give an empty reference.
  Engine::SceneObject* o = Engine::SceneGraph::Instance().Find(path);
  return Engine::BehaviourRef<T>(o != nullptr ? o->GetBehaviour<T>() : nullptr);
}

}  // namespace

CameraViewComponent* CameraViewComponentSystem::Get() {
  EntityScene* root = Root::RootScene();
  return root != nullptr ? root->GetComponent<CameraViewComponent>() : nullptr;
}

void CameraViewComponentSystem::RequireLauncherObjects(const CameraViewComponent* self) {
  const auto fail = [](const char* path, const char* what) {
    throw std::runtime_error(std::string("CameraViewComponent: ") + path + " has no " + what);
  };
  // The panning behaviour is reached through the main camera's object (the world reset, the HUD).
  const Engine::SceneObject* root = Engine::SceneGraph::Instance().Find(CameraViewComponent::kMainCameraRootPath);
  // A main camera that exists but sits on another object fails too. The empty check comes before
  // Owner, which needs a live camera.
  if (root == nullptr || !self->mainCamera || &self->mainCamera->Owner() != root) {
    fail(CameraViewComponent::kMainCameraRootPath, "main camera");
  }
  if (!self->mainCameraRootTouchMove) fail(CameraViewComponent::kMainCameraRootPath, "TouchMove");
  if (!self->uiCamera) fail(CameraViewComponent::kUICameraPath, "Camera");
}

void CameraViewComponentAwakeSystem::Awake(CameraViewComponent* self) {
  // Taken from the engine's main camera and not from the path, which is why RequireLauncherObjects
  // compares its owner with the object at that path.
  self->mainCamera = Engine::BehaviourRef<Engine::Camera>(Engine::Camera::Main());
  self->mainCameraRootTouchMove = Find<TouchMove>(CameraViewComponent::kMainCameraRootPath);
  self->uiCamera = Find<Engine::Camera>(CameraViewComponent::kUICameraPath);
}

}  // namespace Velloran
