#pragma once
// The template readers of the whole game: the engine's, then each layer's in layer order. The one
// registry that the game's asset store and the content tools read templates with.
#include "platform/template_format.h"

namespace Velloran {

// Built on first use; never changes afterwards.
const Engine::TemplateReaders& GameTemplateReaders();

}  // namespace Velloran
