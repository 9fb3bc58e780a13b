#pragma once
// SignalStop: keeps a traffic vehicle short of a junction's stop line while its light shows
// amber or red, and sends it on at green at traffic's speed after any stop (5). A vehicle whose front is already over the line
// when the light changes drives on. Vehicles behind it queue through their own NewTraffic
// volumes, as they do behind the bus.
//
// The vehicle moves with a PathFollower on the same object. The hold is written every
// frame before the follower moves, so whatever a NewTraffic resume sets in between never
// carries the vehicle over a red line; the release comes in a fixed step, before the
// physics step's trigger calls, so an obstacle still in the NewTraffic volume keeps it
// stopped.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class PathFollower;
class TrafficSignal;

class SignalStop final : public Component {
 public:
  static constexpr int kUpdateOrder = -50;  // before the PathFollower (0) moves the vehicle
  float frontOffset = 2.25f;                // m from the object's origin forward to its bumper

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  bool holding() const { return holding_; }

 private:
  bool HeldWithin(float ahead) const;
  PathFollower& Follower() const;

  std::vector<Ref<TrafficSignal>> signals_;
  bool holding_ = false;
};

}  // namespace kb
