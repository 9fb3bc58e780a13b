#pragma once
// The city bus's measurements, m: root at the ground midway along the body, +z forward.
// The physics (hull, bumpers, wheel mounts) and the boxed look both work from these; the
// model is authored to the same numbers.
#include "platform/core/Math.h"

namespace kb::content::CityBusLayout {

inline constexpr float kLength = 12.f, kWidth = 2.55f;
inline constexpr float kFloor = 0.35f, kRoof = 3.1f;  // underside of the body and roof height
inline constexpr float kFrontAxle = 3.3f, kRearAxle = -2.6f;
inline constexpr float kFrontTrack = 1.05f, kOuterRear = 1.05f, kInnerRear = 0.74f;  // half tracks
inline constexpr Vec3 kCentreOfMass{0.f, 0.9f, -0.3f};

}  // namespace kb::content::CityBusLayout
