#pragma once
// RollingWheels: turns a model's wheels by how far their vehicle has rolled since the last
// frame, so a vehicle moved along a path (not by wheel physics) still shows them turning.
// Each wheel's radius is its axle's height above the vehicle's ground.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb::content {

class RollingWheels final : public Component {
 public:
  // Takes the wheel objects as they stand now (their rest pose and height).
  void Add(GameObject& wheel);

  void Start() override;
  void LateUpdate() override;

 private:
  struct Wheel {
    Ref<GameObject> object;
    Quat rest;
    float radius = 0.f;
    float angle = 0.f;  // degrees turned about the axle
  };
  std::vector<Wheel> wheels_;
  Vec3 last_{0.f};
};

}  // namespace kb::content
