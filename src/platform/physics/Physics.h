#pragma once
// Scene queries on the active scene's physics, for game code that has no scene at hand.
// Each forwards to the active scene's PhysicsWorld (see there for the meaning).
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace kb::Physics {

PhysicsWorld& World();

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                                   int layerMask = Layers::kAll, QueryTriggers triggers = QueryTriggers::Collide);
bool Linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask = Layers::kAll,
              QueryTriggers triggers = QueryTriggers::Collide);
bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, int layerMask = Layers::kAll,
                QueryTriggers triggers = QueryTriggers::Collide);
std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                      float maxDistance = kInfinity, int layerMask = Layers::kAll,
                                      QueryTriggers triggers = QueryTriggers::Collide);
std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = Layers::kAll,
                                     QueryTriggers triggers = QueryTriggers::Collide);

}  // namespace kb::Physics
