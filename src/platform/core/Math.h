#pragma once
// Vectors, rotations and colours in the game's conventions: x right, y up, z forward,
// angles in degrees at the API, a positive turn about y takes +z toward +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace Axis {
inline constexpr Vec3 right{1.f, 0.f, 0.f};
inline constexpr Vec3 up{0.f, 1.f, 0.f};
inline constexpr Vec3 forward{0.f, 0.f, 1.f};
}  // namespace Axis

// Rotation by z degrees about z, then x about x, then y about y (q = qy * qx * qz).
Quat Euler(float x, float y, float z);
inline Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
// The inverse of Euler, each angle in 0..360.
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat LookRotation(const Vec3& forward, const Vec3& up = Axis::up);
// Signed angle in degrees from `from` to `to` seen about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
  bool operator==(const Color&) const = default;
};

namespace Mathf {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
float Clamp01(float v);
// Interpolation clamps its fraction to 0..1.
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
// Moves `current` toward `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
// Angle difference in -180..180 degrees.
float DeltaAngle(float current, float target);
}  // namespace Mathf

}  // namespace kb
