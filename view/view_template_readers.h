#pragma once
// Template readers of the view's behaviours (platform/template_format.h): "TouchMove" with the
// fields speed, xDirection, yDirection, offsetMinRange and offsetMaxRange.
#include "platform/template_format.h"

namespace Velloran {

// Throws std::invalid_argument when `readers` already has them.
void AddViewReaders(Engine::TemplateReaders& readers);

}  // namespace Velloran
