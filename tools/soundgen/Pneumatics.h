#pragma once

#include "soundgen/Sound.h"

namespace kb::soundgen {

// Air-driven parts of the bus: doors, the kneeling suspension, the gearbox actuator, the turbo's
// blow-off valve and the nitrous jet.
Sound DoorOpen();
Sound DoorClose();
Sound KneelDown();
Sound KneelUp();
Sound GearShift(int variant);
Sound BlowOff(int variant);
Sound NitrousLoop();

}  // namespace kb::soundgen
