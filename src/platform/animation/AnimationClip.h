#pragma once
// A keyframed clip: local transforms of named objects under the animated object (door leaves,
// a skeleton's joints), sampled on game time. Clips come from the glTF models and from small
// JSON files for scene parts; both end up in this one shape, so the animator plays either.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kb {

// One animated property of one object. `times` rise strictly, in seconds from the clip's start;
// the value list of the channel's property holds one entry per time (the others stay empty).
struct AnimationChannel {
  enum class Property { Position, Rotation, Scale };
  enum class Interpolation { Linear, Step };

  std::string target;  // name of the object under the animated root; empty: the root itself
  Property property = Property::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<float> times;
  std::vector<glm::vec3> vectors;  // positions (metres, parent space) or scales
  std::vector<glm::quat> rotations;
};

struct AnimationClip {
  std::string name;
  float length = 0.f;  // seconds: the last key of any channel
  bool loop = false;
  std::vector<AnimationChannel> channels;
};

}  // namespace kb
