#pragma once
// UISafeArea: anchors its rectangle to the screen's safe area, axis by axis, within a range of the
// screen. An authoring step: UpdateSafeArea computes the anchors that the templates then carry;
// the run never calls it (velloran-ui safe-area offers it to the content tools).
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"

namespace Velloran {

class UISafeArea final : public Engine::Behaviour {
 public:
  UISafeArea() = default;
  // Clones keep the settings; each finds its own rectangle.
  UISafeArea(const UISafeArea& o)
      : Behaviour(o),
        horizontal(o.horizontal),
        horizontalRange(o.horizontalRange),
        vertical(o.vertical),
        verticalRange(o.verticalRange) {}

  bool Horizontal() const { return horizontal; }
  void SetHorizontal(bool v) { horizontal = v; }
  Engine::Vector2 HorizontalRange() const { return horizontalRange; }
  void SetHorizontalRange(Engine::Vector2 v) { horizontalRange = v; }
  bool Vertical() const { return vertical; }
  void SetVertical(bool v) { vertical = v; }
  Engine::Vector2 VerticalRange() const { return verticalRange; }
  void SetVerticalRange(Engine::Vector2 v) { verticalRange = v; }

  // Anchors the rectangle of this object (added when missing) to the screen's safe area: on an
  // axis that is on, from max(safe minimum, range.x of the screen) to min(safe maximum, range.y of
  // the screen); on an axis that is off, the whole screen. Anchors are fractions of the screen.
  void UpdateSafeArea();

  bool horizontal = false;
  Engine::Vector2 horizontalRange{0, 1};
  bool vertical = false;
  Engine::Vector2 verticalRange{0, 1};

 private:
  Engine::BehaviourRef<Engine::RectTransform> _cachedRectTransform;
};

}  // namespace Velloran
