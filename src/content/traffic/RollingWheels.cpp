#include "content/traffic/RollingWheels.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace kb::content {

void RollingWheels::Add(GameObject& wheel) {
  const float height = transform().InverseTransformPoint(wheel.transform().position()).y;
  if (height <= 0.01f) return;  // a wheel below the ground cannot roll on it
  wheels_.push_back({&wheel, wheel.transform().localRotation(), height, 0.f});
}

void RollingWheels::Start() { last_ = transform().position(); }

void RollingWheels::LateUpdate() {
  const Vec3 now = transform().position();
  const float rolled = glm::dot(now - last_, transform().forward());
  last_ = now;
  // The wheels turn for the looks alone: nothing collides with them or follows them.
  if (std::abs(rolled) < 1e-6f || !Engine::current().drawsFrames()) return;
  for (Wheel& wheel : wheels_) {
    if (!wheel.object) continue;
    wheel.angle = std::fmod(wheel.angle + rolled / wheel.radius * Mathf::Rad2Deg, 360.f);
    wheel.object->transform().SetLocalRotation(wheel.rest * AngleAxis(wheel.angle, Axis::right));
  }
}

}  // namespace kb::content
