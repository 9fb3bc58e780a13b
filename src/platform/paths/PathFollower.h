#pragma once
// PathFollower: moves its object along a WaypointPath at `speed` m/s. The contract callers
// rely on (walkers and traffic):
//  - `StartMoving()` sets off from the start of the path and follows it to its end; calling it
//    again starts over and replaces any movement under way. Nothing else starts a movement:
//    enabling the component only lets a started movement run.
//  - `approachPath`: first walk from where the object stands to the start; when clear the object
//    is put on the start at once.
//  - `reversed`: follow the path from its last waypoint to its first.
//  - `loop`: past the last waypoint, drive on to the first and round again, for good
//    (traffic circling its block); when clear the object stops at the end.
//  - `SetSpeed(s)` re-times the running movement without restarting it; 0 holds the object
//    where it is and a later positive speed resumes from there.
//  - A disabled follower, or a paused game (it moves on game time), holds the object.
// Waypoints are read every frame, so a path on a moving bus carries its walker along. The
// object turns smoothly toward its heading (`turnSpeed`) and, given a `ground` probe, rests
// on the ground the probe finds within `groundReach` above and below the path's height.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/paths/WaypointPath.h"

namespace kb {

class PathFollower : public Component {
 public:
  Ref<WaypointPath> path;
  float speed = 1.4f;         // m/s
  bool approachPath = false;  // see above
  bool reversed = false;
  bool loop = false;          // see above
  float turnSpeed = 270.f;    // deg/s toward the heading
  // The height of the ground under `top`, looking down at most `depth` m; false for none.
  // Set by the scene (the physics world's ray casts); none keeps the path's own heights.
  std::function<bool(const Vec3& top, float depth, float& groundY)> ground;
  float groundReach = 0.5f;  // m above and below the path where ground is taken

  void StartMoving();
  void SetSpeed(float newSpeed) { speed = newSpeed; }

  // Where the follower is, for its callers and tests.
  bool isMoving() const { return moving_; }
  bool approaching() const { return leg_ < 0; }
  // The waypoint (in path order) the object is heading for; -1 before any start.
  int targetWaypoint() const;
  Vec3 position() const;
  float distanceTravelled() const { return travelled_; }

  void Update() override;

 private:
  std::size_t WaypointAt(std::size_t step) const;  // path index of the step-th waypoint travelled
  Vec3 LegStart() const;
  Vec3 LegEnd() const;
  void Place(const Vec3& at, const Vec3& heading, float dt);

  bool moving_ = false;
  bool started_ = false;
  int leg_ = 0;  // -1: the approach; n: from the n-th to the (n+1)-th waypoint travelled
  float alongLeg_ = 0.f;
  float travelled_ = 0.f;
  Vec3 approachFrom_{0.f};
};

}  // namespace kb
