#pragma once
// The roadside view: a camera that stays put beside the road, follows the vehicle with its
// gaze and zoom, and jumps to a new spot ahead of the vehicle when it loses sight of it or
// falls too far behind. The rig parents its view here and switches tracking on.
#include <random>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class GameObject;
class Tolv_Camera;

class Tolv_FixedCamera : public Component {
 public:
  Ref<GameObject> currentCar;  // set by the rig
  Ref<Tolv_Camera> vehicleCameraRig;
  Vec3 aimPoint{0.f};          // a little ahead of the vehicle
  Vec3 smoothedAimPoint{0.f};  // what the camera looks at
  float maxDistance = 50.f;    // m: farther than this forces a new spot; also the search range
  float distanceToCar = 0.f;   // m, as of the last frame
  float minimumFOV = 20.f;     // zoomed in at long range
  float maximumFOV = 60.f;     // just beyond a tenth of maxDistance
  bool canTrackNow = false;    // set by the rig in the roadside view
  float checkTimer = 0.f;
  float updateInSeconds = 0.05f;  // line-of-sight check interval
  // m above the vehicle's origin that the line of sight, the spot search and the new spot
  // start from: a vehicle whose origin sits on the road would otherwise search along the
  // road surface and put the camera on it.
  float viewHeight = 0.f;

  // Seeds the spot picker, so a test can replay the same jumps.
  void SeedRandom(unsigned seed) { random_.seed(seed); }

  void Start() override;
  void LateUpdate() override;

 private:
  bool FindRig();
  void CheckVisibility();
  void ChangePosition();
  bool Blocks(const GameObject& hit) const;
  Vec3 CarEyes() const;

  std::minstd_rand random_{std::random_device{}()};
};

}  // namespace kb
