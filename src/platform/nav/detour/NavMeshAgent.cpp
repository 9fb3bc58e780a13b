// The agent's route is a Detour path corridor over the scene's mesh: moving the corridor's
// start to the object's new position each time it is read keeps the route without
// replanning, and the corridor's corners give the direction to head.
#include "platform/nav/NavMeshAgent.h"

#include <DetourPathCorridor.h>

#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/detour/NavMeshData.h"

namespace kb {
namespace detour {

// A destination move below this keeps the route as it is, m.
constexpr float kRetargetDistance = 0.25f;
// A destination this far from where the route was planned to plans afresh instead of
// stretching the corridor further, m.
constexpr float kReplanDistance = 3.f;
// The object this far from the corridor's start has left the route: plan afresh, m.
constexpr float kStrayDistance = 2.f;

struct AgentRoute {
  AgentRoute() { corridor.init(kMaxRoutePolygons); }
  const NavMesh* mesh = nullptr;  // the mesh the corridor lies on
  dtPathCorridor corridor;
  bool active = false;
  Vec3 destination{0.f};          // as asked
  Vec3 plannedFor{0.f};           // the destination of the last full plan
  Vec3 synced{0.f};               // the object position the corridor was last moved to
};

}  // namespace detour

namespace {

Vec3 Reach(const NavMeshAgent& agent) { return {agent.radius + 0.5f, agent.height, agent.radius + 0.5f}; }

float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

NavMeshAgent::NavMeshAgent() : route_(std::make_unique<detour::AgentRoute>()) {}
NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::isOnNavMesh() const {
  const NavMesh* mesh = NavMeshSurface::Of(scene());
  if (mesh == nullptr) return false;
  const Vec3 at = transform().position();
  const auto nearest = mesh->NearestPoint(at, Reach(*this));
  return nearest && Flat(*nearest, at) <= radius + 0.01f;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  const NavMesh* mesh = NavMeshSurface::Of(scene());
  detour::AgentRoute& r = *route_;
  if (mesh == nullptr || !isOnNavMesh()) {
    ResetPath();
    return false;
  }
  detour::NavMeshData& d = mesh->data();
  if (r.active && r.mesh == mesh && glm::length(target - r.destination) < detour::kRetargetDistance) return true;
  if (r.active && r.mesh == mesh && glm::length(target - r.plannedFor) < detour::kReplanDistance) {
    Follow();
    r.corridor.moveTargetPosition(&target.x, d.query, &d.filter);
    r.destination = target;
    return true;
  }
  const Vec3 at = transform().position();
  const auto route = d.Plan(at, target);
  if (!route) {
    ResetPath();
    return false;
  }
  r.corridor.reset(route->startRef, &route->start.x);
  r.corridor.setCorridor(&route->end.x, route->polygons.data(), static_cast<int>(route->polygons.size()));
  r.mesh = mesh;
  r.active = true;
  r.destination = target;
  r.plannedFor = target;
  r.synced = at;
  return true;
}

void NavMeshAgent::ResetPath() { route_->active = false; }

bool NavMeshAgent::hasPath() const { return route_->active && route_->mesh == NavMeshSurface::Of(scene()); }

void NavMeshAgent::Follow() {
  detour::AgentRoute& r = *route_;
  if (!hasPath()) return;
  const Vec3 at = transform().position();
  if (glm::length(at - r.synced) < 0.01f) return;
  detour::NavMeshData& d = r.mesh->data();
  r.corridor.movePosition(&at.x, d.query, &d.filter);
  r.synced = at;
  if (Flat(Vec3(r.corridor.getPos()[0], 0.f, r.corridor.getPos()[2]), at) > detour::kStrayDistance) {
    const Vec3 destination = r.destination;
    r.active = false;
    SetDestination(destination);
  }
}

std::vector<Vec3> NavMeshAgent::path() {
  Follow();
  if (!hasPath()) return {};
  detour::AgentRoute& r = *route_;
  detour::NavMeshData& d = r.mesh->data();
  constexpr int kMaxCorners = 64;
  std::vector<Vec3> corners(kMaxCorners);
  std::vector<unsigned char> flags(kMaxCorners);
  std::vector<dtPolyRef> polys(kMaxCorners);
  const int n = r.corridor.findCorners(&corners.front().x, flags.data(), polys.data(), kMaxCorners, d.query, &d.filter);
  corners.resize(static_cast<std::size_t>(n));
  return corners;
}

float NavMeshAgent::remainingDistance() {
  const std::vector<Vec3> corners = path();
  if (corners.empty()) return 0.f;
  float total = Flat(transform().position(), corners.front());
  for (std::size_t i = 1; i < corners.size(); ++i) total += Flat(corners[i - 1], corners[i]);
  return total;
}

Vec3 NavMeshAgent::desiredVelocity() {
  const std::vector<Vec3> corners = path();
  if (corners.empty()) return Vec3(0.f);
  const Vec3 at = transform().position();
  if (corners.size() == 1 && Flat(corners.front(), at) <= radius) return Vec3(0.f);
  Vec3 toward = corners.front() - at;
  toward.y = 0.f;
  const float length = glm::length(toward);
  return length > 1e-4f ? toward / length * speed : Vec3(0.f);
}

}  // namespace kb
