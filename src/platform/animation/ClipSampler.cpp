/*
 * Evaluates clip channels at a given time and collects the results as local poses of the objects
 * they drive. Sample binds the clip to objects through Bind and Resolve, whose results are cached,
 * then fills one pose per object from the channels. It changes no transform itself: the caller may
 * Blend the poses and writes them back with ApplyPose.
 */
#include "platform/animation/ClipSampler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace kb {
namespace {

// The key pair around `time` and the fraction between them.
struct KeySpan {
  std::size_t a = 0, b = 0;
  float t = 0.f;
};

// Times outside the keys give the first or last key twice with fraction 0. Between keys, {0, 0.5,
// 2} at 0.75 gives a = 1, b = 2 and t = 0.25 / 1.5, about 0.17.
KeySpan Find(const std::vector<float>& times, float time) {
  if (times.empty() || time <= times.front()) return {};
  if (time >= times.back()) return {times.size() - 1, times.size() - 1, 0.f};
  // The returns above leave a time strictly between the first and last key, so upper is neither
  // begin nor end and b - 1 is a valid index.
  const auto upper = std::upper_bound(times.begin(), times.end(), time);
  const std::size_t b = static_cast<std::size_t>(upper - times.begin());
  const std::size_t a = b - 1;
  return {a, b, (time - times[a]) / (times[b] - times[a])};
}

// Depth-first: a child is tested before its own subtree, and that subtree before the next sibling.
// The first match wins when names repeat; `under` itself is not tested.
Transform* FindByName(Transform& under, const std::string& name) {
  for (Transform* child : under.children()) {
    if (child->gameObject().name() == name) return child;
    if (Transform* deeper = FindByName(*child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

Vec3 SampleVector(const AnimationChannel& channel, float time) {
  if (channel.vectors.empty()) return Vec3(0.f);
  const KeySpan k = Find(channel.times, time);
  const std::size_t last = channel.vectors.size() - 1;
  // Capping at the last value keeps the index in range if a channel has fewer values than times.
  const Vec3& a = channel.vectors[std::min(k.a, last)];
  // Step holds the earlier key's value until the next key's time is reached.
  if (channel.interpolation == AnimationChannel::Interpolation::Step) return a;
  return glm::mix(a, channel.vectors[std::min(k.b, last)], k.t);
}

Quat SampleRotation(const AnimationChannel& channel, float time) {
  // The quaternion's w comes first, so this is the identity rotation.
  if (channel.rotations.empty()) return Quat(1.f, 0.f, 0.f, 0.f);
  const KeySpan k = Find(channel.times, time);
  const std::size_t last = channel.rotations.size() - 1;
  const Quat& a = channel.rotations[std::min(k.a, last)];
  if (channel.interpolation == AnimationChannel::Interpolation::Step) return a;
  return glm::slerp(a, channel.rotations[std::min(k.b, last)], k.t);
}

// With a length of 2, an elapsed 5 gives 1 when looping and 2 when not; a looping clip at exactly
// 2 is back at 0. The length check also keeps fmod from dividing by zero, which would give NaN.
float ClipTime(const AnimationClip& clip, float elapsed) {
  if (clip.length <= 0.f) return 0.f;
  if (clip.loop) return std::fmod(std::max(elapsed, 0.f), clip.length);
  return std::clamp(elapsed, 0.f, clip.length);
}

// An empty name means the root. A miss is cached as nullptr too, so the search is not repeated and
// an object added later under that name is not picked up.
Transform* ClipTargets::Resolve(const std::string& target) {
  if (target.empty()) return &root_;
  auto it = found_.find(target);
  if (it == found_.end()) {
    // Reported once: the clip plays on with the objects that are there.
    it = found_.emplace(target, FindByName(root_, target)).first;
    if (!it->second) Log::Error("animation target '{}' is not under '{}'", target, root_.gameObject().name());
  }
  return it->second;
}

// Clips are told apart by address. Channels for A, a missing B, then A again give objects {A} and
// slots {0, npos, 0}.
const ClipBinding& ClipTargets::Bind(const AnimationClip& clip) {
  for (const auto& [known, binding] : bound_)
    if (known == &clip) return binding;
  ClipBinding binding;
  binding.slots.reserve(clip.channels.size());
  for (const AnimationChannel& channel : clip.channels) {
    Transform* target = Resolve(channel.target);
    if (!target) {
      // The placeholder keeps slots in step with the clip's channels, which Sample indexes
      // together.
      binding.slots.push_back(ClipBinding::npos);
      continue;
    }
    const auto at = std::find(binding.objects.begin(), binding.objects.end(), target);
    // For a new object, `at` is the end, so this is the index the push_back below will give it.
    binding.slots.push_back(static_cast<std::size_t>(at - binding.objects.begin()));
    if (at == binding.objects.end()) binding.objects.push_back(target);
  }
  // The reference points into bound_, so it holds only until another clip's first Bind, which may
  // move the elements.
  return bound_.emplace_back(&clip, std::move(binding)).second;
}

const ClipBinding& ClipTargets::Sample(const AnimationClip& clip, float time, std::vector<LocalPose>& poses) {
  const ClipBinding& binding = Bind(clip);
  poses.resize(binding.objects.size());
  // Starting from the current pose lets properties without a channel keep their present value.
  for (std::size_t i = 0; i < binding.objects.size(); ++i) poses[i] = CurrentPose(*binding.objects[i]);
  for (std::size_t c = 0; c < clip.channels.size(); ++c) {
    if (binding.slots[c] == ClipBinding::npos) continue;
    const AnimationChannel& channel = clip.channels[c];
    LocalPose& pose = poses[binding.slots[c]];
    switch (channel.property) {
      case AnimationChannel::Property::Position: pose.position = SampleVector(channel, time); break;
      case AnimationChannel::Property::Rotation: pose.rotation = SampleRotation(channel, time); break;
      case AnimationChannel::Property::Scale: pose.scale = SampleVector(channel, time); break;
    }
  }
  return binding;
}

LocalPose CurrentPose(const Transform& transform) {
  return {transform.localPosition(), transform.localRotation(), transform.localScale()};
}

void ApplyPose(Transform& transform, const LocalPose& pose) {
  transform.SetLocalPose(pose.position, pose.rotation, pose.scale);
}

// Weight 0 gives `from`, 1 gives `to`, and values outside that range are clamped so the blend
// cannot overshoot.
LocalPose Blend(const LocalPose& from, const LocalPose& to, float weight) {
  const float w = std::clamp(weight, 0.f, 1.f);
  return {glm::mix(from.position, to.position, w), glm::slerp(from.rotation, to.rotation, w),
          glm::mix(from.scale, to.scale, w)};
}

}  // namespace kb
