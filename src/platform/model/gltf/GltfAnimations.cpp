// glTF animations as the game's clips: one channel per animated node property, targets named
// by node name, values mirrored into the game's axes. Cubic-spline keys keep their values
// (the tangents are dropped) and play linearly; weight (morph) channels are not read.
#include <fmt/format.h>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"

namespace kb::gltf {
namespace {

// Builds one AnimationClip for each glTF animation, in document order. ReadClips picks the
// channels that move, turn or scale a node, and ReadChannel checks each one's node and sampler,
// reads its key times, then reads one value a key into either rotations or vectors. Targets are
// taken from the names in `nodes`, so the node list must already be filled, in the document's
// order. A fault in a channel gains the animation's name on its way out.
AnimationChannel ReadChannel(const tinygltf::Model& doc, const tinygltf::Animation& a, const tinygltf::AnimationChannel& c,
                             const std::vector<ModelNode>& nodes) {
  if (c.target_node < 0 || static_cast<std::size_t>(c.target_node) >= nodes.size())
    throw ContentFault(fmt::format("a channel targets node {}, which does not exist", c.target_node));
  if (c.sampler < 0 || static_cast<std::size_t>(c.sampler) >= a.samplers.size())
    throw ContentFault(fmt::format("a channel names sampler {}, which does not exist", c.sampler));
  const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
  AnimationChannel channel;
  channel.target = nodes[static_cast<std::size_t>(c.target_node)].name;
  channel.interpolation = s.interpolation == "STEP" ? AnimationChannel::Interpolation::Step : AnimationChannel::Interpolation::Linear;
  channel.times = ReadFloats(doc, s.input, 1);
  // Times must be finite, not negative and strictly rising: 0, 0.5, 0.5 is refused. The finite
  // test is needed because a NaN would pass both comparisons.
  for (std::size_t i = 0; i < channel.times.size(); ++i)
    if (!std::isfinite(channel.times[i]) || channel.times[i] < 0.f || (i > 0 && channel.times[i] <= channel.times[i - 1]))
      throw ContentFault(fmt::format("a channel on '{}' has key times that do not rise", channel.target));
  const bool cubic = s.interpolation == "CUBICSPLINE";
  const std::size_t keys = channel.times.size();
  // Cubic-spline output holds (in-tangent, value, out-tangent) for each key.
  const std::size_t spread = cubic ? 3 : 1, offset = cubic ? 1 : 0;
  const int n = c.target_path == "rotation" ? 4 : 3;
  const auto values = ReadFloats(doc, s.output, n);
  // Three cubic rotation keys need 3 * 3 * 4 = 36 floats. The exact match keeps the indexing below
  // inside the vector.
  if (values.size() != keys * spread * static_cast<std::size_t>(n))
    throw ContentFault(fmt::format("a channel on '{}' has {} values for {} keys", channel.target, values.size() / static_cast<std::size_t>(n), keys));
  for (std::size_t k = 0; k < keys; ++k) {
    // For cubic rotation key 1 this is (1 * 3 + 1) * 4 = 16, the first float of that key's value,
    // just past its in-tangent.
    const float* v = &values[(k * spread + offset) * static_cast<std::size_t>(n)];
    if (n == 4) {
      // The quaternion constructor takes w first, while glTF stores x, y, z, w.
      const Quat q(v[3], v[0], v[1], v[2]);
      const float length = glm::length(q);
      // A rotation too short to normalise becomes the identity, avoiding a division by zero.
      channel.rotations.push_back(length > 1e-6f ? Mirror(q / length) : Quat(1.f, 0.f, 0.f, 0.f));
    } else if (c.target_path == "translation") {
      channel.vectors.push_back(Mirror(Vec3(v[0], v[1], v[2])));
    } else {
      // Scale is not mirrored: flipping an axis twice leaves a factor along it unchanged.
      channel.vectors.push_back(Vec3(v[0], v[1], v[2]));
    }
  }
  channel.property = c.target_path == "rotation"      ? AnimationChannel::Property::Rotation
                     : c.target_path == "translation" ? AnimationChannel::Property::Position
                                                      : AnimationChannel::Property::Scale;
  return channel;
}

}  // namespace

std::vector<AnimationClip> ReadClips(const tinygltf::Model& doc, const std::vector<ModelNode>& nodes) {
  std::vector<AnimationClip> out;
  for (std::size_t i = 0; i < doc.animations.size(); ++i) {
    const tinygltf::Animation& a = doc.animations[i];
    AnimationClip clip;
    clip.name = a.name.empty() ? fmt::format("animation{}", i) : a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
      // Other paths must be skipped before ReadChannel, which treats whatever is not rotation or
      // translation as scale.
      if (c.target_path != "translation" && c.target_path != "rotation" && c.target_path != "scale") continue;
      try {
        clip.channels.push_back(ReadChannel(doc, a, c, nodes));
      } catch (const ContentFault& e) {
        throw ContentFault(fmt::format("animation '{}': {}", clip.name, e.what()));
      }
      // Times rise, so the last one is the channel's end, and the clip lasts as long as its
      // longest channel. An empty channel has no last key to ask for.
      if (!clip.channels.back().times.empty()) clip.length = std::max(clip.length, clip.channels.back().times.back());
    }
    out.push_back(std::move(clip));
  }
  return out;
}

}  // namespace kb::gltf
