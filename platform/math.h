#pragma once
// Small value types of the scene graph: 2- and 3-vectors, rotations and screen rectangles.
// All arithmetic is single precision, as the scene graph stores it.
#include <cmath>

namespace Engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr bool operator==(Vector2, Vector2) = default;
};

// Component-wise product.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
inline float Magnitude(Vector2 a) { return std::sqrt(a.x * a.x + a.y * a.y); }

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vector3, Vector3) = default;
};

constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// Component-wise quotient; a zero divisor gives 0 for that component instead of infinity.
Vector3 SafeDivide(Vector3 a, Vector3 b);
inline float Magnitude(Vector3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vector3 a, Vector3 b) { return Magnitude(a - b); }
// True when any component is NaN.
inline bool IsNan(Vector3 a) { return std::isnan(a.x) || std::isnan(a.y) || std::isnan(a.z); }

// Unit quaternion (x, y, z vector part, w scalar part).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Rotation by the given angles in degrees, applied about z first, then x, then y.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  // Rotation of `degrees` about `axis` (need not be normalised; a zero axis gives identity).
  static Quaternion AngleAxis(float degrees, Vector3 axis);

  // Inverse of a unit quaternion (its conjugate).
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates a vector.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Cross(u, v) * 2.0f;
    return v + t * q.w + Cross(u, t);
  }
  friend constexpr bool operator==(Quaternion, Quaternion) = default;
};

// A half-line from `origin` along `direction` (not necessarily of unit length).
struct Ray {
  Vector3 origin;
  Vector3 direction;
  constexpr Vector3 At(float t) const { return origin + direction * t; }
};

// Axis-aligned rectangle, (x, y) its lower-left corner: screen pixels, or a UI rectangle's own units.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float XMin() const { return x; }
  constexpr float YMin() const { return y; }
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  // Half-open: the lower and left edges are inside, the upper and right edges are not.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace Engine
