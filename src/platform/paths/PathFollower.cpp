/*
 * Moves an object along a path by spending each frame's distance leg by leg. StartMoving sets the
 * first leg and clears the progress; Update advances `leg_` and `alongLeg_`, then hands the
 * resulting point and heading to Place. Progress is kept as a distance along the current leg, not
 * as a position, so the point is worked out afresh from wherever the leg's ends are now.
 */
#include "platform/paths/PathFollower.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace kb {

// With 4 waypoints, steps 0 to 3 give 0 to 3, or 3 down to 0 when reversed; step 4 gives the same
// waypoint as step 0.
std::size_t PathFollower::WaypointAt(std::size_t step) const {
  const std::size_t count = path->count();
  step %= count;  // a loop's closing leg ends on the first waypoint again
  return reversed ? count - 1 - step : step;
}

int PathFollower::targetWaypoint() const {
  if (!started_) return -1;
  return static_cast<int>(WaypointAt(static_cast<std::size_t>(leg_ + 1)));
}

Vec3 PathFollower::LegStart() const { return leg_ < 0 ? approachFrom_ : path->Point(WaypointAt(leg_)); }
Vec3 PathFollower::LegEnd() const { return path->Point(WaypointAt(static_cast<std::size_t>(leg_ + 1))); }

Vec3 PathFollower::position() const { return transform().position(); }

void PathFollower::StartMoving() {
  started_ = true;
  travelled_ = 0.f;
  alongLeg_ = 0.f;
  const bool onePoint = path->count() < 2;
  if (approachPath) {
    leg_ = -1;
    approachFrom_ = transform().position();
  } else {
    leg_ = 0;
    const Vec3 start = path->Point(WaypointAt(0));
    // A single waypoint has no next one to face, so the object's own forward stands in and its
    // heading is kept.
    const Vec3 next = onePoint ? start + transform().forward() : path->Point(WaypointAt(1));
    transform().SetPosition(start);
    const Vec3 heading{next.x - start.x, 0.f, next.z - start.z};
    if (glm::length(heading) > 1e-4f) transform().SetRotation(LookRotation(glm::normalize(heading)));
  }
  // With one waypoint the approach is the only leg there is; without it the object already stands
  // at the end.
  moving_ = path->count() > 0 && !(onePoint && !approachPath);
}

void PathFollower::Place(const Vec3& at, const Vec3& heading, float dt) {
  Vec3 p = at;
  float groundY = 0.f;
  // The probe starts `groundReach` above the path and looks down twice as far: at 0.5 it covers
  // from 0.5 m above to 0.5 m below.
  if (ground && ground(at + Axis::up * groundReach, groundReach * 2.f, groundY)) p.y = groundY;
  const Vec3 flat{heading.x, 0.f, heading.z};
  if (glm::length(flat) < 1e-4f) return transform().SetPosition(p);
  const Quat want = LookRotation(glm::normalize(flat));
  const Quat now = transform().rotation();
  const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(now) * want)));
  // The largest turn for this frame, in degrees: 270 deg/s over 0.02 s gives 5.4, so a 54 degree
  // turn is slerped by a tenth.
  const float step = turnSpeed * dt;
  // Both at once: the mover's subtree (a car's body, wheels and trigger) is marked moved once.
  transform().SetPositionAndRotation(p, angle <= step || angle < 1e-3f ? want : glm::slerp(now, want, step / angle));
}

void PathFollower::Update() {
  if (!moving_ || !path) return;
  const float dt = Time::deltaTime();
  float advance = speed * dt;
  if (advance <= 0.f) return;
  // Legs between waypoints; a loop has one more, from the last waypoint back to the first.
  const bool loops = loop && path->count() > 1;
  // With 4 waypoints the last leg is 2, or 3 when looping. With one waypoint it is -1, the
  // approach itself.
  const int lastLeg = static_cast<int>(path->count()) - (loops ? 1 : 2);
  float travelledAtWrap = -1.f;  // a lap of no length would wrap for ever
  for (;;) {
    const float legLength = glm::length(LegEnd() - LegStart());
    // Distance left over at a waypoint carries into the next leg: 2.5 m along a 3 m leg, an
    // advance of 1.2 m uses 0.5 here and 0.7 beyond.
    if (alongLeg_ + advance < legLength) {
      alongLeg_ += advance;
      travelled_ += advance;
      break;
    }
    const float rest = legLength - alongLeg_;
    travelled_ += rest;
    advance -= rest;
    // If nothing was travelled since the last wrap in this call, the lap has no length and the
    // movement ends below instead.
    if (leg_ >= lastLeg && loops && travelled_ != travelledAtWrap) {
      travelledAtWrap = travelled_;
      leg_ = 0;
      alongLeg_ = 0.f;
      continue;
    }
    if (leg_ >= lastLeg) {  // the end of the path
      alongLeg_ = legLength;
      moving_ = false;
      break;
    }
    ++leg_;
    alongLeg_ = 0.f;
  }
  const Vec3 a = LegStart(), b = LegEnd();
  const float length = glm::length(b - a);
  const Vec3 at = length > 1e-5f ? a + (b - a) * (alongLeg_ / length) : b;
  Place(at, b - a, dt);
}

}  // namespace kb
