#pragma once
// AnimationCurve: a value over time given by keys, smooth between them and flat outside.
//
// Between keys it is a cubic Hermite curve whose tangents come from the neighbouring keys
// and are then limited (Fritsch-Carlson) so the curve never overshoots: it rises or falls
// monotonically between two keys, and a key that is higher or lower than both neighbours
// is a peak or a dip with a flat tangent. Before the first key and after the last the
// curve holds that key's value. An empty curve reads 0.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kb {

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
  bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);

  // Adds a key in time order and returns its index; a key already at `time` is replaced.
  // A key whose time or value is not finite is left out (the index returned is length()).
  std::size_t AddKey(float time, float value);
  // Replaces key `index` by `key`, keeping time order, and returns the key's new index.
  std::size_t MoveKey(std::size_t index, Keyframe key);

  const std::vector<Keyframe>& keys() const { return keys_; }
  std::size_t length() const { return keys_.size(); }
  const Keyframe& operator[](std::size_t index) const { return keys_.at(index); }

  float Evaluate(float time) const;

 private:
  std::size_t Insert(Keyframe key);
  void ComputeTangents();

  std::vector<Keyframe> keys_;
  std::vector<float> tangents_;  // slope at each key, value per unit of time
};

}  // namespace kb
