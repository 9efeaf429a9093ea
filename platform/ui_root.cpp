/*
 * Equips the launcher's children with cameras, a canvas and stretched layer rectangles. The UI
 * camera is resolved first because the canvas is given it, and each part is guarded by the
 * component it would add.
 */
#include "platform/ui_root.h"

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Engine {

void SetUpLauncherUi(SceneObject& launcher) {
  Camera* uiCamera = nullptr;
  if (SceneObject* o = launcher.FindChild("UICamera")) {
    if (o->GetBehaviour<Camera>() == nullptr) {
      o->GetTransform().SetLocalPosition({0.0f, 0.0f, -100.0f});
      Camera& c = o->AddBehaviour<Camera>(Projection::Orthographic);
      c.nearClip = 0.0f;
      c.farClip = 1000.0f;
    }
    uiCamera = o->GetBehaviour<Camera>();
  }
  if (SceneObject* o = launcher.FindChild("MainCameraRoot"); o != nullptr && o->GetBehaviour<Camera>() == nullptr) {
    o->AddBehaviour<Camera>(Projection::Perspective);
  }
  SceneObject* root = launcher.FindChild("UIRoot");
  // An existing canvas ends the setup here, so layers and anchors changed since are not reset.
  if (root == nullptr || root->GetBehaviour<Canvas>() != nullptr) return;
  root->AddOrGetBehaviour<RectTransform>();
  root->SetLayerRecursively(kUiLayer);
  Canvas& canvas = root->AddBehaviour<Canvas>(CanvasMode::Camera);
  canvas.SetCamera(uiCamera);
  for (SceneObject* layer : root->Children()) {
    RectTransform& rt = layer->AddOrGetBehaviour<RectTransform>();
    // Anchors at opposite corners with a zero size delta make the layer follow the root's size.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetSizeDelta({0.0f, 0.0f});
  }
}

}  // namespace Engine
