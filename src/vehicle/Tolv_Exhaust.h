#pragma once
// Tolv_Exhaust: the smoke (and, when fitted, the flames) of one exhaust pipe under a
// vehicle. Light puffs at idle, thick smoke on the throttle, none at speed; flames with a
// pop when lifting off near the top of the rev range, while boosting, or while previewed.
#include <random>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace kb {

class AudioSource;
class Light;
class ParticleSystem;
class Tolv_CarControllerV3;

class Tolv_Exhaust : public Component {
 public:
  Ref<ParticleSystem> flame;                   // the flame effect; none = no flames
  float flameTime = 0.f;                       // s the current flame has burnt
  Color flameColor{1.f, 0.f, 0.f, 1.f};
  Color boostFlameColor{0.f, 0.f, 1.f, 1.f};
  bool previewFlames = false;

  void Start() override;
  void Update() override;

 private:
  void Smoke();
  void Flames();
  void FlamesOff();

  Tolv_CarControllerV3* car_ = nullptr;  // the vehicle above, which outlives its exhaust
  ParticleSystem* smoke_ = nullptr;      // on this object
  Light* flameLight_ = nullptr;          // under the flame
  Ref<AudioSource> flameSound_;
  std::mt19937 flicker_{0x666c616du};
};

}  // namespace kb
