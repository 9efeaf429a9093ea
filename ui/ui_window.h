#pragma once
// UIWindow.
#include "framework/entity.h"

namespace Velloran {

// A window as an entity: its window class, scene object and handler.
class UIWindow final : public Entity {};

}  // namespace Velloran
