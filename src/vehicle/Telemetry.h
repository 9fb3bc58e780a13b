#pragma once
// The controller's diagnostic overlay: engine, gearbox, driver aids, engine sound and each
// main wheel's figures in a grey box across the top of the screen, with throttle, brake and
// clutch bars below it. It shows while the vehicle is under control and telemetry is on:
// the settings' `useTelemetry` (off as shipped), toggled for the run by `telemetryKB` (F5).
//
// The read-out is plain text laid out in GUI pixels (origin at the top of the screen, y
// down, x from the screen's centre); drawing it is a separate step, so the read-out is
// tested without a window and costs nothing while hidden.
#include <array>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kb {

class Tolv_CarControllerV3;
struct Tolv_Settings;

struct TelemetryLine {
  glm::vec2 at{0.f};  // the left edge and top of its cell: x from the screen's centre
  std::array<char, 72> text{};
  int length = 0;
  std::string_view view() const { return {text.data(), static_cast<std::size_t>(length)}; }
};

struct TelemetryReadout {
  static constexpr int kMaxLines = 48;
  std::array<TelemetryLine, kMaxLines> lines{};
  int count = 0;
  float gas = 0.f, brake = 0.f, clutch = 0.f;  // the bars, 0..1
};

// Whether telemetry is on for this run: the session's toggle, else the settings'.
bool TelemetryInUse(const Tolv_Settings& settings);
void ToggleTelemetry(const Tolv_Settings& settings);
// Whether `car` shows the overlay now: telemetry on and the vehicle under the player's control.
bool TelemetryShown(const Tolv_CarControllerV3& car);

// This frame's read-out for `car`; `deviceAcceleration` is the tilt sensor's (zero without one).
void ReadTelemetry(const Tolv_CarControllerV3& car, glm::vec3 deviceAcceleration, TelemetryReadout& out);
// Draws it on the developer overlay (nothing outside an OnGUI call or without a window).
void DrawTelemetry(const TelemetryReadout& readout, float screenWidth);

}  // namespace kb
