#pragma once
// NavMeshAgent: route finding for whatever its object belongs to. Given a destination it
// plans a route over the scene's navigation mesh and, as its object is moved by someone
// else (a vehicle's physics, an AI driver), keeps the route from where the object now is;
// `desiredVelocity` says where to head next. The agent never moves its object.
//
// The route is kept as a corridor of polygons: small moves of the object or of the
// destination adjust it, a large move of the destination (or leaving the corridor)
// plans afresh.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kb {

namespace detour {
struct AgentRoute;
}

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float radius = 0.5f;            // m: how near the destination counts as arrived
  float speed = 3.5f;             // m/s: length of the desired velocity
  float angularSpeed = 120.f;     // deg/s: the turn rate the owner should allow (kept for it)
  float height = 2.f;             // m: how far above or below the mesh the object may be
  int avoidancePriority = 50;     // 0 most important .. 99 least (kept for the owner's avoidance)

  // The object stands on (or just above) the mesh.
  bool isOnNavMesh() const;
  // Plans a route to the mesh point nearest `target`; false when the agent is off the mesh
  // or the target is nowhere near it (the old route is then dropped).
  bool SetDestination(const Vec3& target);
  void ResetPath();
  bool hasPath() const;
  // The reads below first bring the route up to where the object now is.
  // Toward the route's next corner at `speed`, in world space; zero with no route or on
  // arrival.
  Vec3 desiredVelocity();
  // The route from the object's position on, corners only; empty with no route.
  std::vector<Vec3> path();
  float remainingDistance();

 private:
  void Follow();
  std::unique_ptr<detour::AgentRoute> route_;
};

}  // namespace kb
