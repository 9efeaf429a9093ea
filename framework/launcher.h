#pragma once
// Launcher: the engine behaviour on the scene object "Launcher". It forwards
// the engine's life-cycle notices to Game.
#include <string>

#include "platform/host.h"

namespace Velloran {

class Launcher : public Engine::IHostBehaviour {
 public:
  std::string gameShortenName;  // the launcher object's setting

  void OnAwake() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFocus(bool hasFocus) override;
  void OnPause(bool pauseStatus) override;
  void OnQuit() override;
};

}  // namespace Velloran
