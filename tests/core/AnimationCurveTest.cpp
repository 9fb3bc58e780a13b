/*
 * Evaluates keyframe curves at their keys, between them and beyond both ends, then edits keys and
 * checks the order. The curve has to stay within each pair of neighbouring keys, and indices
 * follow time, not the order of insertion.
 */
#include <gtest/gtest.h>

#include "platform/core/AnimationCurve.h"

namespace kb {
namespace {

TEST(AnimationCurve, PassesThroughKeysAndHoldsTheEndValues) {
  const AnimationCurve curve{{0.f, 2.f}, {8.f, 2.5f}, {40.f, 0.f}};
  EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(8.f), 2.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(40.f), 0.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5.f), 2.f);
  EXPECT_FLOAT_EQ(curve.Evaluate(500.f), 0.f);
  // No keys gives 0, and a single key gives its value at every time.
  EXPECT_FLOAT_EQ(AnimationCurve{}.Evaluate(3.f), 0.f);
  EXPECT_FLOAT_EQ((AnimationCurve{{1.f, 7.f}}.Evaluate(-3.f)), 7.f);
}

TEST(AnimationCurve, NeverOvershootsBetweenKeys) {
  // Steep-then-flat data is where an unlimited cubic would swing past its keys.
  const AnimationCurve curves[] = {
      {{0.f, 2.f}, {8.f, 2.5f}, {40.f, 0.f}},                         // a peak: flat at the top
      {{0.f, 0.68f}, {27.5f, 0.92f}, {91.7f, 0.05f}, {146.7f, -3.f}},  // a falling tail
      {{0.f, 0.f}, {1.f, 0.f}, {1.1f, 10.f}, {5.f, 10.f}},             // a step
  };
  for (const AnimationCurve& curve : curves) {
    const auto& keys = curve.keys();
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
      const float lo = std::min(keys[i].value, keys[i + 1].value);
      const float hi = std::max(keys[i].value, keys[i + 1].value);
      // Equal neighbours count as rising; there lo and hi are the same, so the segment must stay
      // flat.
      const bool rising = keys[i + 1].value >= keys[i].value;
      float previous = keys[i].value;
      for (int s = 1; s <= 50; ++s) {
        // The last sample, s = 50, lands on the next key, so the whole segment is covered.
        const float t = keys[i].time + (keys[i + 1].time - keys[i].time) * static_cast<float>(s) / 50.f;
        const float v = curve.Evaluate(t);
        EXPECT_GE(v, lo - 1e-5f) << "segment " << i << " at " << t;
        EXPECT_LE(v, hi + 1e-5f) << "segment " << i << " at " << t;
        EXPECT_TRUE(rising ? v >= previous - 1e-5f : v <= previous + 1e-5f) << "segment " << i << " at " << t;
        previous = v;
      }
    }
  }
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve curve;
  curve.AddKey(10.f, 1.f);
  // AddKey returns the index after sorting: time 0 goes in front of the key at 10.
  EXPECT_EQ(curve.AddKey(0.f, 3.f), 0u);
  EXPECT_EQ(curve.AddKey(10.f, 2.f), 1u);  // replaces the key at 10
  ASSERT_EQ(curve.length(), 2u);
  EXPECT_FLOAT_EQ(curve.Evaluate(10.f), 2.f);
  // Moving the first key from time 0 to 20 carries it past the one at 10, so its index changes to
  // 1. Callers must go on with the returned index.
  EXPECT_EQ(curve.MoveKey(0, {20.f, 5.f}), 1u);
  EXPECT_EQ(curve[0], (Keyframe{10.f, 2.f}));
  EXPECT_FLOAT_EQ(curve.Evaluate(15.f), 3.5f);  // two keys: a straight line
}

}  // namespace
}  // namespace kb
