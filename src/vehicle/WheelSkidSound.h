#pragma once
// The tyre squeal: one looped source per wheel, or one the vehicle's wheels share (the
// wheel slipping most drives it). It swells with the slip past the wheel's skid threshold,
// drops a little in pitch as it gets louder, and takes the skid clip of the surface under
// the wheel.
#include <memory>

namespace kb {

class AudioClip;
class AudioSource;

struct SkidStep {
  float totalSlip = 0.f;       // the wheel's sideways + forward / 2 slip
  float startSlipValue = 0.25f;
  float bodySpeed = 0.f;       // m/s of the vehicle
  float dt = 0.02f;            // s, physics step
};

void SkidSoundStep(AudioSource& source, const std::shared_ptr<AudioClip>& surfaceClip, const SkidStep& in);

}  // namespace kb
