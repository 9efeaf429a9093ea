#include "view/view_scene_services.h"

#include <stdexcept>
#include <string>

#include "platform/scene.h"

namespace Velloran {

namespace {

Engine::Camera& CameraAt(const char* path) {
  Engine::SceneObject* object = Engine::SceneGraph::Instance().Find(path, true);
  Engine::Camera* camera = object != nullptr ? object->GetBehaviourInChildren<Engine::Camera>(true) : nullptr;
  if (camera == nullptr) throw std::runtime_error(std::string("missing object: no camera at ") + path);
  return *camera;
}

}  // namespace

SceneCameras CamerasOf(const Entity*) {
  return SceneCameras{&CameraAt("Launcher/MainCameraRoot"), &CameraAt("Launcher/UICamera")};
}

Engine::SceneObject& NormalLayerRoot(const Entity*) {
  constexpr const char* kPath = "Launcher/UIRoot/NormalRoot";
  Engine::SceneObject* root = Engine::SceneGraph::Instance().Find(kPath, true);
  if (root == nullptr) throw std::runtime_error(std::string("missing object: normal layer root ") + kPath);
  return *root;
}

}  // namespace Velloran
