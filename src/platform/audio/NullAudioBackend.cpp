/*
 * Simulates playback without sound: voices live in a map by id, and Update moves each playing
 * voice's clock until its clip ends or wraps. Calls with an unknown id do nothing, or report a
 * stopped voice at time 0.
 */
#include <map>

#include "platform/audio/AudioBackend.h"

namespace kb {
namespace {

// Plays nothing, but keeps every voice's state and clock so a headless run can be asked
// what is playing and where it is.
class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "null"; }

  VoiceId CreateVoice() override {
    // Counting up before use makes the first id 1, leaving 0 free for AudioSource to mean no
    // voice.
    voices_[++last_] = Voice{};
    return last_;
  }
  void DestroyVoice(VoiceId voice) override { voices_.erase(voice); }
  void SetParams(VoiceId voice, const VoiceParams& params) override {
    if (Voice* v = Find(voice)) v->params = params;
  }
  void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, float time) override {
    Voice* v = Find(voice);
    if (v == nullptr) return;
    v->clip = std::move(clip);
    v->time = time;
    // An empty clip must not count as playing: the wrap loop in Update subtracts the length and
    // would never end with a length of 0.
    v->playing = v->clip != nullptr && v->clip->length() > 0.0f;
  }
  void Stop(VoiceId voice) override {
    if (Voice* v = Find(voice)) {
      v->playing = false;
      v->time = 0.0;
    }
  }
  bool IsPlaying(VoiceId voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing;
  }
  float Time(VoiceId voice) const override {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.playing ? static_cast<float>(it->second.time) : 0.0f;
  }
  void SetListener(const ListenerPose&) override {}
  void SetMasterVolume(float) override {}
  bool supportsHighPass() const override { return false; }

  void Update(float dt) override {
    // A frame that reaches the clip's end to within float rounding counts as the end.
    constexpr double kEndSlack = 1e-6;
    for (auto& [id, v] : voices_) {
      if (!v.playing) continue;
      // Pitch scales the clock: a dt of 0.5 at pitch 2 advances 1 second, and pitch 0 holds it
      // still.
      v.time += static_cast<double>(dt) * static_cast<double>(v.params.pitch);
      const double length = v.clip->length();
      if (v.time + kEndSlack < length) continue;
      if (v.params.loop) {
        while (v.time + kEndSlack >= length) v.time -= length;
        // The slack can wrap a voice just short of the end, leaving a tiny negative time:
        // 1.9999995 - 2 becomes 0 here.
        if (v.time < 0.0) v.time = 0.0;
      } else {
        v.playing = false;
        v.time = 0.0;
      }
    }
  }

 private:
  struct Voice {
    VoiceParams params;
    std::shared_ptr<const AudioClip> clip;
    // Kept in double so that adding many small frame steps loses little precision.
    double time = 0.0;
    bool playing = false;
  };
  // Not const, as callers change the voice; the const queries do their own lookup.
  Voice* Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }

  std::map<VoiceId, Voice> voices_;
  VoiceId last_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullAudioBackend>(); }

}  // namespace kb
