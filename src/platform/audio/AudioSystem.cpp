/*
 * Drives audio once a frame and decides which backend sources play on. EndFrame refreshes the
 * active scene's sources and listener through AudioService, then sets the master volume and
 * advances the backend, so the backend's update sees this frame's settings.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlBackend.h"
#include "platform/core/Time.h"

namespace kb {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool headless) {
  std::unique_ptr<AudioBackend> backend;
  if (!headless) backend = OpenAlBackend::OpenDevice();
  if (!backend) backend = MakeNullAudioBackend();
  return backend;
}

AudioBackend& AudioSystem::Current() {
  if (Engine::exists()) {
    if (auto* system = Engine::current().FindSystem<AudioSystem>()) return system->backend();
  }
  // Made on first need and kept, so that sources comparing backend addresses see the same one each
  // time.
  static std::unique_ptr<AudioBackend> shared = MakeNullAudioBackend();
  return *shared;
}

void AudioSystem::EndFrame() {
  // Unscaled time keeps sound running at its own rate when game time is slowed or paused.
  const float dt = Time::unscaledDeltaTime();
  if (Engine::current().hasActiveScene()) {
    if (auto* audio = Engine::current().activeScene().FindService<AudioService>()) audio->Update(*backend_, dt);
  }
  // These two calls run even without an active scene.
  backend_->SetMasterVolume(AudioListener::volume());
  backend_->Update(dt);
}

void AudioService::Update(AudioBackend& backend, float dt) {
  for (AudioSource* s : sources_) s->Refresh(backend, dt);
  for (AudioListener* l : listeners_) {
    // The first active listener in order of registration is used, and the break below ignores the
    // rest.
    if (!l->isActiveAndEnabled()) continue;
    const Transform& t = l->transform();
    const Vec3 position = t.position();
    const Vec3 velocity = hasListenerLast_ && dt > 0.0f ? (position - listenerLast_) / dt : Vec3(0.0f);
    listenerLast_ = position;
    hasListenerLast_ = true;
    backend.SetListener({position, velocity, t.forward(), t.up()});
    break;
  }
}

}  // namespace kb
