/*
 * Moves the camera in LateUpdate toward a spot behind and above the tagged target, then turns it
 * to look ahead of that target. With no target the camera stays as it is.
 */
#include "content/vehicles/FollowView.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kb::content {

void FollowView::LateUpdate() {
  const GameObject* target = scene().FindWithTag("Player");
  if (!target) return;
  const Transform& t = target->transform();
  Vec3 back = t.forward();
  back.y = 0.f;
  // Holds the target's level forward direction, which is subtracted below to get behind it. A
  // target pointing straight up or down has none, and normalizing a zero vector would give NaN, so
  // world forward stands in.
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : Axis::forward;
  const Vec3 wanted = t.position() - back * distance + Vec3(0.f, height, 0.f);
  // The exponential makes the easing independent of frame rate: with ease 4 and a 0.02 s frame the
  // camera covers 1 - e^-0.08, about 7.7% of the gap. The first placement uses 1 and jumps
  // straight there, so the view does not sweep in from the origin.
  const float follow = placed_ ? 1.f - std::exp(-ease * Time::deltaTime()) : 1.f;
  placed_ = true;
  transform().SetPosition(glm::mix(transform().position(), wanted, follow));
  transform().LookAt(t.position() + back * 4.f + Vec3(0.f, 1.5f, 0.f));
}

}  // namespace kb::content
