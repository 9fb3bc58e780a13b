/*
 * Plays game sounds through OpenAL, giving each voice one AL source and keeping all AL state in
 * Impl. A voice is made by CreateVoice, shaped by SetParams and started by Play, which uploads the
 * clip's samples to an AL buffer kept on the clip itself. Calls look the voice up by id and do
 * nothing, or answer false or zero, when the id is unknown or the voice got no source. AL works on
 * whichever context is current, so methods run MakeCurrent before touching it. A real device mixes
 * by itself, while a loopback device advances only when Render asks for frames.
 */
#include "platform/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace kb {
namespace {

// The game's axes are x right, y up, z forward; OpenAL's forward is -z. Every position,
// velocity and direction crosses over mirrored in z.
glm::vec3 ToAl(glm::vec3 v) { return {v.x, v.y, -v.z}; }

// Needs a current context, so CreateVoice runs MakeCurrent first. A function the library lacks
// comes back null, which Efx::ok then catches.
template <class Fn>
Fn AlProc(const char* name) {
  return reinterpret_cast<Fn>(alGetProcAddress(name));
}

// EFX is an extension, so its functions are fetched at run time. The pointers stay null on a
// device without it, and SetParams then skips filtering.
struct Efx {
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  bool ok() const { return genFilters && deleteFilters && filteri && filterf; }
};

// An AL buffer owned by a clip; freed when the clip goes, if its device still exists.
struct ClipBuffer {
  const void* owner = nullptr;
  ALuint buffer = 0;
  // Weak, so a clip that outlives the backend neither keeps the context alive nor deletes a buffer
  // that went with it.
  std::weak_ptr<ALCcontext> context;
  ~ClipBuffer() {
    if (auto ctx = context.lock()) {
      // Buffer names mean something only in their own context, so it has to be current here. The
      // previous one is not restored, one reason callers use MakeCurrent each time.
      alcMakeContextCurrent(ctx.get());
      alDeleteBuffers(1, &buffer);
    }
  }
};

}  // namespace

// The backend's whole state. Its context is the one lasting strong reference; releasing it is what
// tells each ClipBuffer that there is nothing left to delete.
struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  std::shared_ptr<ALCcontext> context;  // shared so clip buffers can tell it is gone
  bool loopback = false;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  Efx efx;
  struct Voice {
    ALuint source = 0;
    // Zero until SetParams first needs a high-pass; after that it is kept and reused until the
    // voice goes.
    ALuint filter = 0;
    // Keeps the clip, and so its AL buffer, alive while the source has that buffer attached.
    std::shared_ptr<const AudioClip> clip;
  };
  std::map<VoiceId, Voice> voices;
  VoiceId last = 0;

  // The current context is shared by the whole process, and another backend or a dying ClipBuffer
  // may have switched it.
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context.get()) alcMakeContextCurrent(context.get());
  }
  const Voice* Find(VoiceId id) const {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  Voice* Find(VoiceId id) {
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
  }
  // Returns the clip's buffer, uploading on first use; the right context must already be current.
  // alBufferData copies the samples and wants its size in bytes, so 1000 16-bit samples are passed
  // as 2000.
  ALuint BufferFor(const AudioClip& clip) {
    auto* cached = static_cast<ClipBuffer*>(clip.backendData().get());
    if (cached != nullptr && cached->owner == this) return cached->buffer;
    auto made = std::make_shared<ClipBuffer>();
    made->owner = this;
    made->context = context;
    alGenBuffers(1, &made->buffer);
    alBufferData(made->buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)),
                 clip.frequency());
    clip.backendData() = made;
    return made->buffer;
  }
};

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

namespace {

std::shared_ptr<ALCcontext> MakeContext(ALCdevice* device, const ALCint* attributes) {
  ALCcontext* raw = alcCreateContext(device, attributes);
  if (raw == nullptr) return nullptr;
  return std::shared_ptr<ALCcontext>(raw, [](ALCcontext* c) {
    // A context must not be destroyed while it is current, so it is released first.
    if (alcGetCurrentContext() == c) alcMakeContextCurrent(nullptr);
    alcDestroyContext(c);
  });
}

}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (impl->device == nullptr) {
    Log::Info("No audio device opened; sound is off (null audio backend)");
    return nullptr;
  }
  impl->context = MakeContext(impl->device, nullptr);
  if (!impl->context) {
    Log::Error("The audio device opened but refused a context; sound is off");
    alcCloseDevice(impl->device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(std::move(impl)));
  backend->Update(0.0f);
  return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int frequency) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
    Log::Error("OpenAL has no loopback device (ALC_SOFT_loopback missing)");
    return nullptr;
  }
  // Fetched with a null device, because these functions are needed before any device exists.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->loopback = true;
  impl->renderSamples =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  impl->device = open != nullptr ? open(nullptr) : nullptr;
  if (impl->device == nullptr || impl->renderSamples == nullptr) {
    Log::Error("OpenAL loopback device could not be opened");
    return nullptr;
  }
  // Name and value pairs ended by a zero. Float stereo must match Render, which allots two floats
  // a frame.
  const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT, ALC_FREQUENCY, frequency, 0};
  impl->context = MakeContext(impl->device, attributes);
  if (!impl->context) {
    Log::Error("OpenAL loopback device refused a float stereo context at {} Hz", frequency);
    alcCloseDevice(impl->device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

// Order matters: sources go first so that no buffer is still attached, then the voices let go of
// their clips while the context lives, then the context, and the device last.
OpenAlBackend::~OpenAlBackend() {
  impl_->MakeCurrent();
  for (auto& [id, voice] : impl_->voices) {
    alDeleteSources(1, &voice.source);
    if (voice.filter != 0) impl_->efx.deleteFilters(1, &voice.filter);
  }
  impl_->voices.clear();
  impl_->context.reset();
  alcCloseDevice(impl_->device);
}

std::vector<float> OpenAlBackend::Render(int frames) {
  // Two floats a frame, so 256 frames give 512. A negative count gives an empty vector, and a
  // backend that is not loopback returns silence of the length asked for.
  std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0.0f);
  if (!impl_->loopback || frames <= 0) return out;
  impl_->MakeCurrent();
  impl_->renderSamples(impl_->device, out.data(), frames);
  return out;
}

std::string_view OpenAlBackend::name() const { return impl_->loopback ? "openal-loopback" : "openal"; }

VoiceId OpenAlBackend::CreateVoice() {
  impl_->MakeCurrent();
  // Looked up with the first voice rather than at opening, since a context must be current. Once
  // all four pointers are found, later voices skip this.
  if (!impl_->efx.ok() && alcIsExtensionPresent(impl_->device, "ALC_EXT_EFX") == ALC_TRUE) {
    impl_->efx = {AlProc<LPALGENFILTERS>("alGenFilters"), AlProc<LPALDELETEFILTERS>("alDeleteFilters"),
                  AlProc<LPALFILTERI>("alFilteri"), AlProc<LPALFILTERF>("alFilterf")};
  }
  Impl::Voice voice;
  alGenSources(1, &voice.source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("OpenAL ran out of sources; a sound will stay silent");
    // The voice still gets an id, so the caller needs no special case; the other methods see
    // source 0 and return early.
    voice.source = 0;
  }
  // Belongs to the context, not to one source. The reference and maximum distances in SetParams
  // rely on this model.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  // Counts up from 1 and ids are not reused, so a stale id finds nothing instead of another sound.
  const VoiceId id = ++impl_->last;
  impl_->voices[id] = voice;
  // Must follow the insertion into the map, because SetParams finds the voice by its id.
  SetParams(id, VoiceParams{});
  return id;
}

// The source goes before the map entry: erasing drops the clip, which may free its buffer, and AL
// refuses to delete a buffer still attached to a source.
void OpenAlBackend::DestroyVoice(VoiceId id) {
  auto it = impl_->voices.find(id);
  if (it == impl_->voices.end()) return;
  impl_->MakeCurrent();
  if (it->second.source != 0) {
    alSourceStop(it->second.source);
    alDeleteSources(1, &it->second.source);
  }
  if (it->second.filter != 0) impl_->efx.deleteFilters(1, &it->second.filter);
  impl_->voices.erase(it);
}

void OpenAlBackend::SetParams(VoiceId id, const VoiceParams& p) {
  Impl::Voice* voice = impl_->Find(id);
  if (voice == nullptr || voice->source == 0) return;
  impl_->MakeCurrent();
  const ALuint s = voice->source;
  alSourcef(s, AL_GAIN, std::max(0.0f, p.volume));
  alSourcef(s, AL_PITCH, std::max(0.0f, p.pitch));
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  if (p.spatial) {
    // Kept above zero because the roll-off divides by distance. With a minimum of 2 the gain is 2
    // / distance, so full volume up to 2 and a quarter at 8.
    const float minDistance = std::max(p.minDistance, 1e-3f);
    alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
    const glm::vec3 position = ToAl(p.position), velocity = ToAl(p.velocity);
    alSource3f(s, AL_POSITION, position.x, position.y, position.z);
    alSource3f(s, AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    alSourcef(s, AL_REFERENCE_DISTANCE, minDistance);
    // Never below the minimum, so the clamping range cannot turn inside out: a minimum of 5 with a
    // maximum of 2 gives 5 for both.
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, minDistance));
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // A flat sound sits on the listener and moves along with it; with no roll-off either, distance
    // has no effect. Every spatial setting is overwritten, as the voice may have been spatial
    // before.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(s, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
  }
  if (!impl_->efx.ok()) return;
  if (p.highPassGainLF < 1.0f) {
    if (voice->filter == 0) {
      impl_->efx.genFilters(1, &voice->filter);
      impl_->efx.filteri(voice->filter, AL_FILTER_TYPE, AL_FILTER_HIGHPASS);
    }
    // Full gain above the cut and the reduced gain below it, so only the low frequencies are
    // weakened.
    impl_->efx.filterf(voice->filter, AL_HIGHPASS_GAIN, 1.0f);
    impl_->efx.filterf(voice->filter, AL_HIGHPASS_GAINLF, std::clamp(p.highPassGainLF, 0.0f, 1.0f));
    // The source copies the filter's settings when it is attached, so a changed gain is heard only
    // after attaching again.
    alSourcei(s, AL_DIRECT_FILTER, static_cast<ALint>(voice->filter));
  } else if (voice->filter != 0) {
    // Detaches the filter but keeps it for the next time the gain drops below 1.
    alSourcei(s, AL_DIRECT_FILTER, AL_FILTER_NULL);
  }
}

// Restarts the voice with `clip` from `time` seconds. A null clip returns before the stop, so
// whatever was playing goes on.
void OpenAlBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float time) {
  Impl::Voice* voice = impl_->Find(id);
  if (voice == nullptr || voice->source == 0 || clip == nullptr) return;
  impl_->MakeCurrent();
  // AL does not accept a new buffer on a source that is playing or paused.
  alSourceStop(voice->source);
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(*clip)));
  // Only after the source has switched buffers: letting go of the old clip may delete its buffer.
  voice->clip = std::move(clip);
  // Set while the source is stopped, the offset takes effect at alSourcePlay. For a 3 second clip,
  // -1 becomes 0 and 5 becomes 3.
  alSourcef(voice->source, AL_SEC_OFFSET, std::clamp(time, 0.0f, voice->clip->length()));
  alSourcePlay(voice->source);
}

// The buffer and the clip stay attached until the next Play or DestroyVoice.
void OpenAlBackend::Stop(VoiceId id) {
  Impl::Voice* voice = impl_->Find(id);
  if (voice == nullptr || voice->source == 0) return;
  impl_->MakeCurrent();
  alSourceStop(voice->source);
}

bool OpenAlBackend::IsPlaying(VoiceId id) const {
  const Impl::Voice* voice = impl_->Find(id);
  if (voice == nullptr || voice->source == 0) return false;
  impl_->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(voice->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float OpenAlBackend::Time(VoiceId id) const {
  const Impl::Voice* voice = impl_->Find(id);
  // IsPlaying has already made the context current, so the query below can follow directly. A
  // stopped voice reads 0, not where it ended.
  if (voice == nullptr || !IsPlaying(id)) return 0.0f;
  ALfloat seconds = 0.0f;
  alGetSourcef(voice->source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetListener(const ListenerPose& pose) {
  impl_->MakeCurrent();
  const glm::vec3 position = ToAl(pose.position), velocity = ToAl(pose.velocity);
  const glm::vec3 forward = ToAl(pose.forward), up = ToAl(pose.up);
  alListener3f(AL_POSITION, position.x, position.y, position.z);
  alListener3f(AL_VELOCITY, velocity.x, velocity.y, velocity.z);
  // AL takes one array of six, forward first and then up. The game's forward (0, 0, 1) arrives as
  // (0, 0, -1).
  const ALfloat orientation[] = {forward.x, forward.y, forward.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::SetMasterVolume(float volume) {
  impl_->MakeCurrent();
  // Listener gain scales every voice in the context. It is capped at 1, unlike a voice's own
  // volume, which has only a lower bound.
  alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlBackend::Update(float) {}

// Stays false until CreateVoice has fetched the EFX functions.
bool OpenAlBackend::supportsHighPass() const { return impl_->efx.ok(); }

}  // namespace kb
