/*
 * Both hooks are empty, so registering and showing change nothing.
 */
#include "windows/ui_loading.h"

namespace Velloran {

void UILoadingSystem::RegisterUIEvent(UILoading*) {}

void UILoadingSystem::ShowWindow(UILoading*, Entity*) {}

}  // namespace Velloran
