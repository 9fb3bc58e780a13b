#include "platform/physics/bullet/ContactTracker.h"

#include <algorithm>

#include "platform/core/Faults.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/Convert.h"
#include "platform/physics/bullet/States.h"

namespace kb::bullet {
namespace {

// A collider reports to the components of its object, and of its body's object when that
// is another one (a compound collider on a child).
template <class Call>
void ForReceivers(Collider& collider, Call call) {
  // By index: a callback may add components to the object it is on.
  auto each = [&](GameObject& object) {
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i)
      if (Component& c = *components[i]; c.isActiveAndEnabled()) call(c);
  };
  GameObject& own = collider.gameObject();
  Rigidbody* body = collider.attachedRigidbody();
  each(own);
  if (body && &body->gameObject() != &own) each(body->gameObject());
}

}  // namespace

Vec3 ContactTracker::VelocityBeforeStep(const Collider& collider) {
  Rigidbody* body = collider.attachedRigidbody();
  return body ? body->state_->velocityBeforeStep : Vec3(0.f);
}

void ContactTracker::BeginStep() {
  triggers_.clear();
  touches_.clear();
  newTouches_.clear();
}

bool ContactTracker::Contains(const std::vector<Pair>& sorted, const Pair& pair) {
  return std::binary_search(sorted.begin(), sorted.end(), pair);
}

void ContactTracker::Collect(TriggerDispatcher& dispatcher) {
  for (const TriggerDispatcher::Overlap& o : dispatcher.overlaps())
    triggers_.push_back(o.b < o.a ? Pair{o.b, o.a} : Pair{o.a, o.b});
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const ObjectTag* tagA = TagOf(manifold->getBody0());
    const ObjectTag* tagB = TagOf(manifold->getBody1());
    if (!tagA || !tagB) continue;
    int touching = -1;
    for (int p = 0; p < manifold->getNumContacts(); ++p)
      if (manifold->getContactPoint(p).getDistance() <= 0) {
        touching = p;
        break;
      }
    if (touching < 0) continue;
    const btManifoldPoint& first = manifold->getContactPoint(touching);
    Collider* colliderA = tagA->Part(first.m_index0);
    Collider* colliderB = tagB->Part(first.m_index1);
    if (!colliderA || !colliderB || colliderA == colliderB) continue;
    const bool swap = colliderB < colliderA;
    const Pair pair = swap ? Pair{colliderB, colliderA} : Pair{colliderA, colliderB};
    if (colliderA->isTrigger() || colliderB->isTrigger()) {
      triggers_.push_back(pair);
      continue;
    }
    touches_.push_back(pair);
    if (Contains(previousTouches_, pair) ||
        std::any_of(newTouches_.begin(), newTouches_.end(), [&](const NewTouch& t) { return t.pair == pair; }))
      continue;
    NewTouch touch{pair, VelocityBeforeStep(*pair.b) - VelocityBeforeStep(*pair.a), {}};
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > 0) continue;
      // Bullet's normal points from body 1 toward body 0.
      const Vec3 normal = ToVec3(point.m_normalWorldOnB) * (swap ? -1.f : 1.f);
      touch.points.push_back({ToVec3(swap ? point.getPositionWorldOnB() : point.getPositionWorldOnA()), normal,
                              pair.a, pair.b});
    }
    newTouches_.push_back(std::move(touch));
  }
}

ContactTracker::ContactTracker() {
  // Room for a busy street's worth of pairs from the start, so the lists do not grow (and
  // allocate) as traffic comes and goes.
  constexpr std::size_t kPairs = 256;
  for (std::vector<Pair>* list : {&triggers_, &previousTriggers_, &touches_, &previousTouches_, &dispatching_, &ended_,
                                  &previousStep_, &currentStep_})
    list->reserve(kPairs);
}

bool ContactTracker::Live(const Pair& pair) const { return Contains(dispatching_, pair); }

void ContactTracker::Trigger(const Pair& pair, void (Component::*call)(Collider&), const char* name) {
  // The volume hears first, then what entered it: a station that hides its visitor
  // spares the visitor the call.
  Collider* first = pair.a;
  Collider* second = pair.b;
  if (second->isTrigger() && !first->isTrigger()) std::swap(first, second);
  // Only Forget takes a pair away, so the answer holds until a callback has forgotten something.
  bool live = false;
  std::uint64_t checked = ~forgets_;
  auto stillLive = [&] {
    if (checked != forgets_) {
      live = Live(pair);
      checked = forgets_;
    }
    return live;
  };
  ForReceivers(*first, [&](Component& c) {
    if (stillLive()) Guarded(&c, name, [&] { (c.*call)(*second); });
  });
  ForReceivers(*second, [&](Component& c) {
    if (stillLive()) Guarded(&c, name, [&] { (c.*call)(*first); });
  });
}

void ContactTracker::Dispatch() {
  auto tidy = [](std::vector<Pair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  };
  tidy(triggers_);
  tidy(touches_);

  ended_.clear();
  std::set_difference(previousTriggers_.begin(), previousTriggers_.end(), triggers_.begin(), triggers_.end(),
                      std::back_inserter(ended_));
  previousStep_.assign(previousTriggers_.begin(), previousTriggers_.end());
  previousTriggers_ = triggers_;
  previousTouches_ = touches_;

  // Ended pairs are live until their exit call, then gone; every other pair of this step
  // stays live unless a callback takes one of its colliders away (Forget).
  dispatching_ = triggers_;
  for (const Pair& pair : ended_) {
    dispatching_.insert(std::lower_bound(dispatching_.begin(), dispatching_.end(), pair), pair);
    Trigger(pair, &Component::OnTriggerExit, "OnTriggerExit");
    auto it = std::lower_bound(dispatching_.begin(), dispatching_.end(), pair);
    if (it != dispatching_.end() && *it == pair) dispatching_.erase(it);
  }
  currentStep_.assign(triggers_.begin(), triggers_.end());
  for (const Pair& pair : currentStep_)
    if (!Contains(previousStep_, pair)) Trigger(pair, &Component::OnTriggerEnter, "OnTriggerEnter");
  for (const Pair& pair : currentStep_)
    if (Contains(previousStep_, pair)) Trigger(pair, &Component::OnTriggerStay, "OnTriggerStay");

  const std::vector<NewTouch> touches = std::move(newTouches_);
  newTouches_.clear();
  dispatching_ = touches_;
  for (const NewTouch& touch : touches) {
    Collision forA{touch.pair.b, touch.pair.b->attachedRigidbody(), &touch.pair.b->gameObject(),
                   touch.relativeVelocity, touch.points};
    Collision forB{touch.pair.a, touch.pair.a->attachedRigidbody(), &touch.pair.a->gameObject(),
                   -touch.relativeVelocity, {}};
    for (const ContactPoint& p : touch.points) forB.contacts.push_back({p.point, -p.normal, p.otherCollider, p.thisCollider});
    ForReceivers(*touch.pair.a, [&](Component& c) {
      if (Live(touch.pair)) Guarded(&c, "OnCollisionEnter", [&] { c.OnCollisionEnter(forA); });
    });
    ForReceivers(*touch.pair.b, [&](Component& c) {
      if (Live(touch.pair)) Guarded(&c, "OnCollisionEnter", [&] { c.OnCollisionEnter(forB); });
    });
  }
  dispatching_.clear();
}

void ContactTracker::Forget(Collider& collider) {
  auto involves = [&](const Pair& p) { return p.a == &collider || p.b == &collider; };
  std::vector<Pair> ending;
  for (const Pair& p : previousTriggers_)
    if (involves(p)) ending.push_back(p);
  std::erase_if(previousTriggers_, involves);
  std::erase_if(previousTouches_, involves);
  std::erase_if(touches_, involves);
  std::erase_if(triggers_, involves);
  std::erase_if(newTouches_, [&](const NewTouch& t) { return involves(t.pair); });
  std::erase_if(dispatching_, involves);
  ++forgets_;
  // The exit goes out now, while the collider still exists; its own object is usually
  // inactive by now, so mostly the other side hears it. A scene being replaced ends its
  // pairs without a word: nobody is left to act on them.
  if (collider.scene().unloading()) return;
  for (const Pair& pair : ending) {
    std::vector<Pair> saved = dispatching_;
    dispatching_ = {pair};
    Trigger(pair, &Component::OnTriggerExit, "OnTriggerExit");
    dispatching_ = std::move(saved);
  }
}

}  // namespace kb::bullet
