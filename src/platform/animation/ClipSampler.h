#pragma once
// Sampling keyframed clips onto the objects under an animated root. Both the animator and the
// plain default-clip animation pose their objects through this one place.
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Math.h"

namespace kb {

class Transform;

// A local pose of one object.
struct LocalPose {
  Vec3 position{0.f};
  Quat rotation{1.f, 0.f, 0.f, 0.f};
  Vec3 scale{1.f};
};

// The value of one channel at `time` s (clamped to its keys).
Vec3 SampleVector(const AnimationChannel& channel, float time);
Quat SampleRotation(const AnimationChannel& channel, float time);

// Where a clip is in its own time: wrapped when it loops, held at its end when it does not.
float ClipTime(const AnimationClip& clip, float elapsed);

// A clip's channels bound to the objects they drive: the distinct objects, and for each
// channel its object's index in that list (npos when no object of its name is there).
struct ClipBinding {
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::vector<Transform*> objects;
  std::vector<std::size_t> slots;
};

// Finds clip targets by name under a root, once per name and once per clip, and poses them.
class ClipTargets {
 public:
  explicit ClipTargets(Transform& root) : root_(root) {}
  // The object a channel drives; nullptr when no object of that name is under the root.
  Transform* Resolve(const std::string& target);
  // The clip's channels bound under the root, worked out on the clip's first use and kept
  // (the clip must outlive these targets).
  const ClipBinding& Bind(const AnimationClip& clip);
  // Fills `poses` (one per bound object) with each object's current local pose overwritten by
  // the clip's values at `time`, and returns the binding they line up with.
  const ClipBinding& Sample(const AnimationClip& clip, float time, std::vector<LocalPose>& poses);

 private:
  Transform& root_;
  std::unordered_map<std::string, Transform*> found_;
  std::vector<std::pair<const AnimationClip*, ClipBinding>> bound_;  // a few clips per root
};

LocalPose CurrentPose(const Transform& transform);
void ApplyPose(Transform& transform, const LocalPose& pose);
LocalPose Blend(const LocalPose& from, const LocalPose& to, float weight);

}  // namespace kb
