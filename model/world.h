#pragma once
// World.
#include "framework/entity.h"

namespace Velloran {

// One world of the game (a kitchen) with its production lines, cutting boards and research.
class World final : public Entity {};

}  // namespace Velloran
