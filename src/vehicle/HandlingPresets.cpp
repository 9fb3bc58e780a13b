/*
 * Fits a vehicle's tuning to the chosen handling preset and supplies the matching tyre shapes.
 * ApplyControllerPreset edits the engine, steering and aid values it is given, overwriting
 * switches and moving numbers into bounds, while WheelPresetFor returns constants for the caller
 * to apply. Both switch over the same types, so a new preset needs a case in each.
 */
#include "vehicle/HandlingPresets.h"

#include <algorithm>

#include "vehicle/Clamp.h"

namespace kb {

namespace {

void Clamp(float& value, float low, float high) { value = ClampLowFirst(value, low, high); }
void AtLeast(float& value, float low) { value = std::max(value, low); }

void AntiRollAtLeast(AidTuning& aids, float low) {
  AtLeast(aids.antiRollFrontHorizontal, low);
  AtLeast(aids.antiRollRearHorizontal, low);
}

}  // namespace

void ApplyControllerPreset(BehaviorType type, EngineTuning& engine, SteeringTuning& steering, AidTuning& aids) {
  switch (type) {
    case BehaviorType::Simulator:
      AntiRollAtLeast(aids, 1000.f);
      break;
    case BehaviorType::Racing:
      aids.steeringHelper = true;
      aids.tractionHelper = true;
      Clamp(aids.steerHelperLinearVelStrength, 0.25f, 1.f);
      Clamp(aids.steerHelperAngularVelStrength, 0.25f, 1.f);
      Clamp(aids.tractionHelperStrength, 0.25f, 1.f);
      AntiRollAtLeast(aids, 10000.f);
      break;
    case BehaviorType::SemiArcade:
      aids.tractionHelper = true;
      // Switches these three aids off even if the vehicle's own tuning had them on.
      aids.ABS = aids.TCS = aids.ESP = false;
      aids.steeringHelper = true;
      Clamp(aids.steerHelperLinearVelStrength, 0.5f, 1.f);
      // Equal bounds amount to an assignment: whatever the vehicle had, the strength becomes 1.
      Clamp(aids.steerHelperAngularVelStrength, 1.f, 1.f);
      Clamp(aids.tractionHelperStrength, 0.25f, 1.f);
      AntiRollAtLeast(aids, 10000.f);
      Clamp(engine.gearShiftingDelay, 0.f, 0.1f);
      break;
    case BehaviorType::Drift:
      aids.tractionHelper = true;
      aids.ABS = aids.TCS = aids.ESP = false;
      aids.steeringHelper = false;
      Clamp(steering.highspeedsteerAngle, 40.f, 50.f);
      // Reads maxspeed as the upper bound, so that has to be final before the preset is applied.
      // With maxspeed 85, a value of 60 is below the floor and becomes 100, while 120 becomes 85.
      Clamp(steering.highspeedsteerAngleAtspeed, 100.f, engine.maxspeed);
      Clamp(aids.tractionHelperStrength, 0.5f, 1.f);
      // A floor without an upper bound: an engine of 1500 N*m is raised to 2000 and one of 3000
      // stays.
      AtLeast(engine.engineTorque, 2000.f);
      AntiRollAtLeast(aids, 2500.f);
      Clamp(engine.gearShiftingDelay, 0.f, 0.15f);
      break;
    case BehaviorType::Fun:
      aids.tractionHelper = true;
      aids.ABS = aids.TCS = aids.ESP = false;
      aids.steeringHelper = true;
      Clamp(aids.steerHelperLinearVelStrength, 0.5f, 1.f);
      Clamp(aids.steerHelperAngularVelStrength, 1.f, 1.f);
      Clamp(steering.highspeedsteerAngle, 30.f, 50.f);
      Clamp(steering.highspeedsteerAngleAtspeed, 100.f, engine.maxspeed);
      AntiRollAtLeast(aids, 20000.f);
      Clamp(engine.gearShiftingDelay, 0.f, 0.1f);
      break;
    case BehaviorType::Custom:
      break;
  }
}

std::optional<WheelPreset> WheelPresetFor(BehaviorType type) {
  switch (type) {
    case BehaviorType::Simulator:
      // Each group lists slip then value for the peak, and slip then value for the tail. Here
      // forward grip peaks at 1 at slip 0.2 and settles at 0.75 from slip 0.8; the last two
      // numbers bound the force application distance.
      return WheelPreset{{0.2f, 1.f, 0.8f, 0.75f}, {0.25f, 1.f, 0.5f, 0.75f}, 0.1f, 1.f};
    case BehaviorType::Racing:
      return WheelPreset{{0.2f, 1.f, 0.8f, 0.75f}, {0.3f, 1.f, 0.25f, 0.75f}, 0.25f, 1.f};
    case BehaviorType::SemiArcade:
      // Peak and tail values are equal, so a tyre sliding past its peak keeps its grip instead of
      // losing some as in the Simulator, Racing and Drift shapes.
      return WheelPreset{{0.2f, 2.f, 2.f, 2.f}, {0.25f, 2.f, 2.f, 2.f}, 0.35f, 1.f};
    case BehaviorType::Drift:
      return WheelPreset{{0.25f, 1.f, 0.8f, 0.5f}, {0.4f, 1.f, 0.5f, 0.75f}, 0.1f, 1.f};
    case BehaviorType::Fun:
      return WheelPreset{{0.2f, 2.f, 2.f, 2.f}, {0.25f, 2.f, 2.f, 2.f}, 0.75f, 2.f};
    case BehaviorType::Custom:
      break;
  }
  // Reached by Custom and by a value outside the enumeration; callers have to handle the empty
  // result.
  return std::nullopt;
}

}  // namespace kb
