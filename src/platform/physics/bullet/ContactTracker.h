#pragma once
// Trigger and collision pairs of a world: collected after every internal step, compared with
// the previous step's set (double buffer) and dispatched once the step is over. Every call
// is preceded by a check that both colliders are still registered, since a callback may
// hide or destroy either side.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/bullet/TriggerDispatcher.h"

namespace kb::bullet {

class ContactTracker {
 public:
  ContactTracker();
  void BeginStep();
  // Adds the pairs touching now: the manifolds' and the trigger overlaps found without one.
  // Call after each internal step.
  void Collect(TriggerDispatcher& dispatcher);
  // Enter, stay and exit for triggers, then enter for new collisions.
  void Dispatch();
  // A collider leaves the world: its trigger pairs end at once with exit calls.
  void Forget(Collider& collider);

 private:
  struct Pair {
    Collider* a;
    Collider* b;
    auto operator<=>(const Pair&) const = default;
  };
  struct NewTouch {
    Pair pair;
    Vec3 relativeVelocity;          // b's velocity relative to a's before the step
    std::vector<ContactPoint> points;  // as seen from a
  };

  static Vec3 VelocityBeforeStep(const Collider& collider);
  static bool Contains(const std::vector<Pair>& sorted, const Pair& pair);
  bool Live(const Pair& pair) const;
  void Trigger(const Pair& pair, void (Component::*call)(Collider&), const char* name);

  std::vector<Pair> triggers_, previousTriggers_;  // this step's and the last dispatched set
  std::vector<Pair> touches_, previousTouches_;
  std::vector<NewTouch> newTouches_;
  std::vector<Pair> dispatching_;  // pairs still live during dispatch
  std::uint64_t forgets_ = 0;      // how often dispatching_ lost pairs to Forget
  // Dispatch's working lists, kept so a step with volumes occupied allocates nothing.
  std::vector<Pair> ended_, previousStep_, currentStep_;
};

}  // namespace kb::bullet
