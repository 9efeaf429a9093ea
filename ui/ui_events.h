#pragma once
// The window manager's events. The window is a checked handle to its entity.
#include "framework/entity.h"
#include "ui/ui_window.h"

namespace Velloran {

// A window was shown.
struct ShowWindowEvent {
  EntityRef<UIWindow> data;  // the window shown
};

// A window was hidden.
struct HideWindowEvent {
  EntityRef<UIWindow> data;  // the window hidden
};

// A window is being unloaded.
struct CloseWindowEvent {
  EntityRef<UIWindow> data;  // the window being unloaded
};

}  // namespace Velloran
