#pragma once
// The game catalogue: the ordered table of every system, event handler, timer
// handler and event type of the game, which CodeLoader hands to the event
// system's scan.
#include "framework/type_table.h"

namespace Velloran {

// A new table on every call. Each event's handlers appear in their run order.
TypeTable GameCatalogue();

}  // namespace Velloran
