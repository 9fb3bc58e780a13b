#pragma once
// Marks the wheel view's anchor on a vehicle: in that view the camera rig is parented here.
#include "platform/core/Component.h"

namespace kb {

class Tolv_WheelCamera : public Component {};

}  // namespace kb
