#pragma once
// Small value types of the physics facility: force modes, layer masks, query results,
// collision reports and wheel contacts.
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace kb {

class Collider;
class Rigidbody;
class GameObject;

enum class ForceMode {
  Force,           // N, applied over the next step
  Acceleration,    // m/s^2, mass ignored
  Impulse,         // N*s, at once
  VelocityChange,  // m/s, at once, mass ignored
};

// Whether a query reports trigger volumes.
enum class QueryTriggers { Collide, Ignore };

namespace Layers {
inline constexpr int kCount = 32;
inline constexpr int kAll = -1;
inline constexpr int kDefault = 0;
constexpr int Mask(int layer) { return int(1u << unsigned(layer)); }
}  // namespace Layers

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, if it has one
  GameObject* gameObject() const;  // the object the collider belongs to
};

// One ray of a fan cast from a common origin (PhysicsWorld::RaycastFan), and what it met.
struct FanRay {
  Vec3 direction{0.f, 0.f, 1.f};
  float maxDistance = 0;
  bool found = false;
  RaycastHit hit;
};

struct ContactPoint {
  Vec3 point{0.f};
  Vec3 normal{0.f};  // from the other collider toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// A new touching pair, as seen by one of its sides.
struct Collision {
  Collider* collider = nullptr;    // the other side's collider
  Rigidbody* rigidbody = nullptr;  // the other side's body, if any
  GameObject* gameObject = nullptr;
  Vec3 relativeVelocity{0.f};      // m/s, the other side's velocity relative to this one, before contact
  std::vector<ContactPoint> contacts;
};

struct WheelHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  Vec3 forwardDir{0.f};
  Vec3 sidewaysDir{0.f};
  float force = 0;         // N, suspension load
  float forwardSlip = 0;   // slip ratio: positive braking, negative wheelspin
  float sidewaysSlip = 0;  // lateral slip angle, radians
  Collider* collider = nullptr;
};

}  // namespace kb
