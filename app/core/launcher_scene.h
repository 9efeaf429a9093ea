#pragma once
// The launcher's scene data that the framework's launcher tree cannot carry, because it belongs to
// the views: the camera root "Launcher/MainCameraRoot" takes its placement, its camera's projection
// and its panning behaviour (TouchMove) from the content's template "MainCameraRoot" (in one place:
// content/ui/scene/MainCameraRoot.json). The camera service checks at start-up step 2 that they
// are there.
#include "platform/host.h"
#include "platform/scene_object.h"

namespace Velloran {

class LauncherScene final : public Engine::IHostBehaviour {
 public:
  static constexpr const char* kMainCameraRootKey = "MainCameraRoot";

  // Applies the template to the launcher's child "MainCameraRoot" (nothing when the launcher has
  // none): its local placement, its Camera's settings (the object keeps its own camera) and a copy
  // of its TouchMove. A template that does not load throws its AssetError naming the key.
  static void Apply(Engine::SceneObject& launcher);

  // Attached after the launcher: its tree exists, the start-up has not begun. A failure of Apply
  // is logged; start-up step 2 then ends the start-up naming the launcher object.
  void OnAwake() override;
};

}  // namespace Velloran
