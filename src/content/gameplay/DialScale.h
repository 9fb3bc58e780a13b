#pragma once
// The scales of the dashboard's dials. The needles turn at a fixed rate per unit, so a dial's
// arc follows the vehicle's range; its numbers are spaced by that arc and by how wide they
// print, at the roundest step that keeps neighbours apart, whatever the range.
#include <functional>
#include <string>

namespace kb {
struct EngineTuning;
}  // namespace kb

namespace kb::content {

// Where a dial prints its numbers, and how wide a number prints.
struct DialNumbers {
  float radius;  // from the dial's centre to a number's centre
  std::function<float(const std::string&)> width;
};

// A gauge's scale. Its needle turns clockwise by `degreesPerUnit` for each unit of value,
// from a zero mark placed so the scale sits symmetric about the top.
struct DialScale {
  float top;            // highest value on the scale
  float numberStep;     // a number and a long tick every numberStep
  float tickStep;       // a short tick every tickStep
  float numberDivisor;  // numbers show value / numberDivisor
  float redFrom;        // ticks from here up are red
  float degreesPerUnit;
  std::string caption;

  float zeroDegrees() const { return top * degreesPerUnit * 0.5f; }
  std::string Number(float value) const;
};

// Space kept between two neighbouring numbers, besides their width.
inline constexpr float kDialNumberGap = 8.f;

// The speed dial ends at the next number above the top speed; the revolution dial just past
// the rev limiter, red from the red line.
DialScale SpeedScale(const EngineTuning& engine, bool mph, const DialNumbers& numbers);
DialScale RevolutionScale(const EngineTuning& engine, const DialNumbers& numbers);

}  // namespace kb::content
