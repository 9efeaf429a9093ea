/*
 * Starts tweens that take a UI element's alpha, fill or counter to a given value. The float tweens
 * hand the shared Tweens instance a channel, which is a pair of functions that read and write one
 * value through the Behaviour base. Those functions cast without a check, so a channel must go
 * with its own element type; the typed parameters of the public functions see to that.
 */
#include "platform/ui_tweens.h"

#include "platform/ui_controls.h"
#include "platform/ui_graphics.h"

namespace Engine {

namespace {

constexpr FloatChannel kGraphicAlpha{
    [](const Behaviour& b) { return static_cast<const Graphic&>(b).color.a; },
    [](Behaviour& b, float v) { static_cast<Graphic&>(b).color.a = v; },
};
constexpr FloatChannel kGroupAlpha{
    [](const Behaviour& b) { return static_cast<const CanvasGroup&>(b).alpha; },
    [](Behaviour& b, float v) { static_cast<CanvasGroup&>(b).alpha = v; },
};
// Goes through the image's getter and setter instead of a field, so the image's own limit applies
// to each written value.
constexpr FloatChannel kFill{
    [](const Behaviour& b) { return static_cast<const Image&>(b).FillAmount(); },
    [](Behaviour& b, float v) { static_cast<Image&>(b).SetFillAmount(v); },
};

void WriteLabel(Behaviour& b, std::string_view text) { static_cast<Label&>(b).text.assign(text); }

}  // namespace

TweenHandle TweenAlpha(Graphic& graphic, float alpha, float duration) {
  return Tweens::Instance().Value(graphic, TweenKind::Fade, kGraphicAlpha, alpha, duration);
}

TweenHandle TweenAlpha(CanvasGroup& group, float alpha, float duration) {
  return Tweens::Instance().Value(group, TweenKind::Fade, kGroupAlpha, alpha, duration);
}

TweenHandle TweenFill(Image& image, float fillAmount, float duration) {
  return Tweens::Instance().Value(image, TweenKind::Fill, kFill, fillAmount, duration);
}

TweenHandle TweenCounter(Label& label, int from, int to, float duration) {
  return Tweens::Instance().Counter(label, &WriteLabel, from, to, duration);
}

}  // namespace Engine
