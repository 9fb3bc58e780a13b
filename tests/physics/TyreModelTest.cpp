#include "platform/physics/TyreModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kb {
namespace {

struct SlipCase {
  const char* what;
  float forwardSpeed, sidewaysSpeed, rimSpeed;
  bool torque;
  float forwardSlip, sidewaysSlip;
};

TEST(TyreModelTest, SlipsFromContactSpeeds) {
  const SlipCase cases[] = {
      // Rolling freely at speed: no slip either way.
      {"rolling", 20, 0, 20, false, 0, 0},
      // Locked under braking: a slip ratio of almost +1.
      {"locked", 14, 0, 0, true, 14.0f / 14.1f, 0},
      // Wheelspin: the rim runs twice the ground speed, slip ratio -1 (guard 0.1 m/s).
      {"wheelspin", 10, 0, 20, true, -10.0f / 10.1f, 0},
      // Spinning on the spot: large negative slip, the guard keeps it finite.
      {"burnout", 0, 0, 2, true, -20, 0},
      // Rolling slowly with no torque: the 4 m/s guard keeps the reading small.
      {"slow roll", 0.5f, 0, 0.4f, false, 0.1f / 4.5f, 0},
      // Sliding sideways at speed: the slip angle in radians (about 14 degrees).
      {"drift", 20, 5.25f, 20, false, 0, std::atan(5.25f / 21)},
      // Nearly still, drifting sideways: guarded by 1 m/s.
      {"creep", 0, 0.01f, 0, false, 0, std::atan(0.01f)},
      // Sideways slip keeps its sign; reversing does not flip it.
      {"reverse", -10, -2, -10, false, 0, std::atan(-2.0f / 11)},
  };
  for (const SlipCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(ForwardSlip(c.forwardSpeed, c.rimSpeed, c.torque), c.forwardSlip, 1e-5f);
    EXPECT_NEAR(SidewaysSlip(c.sidewaysSpeed, c.forwardSpeed), c.sidewaysSlip, 1e-5f);
  }
}

TEST(TyreModelTest, FrictionCurveShape) {
  const WheelFrictionCurve curve{0.3f, 1.0f, 0.8f, 0.6f, 1.0f};
  // End points, the peak and the flat tail.
  EXPECT_FLOAT_EQ(EvaluateFriction(curve, 0), 0);
  EXPECT_FLOAT_EQ(EvaluateFriction(curve, 0.3f), 1.0f);
  EXPECT_FLOAT_EQ(EvaluateFriction(curve, 0.8f), 0.6f);
  EXPECT_FLOAT_EQ(EvaluateFriction(curve, 3.0f), 0.6f);
  EXPECT_FLOAT_EQ(EvaluateFriction(curve, -0.3f), 1.0f) << "slip sign does not matter";
  EXPECT_FLOAT_EQ(PeakFriction(curve), 1.0f);

  // Zero slope at the extremum from both sides, and no step anywhere.
  const float h = 1e-3f;
  EXPECT_NEAR((EvaluateFriction(curve, 0.3f) - EvaluateFriction(curve, 0.3f - h)) / h, 0, 0.02f);
  EXPECT_NEAR((EvaluateFriction(curve, 0.3f + h) - EvaluateFriction(curve, 0.3f)) / h, 0, 0.02f);
  for (int i = 0; i < 150; ++i) {
    const float s = float(i) * 0.01f, next = float(i + 1) * 0.01f;
    EXPECT_LT(std::fabs(EvaluateFriction(curve, next) - EvaluateFriction(curve, s)), 0.08f) << s;
    // Rising all the way to the peak, falling all the way to the asymptote.
    if (i < 30) {
      EXPECT_LT(EvaluateFriction(curve, s), EvaluateFriction(curve, next)) << s;
    } else if (i < 80) {
      EXPECT_GT(EvaluateFriction(curve, s), EvaluateFriction(curve, next)) << s;
    }
  }
}

TEST(TyreModelTest, StiffnessScalesTheWholeCurve) {
  WheelFrictionCurve curve{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  WheelFrictionCurve soft = curve;
  soft.stiffness = 0.25f;
  for (float s : {0.05f, 0.2f, 0.35f, 0.5f, 2.0f})
    EXPECT_FLOAT_EQ(EvaluateFriction(soft, s), 0.25f * EvaluateFriction(curve, s)) << s;
  EXPECT_FLOAT_EQ(PeakFriction(soft), 0.25f);
}

TEST(TyreModelTest, DegenerateCurvesStayFinite) {
  // A curve authored with its asymptote at or before the extremum steps to the sliding value.
  const WheelFrictionCurve folded{0.4f, 1.0f, 0.2f, 0.5f, 1.0f};
  EXPECT_FLOAT_EQ(EvaluateFriction(folded, 0.6f), 0.5f);
  const WheelFrictionCurve instant{0, 1.0f, 0, 0.5f, 1.0f};
  EXPECT_FLOAT_EQ(EvaluateFriction(instant, 0.1f), 0.5f);
}

}  // namespace
}  // namespace kb
