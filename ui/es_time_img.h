#pragma once
// ESTimeImg and its timer handler.
#include "framework/entity.h"
#include "framework/event_system.h"

namespace Velloran {

// A countdown image widget.
class ESTimeImg final : public Entity {};

// TimerInvokeType::ESTimeImg: shows the countdown's remaining time for one more second.
class ESTimeImgTimer final : public ATimer<ESTimeImg> {
 protected:
  void Run(ESTimeImg* self) override;
};

}  // namespace Velloran
