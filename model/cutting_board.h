#pragma once
// CuttingBoard.
#include "framework/entity.h"

namespace Velloran {

// A cutting board: the plate that supplies an ingredient and sells the finished dish.
class CuttingBoard final : public Entity {};

}  // namespace Velloran
