#pragma once
// Producer.
#include "framework/entity.h"

namespace Velloran {

// A producer of a production line: one cooking station with its dish, chef and pot.
class Producer final : public Entity {};

}  // namespace Velloran
