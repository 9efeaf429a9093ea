/*
 * Finds a canvas node by name directly below a given parent, keeps references to its Canvas and
 * its object, and later switches that object on or off through them.
 */
#include "view/wrap_canvas.h"

#include <stdexcept>
#include <string>

#include "framework/scene_helpers.h"
#include "view/view_scene_services.h"

namespace Velloran {

void WrapCanvasSystem::OnAwake(WrapCanvas* self, Engine::SceneObject* parentTransform) {
  if (parentTransform == nullptr || parentTransform->IsDestroyed()) {
    throw std::runtime_error("missing object: WrapCanvas without a parent transform");
  }
  Engine::SceneObject* node = nullptr;
  for (Engine::SceneObject* child : parentTransform->Children())
    if (!child->IsDestroyed() && child->Name() == "3DCanvas") {
      node = child;
      break;
    }
  // A missing node and a node without a Canvas both give null here, so one check covers both, and
  // self is still unchanged when it throws.
  Engine::Canvas* canvas = node != nullptr ? node->GetBehaviour<Engine::Canvas>() : nullptr;
  if (canvas == nullptr) {
    throw std::runtime_error("missing object: no Canvas on " + parentTransform->Path() + "/3DCanvas");
  }
  self->canvas = Engine::BehaviourRef<Engine::Canvas>(canvas);
  // A canvas in another mode keeps the camera it already has.
  if (canvas->Mode() == Engine::CanvasMode::World) canvas->SetCamera(CamerasOf(self).mainCamera);
  self->trans = node->Ref();
}

void WrapCanvasSystem::SetActive(WrapCanvas* self, bool active) {
  // Does nothing when the reference yields no object.
  if (Engine::SceneObject* object = self->trans.Get()) BehaviourExtension::SetActive(&object->GetTransform(), active);
}

void WrapCanvasAwakeSystem::Awake(WrapCanvas* self, Engine::SceneObject* parentTransform) {
  WrapCanvasSystem::OnAwake(self, parentTransform);
}

}  // namespace Velloran
