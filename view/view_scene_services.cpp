#include "view/view_scene_services.h"

#include <stdexcept>
#include <string>

#include "platform/scene.h"
#include "ui/ui_component.h"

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

Engine::SceneObject& NormalLayerRoot(const Entity* entity) {
  EntityScene* scene = entity != nullptr ? EntitySceneHelper::DomainScene(entity) : nullptr;
  const UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr) throw std::logic_error("missing component: the domain scene has no UIComponent");
  Engine::Transform* root = ui->NormalRoot();
  if (root == nullptr) throw std::runtime_error("missing object: UIComponent's normal layer root");
  return root->Owner();
}

}  // namespace Velloran
