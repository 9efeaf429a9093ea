#pragma once
// The float vectors that event payloads and the game use: the engine's.
#include "platform/math.h"

namespace Velloran {
using Vector2 = Engine::Vector2;
using Vector3 = Engine::Vector3;
}  // namespace Velloran
