#pragma once
// The events that the windows handle: the widget kit's own (ResearchToggleValueChangeEvent).
#include "ui/widget_events.h"
