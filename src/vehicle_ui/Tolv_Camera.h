#pragma once
// The camera rig that follows the player's vehicle through its seven views.
#include "platform/core/Component.h"

namespace kb {

class Tolv_Camera : public Component {
 public:
  enum class CameraMode { TPS, FPS, WHEEL, FIXED, CINEMATIC, TOP, ORBIT };

  // The interior view is selected: toggled by the touch controls' camera button, cleared by
  // the station cut-scenes, read by the touch controls and the passenger route. The rig
  // itself does not read it.
  static inline bool useInteriorCamera = false;
};

}  // namespace kb
