#pragma once
// Showing or hiding an element's node, written only when it differs (every write runs the node's
// enable or disable notices). A null element or node is skipped.
#include "platform/scene_object.h"

namespace Velloran {

inline void SetNodeActive(Engine::SceneObject* node, bool active) {
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

// The node that carries `element` (a behaviour).
template <class E>
void SetNodeActive(E* element, bool active) {
  if (element != nullptr) SetNodeActive(&element->Owner(), active);
}

}  // namespace Velloran
