#pragma once
// SaveIOComponent and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// Writes and reads the save file; owns the periodic save timer.
class SaveIOComponent final : public Entity {};

// TimerInvokeType::SaveFile: writes the save file to slot 1.
class SaveFileTimer final : public ATimer<SaveIOComponent> {
 protected:
  void Run(SaveIOComponent* self) override;
};

}  // namespace Velloran
