#pragma once
// Names of the engine's layers that the views refer to.
namespace Velloran {

struct LayerName {
  static constexpr const char* ui = "UI";
  static constexpr const char* raycastInteractive = "RaycastInteractive";
};

}  // namespace Velloran
