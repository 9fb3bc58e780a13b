// Junction lights: the cycle's aspects, traffic waiting at a red stop line and going on at
// green with the cars behind queueing, cars already over the line going on, the bus never
// held, and the city's lights built from the map with their lamps lit to match.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "TrafficStreet.h"
#include "ai/SignalStop.h"
#include "ai/TrafficSignal.h"
#include "content/maps/CitySignals.h"
#include "content/maps/MapData.h"
#include "kb_testing/BusScene.h"
#include "platform/core/Resources.h"
#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kb {
namespace {

using testing::AddCar;
using testing::Street;
using testing::TrafficCar;

constexpr float kLineZ = 50.f;  // the stop line across the northbound lane of x = 0
constexpr float kCarFront = 2.f;  // the test cars are 4 m long
const SignalCycle kCycle{12.f, 3.f, 2.f};  // 34 s round: group 0 green 0-12, amber 12-15

// A junction whose lights are `offset` s into their cycle, stopping northbound traffic at
// kLineZ (group 0).
TrafficSignal& Junction(Scene& scene, float offset) {
  auto& signal = scene.CreateGameObject("Signal").AddComponent<TrafficSignal>();
  signal.cycle = kCycle;
  signal.offset = offset;
  signal.stopLines.push_back({{0.f, 0.f, kLineZ}, {0.f, 0.f, 1.f}, 3.f, 0});
  return signal;
}

// A straight path from `from` to `to`.
WaypointPath& Straight(Scene& scene, Vec3 from, Vec3 to) {
  GameObject& road = scene.CreateGameObject("Path");
  auto& path = road.AddComponent<WaypointPath>();
  for (const Vec3& at : {from, to}) {
    GameObject& point = scene.CreateGameObject("Waypoint", &road.transform());
    point.transform().SetPosition(at);
    path.waypoints.push_back(&point);
  }
  return path;
}

TrafficCar SignalledCar(Scene& scene, WaypointPath& path, float speed) {
  TrafficCar car = AddCar(scene, path, speed);
  car.root->AddComponent<SignalStop>().frontOffset = kCarFront;
  return car;
}

float Front(const TrafficCar& car) { return car.position().z + kCarFront; }

TEST(SignalCycle, GroupsTakeTurnsWithAmberAndAnAllRedGap) {
  using A = SignalAspect;
  struct Row {
    float t;
    A group0, group1;
  } rows[] = {
      {0.f, A::Green, A::Red},  {11.9f, A::Green, A::Red}, {12.1f, A::Amber, A::Red},
      {15.5f, A::Red, A::Red},  // both red before the crossing road's green
      {17.1f, A::Red, A::Green}, {29.5f, A::Red, A::Amber}, {32.5f, A::Red, A::Red},
      {34.1f, A::Green, A::Red},  // round again
      {-5.f, A::Red, A::Amber},   // an offset before the start counts back into the cycle
  };
  for (const Row& row : rows) {
    EXPECT_EQ(AspectAt(kCycle, row.t, 0), row.group0) << row.t << " s";
    EXPECT_EQ(AspectAt(kCycle, row.t, 1), row.group1) << row.t << " s";
  }
}

TEST(Signals, TrafficWaitsAtRedQueueingAndGoesOnAtGreen) {
  Street street;
  street.fx.Load([&](Scene& scene) {
    Junction(scene, 17.f);  // the crossing road has just turned green: 17 s of red here
    street.cars.push_back(SignalledCar(scene, testing::Road(scene), 8.f));
    street.cars.push_back(SignalledCar(scene, testing::Road(scene, -30.f), 10.f));
  });
  TrafficCar &front = street.cars[0], &rear = street.cars[1];
  front.follower->StartMoving();
  rear.follower->StartMoving();
  street.Run(12.0);
  EXPECT_EQ(front.speed(), 0.f);
  EXPECT_LE(Front(front), kLineZ) << "short of the line";
  EXPECT_GT(Front(front), kLineZ - 0.6f) << "right at it";
  EXPECT_EQ(rear.speed(), 0.f) << "queued behind";
  EXPECT_GT(front.position().z - rear.position().z, 4.f);
  EXPECT_EQ(front.horns + rear.horns, 0) << "traffic does not honk at traffic";

  street.Run(5.3);  // green
  EXPECT_EQ(front.speed(), 5.f);
  street.Run(11.0);  // still green: the queue has followed it over
  EXPECT_GT(Front(front), kLineZ + 40.f);
  EXPECT_GT(Front(rear), kLineZ) << "the car behind got over in the same green";
}

TEST(Signals, OnlyTrafficShortOfTheLineInItsLaneWaits) {
  struct Row {
    const char* what;
    Vec3 from, to;  // the car's path
    float offset;   // s into the lights' cycle at the start
    bool waits;
  } rows[] = {
      {"over the line as it turns amber", {0.f, 0.5f, kLineZ - kCarFront + 1.f}, {0.f, 0.5f, 900.f}, 11.9f, false},
      {"over the line at red", {0.f, 0.5f, kLineZ - kCarFront + 1.f}, {0.f, 0.5f, 900.f}, 20.f, false},
      {"just short of the line at amber", {0.f, 0.5f, kLineZ - kCarFront - 1.f}, {0.f, 0.5f, 900.f}, 12.5f, true},
      {"coming up to it at red", {0.f, 0.5f, 20.f}, {0.f, 0.5f, 900.f}, 20.f, true},
      {"on the crossing road at red", {-30.f, 0.5f, kLineZ - 1.f}, {900.f, 0.5f, kLineZ - 1.f}, 20.f, false},
      {"in the lane beside at red", {8.f, 0.5f, 20.f}, {8.f, 0.5f, 900.f}, 20.f, false},
      {"the other way at red", {0.f, 0.5f, 90.f}, {0.f, 0.5f, -900.f}, 20.f, false},
  };
  for (const Row& row : rows) {
    Street street;
    street.fx.Load([&](Scene& scene) {
      Junction(scene, row.offset);
      street.cars.push_back(SignalledCar(scene, Straight(scene, row.from, row.to), 8.f));
    });
    TrafficCar& car = street.cars[0];
    car.follower->StartMoving();
    street.Run(5.0);
    EXPECT_EQ(car.speed(), row.waits ? 0.f : 8.f) << row.what;
    if (row.waits) {
      EXPECT_LE(Front(car), kLineZ) << row.what;
      EXPECT_GT(Front(car), kLineZ - 1.5f) << row.what;
    }
  }
}

TEST(Signals, TheBusIsNeverHeld) {
  testing::BusScene bus;
  bus.Seconds(2.5);  // the engine starts and the bus settles on its springs
  // Red for 14 s more across the bus's lane and, 4 m to its left, the lane of a car.
  constexpr float kLine = 30.f;
  Scene& scene = bus.fx.scene();
  auto& signal = scene.CreateGameObject("Signal").AddComponent<TrafficSignal>();
  signal.cycle = kCycle;
  signal.offset = 20.f;
  for (float x : {0.f, -4.f}) signal.stopLines.push_back({{x, 0.f, kLine}, {0.f, 0.f, 1.f}, 1.5f, 0});
  TrafficCar beside = SignalledCar(scene, Straight(scene, {-4.f, 0.5f, 0.f}, {-4.f, 0.5f, 900.f}), 8.f);
  beside.follower->StartMoving();
  bus.Drive(1.f);
  const double took = bus.RunWhile([&] { return bus.frame().position().z < kLine + 10.f; }, 13.0);
  EXPECT_LT(took, 13.0) << "the bus drove over the red line";
  EXPECT_GT(bus.speed(), 20.f) << "km/h: under full throttle all the way";
  EXPECT_EQ(beside.speed(), 0.f) << "while the car beside it waits";
  EXPECT_EQ(signal.aspect(0), SignalAspect::Red);
}

// The city's lights from its map: a lit junction with a head on each approach.
content::MapData CrossRoads() {
  content::MapData map;
  map.name = "test";
  map.junctions.push_back({});
  map.junctions[0].position = {0.f, 0.f};
  map.junctions[0].radius = 9.5f;
  map.junctions[0].lights = true;
  struct Approach {
    float heading;
    std::array<float, 2> line;
    int phase;
  } approaches[] = {{180.f, {3.5f, -14.f}, 0}, {0.f, {-3.5f, 14.f}, 0}, {270.f, {-14.f, -3.5f}, 1}, {90.f, {14.f, 3.5f}, 1}};
  for (const Approach& a : approaches) {
    content::MapTrafficLight light;
    light.position = {a.line[0] * 0.6f, 0.16f, a.line[1] * 0.6f};
    light.heading = a.heading;
    light.stopLine = a.line;
    light.phase = a.phase;
    map.trafficLights.push_back(light);
  }
  return map;
}

TEST(CitySignals, EachHeadLightsTheLampOfItsPhasesAspect) {
  testing::EngineFixture fx;
  fx.Load([](Scene& scene) { content::BuildSignals(scene, scene.CreateGameObject("City").transform(), CrossRoads()); });
  auto* signal = fx.scene().FindObjectOfType<TrafficSignal>();
  ASSERT_NE(signal, nullptr);
  ASSERT_EQ(signal->stopLines.size(), 4u);
  // Northbound traffic waits at its line in group 0; the lamps it looks at are its own.
  EXPECT_FALSE(signal->Holds({3.5f, 0.f, -16.f}, {0.f, 0.f, 1.f}, 3.f)) << "green at the start";
  EXPECT_TRUE(signal->Holds({-16.f, 0.f, -3.5f}, {1.f, 0.f, 0.f}, 3.f)) << "eastbound waits";

  const char* lenses[] = {"Lamp Green", "Lamp Amber", "Lamp Red"};
  for (double at : {1.0, 13.0, 16.0, 18.0, 30.0}) {
    fx.Seconds(at - Time::timeAsDouble() + 0.01);
    for (auto* head : fx.scene().FindObjectsOfType<MeshRenderer>()) {
      const std::string& lens = head->gameObject().name();
      const auto lit = std::find(std::begin(lenses), std::end(lenses), lens);
      if (lit == std::end(lenses)) continue;
      // Which phase this head shows: by the way it faces (north-south is group 0).
      const float heading = head->transform().eulerAngles().y;
      const int group = std::abs(std::sin(heading * Mathf::Deg2Rad)) > 0.5f ? 1 : 0;
      const bool shouldGlow = static_cast<int>(signal->aspect(group)) == lit - std::begin(lenses);
      EXPECT_EQ(head->sharedMaterial()->emissionEnabled(), shouldGlow) << lens << " at " << at << " s, group " << group;
    }
  }
}

// The shipped city: every light stops the right-hand lane of an arm of its junction, short
// of the zebra, on open road, and each lit junction has an approach from every side.
TEST(CitySignals, TheShippedLightsStandOnTheirJunctionsArms) {
  const auto map = Resources::Load<content::MapData>("maps/city");
  int lit = 0;
  for (const content::MapJunction& j : map->junctions) {
    if (!j.lights) continue;
    ++lit;
    int approaches = 0;
    for (const content::MapTrafficLight& light : map->trafficLights) {
      const Vec3 line = content::maps::AtGround(light.stopLine), centre = content::maps::AtGround(j.position);
      if (glm::distance(line, centre) > j.radius + 12.f) continue;
      ++approaches;
      const Vec3 drive = content::maps::StoppedTrafficDirection(light);
      const Vec3 toCentre = centre - line;
      EXPECT_GT(glm::dot(toCentre, drive), j.radius + 3.f) << "short of the junction and its zebra";
      const Vec3 right{drive.z, 0.f, -drive.x};
      EXPECT_NEAR(glm::dot(line - centre, right), 3.5f, 0.5f) << "in the right-hand lane";
      EXPECT_TRUE(content::maps::OnOpenRoad(*map, light.stopLine[0], light.stopLine[1]));
      const Vec3 head = content::maps::At(light.position);
      EXPECT_GT(glm::dot(head - line, drive), 0.f) << "its traffic looks ahead at it";
    }
    EXPECT_EQ(approaches, 4) << j.position[0] << ", " << j.position[1];
  }
  EXPECT_GE(lit, 4);
}

}  // namespace
}  // namespace kb
