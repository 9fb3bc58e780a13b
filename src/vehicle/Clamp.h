#pragma once
// Clamping whose bounds may cross in content (a preset's floor above a vehicle's own
// limit, such as a 100 km/h floor on a bus whose maxspeed is 85): the lower bound is
// checked first and wins. std::clamp is undefined when the bounds cross.
namespace kb {

inline float ClampLowFirst(float value, float low, float high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace kb
