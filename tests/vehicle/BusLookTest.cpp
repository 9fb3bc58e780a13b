// The drivable bus wears its model: the chosen livery, the model's wheels placed by the
// wheel components, its lamps glowing through the model's lenses. Without the model it
// keeps a boxed body, says so once, and still drives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "content/vehicles/CityBusLook.h"
#include "kb_testing/BusScene.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/TempDir.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/model/Model.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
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

// The seats are drawn plainly to every eye outside the bus, however near (the chase view),
// whole to one inside it, and never into the shadow map; far away the whole bus goes to its
// stand-in, still in its livery.
TEST(BusLook, FurnishingsArePlainFromOutsideAndTheFarBusKeepsItsLivery) {
  EngineFixture fx;
  content::CityBus bus;
  Scene& scene = fx.Load([&](Scene& s) {
    bus = content::BuildCityBus(s, Vec3(0.f), 0.f, {1.f, 0.f, 0.f, 1.f});
    GameObject& eye = s.CreateGameObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>();
  });
  const auto part = [&](const char* name) -> const MeshRenderer& {
    return *FindInChildren(bus.root->transform(), name)->gameObject().GetComponent<MeshRenderer>();
  };
  const MeshRenderer& seats = part("Seats");
  const MeshRenderer& paint = part("Body Primary");
  ASSERT_TRUE(seats.standIn && paint.standIn);
  Camera& camera = *Camera::main();
  SceneFrame frame;
  const auto itemOf = [&](glm::vec3 eye, const MeshRenderer& r) -> std::optional<DrawItem> {
    camera.transform().SetPosition(eye);
    scene.Service<RenderService>().BuildFrame(frame, &camera);
    const Mesh* full = r.GetComponent<MeshFilter>()->sharedMesh.get();
    for (const DrawItem& item : frame.items)
      if (item.mesh == full || item.mesh == r.standIn->mesh.get()) return item;
    return std::nullopt;
  };
  const auto inside = itemOf({0.f, 2.2f, 3.5f}, seats);
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->mesh, seats.GetComponent<MeshFilter>()->sharedMesh.get());
  EXPECT_FALSE(inside->castShadows);
  const auto chase = itemOf({0.f, 5.f, -14.f}, seats);
  ASSERT_TRUE(chase);
  EXPECT_EQ(chase->mesh, seats.standIn->mesh.get());
  EXPECT_LT(chase->mesh->indexCount(), inside->mesh->indexCount() / 3);

  const auto near = itemOf({0.f, 5.f, -14.f}, paint);
  ASSERT_TRUE(near);
  EXPECT_EQ(near->mesh, paint.GetComponent<MeshFilter>()->sharedMesh.get()) << "near, the whole body";
  const auto far = itemOf({0.f, 5.f, -300.f}, paint);
  ASSERT_TRUE(far);
  EXPECT_EQ(far->mesh, paint.standIn->mesh.get());
  EXPECT_EQ(far->material->color, (Color{1.f, 0.f, 0.f, 1.f}));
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
