#pragma once
// The gear tables and per-gear torque curves. There are no gear ratios: each gear's curve
// over road speed (km/h) gives the torque multiplier, and its top speed maps road speed
// to engine speed. Rebuilt every physics step; arrays are reallocated only when the gear
// count changes and curves rebuilt only when maxspeed or the shift threshold changed.
#include "vehicle/VehicleState.h"
#include "vehicle/VehicleTuning.h"

namespace kb {

// Fills maxSpeedForGear and targetSpeedForGear and, when due, rebuilds engineTorqueCurve
// (resetting currentGear to 0). A gear count below 1 is logged and corrected to 1.
void RebuildGearTables(EngineTuning& engine, VehicleState& state);

}  // namespace kb
