// The drivable bus wears its model: the chosen livery, the model's wheels placed by the
// wheel components, its lamps glowing through the model's lenses. Without the model it
// keeps a boxed body, says so once, and still drives.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/vehicles/CityBusLook.h"
#include "kb_testing/BusScene.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tolv_Light.h"

namespace kb::testing {
namespace {

Color PaintOf(const GameObject& part) { return part.GetComponent<MeshRenderer>()->sharedMaterial()->color; }

TEST(BusLook, WearsTheModelWithItsLiveryWheelsAndLamps) {
  {
    EngineFixture fx;
    content::CityBus red, blue;
    fx.Load([&](Scene& scene) {
      red = content::BuildCityBus(scene, Vec3(0.f), 0.f, {1.f, 0.f, 0.f, 1.f});
      blue = content::BuildCityBus(scene, Vec3(20.f, 0.f, 0.f), 0.f, {0.f, 0.f, 1.f, 1.f});
    });
    EXPECT_EQ(red.busParts[0]->name(), "Body Primary");
    EXPECT_EQ(PaintOf(*red.busParts[0]), (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(PaintOf(*blue.busParts[0]), (Color{0.f, 0.f, 1.f, 1.f})) << "each bus has its own livery";
    EXPECT_EQ(red.frontDoor->name(), "Front Door");
  }

  BusScene s;
  const content::CityBus& red = s.bus;
  s.Drive(1.f);
  s.Seconds(2.5);
  const Tolv_CarControllerV3& car = *red.controller;
  const Transform& wheel = car.FrontLeftWheelTransform->transform();
  EXPECT_EQ(wheel.gameObject().name(), "Wheel Front Left");
  // Placed on its collider: left of the centre line, at the front axle, one radius up.
  const Vec3 local = red.root->transform().InverseTransformPoint(wheel.position());
  EXPECT_NEAR(local.x, -1.05f, 0.05f);
  EXPECT_NEAR(local.z, 3.3f, 0.1f);
  EXPECT_NEAR(wheel.position().y, 0.5f, 0.05f) << "resting on the ground";

  const Transform* lamp = red.root->transform().Find("Chassis/Lights/Head Lamp Left");
  ASSERT_NE(lamp, nullptr);
  const MeshRenderer& lens = lamp->gameObject().GetComponent<Tolv_LightEmission>()->lightRenderer.get();
  EXPECT_EQ(lens.gameObject().name(), "Head Lamp Left");
  EXPECT_NE(&lens.gameObject(), &lamp->gameObject()) << "the lens is the model's node";
  EXPECT_NEAR(glm::distance(lamp->position(), lens.transform().position()), 0.f, 1e-3f);
}

TEST(BusLook, WithoutItsModelTheBusKeepsABoxedBodyAndSaysSoOnce) {
  TempDir empty;
  const std::filesystem::path assets(std::getenv("KERBSIDE_ASSETS"));
  for (const char* folder : {"vehicles", "TolvAssets", "sounds"})
    std::filesystem::copy(assets / folder, empty.path() / folder, std::filesystem::copy_options::recursive);
  ExpectErrors({"models/city_bus"});
  Resources::ClearCache();
  Resources::SetRoot(empty.path());
  Log::Capture log;
  {
    BusScene s;
    s.fx.DrawFrames();  // the wheels are placed only where frames are drawn
    s.Drive(1.f);
    s.Seconds(3.0);
    EXPECT_GT(s.speed(), 5.f);
    EXPECT_EQ(s.bus.busParts[0]->name(), "Body Lower");
    EXPECT_NEAR(s.car().FrontLeftWheelTransform->transform().position().y, 0.5f, 0.05f);
  }
  Resources::ClearCache();
  Resources::SetRoot(assets);
  std::size_t modelLines = 0;
  for (const auto& line : log.errors()) modelLines += line.find("models/city_bus") != std::string::npos;
  EXPECT_EQ(modelLines, 1u);
}

}  // namespace
}  // namespace kb::testing
