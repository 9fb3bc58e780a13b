#include "ai/Tolv_AICarController.h"

#include <algorithm>
#include <array>

#include "ai/AiDriving.h"
#include "ai/Tolv_AIBrakeZone.h"
#include "ai/Tolv_AIWaypointsContainer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb {

void Tolv_AICarController::Awake() {
  carController = GetComponent<Tolv_CarControllerV3>();
  carController->AIController = true;
  rigid = GetComponent<Rigidbody>();
  if (!waypointsContainer) waypointsContainer = scene().FindObjectOfType<Tolv_AIWaypointsContainer>();

  GameObject& navigatorChild = scene().CreateGameObject("Navigator", &transform());
  navigatorChild.transform().SetLocalPosition(Vec3(0.f));
  NavMeshAgent& agent = navigatorChild.AddComponent<NavMeshAgent>();
  agent.radius = 1.f;
  agent.speed = 1.f;
  agent.angularSpeed = 1000.f;
  agent.height = 1.f;
  agent.avoidancePriority = 50;
  navigator = agent;
  navigatorObject = navigatorChild;
}

void Tolv_AICarController::Update() {
  // On the centre line at the front axle.
  const Vec3 axle = transform().InverseTransformPoint(carController->FrontLeftWheelCollider->transform().position());
  navigatorObject->transform().SetLocalPosition({0.f, axle.y, axle.z});
}

void Tolv_AICarController::FixedUpdate() {
  if (!carController->canControl) return;
  if (!Navigate()) return;
  DetectObstacles();
  ApplyInputs();
  CheckStuck();
}

bool Tolv_AICarController::Navigate() {
  const bool followWaypoints = _AIType == AIType::FollowWaypoints;
  const char* setUpError = nullptr;
  if (followWaypoints && !waypointsContainer)
    setUpError = "Waypoints Container Couldn't Found!";
  else if (followWaypoints && waypointsContainer->waypoints.empty())
    setUpError = "Waypoints Container Doesn't Have Any Waypoints!";
  else if (!followWaypoints && !targetChase)
    setUpError = "Target Chase Couldn't Found!";
  if (setUpError != nullptr) {
    Log::Error(setUpError);
    SetEnabled(false);
    return false;
  }

  const Tolv_CarControllerV3& car = *carController;
  const float speed = car.state.speed;
  Vec3 relative{0.f};
  Vec3 destination{0.f};
  if (followWaypoints) {
    const auto& waypoints = waypointsContainer->waypoints;
    currentWaypoint = std::clamp(currentWaypoint, 0, static_cast<int>(waypoints.size()) - 1);
    destination = At(waypoints, static_cast<std::size_t>(currentWaypoint), "waypoints").transform().position();
    relative = transform().InverseTransformPoint({destination.x, transform().position().y, destination.z});
  } else {
    destination = targetChase->transform().position();
  }

  NavMeshAgent& agent = *navigator;
  const Vec3 desired = transform().InverseTransformDirection(agent.desiredVelocity());
  const float navSteer = std::clamp(1.5f * desired.x, -1.f, 1.f);
  if (agent.isOnNavMesh()) agent.SetDestination(destination);

  if (car.state.direction == 1)
    aiSteer = ignoreWaypointNow ? rayInput : navSteer + rayInput;
  else
    aiSteer = -navSteer - rayInput;
  aiSteer = std::clamp(aiSteer, -1.f, 1.f);

  const ai::Pedals pedals = ai::PedalDemands({.speed = speed,
                                              .steer = aiSteer,
                                              .navSteer = navSteer,
                                              .rayInput = rayInput,
                                              .changingGear = car.state.changingGear,
                                              .inBrakeZone = inBrakeZone,
                                              .brakeZoneSpeed = brakeZoneSpeed});
  aiBrake = pedals.brake;
  aiGas = pedals.gas;

  if (followWaypoints && glm::length(relative) < static_cast<float>(nextWaypointPassRadius)) {
    ++currentWaypoint;
    ++totalWaypointPassed;
    if (currentWaypoint >= static_cast<int>(waypointsContainer->waypoints.size())) {
      currentWaypoint = 0;
      ++lap;
    }
  }
  return true;
}

void Tolv_AICarController::DetectObstacles() {
  struct Ray {
    float angle;  // degrees, positive to the right
    int length;   // m
    float start;  // steering share of a hit at distance 0
  };
  const std::array<Ray, 6> rays{{{25.f, wideRayLength, -0.5f},
                                 {-25.f, wideRayLength, 0.5f},
                                 {7.f, tightRayLength, -1.f},
                                 {-7.f, tightRayLength, 1.f},
                                 {90.f, sideRayLength, -1.f},
                                 {-90.f, sideRayLength, 1.f}}};
  const Vec3 position = transform().position();
  const Vec3 origin{position.x, carController->FrontLeftWheelCollider->transform().position().y, position.z};
  const Vec3 up = transform().up();
  PhysicsWorld& physics = Physics::World();
  for (std::size_t i = 0; i < rays.size(); ++i) {
    fan_[i].direction = AngleAxis(rays[i].angle, up) * transform().forward();
    fan_[i].maxDistance = static_cast<float>(rays[i].length);
  }
  // The nearest solid collider that is not part of this vehicle: the rays pass through the
  // vehicle's own body; only a collider of the vehicle's with an object of its own (a
  // kinematic part) needs the list of every hit.
  physics.RaycastFan(origin, fan_, obstacleLayers, QueryTriggers::Ignore, rigid.getOrNull());
  rays_.clear();
  for (std::size_t i = 0; i < rays.size(); ++i) {
    ai::RayHit& result = rays_.emplace_back();
    result.startValue = rays[i].start;
    result.length = fan_[i].maxDistance;
    result.hit = fan_[i].found;
    result.distance = fan_[i].hit.distance;
    if (result.hit && fan_[i].hit.collider->transform().IsChildOf(transform()))
      result.hit = NearestBeyondOwnParts(physics, origin, fan_[i].direction, result.length, result.distance);
  }
  const ai::RaySteer steer = ai::SteerFromRays(rays_);
  rayInput = steer.rayInput;
  ignoreWaypointNow = steer.ignoreWaypointNow;
}

bool Tolv_AICarController::NearestBeyondOwnParts(PhysicsWorld& physics, const Vec3& origin, const Vec3& direction,
                                                 float length, float& distance) {
  physics.RaycastAll(origin, direction, hits_, length, obstacleLayers, QueryTriggers::Ignore);
  for (const RaycastHit& hit : hits_)
    if (!hit.collider->transform().IsChildOf(transform())) {
      distance = hit.distance;
      return true;
    }
  return false;
}

void Tolv_AICarController::ApplyInputs() {
  Tolv_CarControllerV3& car = *carController;
  const bool forward = car.state.direction == 1;
  // A body held still (a station holding the bus) waits with the foot off the pedals, so the
  // engine idles as a driver's would instead of revving against the hold.
  const bool held = rigid->isKinematic();
  float gas = forward && !held ? aiGas : 0.f;
  if (forward && limitSpeed) gas *= ai::SpeedLimitFactor(car.state.speed, maximumSpeed);
  car.inputs.gasInput = gas;
  car.inputs.steerInput = smoothedSteer
                              ? car.inputs.steerInput + (aiSteer - car.inputs.steerInput) *
                                                            std::clamp(20.f * Time::deltaTime(), 0.f, 1.f)
                              : aiSteer;
  car.inputs.brakeInput = held ? 0.f : forward ? aiBrake : aiGas;
}

void Tolv_AICarController::CheckStuck() {
  Tolv_CarControllerV3& car = *carController;
  // A body held still (a station holding the bus while people board) or an engine still
  // starting is waiting, not stuck: counting it would back the bus away the moment it may go.
  if (rigid->isKinematic() || !car.state.engineRunning) {
    stuckTime = 0.f;
    return;
  }
  const float speed = car.state.speed;
  const float forwardVelocity = transform().InverseTransformDirection(rigid->velocity()).z;
  // Reversing counts as stuck time whatever the speed: a bus reverses slower than the
  // 25 km/h that would end it, and would otherwise back away for good.
  const bool reversing = car.state.direction == -1;
  if ((speed <= 5.f && forwardVelocity < 1.f) || reversing) stuckTime += Time::deltaTime();
  if (stuckTime >= 2.f) car.state.direction = -1;
  if (stuckTime >= 4.f || speed >= 25.f) {
    car.state.direction = 1;
    stuckTime = 0.f;
  }
}

// A switched-off driver hears no exits, so it starts again from outside every zone.
void Tolv_AICarController::OnDisable() { LeaveBrakeZones(); }

void Tolv_AICarController::LeaveBrakeZones() {
  brakeZoneParts_ = 0;
  brakeZoneSpeed = 0.f;
  inBrakeZone = false;
}

void Tolv_AICarController::OnTriggerEnter(Collider& other) {
  if (const auto* zone = other.GetComponent<Tolv_AIBrakeZone>()) {
    ++brakeZoneParts_;
    inBrakeZone = true;
    brakeZoneSpeed = zone->targetSpeed;
  }
}

// Each of the vehicle's colliders (its hull, its bumpers) enters and leaves a zone on its
// own: the bumper out in front leaves first while the hull is still inside.
void Tolv_AICarController::OnTriggerExit(Collider& other) {
  if (other.GetComponent<Tolv_AIBrakeZone>() != nullptr && --brakeZoneParts_ <= 0) LeaveBrakeZones();
}

}  // namespace kb
