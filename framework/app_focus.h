#pragma once
// AppFocusSingleton turns focus and pause changes into events on the root scene.
#include "framework/singleton.h"

namespace Velloran {

class AppFocusSingleton final : public Singleton<AppFocusSingleton>, public ISingletonFocus, public ISingletonPause {
 public:
  void Focus(bool hasFocus) override;
  void Pause(bool pauseStatus) override;
};

}  // namespace Velloran
