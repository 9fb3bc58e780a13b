// Vehicles built with a part missing: each is one logged content fault, the faulty component
// switches itself off, and the scene runs to its end.
#include <gtest/gtest.h>

#include <functional>

#include "kb_testing/BusScene.h"
#include "kb_testing/LogCheck.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/WheelCollider.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::testing {
namespace {

struct BrokenPart {
  const char* name;
  std::function<Component&(BusScene&)> breakIt;  // returns the component that must switch off
  const char* line;
};

const BrokenPart kBrokenParts[] = {
    {"NoCentreOfMass",
     [](BusScene& s) -> Component& {
       s.car().COM = nullptr;
       return s.car();
     },
     "content fault in Tolv_CarControllerV3.Start on 'City Bus': COM is not set"},
    {"NoRearLeftWheel",
     [](BusScene& s) -> Component& {
       s.car().RearLeftWheelCollider = nullptr;
       return s.car();
     },
     "content fault in Tolv_CarControllerV3.Start on 'City Bus': RearLeftWheelCollider is not set"},
    // A wheel dropped into the world on its own, with no vehicle above it.
    {"WheelWithoutAController",
     [](BusScene& s) -> Component& {
       GameObject& stray = s.fx.scene().CreateGameObject("Stray Wheel");
       stray.transform().SetPosition({10.f, 1.f, 0.f});
       stray.AddComponent<WheelCollider>();
       return stray.AddComponent<Tolv_WheelCollider>();
     },
     "content fault in Tolv_WheelCollider.Awake on 'Stray Wheel': no Tolv_CarControllerV3 on this object or above it"},
};

class BrokenVehicle : public ::testing::TestWithParam<BrokenPart> {};

TEST_P(BrokenVehicle, IsOneContentFaultAndTheSceneRunsToItsEnd) {
  const BrokenPart& part = GetParam();
  ExpectErrors({part.line});
  Log::Capture log;
  {
    BusScene s;
    Component& broken = part.breakIt(s);
    s.Drive(1.f);
    s.Seconds(3.0);
    EXPECT_FALSE(broken.enabled());
    ASSERT_EQ(log.errors().size(), 1u) << log.errors().front();
    EXPECT_NE(log.errors()[0].find("; the component is switched off"), std::string::npos);
  }
  EXPECT_EQ(log.errors().size(), 1u) << "nothing more when the scene goes";
}

INSTANTIATE_TEST_SUITE_P(Vehicle, BrokenVehicle, ::testing::ValuesIn(kBrokenParts),
                         [](const ::testing::TestParamInfo<BrokenPart>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kb::testing
