#pragma once
// The city bus on a flat (or tilted) asphalt floor in a headless scene running at 60 frames
// a second, driven through its controller's input fields the way an AI driver drives it.
#include <functional>

#include "content/vehicles/CityBus.h"
#include "kb_testing/EngineFixture.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb::testing {

class BusScene {
 public:
  // `slope` tilts the floor about x: positive rises toward +z (the bus faces uphill).
  // `driver`: driven through the input fields (as an AI driver would); without it the
  // controller reads the keyboard itself. `floorMaterial` names the floor's surface.
  explicit BusScene(float slopeDegrees = 0.f, bool driver = true, const char* floorMaterial = "Asphalt");

  Tolv_CarControllerV3& car() { return *bus.controller; }
  Rigidbody& body() { return car().rigid(); }
  Transform& frame() { return bus.root->transform(); }
  float speed() { return glm::length(body().velocity()) * 3.6f; }  // km/h
  float heading() { return frame().eulerAngles().y; }

  void Seconds(double seconds) { fx.Seconds(seconds); }
  // Runs frames while `keepGoing` holds, up to `limit` seconds; returns the time taken.
  double RunWhile(const std::function<bool()>& keepGoing, double limit);
  void Drive(float gas, float brake = 0.f, float steer = 0.f);

  EngineFixture fx{1.f / 60.f};
  content::CityBus bus;
};

}  // namespace kb::testing
