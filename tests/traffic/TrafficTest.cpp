// Traffic vehicles stopping for the bus, trailers and each other and resuming after them.
// Obstacles are kinematic boxes moved by hand.
#include <gtest/gtest.h>

#include <memory>

#include "content/Sounds.h"
#include "TrafficStreet.h"
#include "kb_testing/EngineFixture.h"
#include "ai/NewTraffic.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace kb {
namespace {

using testing::kFarAway;
using testing::Obstacle;
using testing::Road;
using testing::Street;
using testing::TrafficCar;

// One drive per collider tag, in which the box appears ahead, stays and leaves. A row that doesn't
// stop must read 8 at every check.
TEST(Traffic, EachKindOfColliderInTheVolume) {
  struct Row {
    const char* tag;
    bool stops;
    int horns;
  } rows[] = {
      {"Player", true, 1},
      {"Trailer", true, 1},
      {"Traffic", true, 0},
      {"Harvester", false, 0},
      {"Untagged", false, 0},
  };
  for (const Row& row : rows) {
    // A fresh street per row, so no horn count or pending resume carries over.
    Street street;
    GameObject* obstacle = nullptr;
    street.fx.Load([&](Scene& scene) {
      street.cars.push_back(testing::AddCar(scene, Road(scene), 8.f));
      obstacle = &Obstacle(scene, row.tag);
    });
    street.cars[0].follower->StartMoving();
    // This reference into the vector holds only because no car is added after Load.
    TrafficCar& car = street.cars[0];
    street.Run(1.0);
    // Right in front of the car, inside its volume.
    obstacle->transform().SetPosition(car.position() + Vec3(0.f, 0.f, 6.f));
    street.Run(0.1);
    EXPECT_EQ(car.speed(), row.stops ? 0.f : 8.f) << row.tag << " just came in";
    // A stopped car stays put with the box in its volume, while one that ignores it covers about
    // 16 m and drives through.
    street.Run(2.0);
    EXPECT_EQ(car.speed(), row.stops ? 0.f : 8.f) << row.tag << " stayed inside";
    EXPECT_EQ(car.horns, row.horns) << row.tag;

    // It leaves: 3 s later the car creeps, 6 s later it drives on at 5.
    obstacle->transform().SetPosition(kFarAway);
    // Each change is bracketed by 0.1 s on both sides, and the last row shows the car stays at 5
    // and doesn't regain its first 8.
    struct Later {
      double after;
      float speed;
    } later[] = {{2.9, 0.f}, {3.1, 2.f}, {5.9, 2.f}, {6.1, 5.f}, {10.0, 5.f}};
    double elapsed = 0.0;
    for (const Later& l : later) {
      // Run takes a duration, so only the difference is run: 2.9 s, then 0.2 s, then 2.8 s.
      street.Run(l.after - elapsed);
      elapsed = l.after;
      EXPECT_EQ(car.speed(), row.stops ? l.speed : 8.f) << row.tag << ", " << l.after << " s after it left";
    }
    EXPECT_EQ(car.horns, row.horns) << row.tag;
  }
}

TEST(Traffic, StaysStoppedWhileASecondObstacleRemains) {
  Street street;
  GameObject *bus = nullptr, *trailer = nullptr;
  street.fx.Load([&](Scene& scene) {
    street.cars.push_back(testing::AddCar(scene, Road(scene), 8.f));
    // Boxes 1 m wide let both fit side by side in the 2 m wide volume without overlapping.
    bus = &Obstacle(scene, "Player", kFarAway, {1.f, 1.f, 1.f});
    trailer = &Obstacle(scene, "Trailer", kFarAway + Vec3(20.f, 0.f, 0.f), {1.f, 1.f, 1.f});
  });
  TrafficCar& car = street.cars[0];
  car.follower->StartMoving();
  street.Run(0.5);
  bus->transform().SetPosition(car.position() + Vec3(0.5f, 0.f, 5.f));
  trailer->transform().SetPosition(car.position() + Vec3(-0.5f, 0.f, 6.f));
  street.Run(1.0);
  ASSERT_EQ(car.speed(), 0.f);
  const Vec3 stoppedAt = car.position();

  trailer->transform().SetPosition(kFarAway + Vec3(20.f, 0.f, 0.f));
  // Longer than both resume steps (3 s and 6 s), so a resume wrongly started by the trailer's exit
  // would show.
  street.Run(10.0);
  EXPECT_EQ(car.speed(), 0.f);
  // Distance also catches a car that crept on and stopped again, which the final speed alone would
  // miss.
  EXPECT_LT(glm::length(car.position() - stoppedAt), 0.1f) << "the first exit's resume must not move it on";

  bus->transform().SetPosition(kFarAway);
  street.Run(3.1);
  EXPECT_EQ(car.speed(), 2.f);
}

TEST(Traffic, QueuesSilentlyBehindAStoppedCar) {
  Street street;
  GameObject* bus = nullptr;
  street.fx.Load([&](Scene& scene) {
    WaypointPath& road = Road(scene);
    street.cars.push_back(testing::AddCar(scene, road, 6.f));               // the front car
    // A second path on the same line, begun 30 m further back, gives the rear car room to catch
    // up.
    street.cars.push_back(testing::AddCar(scene, Road(scene, -30.f), 10.f));  // behind it, faster
    bus = &Obstacle(scene, "Player");
  });
  TrafficCar &front = street.cars[0], &rear = street.cars[1];
  front.follower->StartMoving();
  rear.follower->StartMoving();
  street.Run(0.5);
  bus->transform().SetPosition(front.position() + Vec3(0.f, 0.f, 6.f));
  street.Run(8.0);
  ASSERT_EQ(front.speed(), 0.f);
  EXPECT_EQ(rear.speed(), 0.f) << "it caught up and stopped behind";
  const float gap = front.position().z - rear.position().z;
  // Centres 4 m apart means touching bumpers, as each car reaches 2 m from its centre. The rear
  // volume ends 8 m ahead, so it meets the front car's tail at 10 m, the upper bound below.
  EXPECT_GT(gap, 4.f) << "stopped short of the car ahead";
  EXPECT_LT(gap, 10.f);
  EXPECT_EQ(front.horns, 1);
  EXPECT_EQ(rear.horns, 0);

  bus->transform().SetPosition(kFarAway);
  street.Run(2.9);
  EXPECT_EQ(rear.speed(), 0.f) << "the car ahead has not moved yet";
  // Long enough for both waits in turn: the front car must first creep out of the rear car's
  // volume before the rear car's own 3 s and 6 s steps begin.
  street.Run(20.0);
  EXPECT_EQ(front.speed(), 5.f);
  EXPECT_EQ(rear.speed(), 5.f);
  EXPECT_GT(front.position().z - rear.position().z, 4.f);
  EXPECT_EQ(rear.horns, 0);
}

}  // namespace
}  // namespace kb
