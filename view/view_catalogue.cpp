#include "view/view_catalogue.h"

#include "framework/event_system.h"
#include "view/camera_view_component.h"
#include "view/input_view_component.h"
#include "view/physics_view_component.h"

namespace Velloran {

void AppendViewTypes(TypeTable& types) {
  // Touch input and camera panning.
  types.push_back(SystemRow<InputViewComponentAwakeSystem>());
  types.push_back(SystemRow<InputViewComponentDeserializeSystem>());
  types.push_back(SystemRow<CameraViewComponentAwakeSystem>());
  types.push_back(SystemRow<SceneObjectComponentAwakeSystem>());
  types.push_back(SystemRow<SceneObjectComponentDestroySystem>());
}

}  // namespace Velloran
