/*
 * Finds the cameras and the UI layer root that belong to an entity's domain scene. Both lookups go
 * from entity to scene to component and throw at the first gap, so callers never receive a null.
 */
#include "view/view_scene_services.h"

#include <stdexcept>
#include <string>

#include "ui/ui_component.h"
#include "view/camera_view_component.h"

namespace Velloran {

SceneCameras CamerasOf(const Entity* entity) {
  // A null entity, an entity outside a scene and a scene without the component all end in the same
  // exception below.
  EntityScene* scene = entity != nullptr ? EntitySceneHelper::DomainScene(entity) : nullptr;
  const CameraViewComponent* cameras =
      scene != nullptr ? scene->GetComponent<CameraViewComponent>() : nullptr;
  if (cameras == nullptr)
    throw std::logic_error("missing component: the domain scene has no CameraViewComponent");
  // An empty camera reference is a runtime_error naming the path, which tells it apart from the
  // logic_error for a missing component.
  Engine::Camera* main = cameras->mainCamera.Get();
  if (main == nullptr)
    throw std::runtime_error(std::string("missing object: no camera at ") +
                             CameraViewComponent::kMainCameraRootPath);
  Engine::Camera* ui = cameras->uiCamera.Get();
  if (ui == nullptr)
    throw std::runtime_error(std::string("missing object: no camera at ") +
                             CameraViewComponent::kUICameraPath);
  return SceneCameras{main, ui};
}

Engine::SceneObject& NormalLayerRoot(const Entity* entity) {
  EntityScene* scene = entity != nullptr ? EntitySceneHelper::DomainScene(entity) : nullptr;
  const UIComponent* ui = scene != nullptr ? scene->GetComponent<UIComponent>() : nullptr;
  if (ui == nullptr) throw std::logic_error("missing component: the domain scene has no UIComponent");
  Engine::Transform* root = ui->NormalRoot();
  if (root == nullptr) throw std::runtime_error("missing object: UIComponent's normal layer root");
  // The owner is returned because pool fetches take a scene object as parent, not a transform.
  return root->Owner();
}

}  // namespace Velloran
