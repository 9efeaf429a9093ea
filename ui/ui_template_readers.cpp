/*
 * Registers, for four UI behaviours, a function that adds the behaviour to a node and fills it
 * from the template's fields, paired with a test of whether a node carries it. Most fields pass
 * the fresh behaviour's own value as the default, so the member initialisers decide what an
 * omitted field means. References to other nodes go through callbacks that receive the target
 * node, and rules that span two fields or require one are checked here and reported through Fail.
 */
#include "ui/ui_template_readers.h"

#include <limits>
#include <vector>

#include "platform/rect_transform.h"
#include "ui/image_switcher.h"
#include "ui/loop_vertical_scroll_view.h"
#include "ui/ui_button.h"
#include "ui/ui_safe_area.h"

namespace Velloran {

namespace {

template <class T>
bool Carries(const Engine::SceneObject& node) {
  return node.GetBehaviour<T>() != nullptr;
}

// The times are read as int, so the upper bound is the largest int: 2147483647 ms, just under 25
// days.
constexpr int kMaxMs = std::numeric_limits<int>::max();

// A reference field naming a node that carries a rectangle.
void RectField(const Engine::TemplateFields& f, std::string_view field, LoopVerticalScrollView& list,
               Engine::BehaviourRef<Engine::RectTransform> LoopVerticalScrollView::*member) {
  // The member pointer is captured by value, so the callback stays valid after RectField returns.
  // A target without a rectangle yields an error text and leaves the member as it was.
  f.Reference(field, list, [member](Engine::Behaviour& owner, Engine::SceneObject& target) {
    Engine::RectTransform* rect = Engine::RectTransform::Of(target);
    if (rect == nullptr) return std::string("has no rect");
    static_cast<LoopVerticalScrollView&>(owner).*member = Engine::BehaviourRef<Engine::RectTransform>(rect);
    return std::string();
  });
}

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
        // The two lists run in parallel: sizes[i] belongs to keys[i], so SpriteList must deliver a
        // size for every key, or the index runs past the end of sizes.
        for (std::size_t i = 0; i < keys.size(); ++i) s.imageList.push_back({keys[i], sizes[i]});
      },
      &Carries<ImageSwitcher>);
  readers.Add(
      "LoopVerticalScrollView",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        LoopVerticalScrollView& l = node.AddBehaviour<LoopVerticalScrollView>();
        l.templatePath = f.String("templatePath", l.templatePath);
        RectField(f, "templateRectTransform", l, &LoopVerticalScrollView::templateRectTransform);
        RectField(f, "viewRectTransform", l, &LoopVerticalScrollView::viewRectTransform);
        RectField(f, "contentRectTransform", l, &LoopVerticalScrollView::contentRectTransform);
        l.itemCount = f.IntIn("itemCount", l.itemCount, 0, std::numeric_limits<int>::max());
        l.deceleration = f.FloatIn("deceleration", l.deceleration, 0.0f, std::numeric_limits<float>::max());
        l.elasticity = f.FloatIn("elasticity", l.elasticity, 0.0f, std::numeric_limits<float>::max());
        // The chosen index is cast straight to the enum, so the names must stand in the order of
        // MovementType's values; index 0, Elastic, is the default.
        l.movementType = static_cast<LoopVerticalScrollView::MovementType>(f.Choice("movementType", {"Elastic", "Clamped"}, 0));
        l.maxDragValue = f.FloatIn("maxDragValue", l.maxDragValue, 0.0f, std::numeric_limits<float>::max());
        // A list without its view or content is refused here. templateRectTransform has no such
        // check and may be left out.
        if (!f.Has("viewRectTransform")) f.Fail("viewRectTransform", "a list needs its view");
        if (!f.Has("contentRectTransform")) f.Fail("contentRectTransform", "a list needs its content");
      },
      &Carries<LoopVerticalScrollView>);
  readers.Add(
      "UISafeArea",
      [](Engine::SceneObject& node, const Engine::TemplateFields& f) {
        node.AddOrGetBehaviour<Engine::RectTransform>();
        UISafeArea& a = node.AddBehaviour<UISafeArea>();
        a.horizontal = f.Bool("horizontal", a.horizontal);
        a.horizontalRange = f.Vec2In("horizontalRange", a.horizontalRange, 0.0f, 1.0f);
        a.vertical = f.Bool("vertical", a.vertical);
        a.verticalRange = f.Vec2In("verticalRange", a.verticalRange, 0.0f, 1.0f);
        // Vec2In bounds each component by itself, so [0.8, 0.2] passes it and is caught only by
        // this comparison. Equal ends are accepted.
        if (a.horizontalRange.x > a.horizontalRange.y) f.Fail("horizontalRange", "minimum above maximum");
        if (a.verticalRange.x > a.verticalRange.y) f.Fail("verticalRange", "minimum above maximum");
      },
      &Carries<UISafeArea>);
}

}  // namespace Velloran
