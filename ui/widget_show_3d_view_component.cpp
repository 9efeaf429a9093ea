/*
 * Creates and releases the template instance behind a 3D view. Awake takes it from the root
 * scene's asset container, finds the camera and the model point by child name, and stores its
 * references only when both exist. Destroy clears those references and gives the instance back,
 * and the two helpers do nothing or return null once it is gone.
 */
#include "ui/widget_show_3d_view_component.h"

#include <stdexcept>
#include <string>

#include "framework/asset_container.h"
#include "framework/root.h"
#include "platform/camera.h"

namespace Velloran {

namespace {

// Throws when the root scene or its container is absent; Awake calls it first, so that failure
// comes before there is an instance to undo.
AssetContainerComponent& RootAssets() {
  EntityScene* scene = Root::RootScene();
  AssetContainerComponent* assets = scene ? scene->GetComponent<AssetContainerComponent>() : nullptr;
  if (assets == nullptr) throw std::logic_error("WidgetShow3DViewComponent: the root scene has no AssetContainerComponent");
  return *assets;
}

}  // namespace

Engine::Transform* WidgetShow3DViewComponentSystem::TemplateObjTransform(const WidgetShow3DViewComponent* self) {
  Engine::SceneObject* instance = self->templateObj.Get();
  return instance != nullptr && !instance->IsDestroyed() ? &instance->GetTransform() : nullptr;
}

void WidgetShow3DViewComponentSystem::SetCameraActive(WidgetShow3DViewComponent* self, bool active) {
  if (Engine::Camera* c = self->camera.Get()) c->SetEnabled(active);
}

void WidgetShow3DViewComponentAwakeSystem::Awake(WidgetShow3DViewComponent* self) {
  AssetContainerComponent& assets = RootAssets();
  const std::string key(WidgetShow3DViewComponent::kTemplateKey);
  Engine::SceneObject* instance = AssetContainerComponentSystem::Instantiate(&assets, key, nullptr);
  Engine::SceneObject* cameraObject = instance->FindChild("Camera");
  Engine::Camera* cam = cameraObject ? cameraObject->GetBehaviour<Engine::Camera>() : nullptr;
  Engine::SceneObject* point = instance->FindChild("3DObjPoint");
  if (cam == nullptr || point == nullptr) {
    // self does not hold the instance yet, so Destroy could not find it later and it must be
    // released here. Afterwards the message only compares cameraObject and cam with null and never
    // reads through them.
    AssetContainerComponentSystem::ReleaseInstance(&assets, instance);
    throw std::runtime_error("missing object in " + key + ": " +
                             (cameraObject == nullptr ? "no child Camera"
                              : cam == nullptr        ? "Camera carries no Camera"
                                                      : "no child 3DObjPoint"));
  }
  self->templateObj = instance->Ref();
  self->camera = Engine::BehaviourRef<Engine::Camera>(cam);
  self->modelPoint = point->Ref();
}

void WidgetShow3DViewComponentDestroySystem::Destroy(WidgetShow3DViewComponent* self) {
  // Taken before the fields are cleared, since templateObj is the only way to the instance.
  Engine::SceneObject* instance = self->templateObj.Get();
  self->templateObj = {};
  self->camera = {};
  self->modelPoint = {};
  if (instance == nullptr || instance->IsDestroyed()) return;
  // RootAssets would throw here. When the root scene or a usable container is already gone, the
  // instance is destroyed directly instead of being handed back.
  if (EntityScene* scene = Root::RootScene())
    if (auto* assets = scene->GetComponent<AssetContainerComponent>(); assets != nullptr && !assets->IsDisposed()) {
      AssetContainerComponentSystem::ReleaseInstance(assets, instance);
      return;
    }
  instance->Destroy();
}

}  // namespace Velloran
