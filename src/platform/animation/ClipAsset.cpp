/*
 * Turns a clip's JSON into an AnimationClip and throws ContentFault for unknown property or
 * interpolation names and for malformed keys. The JSON first lands in plain file structs that keep
 * those names as text; Convert then checks each channel and maps the names to enums. Sampling
 * relies on what is checked here: sorted key times, with one value for each.
 */
#include "platform/animation/ClipAsset.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace kb {
namespace {

struct ChannelFile {
  std::string target;
  std::string property;
  std::string interpolation = "linear";
  std::vector<float> times;
  std::vector<std::vector<float>> values;
};
KB_JSON_FIELDS(ChannelFile, target, property, interpolation, times, values)

struct ClipFile {
  std::string name;
  bool loop = false;
  std::vector<ChannelFile> channels;
};
KB_JSON_FIELDS(ClipFile, name, loop, channels)

AnimationChannel::Property PropertyOf(const std::string& name) {
  if (name == "position") return AnimationChannel::Property::Position;
  if (name == "rotation") return AnimationChannel::Property::Rotation;
  if (name == "scale") return AnimationChannel::Property::Scale;
  throw ContentFault("AnimationClip.property: unknown property '" + name + "'");
}

AnimationChannel::Interpolation InterpolationOf(const std::string& name) {
  if (name == "linear") return AnimationChannel::Interpolation::Linear;
  if (name == "step") return AnimationChannel::Interpolation::Step;
  throw ContentFault("AnimationClip.interpolation: unknown interpolation '" + name + "'");
}

AnimationChannel Convert(const ChannelFile& file) {
  AnimationChannel channel;
  channel.target = file.target;
  channel.property = PropertyOf(file.property);
  channel.interpolation = InterpolationOf(file.interpolation);
  channel.times = file.times;
  // Must hold before from_json takes the clip's length, since times.back() needs at least one key.
  if (file.times.empty() || file.times.size() != file.values.size())
    throw ContentFault("AnimationClip: channel '" + file.target + "' needs one value for each of its times");
  // Equal neighbours are refused as well as falling ones: {0, 0.5, 0.5} fails because 0.5 >= 0.5.
  // Sampling does a binary search over the times, which needs them sorted.
  if (std::adjacent_find(file.times.begin(), file.times.end(), std::greater_equal<float>()) != file.times.end())
    throw ContentFault("AnimationClip: the times of channel '" + file.target + "' must rise");
  for (const std::vector<float>& v : file.values) {
    if (v.size() != 3) throw ContentFault("AnimationClip: channel '" + file.target + "' values need three numbers");
    const Vec3 value(v[0], v[1], v[2]);
    // Only the list that suits the property is filled, in key order, so entry i belongs to
    // times[i]; the other list stays empty.
    if (channel.property == AnimationChannel::Property::Rotation)
      channel.rotations.push_back(Euler(value));
    else
      channel.vectors.push_back(value);
  }
  return channel;
}

}  // namespace

void from_json(const nlohmann::json& json, AnimationClip& clip) {
  ClipFile file;
  from_json(json, file);
  clip.name = file.name;
  clip.loop = file.loop;
  clip.channels.clear();
  clip.length = 0.f;
  for (const ChannelFile& c : file.channels) {
    clip.channels.push_back(Convert(c));
    // The channel that ends last sets the length: last keys at 0.6 and 1.5 give 1.5.
    clip.length = std::max(clip.length, clip.channels.back().times.back());
  }
}

}  // namespace kb
