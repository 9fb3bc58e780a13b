#pragma once
// The AI driver's rules as plain functions of what it measures, so each can be checked on
// its own (Tolv_AICarController applies them every physics step). Speeds in km/h.
#include <vector>

namespace kb::ai {

// Brake and throttle demands, before the speed limit.
struct Pedals {
  float brake = 0.f;  // 0..1
  float gas = 0.f;    // 0..1
};

struct PedalSituation {
  float speed = 0.f;           // km/h
  float steer = 0.f;           // the steering demand, -1..1
  float navSteer = 0.f;        // the route's share of it
  float rayInput = 0.f;        // the obstacle rays' share
  bool changingGear = false;
  bool inBrakeZone = false;
  float brakeZoneSpeed = 0.f;  // km/h, the zone's target
};

// In a brake zone brake in proportion to the excess over the zone's speed and ease off the
// throttle toward it; outside, brake into sharp turns at speed and keep the throttle high.
Pedals PedalDemands(const PedalSituation& s);

// Throttle share left by a speed limit: full up to 90 % of it, none at it.
float SpeedLimitFactor(float speed, float maximumSpeed);

// What one obstacle ray met.
struct RayHit {
  float startValue = 0.f;  // steering share of a hit at the ray's start
  float length = 0.f;      // m
  bool hit = false;
  float distance = 0.f;    // m, when hit
};

struct RaySteer {
  float rayInput = 0.f;           // the rays' steering demand
  bool ignoreWaypointNow = false;  // strong enough to override the route
};

// Each hit adds its start value fading to 0 at the ray's end; a sum beyond ±0.5 overrides
// the route. No hit at all gives 0 and no override.
RaySteer SteerFromRays(const std::vector<RayHit>& rays);

}  // namespace kb::ai
