#pragma once
// ResearchItem.
#include "framework/entity.h"

namespace Velloran {

// One research item of a research page, with its level.
class ResearchItem final : public Entity {};

}  // namespace Velloran
