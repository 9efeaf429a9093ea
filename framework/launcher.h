#pragma once
// Launcher: the engine behaviour on the scene object "Launcher". It forwards
// the engine's life-cycle notices to Game and registers the framework
// singletons in their fixed order.
#include <string>

#include "platform/event_system.h"
#include "platform/host.h"
#include "platform/scene_object.h"

namespace Velloran {

class Launcher : public Engine::IHostBehaviour {
 public:
  // Builds the launcher's object tree (as the launcher scene holds it):
  // "Launcher" with "EventSystem" (the UI input dispatcher), "UIRoot" with the
  // layer roots "UnderRoot", "NormalRoot", "FixedRoot", "PopupRoot" and
  // "OtherRoot", "UICamera" and "MainCameraRoot".
  static Engine::SceneObject& CreateLauncherObject();

  std::string gameShortenName;                // the launcher object's setting
  Engine::EventSystem* EventSystem = nullptr;  // found under "Launcher" on first wake

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFocus(bool hasFocus) override;
  void OnPause(bool pauseStatus) override;
  void OnQuit() override;
};

}  // namespace Velloran
