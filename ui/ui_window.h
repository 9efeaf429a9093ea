#pragma once
// UIWindow: one window kind's entity under the window manager, from its first
// show on; its window component and view component hang on it.
#include <cstdint>

#include "framework/entity.h"
#include "platform/scene_object.h"
#include "platform/transform.h"
#include "ui/window_id.h"

namespace Velloran {

// The layer a window is drawn on (each a root under "Launcher/UIRoot").
enum class UIWindowType : std::int32_t { Under = 0, Normal = 1, Fixed = 2, PopUp = 3, Other = 4 };

class UIWindow final : public Entity {
 public:
  WindowId windowId;                              // the key it is registered under
  Engine::SceneObjectRef UISceneObject;           // the instance; empty before the load and after an unload
  UIWindowType WindowType = UIWindowType::Under;  // set by the handler's OnInitWindowData
  bool IsLoading = false;                         // from the load's start until the click registration ran

  // The instance's transform, or null without one.
  Engine::Transform* UITransform() const {
    Engine::SceneObject* o = UISceneObject.Get();
    return o ? &o->GetTransform() : nullptr;
  }
  bool IsLoad() const { return UISceneObject.IsAlive(); }
};

}  // namespace Velloran
