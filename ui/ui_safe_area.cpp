/*
 * Turns the screen's safe rectangle and the authored ranges into anchor fractions for the owner's
 * rectangle, working in pixels until the last step.
 */
#include "ui/ui_safe_area.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/screen.h"

namespace Velloran {

void UISafeArea::UpdateSafeArea() {
  if (!_cachedRectTransform) {
    _cachedRectTransform = Engine::BehaviourRef<Engine::RectTransform>(&Owner().AddOrGetBehaviour<Engine::RectTransform>());
  }
  const Engine::Rect safe = Engine::Screen::SafeArea();
  const auto w = static_cast<float>(Engine::Screen::Width());
  const auto h = static_cast<float>(Engine::Screen::Height());
  float xmin = 0, xmax = w, ymin = 0, ymax = h;
  if (horizontal) {
    // With a width of 1000, a safe area from 50 to 950 and a range of 0.1 to 1, xmin is 100 and
    // xmax 950: anchors 0.1 and 0.95.
    xmin = std::max(safe.XMin(), horizontalRange.x * w);
    xmax = std::min(safe.XMax(), horizontalRange.y * w);
  }
  if (vertical) {
    ymin = std::max(safe.YMin(), verticalRange.x * h);
    ymax = std::min(safe.YMax(), verticalRange.y * h);
  }
  _cachedRectTransform.Get()->SetAnchors({xmin / w, ymin / h}, {xmax / w, ymax / h});
}

}  // namespace Velloran
