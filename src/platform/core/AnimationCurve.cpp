#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace kb {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) Insert(k);
  ComputeTangents();
}

std::size_t AnimationCurve::AddKey(float time, float value) {
  const std::size_t index = Insert({time, value});
  ComputeTangents();
  return index;
}

std::size_t AnimationCurve::MoveKey(std::size_t index, Keyframe key) {
  if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
  const std::size_t moved = Insert(key);
  ComputeTangents();
  return moved;
}

std::size_t AnimationCurve::Insert(Keyframe key) {
  // A key that is not finite cannot be ordered or blended; it would poison every lookup.
  if (!std::isfinite(key.time) || !std::isfinite(key.value)) return keys_.size();
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<std::size_t>(it - keys_.begin());
}

void AnimationCurve::ComputeTangents() {
  const std::size_t n = keys_.size();
  tangents_.assign(n, 0.f);
  if (n < 2) return;
  std::vector<float> secant(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i)
    secant[i] = (keys_[i + 1].value - keys_[i].value) / (keys_[i + 1].time - keys_[i].time);
  tangents_[0] = secant[0];
  tangents_[n - 1] = secant[n - 2];
  for (std::size_t i = 1; i + 1 < n; ++i)
    tangents_[i] = secant[i - 1] * secant[i] <= 0.f ? 0.f : (secant[i - 1] + secant[i]) * 0.5f;
  // Fritsch-Carlson: keep each segment's tangents inside the circle of radius 3 (in units
  // of its secant), which is enough for the cubic to stay monotone on that segment.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (secant[i] == 0.f) {
      tangents_[i] = tangents_[i + 1] = 0.f;
      continue;
    }
    const float a = tangents_[i] / secant[i];
    const float b = tangents_[i + 1] / secant[i];
    const float r = a * a + b * b;
    if (r > 9.f) {
      const float tau = 3.f / std::sqrt(r);
      tangents_[i] = tau * a * secant[i];
      tangents_[i + 1] = tau * b * secant[i];
    }
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  // A time that is not a number reads as the start, so a poisoned input never indexes past the keys.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  // Strictly inside the keys, so the segment is 0..length-2; the clamp is belt and braces.
  const std::size_t i = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(next - keys_.begin(), 1)) - 1,
                                 keys_.size() - 2);
  const Keyframe& k0 = keys_[i];
  const Keyframe& k1 = keys_[i + 1];
  const float h = k1.time - k0.time;
  const float s = (time - k0.time) / h;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * h * tangents_[i] +
         (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * h * tangents_[i + 1];
}

}  // namespace kb
