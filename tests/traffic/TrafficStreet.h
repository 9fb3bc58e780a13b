#pragma once
// A straight street for traffic tests: cars tagged "Traffic" on their paths with their
// stopping volumes ahead, kinematic boxes standing in for the bus or anything else, and a
// runner that counts each car's horns.
#include <vector>

#include "ai/NewTraffic.h"
#include "content/Sounds.h"
#include "kb_testing/EngineFixture.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Scene.h"
#include "platform/paths/PathFollower.h"
#include "platform/paths/WaypointPath.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"

namespace kb::testing {

inline constexpr Vec3 kFarAway{500.f, 0.f, 500.f};

// A kinematic box standing in for the bus, a trailer, a harvester or anything else.
inline GameObject& Obstacle(Scene& scene, const char* tag, Vec3 at = kFarAway, Vec3 size = {2.5f, 3.f, 6.f}) {
  GameObject& o = scene.CreateGameObject(tag);
  o.SetTag(tag);
  o.transform().SetPosition(at);
  o.AddComponent<Rigidbody>().SetKinematic(true);
  o.AddComponent<BoxCollider>().SetSize(size);
  return o;
}

// A 4 m car tagged "Traffic" on its path with its stopping volume 6 m long ahead of it.
struct TrafficCar {
  GameObject* root = nullptr;
  PathFollower* follower = nullptr;
  AudioSource* horn = nullptr;
  int horns = 0;
  bool wasPlaying = false;

  float speed() const { return follower->speed; }
  Vec3 position() const { return root->transform().position(); }
  // Counts each start of the horn (a restart shows as the clip's time going back to 0).
  void Listen(float frameSeconds) {
    if (horn->isPlaying() && (!wasPlaying || horn->time() < frameSeconds * 1.5f)) ++horns;
    wasPlaying = horn->isPlaying();
  }
};

inline TrafficCar AddCar(Scene& scene, WaypointPath& path, float speed) {
  TrafficCar car;
  car.root = &scene.CreateGameObject("Car");
  car.root->SetTag("Traffic");
  car.root->AddComponent<Rigidbody>().SetKinematic(true);
  car.root->AddComponent<BoxCollider>().SetSize({1.8f, 1.5f, 4.f});
  car.follower = &car.root->AddComponent<PathFollower>();
  car.follower->path = &path;
  car.follower->speed = speed;
  GameObject& volume = scene.CreateGameObject("Traffic Volume", &car.root->transform());
  volume.transform().SetLocalPosition({0.f, 0.f, 5.f});
  auto& box = volume.AddComponent<BoxCollider>();
  box.SetSize({2.f, 2.f, 6.f});
  box.SetTrigger(true);
  car.horn = &volume.AddComponent<AudioSource>();
  car.horn->clip = content::Sound("horn_car");
  car.horn->playOnAwake = false;
  volume.AddComponent<NewTraffic>().hornSound = car.horn;
  return car;
}

// A straight road north along x = 0 with its path.
inline WaypointPath& Road(Scene& scene, float fromZ = 0.f) {
  GameObject& road = scene.CreateGameObject("Path");
  auto& path = road.AddComponent<WaypointPath>();
  for (float z : {fromZ, 1000.f}) {
    GameObject& point = scene.CreateGameObject("Waypoint", &road.transform());
    point.transform().SetPosition({0.f, 0.5f, z});
    path.waypoints.push_back(&point);
  }
  return path;
}

struct Street {
  // Sounds keep time (so a restarted horn shows) with the null audio backend.
  Street() { fx.engine.AddSystem<AudioSystem>(MakeNullAudioBackend()); }
  testing::EngineFixture fx;
  std::vector<TrafficCar> cars;

  // Runs `seconds`, listening for horns.
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / fx.frameSeconds() + 0.5);
    for (int i = 0; i < frames; ++i) {
      fx.Frames(1);
      for (TrafficCar& car : cars) car.Listen(fx.frameSeconds());
    }
  }
};

}  // namespace kb::testing
