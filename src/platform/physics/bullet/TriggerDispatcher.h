#pragma once
// Bullet's dispatcher with a cheaper answer for trigger pairs. A trigger needs to know only
// whether it overlaps the other side, so a pair of boxes and spheres (or bodies made of
// them) is answered by an overlap test, with no collision algorithm or contact manifold
// made for it; every other pair goes through Bullet's narrowphase as before.
// Engine-layer internal.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace kb {
class Collider;
}

namespace kb::bullet {

class TriggerDispatcher : public btCollisionDispatcher {
 public:
  struct Overlap {
    Collider* a;
    Collider* b;
  };

  explicit TriggerDispatcher(btCollisionConfiguration* configuration);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

  // The trigger pairs that overlapped in the latest collision pass, as colliders.
  const std::vector<Overlap>& overlaps() const { return overlaps_; }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  void FindOverlaps(const btCollisionObject& a, const btCollisionObject& b);

  std::vector<Overlap> overlaps_;
};

}  // namespace kb::bullet
