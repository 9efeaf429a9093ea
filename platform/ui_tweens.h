#pragma once
// Tweens of the 2D UI elements' values (see tween.h): a graphic's or a canvas group's alpha, an
// image's fill amount (held to [0, 1] by the image) and a label's whole-number counter.
#include "platform/tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class Label;

TweenHandle TweenAlpha(Graphic& graphic, float alpha, float duration);
TweenHandle TweenAlpha(CanvasGroup& group, float alpha, float duration);
TweenHandle TweenFill(Image& image, float fillAmount, float duration);
// Writes the numbers as the label's whole text.
TweenHandle TweenCounter(Label& label, int from, int to, float duration);

}  // namespace Engine
