#include "ui/ui_template_readers.h"

#include <limits>
#include <vector>

#include "platform/rect_transform.h"
#include "ui/image_switcher.h"
#include "ui/ui_button.h"
#include "ui/ui_safe_area.h"

namespace Velloran {

namespace {

template <class T>
bool Carries(const Engine::SceneObject& node) {
  return node.GetBehaviour<T>() != nullptr;
}

constexpr int kMaxMs = std::numeric_limits<int>::max();

}  // namespace

void AddUITemplateReaders(Engine::TemplateReaders& readers) {
  readers.Add(
      "UIButton",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        UIButton& b = node.AddBehaviour<UIButton>();
        b.longPressTime = f.IntIn("longPressTime", static_cast<int>(b.longPressTime), 0, kMaxMs);
        b.longPressActionTime = f.IntIn("longPressActionTime", static_cast<int>(b.longPressActionTime), 0, kMaxMs);
      },
      &Carries<UIButton>);
  readers.Add(
      "ImageSwitcher",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        ImageSwitcher& s = node.AddBehaviour<ImageSwitcher>();
        std::vector<Engine::Vector2> sizes;
        const std::vector<std::string> keys = f.SpriteList("imageList", &sizes);
        for (std::size_t i = 0; i < keys.size(); ++i) s.imageList.push_back({keys[i], sizes[i]});
      },
      &Carries<ImageSwitcher>);
  readers.Add(
      "UISafeArea",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        node.AddOrGetBehaviour<Engine::RectTransform>();
        UISafeArea& a = node.AddBehaviour<UISafeArea>();
        a.horizontal = f.Bool("horizontal", a.horizontal);
        a.horizontalRange = f.Vec2In("horizontalRange", a.horizontalRange, 0.0f, 1.0f);
        a.vertical = f.Bool("vertical", a.vertical);
        a.verticalRange = f.Vec2In("verticalRange", a.verticalRange, 0.0f, 1.0f);
        if (a.horizontalRange.x > a.horizontalRange.y) f.Fail("horizontalRange", "minimum above maximum");
        if (a.verticalRange.x > a.verticalRange.y) f.Fail("verticalRange", "minimum above maximum");
      },
      &Carries<UISafeArea>);
}

}  // namespace Velloran
