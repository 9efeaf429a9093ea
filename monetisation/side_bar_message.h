#pragma once
// SideBarMessage.
#include "framework/entity.h"

namespace Velloran {

// A side-bar message: a reward offered for a while in the side bar.
class SideBarMessage final : public Entity {};

}  // namespace Velloran
