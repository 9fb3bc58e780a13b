#include "content/Sounds.h"

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace kb::content {

std::shared_ptr<AudioClip> Sound(std::string_view name) {
  static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  const std::string assetPath = "sounds/" + std::string(name);
  // A missing asset folder is said once by Resources, not once per sound.
  std::shared_ptr<AudioClip> clip =
      Resources::RootFound() ? AudioClip::LoadWav(Resources::PathOf(assetPath, ".wav").string()) : nullptr;
  if (!clip) {
    if (Resources::RootFound())
      Log::Error("sound '{}' is missing from the assets; a silence of 0.3 s plays in its place", assetPath);
    constexpr int kRate = 22050;
    // Multiplying before dividing keeps the integer sum exact: 22050 * 3 / 10 is 6615 samples, 0.3
    // s.
    clip = AudioClip::FromMono(std::string(name), std::vector<float>(kRate * 3 / 10, 0.f), kRate);
  }
  loaded.emplace(std::string(name), clip);
  return clip;
}

}  // namespace kb::content
