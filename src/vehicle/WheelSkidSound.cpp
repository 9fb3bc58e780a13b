/*
 * Moves one tyre-squeal source on by a physics step: up to the slip threshold it fades out and
 * stops, past it the surface's clip plays with volume easing toward the excess slip.
 */
#include "vehicle/WheelSkidSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"

namespace kb {

using Mathf::Lerp;

void SkidSoundStep(AudioSource& source, const std::shared_ptr<AudioClip>& surfaceClip, const SkidStep& in) {
  const float fade = in.dt * 5.f;
  if (in.totalSlip <= in.startSlipValue) {
    source.volume = Lerp(source.volume, 0.f, fade);
    // Easing only approaches zero, so a small cut-off ends the loop.
    if (source.volume <= 0.05f && source.isPlaying()) source.Stop();
    return;
  }
  if (source.clip != surfaceClip) {
    // A new surface restarts the loop on its own sound.
    source.clip = surfaceClip;
    source.Stop();
  }
  if (!source.isPlaying()) source.Play();
  if (in.bodySpeed > 1.f) {
    source.volume = Lerp(source.volume, Lerp(0.f, 1.f, in.totalSlip - in.startSlipValue), fade);
    // Slip 0.65 over threshold 0.25 aims at volume 0.4, where the pitch is 0.92.
    source.pitch = Lerp(1.f, 0.8f, source.volume);
  } else {
    source.volume = Lerp(source.volume, 0.f, fade);
  }
}

}  // namespace kb
