#pragma once
// Surface properties shared between colliders. The ground table tells surfaces apart by
// which material object a collider shares, so compare the handles, not the values.
#include <string>

namespace kb {

struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;  // coefficient while sliding
  float staticFriction = 0.6f;   // coefficient at rest
  float bounciness = 0.0f;       // restitution 0..1
};

}  // namespace kb
