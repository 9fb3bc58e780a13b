#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace kb {

Quat Euler(float x, float y, float z) {
  return AngleAxis(y, Axis::up) * AngleAxis(x, Axis::right) * AngleAxis(z, Axis::forward);
}

namespace {
float Wrap360(float degrees) {
  float w = std::fmod(degrees, 360.f);
  if (w < 0.f) w += 360.f;
  // fmod can return 360 - epsilon for tiny negatives; keep the result in [0, 360).
  return w >= 360.f ? 0.f : w;
}
}  // namespace

Vec3 EulerAngles(const Quat& q) {
  // For R = Ry * Rx * Rz: m12 = -sin x, (m02, m22) = cos x (sin y, cos y), (m10, m11) = cos x (sin z, cos z).
  const Mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  const float sinX = std::clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sinX);
  float y = 0.f;
  float z = 0.f;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-6f) return Quat(1.f, 0.f, 0.f, 0.f);
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? Axis::up : Axis::forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::quat_cast(Mat3(r, u, f));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-9f || lt < 1e-9f) return 0.f;
  const float c = std::clamp(glm::dot(from, to) / (lf * lt), -1.f, 1.f);
  const float angle = std::acos(c) * Mathf::Rad2Deg;
  return glm::dot(axis, glm::cross(from, to)) < 0.f ? -angle : angle;
}

namespace Mathf {
// NaN reads as 0, so an interpolation never passes one on.
float Clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
float DeltaAngle(float current, float target) {
  float d = std::fmod(target - current, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}
}  // namespace Mathf

}  // namespace kb
