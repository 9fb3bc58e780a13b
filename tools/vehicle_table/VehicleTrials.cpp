/*
 * Measures the bus by driving it in simulation and turning what happens into table rows. Each
 * measurement builds a Trial, which loads a one-floor scene and lets the bus settle; the
 * measurement then sets pedals and steering, steps frames and reads position and speed back. Time
 * is the sum of fixed frame steps, not a clock reading. CityBusTable runs the trials one after
 * another and collects their rows in one vector, so the order of its calls is the order of the
 * table.
 */
#include "VehicleTrials.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/vehicles/CityBus.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "session/Session.h"
#include "vehicle/SurfaceMaterials.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb::tools {
namespace {

constexpr float kFrame = 1.f / 60.f;

// One vehicle on an 8 km square floor of one surface, driven through its input fields.
class Trial {
 public:
  explicit Trial(const char* surface) {
    // The session is reached through Session::Current() rather than held by the trial, so it is
    // reset before each scene is built.
    Session::Current().Reset();
    // The callback holds `surface` by reference, so the scene has to be loaded before this
    // constructor returns.
    engine_.SetBuildList({{"VehicleTable", [&](Scene& scene) {
                             GameObject& floor = scene.CreateGameObject("Floor");
                             // The box is 1 m high, so a centre at -0.5 puts its top at y = 0, the
                             // height the bus is placed at.
                             floor.transform().SetPosition({0.f, -0.5f, 0.f});
                             auto& box = floor.AddComponent<BoxCollider>();
                             box.SetSize({8000.f, 1.f, 8000.f});
                             box.SetSharedMaterial(SurfaceMaterials::Get(surface));
                             bus_ = content::BuildCityBus(scene, Vec3(0.f), 0.f);
                             bus_.controller->AIController = true;
                           }}});
    engine_.LoadSceneNow(0);
    Run(2.5);  // the engine starts and the body settles on its springs
  }

  Tolv_CarControllerV3& car() { return *bus_.controller; }
  Vec3 position() { return bus_.root->transform().position(); }
  float speed() { return glm::length(car().rigid().velocity()) * 3.6f; }
  float forwardSpeed() { return glm::dot(car().rigid().velocity(), bus_.root->transform().forward()) * 3.6f; }

  // Only sets the inputs; nothing moves until a frame is run. Omitted arguments release the brake
  // and centre the steering.
  void Drive(float gas, float brake = 0.f, float steer = 0.f) {
    car().inputs.gasInput = gas;
    car().inputs.brakeInput = brake;
    car().inputs.steerInput = steer;
  }
  void Frame() { engine_.Frame(kFrame); }
  void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) Frame();
  }
  // Frames while `keepGoing` holds, up to `limit` seconds; the time taken.
  double RunWhile(const std::function<bool()>& keepGoing, double limit) {
    // The condition is tested before each frame and once more at the end, so callers can also use
    // it to sample. If it is false at once, no frame runs and the result is 0.
    double t = 0.0;
    for (; keepGoing() && t < limit; t += kFrame) Frame();
    return t;
  }
  // A wheel in the air does not count, as it can stand still without skidding.
  bool AnyWheelLocked() {
    for (const auto& wheel : car().allWheelColliders)
      if (wheel->wheelCollider().isGrounded() && std::abs(wheel->wheelCollider().rpm()) < 1.f) return true;
    return false;
  }

 private:
  Engine engine_;
  content::CityBus bus_;
};

struct Stop {
  double metres, deceleration, absShare, lockedShare;
};

// Up to 50 km/h on the surface, then the pedal fully down to a standstill.
Stop BrakeFrom50(const char* surface, bool abs) {
  Trial t(surface);
  t.car().aids.ABS = abs;
  t.Drive(1.f);
  t.RunWhile([&] { return t.speed() < 50.f; }, 90.0);
  // The speed actually reached, since the last frame can overshoot 50 and the time limit can end
  // the run-up sooner.
  const float v0 = t.speed() / 3.6f;
  const Vec3 start = t.position();
  t.Drive(0.f, 1.f);
  int frames = 0, absFrames = 0, lockedFrames = 0;
  const double seconds = t.RunWhile(
      [&] {
        ++frames;
        absFrames += t.car().state.ABSAct ? 1 : 0;
        // Below 5 km/h wheels are nearly still anyway, so they are not counted as locked.
        lockedFrames += t.AnyWheelLocked() && t.speed() > 5.f ? 1 : 0;
        return t.speed() > 0.5f;
      },
      30.0);
  // Distance is the straight line from start to stop. From 50 km/h (13.9 m/s), a 4 s stop gives
  // 3.5 m/s^2. `frames` is at least 1 because the condition is always tested once.
  return {glm::length(t.position() - start), v0 / std::max(seconds, 1e-3), double(absFrames) / frames,
          double(lockedFrames) / frames};
}

void AddBraking(std::vector<TableRow>& rows, const char* surface, const std::string& name) {
  for (const bool abs : {true, false}) {
    const Stop stop = BrakeFrom50(surface, abs);
    const std::string key = "brake_50_0_" + name + (abs ? "_abs" : "_noabs");
    const std::string what = "50-0 km/h, " + name + (abs ? ", ABS on" : ", ABS off");
    rows.push_back({key + "_m", what + ": distance", stop.metres, "m"});
    rows.push_back({key + "_mps2", what + ": mean deceleration", stop.deceleration, "m/s^2"});
    rows.push_back({key + "_abs_share", what + ": time with the ABS lamp lit", stop.absShare, "share"});
    rows.push_back({key + "_locked_share", what + ": time with a wheel locked", stop.lockedShare, "share"});
  }
}

// A driver who holds 20 km/h on a 20 m right-hand circle, steering on the distance from
// its centre; the worst miss and the lateral acceleration once settled.
void AddCircle(std::vector<TableRow>& rows) {
  Trial t("Asphalt");
  const Vec3 centre{20.f, 0.f, 0.f};
  constexpr float kRadius = 20.f;
  float previous = 0.f, worst = 0.f;
  double lateral = 0.0;
  int samples = 0;
  for (double time = 0.0; time < 45.0; time += kFrame) {
    const Vec3 offset = t.position() - centre;
    const float error = std::hypot(offset.x, offset.z) - kRadius;
    const float v = t.speed();
    // Positive error means too far out and adds right lock. At 1 m out and drifting outwards at
    // 0.5 m/s: 0.45 + 0.08 + 0.05 = 0.58.
    const float steer = std::clamp(0.45f + 0.08f * error + (error - previous) / kFrame * 0.1f, -1.f, 1.f);
    previous = error;
    // At 18 km/h the throttle is 0.6; between 20 and 21 both pedals are released, so they never
    // work against each other.
    t.Drive(std::clamp((20.f - v) * 0.3f, 0.f, 1.f), std::clamp((v - 21.f) * 0.3f, 0.f, 1.f), steer);
    t.Frame();
    if (time < 25.0) continue;
    worst = std::max(worst, std::abs(error));
    const float ms = v / 3.6f;
    // v^2 / r on the radius actually driven: 5.56 m/s at 20 m is 1.54 m/s^2, or about 0.16 g.
    lateral += ms * ms / (kRadius + error);
    ++samples;
  }
  rows.push_back({"circle_20m_20kmh_miss_m", "20 m circle at 20 km/h: worst miss of the line", worst, "m"});
  rows.push_back({"circle_20m_20kmh_lateral_g", "20 m circle at 20 km/h: lateral acceleration",
                  lateral / std::max(samples, 1) / 9.81, "g"});
}

// Full lock at walking pace: the diameter of the circle the body's centre draws.
void AddTurningCircle(std::vector<TableRow>& rows) {
  Trial t("Asphalt");
  float minX = 0.f, maxX = 0.f;
  for (double time = 0.0; time < 40.0; time += kFrame) {
    const float v = t.speed();
    t.Drive(std::clamp((8.f - v) * 0.3f, 0.f, 1.f), std::clamp((v - 9.f) * 0.3f, 0.f, 1.f), 1.f);
    t.Frame();
    if (time < 5.0) continue;
    minX = std::min(minX, t.position().x);
    maxX = std::max(maxX, t.position().x);
  }
  // The width in x equals the diameter only once the bus has gone round far enough to reach both
  // sides.
  rows.push_back({"turning_circle_m", "turning circle at full lock (body centre)", maxX - minX, "m"});
}

}  // namespace

std::vector<TableRow> CityBusTable() {
  std::vector<TableRow> rows;
  {
    Trial t("Asphalt");
    t.Drive(1.f);
    const double lag = t.RunWhile([&] { return t.speed() < 1.f; }, 10.0);
    const double to50 = lag + t.RunWhile([&] { return t.speed() < 50.f; }, 60.0);
    rows.push_back({"pull_away_lag_s", "throttle down to 1 km/h", lag, "s"});
    rows.push_back({"accel_0_50_s", "0-50 km/h", to50, "s"});
    t.RunWhile([&] { return t.speed() < 40.f; }, 60.0);
    t.Drive(0.f);
    const float from = t.speed();
    t.Run(10.0);
    rows.push_back({"coast_10s_from_40_kmh", "speed lost in 10 s off the throttle from 40 km/h, in gear",
                    from - t.speed(), "km/h"});
    t.Drive(1.f);
    float top = 0.f;
    // The condition never ends the run; it records the peak over the full 90 s.
    t.RunWhile([&] { top = std::max(top, t.speed()); return true; }, 90.0);
    rows.push_back({"top_speed_kmh", "top speed", top, "km/h"});
  }
  {
    // An AI driver selects reverse by hand; in automatic reverse the brake pedal drives.
    Trial t("Asphalt");
    t.car().ChangeGear(-1);
    t.Run(1.0);
    t.Drive(0.f, 1.f);
    float top = 0.f;
    // Forward speed is negative in reverse, hence the sign change; `top` stays 0 if the bus never
    // moves backwards.
    t.RunWhile([&] { top = std::max(top, -t.forwardSpeed()); return true; }, 30.0);
    rows.push_back({"reverse_top_speed_kmh", "reverse top speed", top, "km/h"});
  }
  AddBraking(rows, "Asphalt", "asphalt");
  AddBraking(rows, "Grass", "grass");
  AddBraking(rows, "Mud", "mud");
  AddCircle(rows);
  AddTurningCircle(rows);
  return rows;
}

}  // namespace kb::tools
