#include "platform/physics/bullet/TriggerDispatcher.h"

#include "platform/physics/bullet/ShapeOverlap.h"
#include "platform/physics/bullet/States.h"

namespace kb::bullet {
namespace {

// A shape and its children: a body's compound stands for its parts, one child each.
int PieceCount(const btCollisionShape& shape) {
  return shape.isCompound() ? static_cast<const btCompoundShape&>(shape).getNumChildShapes() : 1;
}

const btCollisionShape& Piece(const btCollisionShape& shape, int index) {
  return shape.isCompound() ? *static_cast<const btCompoundShape&>(shape).getChildShape(index) : shape;
}

btTransform PiecePose(const btCollisionObject& object, int index) {
  const btCollisionShape& shape = *object.getCollisionShape();
  if (!shape.isCompound()) return object.getWorldTransform();
  return object.getWorldTransform() * static_cast<const btCompoundShape&>(shape).getChildTransform(index);
}

bool Testable(const btCollisionObject& object) {
  const btCollisionShape& shape = *object.getCollisionShape();
  for (int i = 0; i < PieceCount(shape); ++i)
    if (!OverlapTestable(Piece(shape, i))) return false;
  return true;
}

bool AnsweredByOverlap(const btCollisionObject& a, const btCollisionObject& b) {
  if (!TagOf(&a) || !TagOf(&b)) return false;
  if (a.hasContactResponse() && b.hasContactResponse()) return false;  // no trigger in it
  return Testable(a) && Testable(b);
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
  setNearCallback(&TriggerDispatcher::NearCallback);
  // Room for a busy street's worth of trigger pairs, so a step allocates nothing.
  overlaps_.reserve(256);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
  overlaps_.clear();
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
  const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // A pair keeps the path it started on: one that already has Bullet's algorithm stays with it.
  if (pair.m_algorithm || !AnsweredByOverlap(a, b)) return defaultNearCallback(pair, dispatcher, info);
  // Bullet would leave a pair whose sides both sleep as it was; a trigger side is static or
  // kinematic and never sleeps, so a skipped pair here has no earlier answer to keep.
  if (dispatcher.needsCollision(&a, &b)) static_cast<TriggerDispatcher&>(dispatcher).FindOverlaps(a, b);
}

void TriggerDispatcher::FindOverlaps(const btCollisionObject& a, const btCollisionObject& b) {
  const ObjectTag& tagA = *TagOf(&a);
  const ObjectTag& tagB = *TagOf(&b);
  const btCollisionShape& shapeA = *a.getCollisionShape();
  const btCollisionShape& shapeB = *b.getCollisionShape();
  for (int i = 0; i < PieceCount(shapeA); ++i) {
    const btTransform poseA = PiecePose(a, i);
    for (int j = 0; j < PieceCount(shapeB); ++j) {
      if (!ShapesOverlap(Piece(shapeA, i), poseA, Piece(shapeB, j), PiecePose(b, j))) continue;
      Collider* colliderA = tagA.Part(i);
      Collider* colliderB = tagB.Part(j);
      if (colliderA && colliderB && colliderA != colliderB) overlaps_.push_back({colliderA, colliderB});
    }
  }
}

}  // namespace kb::bullet
