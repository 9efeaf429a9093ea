#pragma once
// Template readers of the UI behaviours (format in platform/template_format.h), each field named
// as the behaviour's member:
//   "UIButton"      longPressTime, longPressActionTime: ms, whole numbers >= 0 (default 300, 100)
//   "ImageSwitcher" imageList: [sprite key of the UI sprite set, ...]
//   "UISafeArea"    horizontal, vertical: bool (default false); horizontalRange, verticalRange:
//                   [min, max] fractions of the screen in [0, 1] (default [0, 1]); puts a
//                   rectangle on the node when it has none
#include "platform/template_format.h"

namespace Velloran {

void AddUITemplateReaders(Engine::TemplateReaders& readers);

}  // namespace Velloran
