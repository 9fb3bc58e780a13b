#pragma once
// The handling presets of Tolv_Settings::behaviorType. Each vehicle applies its part when
// it is created and each wheel its part; values are only raised or lowered into the
// preset's bounds, so a vehicle tuned within them keeps its own values. Custom changes
// nothing.
#include <optional>

#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

void ApplyControllerPreset(BehaviorType type, EngineTuning& engine, SteeringTuning& steering, AidTuning& aids);

// The shape of a tyre friction curve; the curve's stiffness is not part of a preset.
struct FrictionShape {
  float extremumSlip, extremumValue, asymptoteSlip, asymptoteValue;
};

struct WheelPreset {
  FrictionShape forward;
  FrictionShape sideways;
  float minForceAppPointDistance;  // m
  float maxForceAppPointDistance;  // m
};

// The wheel's part of a preset; nothing for Custom.
std::optional<WheelPreset> WheelPresetFor(BehaviorType type);

}  // namespace kb
