/*
 * Builds a van whose wheel models are plain cubes, lets the car controller create its own wheel
 * colliders, and checks what came out. The models go in through the scene load and the creation
 * runs inside that same load, so the assertions afterwards see the loaded result. One test covers
 * size, place, spring and friction values on a turned van. The other leaves the models out and
 * expects an error message and an unchanged vehicle.
 */
#include <gtest/gtest.h>

#include "kb_testing/LogCheck.h"
#include "content/vehicles/VehicleTemplates.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb {
namespace {

// A wheel model: a pivot with a tyre of the given radius and a smaller hub inside it.
GameObject& Model(Scene& scene, Transform& parent, const char* name, const Vec3& at, float radius) {
  GameObject& pivot = scene.CreateGameObject(name, &parent);
  pivot.transform().SetLocalPosition(at);
  // Two parts of different size make the radius check meaningful. For a radius of 0.4 the cubes
  // are 0.8 and 0.4 high, so a collider radius of 0.4 can only come from the larger one, not from
  // the last part or an average.
  for (float r : {radius, radius * 0.5f}) {
    GameObject& part = scene.CreateGameObject("Part", &pivot.transform());
    part.transform().SetLocalScale({0.3f, 2.f * r, 2.f * r});
    part.AddComponent<MeshFilter>().sharedMesh = Meshes::Cube();
    part.AddComponent<MeshRenderer>();
  }
  return pivot;
}

TEST(CreateWheelColliders, BuildsOneColliderPerModelSizedByItsLargestPart) {
  testing::EngineFixture fx;
  Tolv_CarControllerV3* car = nullptr;
  content::RegisterVehicleTemplates();  // the settings name the skid-mark builder
  fx.Load([&](Scene& scene) {
    GameObject& root = scene.CreateGameObject("Van");
    // A turned van lets the test catch a measurement that depends on the heading, or a heading
    // that is left changed afterwards.
    root.transform().SetRotation(Euler(0.f, 90.f, 0.f));
    root.AddComponent<Rigidbody>().SetMass(2000.f);
    car = &root.AddComponent<Tolv_CarControllerV3>();
    car->FrontLeftWheelTransform = &Model(scene, root.transform(), "FL", {-0.8f, 0.4f, 1.5f}, 0.4f);
    car->FrontRightWheelTransform = &Model(scene, root.transform(), "FR", {0.8f, 0.4f, 1.5f}, 0.4f);
    car->RearLeftWheelTransform = &Model(scene, root.transform(), "RL", {-0.8f, 0.4f, -1.5f}, 0.45f);
    car->RearRightWheelTransform = &Model(scene, root.transform(), "RR", {0.8f, 0.4f, -1.5f}, 0.45f);
    // The extra wheels are a list apart from the four named ones; its single entry brings the
    // total to five.
    car->ExtraRearWheelsTransform = {&Model(scene, root.transform(), "RL2", {-0.5f, 0.4f, -1.5f}, 0.45f)};
    car->COM = &scene.CreateGameObject("COM", &root.transform());
    Scene::BuildScope authoring(scene);
    car->CreateWheelColliders();
  });
  // These two are fatal checks because the lines below dereference the collider and would crash on
  // a null one.
  ASSERT_TRUE(car->FrontLeftWheelCollider);
  ASSERT_EQ(car->ExtraRearWheelsCollider.size(), 1u);
  const WheelCollider& front = car->FrontLeftWheelCollider->wheelCollider();
  EXPECT_EQ(car->FrontLeftWheelCollider->gameObject().name(), "FL");
  EXPECT_NEAR(front.radius(), 0.4f, 1e-4f);
  EXPECT_NEAR(car->RearRightWheelCollider->wheelCollider().radius(), 0.45f, 1e-4f);
  EXPECT_FLOAT_EQ(front.suspensionSpring().spring, 40000.f);
  EXPECT_FLOAT_EQ(front.suspensionDistance(), 0.2f);
  EXPECT_FLOAT_EQ(front.sidewaysFriction().stiffness, 1.5f);  // the preset reshapes the curve, keeps this
  // The van is yawed by 90 degrees, so the world position is taken back into its own axes before
  // it is compared with the offset the model was given.
  const Vec3 local = car->transform().InverseTransformPoint(car->FrontLeftWheelCollider->transform().position());
  EXPECT_NEAR(glm::length(local - Vec3(-0.8f, 0.4f, 1.5f)), 0.f, 1e-4f);
  EXPECT_NEAR(car->transform().eulerAngles().y, 90.f, 1e-3f) << "the vehicle's rotation is restored";
  EXPECT_EQ(car->allWheelColliders.size(), 5u);
}

TEST(CreateWheelColliders, WithoutModelsItSaysSoAndChangesNothing) {
  kb::testing::ExpectErrors({"You haven't choose your Wheel Models", "Tolv_CarControllerV3.Awake on 'Van'"});
  testing::EngineFixture fx;
  Log::Capture log;
  Tolv_CarControllerV3* car = nullptr;
  fx.Load([&](Scene& scene) {
    GameObject& root = scene.CreateGameObject("Van");
    root.AddComponent<Rigidbody>();
    car = &root.AddComponent<Tolv_CarControllerV3>();
  });
  // Loading the van already logs messages, as the expected Awake error shows. Dropping them here
  // leaves only what the explicit call below writes, so the exact list comparison holds.
  log.Clear();
  car->CreateWheelColliders();
  EXPECT_EQ(log.errors(), (std::vector<std::string>{
                              "You haven't choose your Wheel Models. Please select all of your Wheel Models before "
                              "creating Wheel Colliders. Script needs to know their sizes and positions, aye?"}));
  // No empty container object may be left behind when creation gives up.
  EXPECT_EQ(car->transform().Find("Wheel Colliders"), nullptr);
}

}  // namespace
}  // namespace kb
