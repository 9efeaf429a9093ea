/*
 * Implements the vector division and the rotation builders; Euler composes three AngleAxis
 * results.
 */
#include "platform/math.h"

namespace Engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Vector3 SafeDivide(Vector3 a, Vector3 b) {
  return {b.x != 0.0f ? a.x / b.x : 0.0f, b.y != 0.0f ? a.y / b.y : 0.0f, b.z != 0.0f ? a.z / b.z : 0.0f};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const float len = Magnitude(axis);
  if (len == 0.0f) return Identity();
  const float half = degrees * kDegToRad * 0.5f;
  // Dividing by the length normalises the axis: 180 degrees about (0, 2, 0) gives s = 0.5 and y =
  // 1.
  const float s = std::sin(half) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor acts on a vector first.
  return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

}  // namespace Engine
