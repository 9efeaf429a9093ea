#pragma once
// The UI raycast: the graphics under a screen point, topmost first.
#include <vector>

#include "platform/math.h"
#include "platform/scene_object.h"

namespace Engine {

class Canvas;
class Graphic;

// `graphic` and `canvas` stay valid until the end of the frame (destroyed objects are freed
// then); hold `object` across frames.
struct RaycastResult {
  SceneObjectRef object;
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  // Position in the walk's draw order: later graphics draw over earlier ones.
  int drawIndex = 0;
  bool worldSpace = false;
  // Along the ray from its origin, in world units (orders world canvases, nearer first).
  float distance = 0.0f;
  Vector3 worldPosition{};
};

// Every raycast-target graphic that is enabled, active in the hierarchy, under an enabled canvas
// of a loaded scene, inside every viewport mask above it and under no canvas group that stops
// blocking raycasts, whose rectangle contains the point where the canvas's ray (screen canvases:
// their camera or the overlay; world canvases: their event camera) meets its plane. Order:
// screen canvases first (higher sorting order first, then later drawn first), then world
// canvases (nearer first, then later drawn first). Objects in `skip`'s subtree are left out.
// `out` is cleared first; nothing is allocated once its capacity suffices.
void RaycastUi(Vector2 screen, std::vector<RaycastResult>& out, const SceneObject* skip = nullptr);

// The point under `screen` in `object`'s local space, through the ray of its canvas; false when
// it has no canvas or the ray misses its plane.
bool ScreenPointToLocalPoint(const SceneObject& object, Vector2 screen, Vector2& local);

}  // namespace Engine
