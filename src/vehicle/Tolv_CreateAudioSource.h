#pragma once
// Tolv_CreateAudioSource: how every vehicle sound is made. Each source is its own object,
// a child of the vehicle under "All Audio Sources", so a vehicle's sounds are found and
// removed together with it.
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kb {

class AudioClip;
class AudioSource;
class GameObject;

class Tolv_CreateAudioSource {
 public:
  static constexpr const char* kGroup = "All Audio Sources";

  // A new source named `name` at the owner's pose under its "All Audio Sources" child (made
  // when missing). Both distances 0 make it 2D, otherwise it is fully 3D. With `playNow` it
  // starts at once; with `destroyAfterFinished` it removes itself after its clip (at once
  // without one).
  static AudioSource& NewAudioSource(GameObject& owner, const std::string& name, float minDistance,
                                     float maxDistance, float volume, std::shared_ptr<AudioClip> clip, bool loop,
                                     bool playNow, bool destroyAfterFinished);
  // Adds a high-pass filter to the source's object; nothing without a source.
  static void NewHighPassFilter(AudioSource* source, float cutoffFrequency, int resonance);

  // A clip of the game's sounds by asset path; null for an empty path (no sound set) and,
  // with an error in the log, for a path with no sound behind it.
  static std::shared_ptr<AudioClip> Clip(const std::string& assetPath);
  // One of `paths` picked uniformly at random; null (with an error) for an empty list.
  static std::shared_ptr<AudioClip> RandomClip(const std::vector<std::string>& paths, const char* listName);
  // An index below `count` (at least 1), picked uniformly at random.
  static std::size_t RandomIndex(std::size_t count);
};

}  // namespace kb
