#pragma once
// The float vectors that event payloads carry (screen positions, world
// positions). Vector2 and Vector3 are the names the game uses; Vec2 and Vec3
// are the framework's own small value types behind them.
namespace Velloran {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend constexpr bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend constexpr bool operator==(Vec3, Vec3) = default;
};

using Vector2 = Vec2;
using Vector3 = Vec3;

}  // namespace Velloran
