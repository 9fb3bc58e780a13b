/*
 * Turns the settings of sound components into backend voices. A source keeps one reusable main
 * voice and a list of one-shot voices, and backend_ records which backend their ids belong to.
 * Enabling registers a source or listener with the scene's AudioService, which then calls Refresh
 * on its sources to update motion and settings and to clear away finished one-shots.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {
// Shared by the whole process; the audio system hands it to the backend at the end of each frame,
// so SetVolume is not heard before then.
float masterVolume = 1.0f;
}

float AudioHighPassFilter::lowFrequencyGain() const {
  // A first-order high-pass at the cut-off, measured where OpenAL's filter takes its
  // low-frequency gain; the resonance only steepens it a little.
  const float ratio = 250.0f / std::max(cutoffFrequency, 1.0f);
  const float gain = ratio / std::sqrt(1.0f + ratio * ratio);
  // A cut-off of 250 gives ratio 1 and gain 0.707. Q 1 leaves that as it is, while Q 3 makes the
  // exponent 2 and the gain 0.5; Q below 1 counts as 1.
  return std::clamp(std::pow(gain, std::max(1.0f, highpassResonanceQ) * 0.5f + 0.5f), 0.0f, 1.0f);
}

float AudioListener::volume() { return masterVolume; }
void AudioListener::SetVolume(float v) { masterVolume = std::clamp(v, 0.0f, 1.0f); }
void AudioListener::OnEnable() { scene().Service<AudioService>().Add(*this); }
void AudioListener::OnDisable() { scene().Service<AudioService>().Remove(*this); }

VoiceParams AudioSource::Params(float volumeScale) const {
  VoiceParams p;
  p.volume = mute ? 0.0f : std::max(0.0f, volume * volumeScale);
  p.pitch = std::max(0.0f, pitch);
  p.loop = loop;
  // The blend acts as a switch, not a mix: 0.49 is fully 2D and 0.5 fully 3D.
  p.spatial = spatialBlend >= 0.5f;
  // Before the first Refresh there is no stored position, so the transform is read directly.
  p.position = hasPosition_ ? lastPosition_ : transform().position();
  p.velocity = velocity_ * dopplerLevel;
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  if (const auto* filter = GetComponent<AudioHighPassFilter>(); filter != nullptr && filter->enabled()) {
    p.highPassGainLF = filter->lowFrequencyGain();
  }
  return p;
}

void AudioSource::Play() {
  AudioBackend& backend = AudioSystem::Current();
  // Voice ids mean something only to the backend that made them, so ids from another one are
  // forgotten. The id 0 stands for no voice.
  if (backend_ != &backend) {
    voice_ = 0;
    oneShots_.clear();
    backend_ = &backend;
  }
  if (voice_ == 0) voice_ = backend.CreateVoice();
  // Settings go in before playback so the sound starts at the right volume and place. Without a
  // clip the voice is still made, but nothing is started.
  backend.SetParams(voice_, Params(1.0f));
  if (clip) backend.Play(voice_, clip, 0.0f);
}

void AudioSource::Stop() {
  if (backend_ == nullptr) return;
  if (voice_ != 0) backend_->Stop(voice_);
  // One-shots are destroyed, while the main voice is only stopped and serves the next Play.
  for (VoiceId v : oneShots_) backend_->DestroyVoice(v);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  AudioBackend& backend = AudioSystem::Current();
  if (backend_ != &backend) {
    voice_ = 0;
    oneShots_.clear();
    backend_ = &backend;
  }
  const VoiceId v = backend.CreateVoice();
  VoiceParams p = Params(volumeScale);
  // A looping one-shot would never finish, and Refresh destroys these voices only once they stop
  // playing.
  p.loop = false;
  backend.SetParams(v, p);
  backend.Play(v, std::move(oneShot), 0.0f);
  oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  // The comparison comes before the call, so backend_ is used only while it is still the current
  // backend.
  return backend_ != nullptr && backend_ == &AudioSystem::Current() && voice_ != 0 && backend_->IsPlaying(voice_);
}

float AudioSource::time() const { return isPlaying() ? backend_->Time(voice_) : 0.0f; }

void AudioSource::OnEnable() {
  scene().Service<AudioService>().Add(*this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  scene().Service<AudioService>().Remove(*this);
  Stop();
}

void AudioSource::OnDestroy() {
  if (backend_ == nullptr || backend_ != &AudioSystem::Current()) return;
  if (voice_ != 0) backend_->DestroyVoice(voice_);
  for (VoiceId v : oneShots_) backend_->DestroyVoice(v);
  voice_ = 0;
  oneShots_.clear();
}

void AudioSource::Refresh(AudioBackend& backend, float dt) {
  if (backend_ != &backend) return;
  const Vec3 position = transform().position();
  // Must come before lastPosition_ is overwritten. Moving 0.5 in 0.02 s gives 25 per second; the
  // first call, or a dt of 0, gives zero.
  velocity_ = hasPosition_ && dt > 0.0f ? (position - lastPosition_) / dt : Vec3(0.0f);
  lastPosition_ = position;
  hasPosition_ = true;
  if (voice_ != 0) backend.SetParams(voice_, Params(1.0f));
  // The predicate also destroys the finished voice, so the id and the voice go together.
  std::erase_if(oneShots_, [&](VoiceId v) {
    if (backend.IsPlaying(v)) return false;
    backend.DestroyVoice(v);
    return true;
  });
}

}  // namespace kb
