#pragma once
// Tolv_AICarController: drives the Tolv_CarControllerV3 on its object without a player.
// Each physics step (while the vehicle is controllable) it steers along the navigation
// mesh toward the next waypoint (FollowWaypoints) or toward a target (ChasePlayer), lets
// six obstacle rays push the steering away from what is ahead and beside, brakes in
// brake zones and into sharp turns, and reverses for a while when it is stuck. It writes
// only the controller's driver inputs and its direction of travel.
//
// The route finding is a NavMeshAgent on a child "Navigator" that rides at the front
// axle; the agent never moves the vehicle, the vehicle's own physics does.
#include <array>
#include <vector>

#include "ai/AiDriving.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace kb {

class NavMeshAgent;
class PhysicsWorld;
class Rigidbody;
class Tolv_AIWaypointsContainer;
class Tolv_CarControllerV3;

class Tolv_AICarController final : public Component {
 public:
  enum class AIType { FollowWaypoints = 0, ChasePlayer = 1 };

  Ref<Tolv_CarControllerV3> carController;              // on this object, taken when created
  Ref<Rigidbody> rigid;                                 // on this object, taken when created
  Ref<Tolv_AIWaypointsContainer> waypointsContainer;    // else any in the scene
  int currentWaypoint = 0;                              // index of the waypoint driven to
  Ref<GameObject> targetChase;                          // what ChasePlayer chases
  AIType _AIType = AIType::FollowWaypoints;
  int obstacleLayers = Layers::kAll;                    // what the obstacle rays can hit
  int wideRayLength = 20;                               // m, the rays at ±25°
  int tightRayLength = 20;                              // m, the rays at ±7°
  int sideRayLength = 3;                                // m, the rays at ±90°
  float rayInput = 0.f;                                 // steering demand of the rays
  float stuckTime = 0.f;                                // s nearly stopped
  float aiSteer = 0.f;                                  // -1..1
  float aiGas = 0.f;                                    // 0..1
  float aiBrake = 0.f;                                  // 0..1
  bool limitSpeed = false;
  float maximumSpeed = 100.f;                           // km/h, with limitSpeed
  bool smoothedSteer = true;                            // ease the steering toward aiSteer
  float brakeZoneSpeed = 0.f;                           // km/h, of the zone the vehicle is in
  bool inBrakeZone = false;
  int lap = 0;                                          // rounds of the waypoints completed
  int totalWaypointPassed = 0;
  int nextWaypointPassRadius = 40;                      // m: a waypoint this near is passed
  bool ignoreWaypointNow = false;                       // the rays override the route
  Ref<NavMeshAgent> navigator;                          // on navigatorObject
  Ref<GameObject> navigatorObject;                      // the child "Navigator"

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // False (with the error logged and the component disabled) when the mode lacks its input.
  bool Navigate();
  void DetectObstacles();
  bool NearestBeyondOwnParts(PhysicsWorld& physics, const Vec3& origin, const Vec3& direction, float length,
                             float& distance);
  void ApplyInputs();
  void CheckStuck();
  void LeaveBrakeZones();

  // The vehicle's colliders inside brake zones: a zone holds until the last of them is out.
  int brakeZoneParts_ = 0;
  // Kept between steps so the obstacle rays allocate nothing.
  std::array<FanRay, 6> fan_;
  std::vector<ai::RayHit> rays_;
  std::vector<RaycastHit> hits_;
};

}  // namespace kb
