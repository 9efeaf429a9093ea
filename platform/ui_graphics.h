#pragma once
// Graphics of the 2D UI: what is drawn and what the UI raycast hits. Each sits on an object with
// a RectTransform under a canvas.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace Engine {

class SpriteAsset;

// Linear colour with alpha, each channel 0 to 1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend constexpr bool operator==(Color, Color) = default;
};

class Graphic : public Behaviour {
 public:
  Color color{};
  // Only raycast targets are hit by the UI raycast.
  bool raycastTarget = true;

 protected:
  Graphic() { uiKinds_ |= kUiGraphic; }
  Graphic(const Graphic&) = default;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
 public:
  Image() = default;
  Image(const Image&) = default;

  // The sprite's key (empty: none) and its size in pixels.
  const std::string& SpriteKey() const { return spriteKey_; }
  Vector2 SpriteSize() const { return spriteSize_; }
  // nullptr clears the sprite.
  void SetSprite(const SpriteAsset* sprite);
  void SetSprite(std::string key, Vector2 pixelSize);
  // The rectangle takes the sprite's pixel size in canvas units; without a sprite nothing changes.
  void SetNativeSize();

  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // 0: from the left (horizontal) or the bottom (vertical); 1: from the right or the top.
  int fillOrigin = 0;
  float FillAmount() const { return fillAmount_; }
  // Held to [0, 1]; NaN counts as 0.
  void SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

 private:
  std::string spriteKey_;
  Vector2 spriteSize_{};
  float fillAmount_ = 1.0f;
};

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Rich text kept exactly as written ("<sprite name=T_钱> 1.23K"); a renderer resolves the inline
// sprite tags against the UI sprite set. Labels are not raycast targets unless asked.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  explicit Label(std::string value) : text(std::move(value)) { raycastTarget = false; }
  Label(const Label&) = default;

  std::string text;
  float fontSize = 36.0f;  // canvas units
  TextAlignment alignment = TextAlignment::MiddleCenter;
};

}  // namespace Engine
