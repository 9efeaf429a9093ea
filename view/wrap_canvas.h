#pragma once
// WrapCanvas: the world-space canvas "3DCanvas" of a view's template instance, bound to the main
// camera so that the pointer reaches it. An entity, child of the view entity that owns the panel.
#include "framework/entity.h"
#include "framework/event_system.h"
#include "platform/canvas.h"
#include "platform/scene_object.h"

namespace Velloran {

class WrapCanvas final : public Entity, public IAwakeArgs<Engine::SceneObject*> {
 public:
  Engine::BehaviourRef<Engine::Canvas> canvas;  // on the direct child "3DCanvas"
  Engine::SceneObjectRef trans;                 // that canvas's object
};

class WrapCanvasSystem {
 public:
  // canvas = the Canvas of the direct child "3DCanvas" of parentTransform; a world canvas takes
  // the main camera as its event camera. Without that child (or its Canvas) it throws
  // std::runtime_error "missing object: ..." naming the path.
  static void OnAwake(WrapCanvas* self, Engine::SceneObject* parentTransform);
  // Sets the canvas object's active state when it differs.
  static void SetActive(WrapCanvas* self, bool active);
};

class WrapCanvasAwakeSystem final : public AwakeSystem<WrapCanvas, Engine::SceneObject*> {
 protected:
  void Awake(WrapCanvas* self, Engine::SceneObject* parentTransform) override;
};

}  // namespace Velloran
