/*
 * Builds the diagnostic read-out as positioned text lines and then draws it, in two separate steps
 * joined by a TelemetryReadout. Reading takes figures from the car's state, wheels and sound
 * sources and changes nothing in the car. Drawing needs only the read-out and the screen width,
 * from which it spreads the columns. Whether telemetry is on is decided by a session value that
 * overrides the settings.
 */
#include "vehicle/Telemetry.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/audio/AudioSource.h"
#include "platform/physics/WheelCollider.h"
#include "platform/presentation/DevGui.h"
#include "session/Session.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_WheelCollider.h"

namespace kb {
namespace {

// Column left edges from the screen's centre, GUI pixels.
constexpr float kEngineColumn = -390.f, kSoundColumn = -200.f, kLeftWheels = 0.f, kRightWheels = 200.f;
constexpr float kFontSize = 12.f;
constexpr float kColumnSpread = 1.4f;  // room for "Front Right Wheel Sideways Grip : 1.00"

// Rounds toward positive infinity, so 0.2 shows as 1 and -0.5 shows as 0.
int Up(float value) { return static_cast<int>(std::ceil(value)); }
const char* YesNo(bool value) { return value ? "True" : "False"; }

class Writer {
 public:
  // Resetting the count lets one read-out be refilled every frame. Old text past the new count
  // stays in the array but is not drawn.
  explicit Writer(TelemetryReadout& out) : out_(out) { out_.count = 0; }

  template <class... Args>
  void Line(float x, float y, fmt::format_string<Args...> format, Args&&... args) {
    // Lines past the capacity of 48 are dropped silently, so raise kMaxLines when adding rows
    // beyond it.
    if (out_.count >= TelemetryReadout::kMaxLines) return;
    TelemetryLine& line = out_.lines[static_cast<std::size_t>(out_.count++)];
    line.at = {x, y};
    // At most 72 characters are written and no terminator is added, so the text must be read
    // through view(). The length comes from the end iterator because written.size would count the
    // characters that were cut off too.
    const auto written = fmt::format_to_n(line.text.data(), line.text.size(), format, std::forward<Args>(args)...);
    line.length = static_cast<int>(written.out - line.text.data());
  }

 private:
  TelemetryReadout& out_;
};

// The second word reports whether the aid is acting now, so an aid that is switched off can still
// read "Safe".
void Aid(Writer& w, float y, const char* name, bool on, bool acting) {
  w.Line(kEngineColumn, y, "{}: {}. Current State: {}", name, YesNo(on), acting ? "Engaged" : "Safe");
}

// A wheel's six figures from `top` down, under its place's name ("Front Left", ...).
void Wheel(Writer& w, float x, float top, const char* place, const Tolv_WheelCollider& wheel) {
  const WheelCollider& collider = wheel.wheelCollider();
  const WheelHit& hit = wheel.groundHit();
  w.Line(x, top, "{} Wheel RPM : {}", place, Up(collider.rpm()));
  w.Line(x, top + 20.f, "{} Wheel Torque : {}", place, Up(collider.motorTorque()));
  w.Line(x, top + 40.f, "{} Wheel brake : {}", place, Up(collider.brakeTorque()));
  w.Line(x, top + 60.f, "{} Wheel Force : {}", place, Up(hit.force));
  // Grip is what the slip leaves of 1: a slip of 0.25 or -0.25 reads 0.75, and a slip beyond 1
  // reads negative.
  w.Line(x, top + 80.f, "{} Wheel Sideways Grip : {:.2f}", place, 1.f - std::abs(hit.sidewaysSlip));
  w.Line(x, top + 100.f, "{} Wheel Forward Grip : {:.2f}", place, 1.f - std::abs(hit.forwardSlip));
}

// A missing source reads as 0, so a car without that sound still gets its line.
float Volume(const Ref<AudioSource>& source) { return source ? source->volume : 0.f; }
float Pitch(const Ref<AudioSource>& source) { return source ? source->pitch : 0.f; }

}  // namespace

bool TelemetryInUse(const Tolv_Settings& settings) {
  return Session::Current().settings.useTelemetry.value_or(settings.useTelemetry);
}

void ToggleTelemetry(const Tolv_Settings& settings) {
  // Stores the opposite of the value in effect, not of the session's own value. With the settings
  // off and no session value yet, the first toggle stores true; from then on the session value
  // wins.
  Session::Current().settings.useTelemetry = !TelemetryInUse(settings);
}

bool TelemetryShown(const Tolv_CarControllerV3& car) { return car.canControl && TelemetryInUse(car.settings()); }

void ReadTelemetry(const Tolv_CarControllerV3& car, glm::vec3 tilt, TelemetryReadout& out) {
  const VehicleState& s = car.state;
  const Tolv_Settings& settings = car.settings();
  Writer w(out);
  w.Line(kEngineColumn, 10.f, "Engine RPM : {}", Up(s.engineRPM));
  w.Line(kEngineColumn, 30.f, "Speed {}{}", settings.units == Units::KMH ? "(KM/H)" : "(MP/H)", Up(s.speed));
  const auto& fl = car.FrontLeftWheelCollider;
  // Wheel references are tested throughout this function, so a car with an unset wheel loses only
  // those lines.
  if (fl) w.Line(kEngineColumn, 50.f, "Steer Angle : {}", Up(fl->wheelCollider().steerAngle()));
  w.Line(kEngineColumn, 70.f, "Automatic Shifting : {}", car.automaticGear() ? "Automatic" : "Manual");
  // The order of the tests matters. A shift under way reads N even in reverse, and reverse must be
  // caught before the last branch because it keeps currentGear at 0, which would read as gear 1.
  if (s.changingGear)
    w.Line(kEngineColumn, 90.f, "Gear No : N");
  else if (s.direction == -1)
    w.Line(kEngineColumn, 90.f, "Gear No : R");
  else
    w.Line(kEngineColumn, 90.f, "Gear No : {}", s.currentGear + 1);
  Aid(w, 170.f, "ABS", car.aids.ABS, s.ABSAct);
  Aid(w, 190.f, "TCS", car.aids.TCS, s.TCSAct);
  Aid(w, 210.f, "ESP", car.aids.ESP, s.ESPAct);
  w.Line(kEngineColumn, 250.f, "Mobile Vertical Tilt : {}", tilt.y);

  w.Line(kSoundColumn, 10.f, "Engine Running : {}", s.engineRunning ? "Running" : "Stopped");
  if (fl && fl->grounded()) w.Line(kSoundColumn, 70.f, "Ground Grip : {}", fl->wheelCollider().forwardFriction().stiffness);
  w.Line(kSoundColumn, 90.f, "Engine Sound On Volume: {:.1f}", Volume(car.audio.engineSoundOn));
  w.Line(kSoundColumn, 110.f, "Engine Sound On Pitch: {:.1f}", Pitch(car.audio.engineSoundOn));
  w.Line(kSoundColumn, 130.f, "Engine Sound Off Volume: {:.1f}", Volume(car.audio.engineSoundOff));
  w.Line(kSoundColumn, 150.f, "Engine Sound Off Pitch: {:.1f}", Pitch(car.audio.engineSoundOff));
  if (const auto& rl = car.RearLeftWheelCollider) w.Line(kSoundColumn, 210.f, "WCSpeed: {}", rl->wheelSpeed);
  // Crossed as the original read-out has them: each line shows the other flag.
  w.Line(kSoundColumn, 230.f, "UnderSteer: {}", YesNo(s.overSteering));
  w.Line(kSoundColumn, 250.f, "OverSteer: {}", YesNo(s.underSteering));

  // Beside its vertical twin in the first column's free row: at (0, 230) it would lie on the
  // rear-left wheel's sideways grip.
  w.Line(kEngineColumn, 230.f, "Mobile Horizontal Tilt : {}", tilt.x);
  // The reference member avoids copying the car's wheel references; the table lives only as long
  // as this call, well within the car's lifetime.
  struct Place {
    const Ref<Tolv_WheelCollider>& wheel;
    float x, top;
    const char* name;
  };
  const Place places[] = {{car.FrontLeftWheelCollider, kLeftWheels, 10.f, "Front Left"},
                          {car.FrontRightWheelCollider, kRightWheels, 10.f, "Front Right"},
                          {car.RearLeftWheelCollider, kLeftWheels, 150.f, "Rear Left"},
                          {car.RearRightWheelCollider, kRightWheels, 150.f, "Rear Right"}};
  for (const Place& p : places)
    if (p.wheel) Wheel(w, p.x, p.top, p.name, *p.wheel);

  // The bars show the pedals as applied after ApplyPedals, which can differ from the raw driver
  // inputs.
  const Pedals pedals = car.pedals();
  out.gas = pedals.appliedGas;
  out.brake = pedals.appliedBrake;
  out.clutch = s.clutchInput;
}

void DrawTelemetry(const TelemetryReadout& readout, float screenWidth) {
  // The 20 pixels taken off leave a margin of 10 on each side of the box. A 1000-pixel screen
  // gives a spread of 980 / 800 = 1.225; the spread stops growing at 1140 pixels and is 1 at 820
  // or less.
  const float centre = screenWidth * 0.5f;
  // The cells are 200 pixels apart, narrower than the longest wheel line in our font: the
  // columns spread apart as far as the screen allows, rows and order unchanged.
  const float spread = std::clamp((screenWidth - 20.f) / 800.f, 1.f, kColumnSpread);
  const Color grey{0.3f, 0.3f, 0.3f, 0.7f};
  DevGui::DrawBox({centre - 400.f * spread, 10.f}, {800.f * spread, 270.f}, grey);
  for (int i = 0; i < readout.count; ++i) {
    const TelemetryLine& line = readout.lines[static_cast<std::size_t>(i)];
    DevGui::DrawText({centre + line.at.x * spread, line.at.y}, line.view(), kFontSize, Color::White());
  }
  // Bars 10 wide standing on y = 260, 100 pixels at full travel.
  const auto bar = [&](float x, float value, Color color) {
    // The top moves up as the value grows, so the foot stays at 260: a value of 0.25 covers y 235
    // to 260. The bars' x is not spread, which keeps them together just left of the centre.
    const float h = 100.f * value;
    DevGui::DrawBox({centre + x, 260.f - h}, {10.f, h}, color);
  };
  bar(-20.f, readout.gas, {0.f, 1.f, 0.f, 1.f});
  bar(-35.f, readout.brake, {1.f, 0.f, 0.f, 1.f});
  bar(-50.f, readout.clutch, {0.f, 0.f, 1.f, 1.f});
}

}  // namespace kb
