#pragma once
// Template readers of the framework's behaviours (format in platform/template_format.h):
//   "ObjectSwitcher"  sceneObjectList: [relative path, ...] (the objects Show picks from, in order)
#include "platform/template_format.h"

namespace Velloran {

void AddFrameworkTemplateReaders(Engine::TemplateReaders& readers);

}  // namespace Velloran
