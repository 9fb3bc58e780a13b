/*
 * Scene queries that look up the active scene's PhysicsWorld on each call and pass their arguments
 * through unchanged. No world is kept between calls, so a change of active scene takes effect at
 * the next query. With no active scene they throw, which keeps that case apart from a query that
 * simply hits nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/core/ContentFault.h"
#include "platform/core/Engine.h"

namespace kb::Physics {

PhysicsWorld& World() {
  // The order matters: current() is asked for its scene only once an engine is known to exist.
  if (!Engine::exists() || !Engine::current().hasActiveScene())
    throw ContentFault("physics query with no scene loaded");
  return Engine::current().activeScene().Service<PhysicsWorld>();
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggers triggers) {
  return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Builds a new vector per call; code that queries every frame can call World() and use the
// overload that fills its own list.
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                   QueryTriggers triggers) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask, QueryTriggers triggers) {
  return World().Linecast(start, end, hit, layerMask, triggers);
}

bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                int layerMask, QueryTriggers triggers) {
  return World().SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                      int layerMask, QueryTriggers triggers) {
  return World().SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask, QueryTriggers triggers) {
  return World().OverlapSphere(center, radius, layerMask, triggers);
}

}  // namespace kb::Physics
