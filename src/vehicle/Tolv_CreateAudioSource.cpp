/*
 * Builds sound objects for vehicles and picks their clips. NewAudioSource places a source at its
 * owner, configures it, optionally starts it and schedules its removal, then files it under a
 * shared group object. Clip and RandomClip supply what it plays, and the random picks draw on one
 * generator kept for the whole program.
 */
#include "vehicle/Tolv_CreateAudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace kb {
namespace {

// Removes its object once its clip has had time to play out.
class DestroyAfterSeconds final : public Component {
 public:
  // Must be set right after the component is added; left at 0, the object would go at its first
  // update.
  float seconds = 0.f;
  void Update() override {
    seconds -= Time::deltaTime();
    if (seconds <= 0.f) Destroy(gameObject());
  }
};

// Seeded once, on first use, so picks differ between runs. Draws change the shared state without a
// lock, so callers should stay on one thread.
std::mt19937& Dice() {
  static std::mt19937 dice{std::random_device{}()};
  return dice;
}

}  // namespace

AudioSource& Tolv_CreateAudioSource::NewAudioSource(GameObject& owner, const std::string& name, float minDistance,
                                                    float maxDistance, float volume, std::shared_ptr<AudioClip> clip,
                                                    bool loop, bool playNow, bool destroyAfterFinished) {
  Scene& scene = owner.scene();
  Transform& at = owner.transform();
  GameObject& object = scene.CreateGameObject(name);
  object.transform().SetPositionAndRotation(at.position(), at.rotation());
  object.transform().SetParent(&at, true);

  auto& source = object.AddComponent<AudioSource>();
  source.minDistance = minDistance;
  source.maxDistance = maxDistance;
  source.volume = volume;
  source.clip = std::move(clip);
  source.loop = loop;
  source.dopplerLevel = 0.5f;
  source.spatialBlend = (minDistance == 0.f && maxDistance == 0.f) ? 0.f : 1.f;
  source.playOnAwake = playNow;
  if (playNow) source.Play();
  if (destroyAfterFinished) {
    // The parameter was moved from above, so the length has to come from source.clip. A looping
    // source is also removed after a single clip length.
    if (source.clip) {
      object.AddComponent<DestroyAfterSeconds>().seconds = source.clip->length();
    } else {
      // The object is still reparented and its source returned below, which relies on Destroy
      // taking effect later; callers should not keep that reference.
      Destroy(object);
    }
  }

  // An existing group may have any pose, so the source keeps its world pose when moved under it. A
  // new group is first reset to the owner's pose, so keeping the local pose gives the same place.
  if (Transform* group = at.Find(kGroup)) {
    object.transform().SetParent(group, true);
  } else {
    Transform& made = scene.CreateGameObject(kGroup, &at).transform();
    made.SetLocalPosition(Vec3(0.f));
    made.SetLocalRotation(Quat(1.f, 0.f, 0.f, 0.f));
    object.transform().SetParent(&made, false);
  }
  return source;
}

void Tolv_CreateAudioSource::NewHighPassFilter(AudioSource* source, float cutoffFrequency, int resonance) {
  if (!source) return;
  auto& filter = source->gameObject().AddComponent<AudioHighPassFilter>();
  filter.cutoffFrequency = cutoffFrequency;
  filter.highpassResonanceQ = static_cast<float>(resonance);
}

std::shared_ptr<AudioClip> Tolv_CreateAudioSource::Clip(const std::string& assetPath) {
  if (assetPath.empty()) return nullptr;
  return AudioClip::Load(assetPath);
}

std::shared_ptr<AudioClip> Tolv_CreateAudioSource::RandomClip(const std::vector<std::string>& paths,
                                                              const char* listName) {
  if (paths.empty()) {
    Log::Error("{} has no clips to pick from", listName);
    return nullptr;
  }
  return Clip(paths[RandomIndex(paths.size())]);
}

std::size_t Tolv_CreateAudioSource::RandomIndex(std::size_t count) {
  // Both ends are inclusive: a count of 3 yields 0, 1 or 2. A count of 0 would wrap to the largest
  // index, which is why RandomClip checks for an empty list first.
  std::uniform_int_distribution<std::size_t> pick(0, count - 1);
  return pick(Dice());
}

}  // namespace kb
