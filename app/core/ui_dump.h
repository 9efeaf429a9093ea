#pragma once
// The headless view of the windows: what a player would see of them.
#include <string>

namespace Velloran {

// One line per loaded window, in draw order (bottom first):
//   window <id> <layer> visible|hidden
// and after a visible window one line per active label under it, depth first:
//   label <node path below the window>: <text>
// Empty without a window manager.
std::string UiDump();

}  // namespace Velloran
