/*
 * Turns the gathered dashboard inputs into label text and lamp colours. Enabling starts a sequence
 * that waits, refreshes and repeats, so the first write comes one wait later; disabling stops it.
 * Inputs left unassigned are looked up in Start, the settings at first use.
 */
#include "vehicle_ui/Tolv_UIDashboardDisplay.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "vehicle_ui/Tolv_DashboardInputs.h"

namespace kb {

namespace dashboard {
namespace {

// Whole units, rounded half away from zero.
std::string Whole(float value) { return fmt::format("{}", static_cast<long>(std::lround(value))); }

void Light(const Ref<Image>& lamp, bool on, Color onColor) {
  if (lamp) lamp->color = on ? onColor : kLampOff;
}

}  // namespace

std::string SpeedText(float kmh, Units units) {
  if (units == Units::MPH) return Whole(kmh * needles::kMphPerKmh) + "\nMPH";
  return Whole(kmh) + "\nKMH";
}

std::string GearText(const Tolv_DashboardInputs& in) {
  // Tested before direction, so a shift out of reverse shows N, not R.
  if (in.NGear || in.changingGear) return "N";
  // Gears count from 0, so gear 2 reads 3.
  if (in.direction == 1) return Whole(in.Gear + 1.f);
  return "R";
}

}  // namespace dashboard

const Tolv_Settings& Tolv_UIDashboardDisplay::settings() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return settings_.get();
}

void Tolv_UIDashboardDisplay::Start() {
  if (!inputs) inputs = GetComponent<Tolv_DashboardInputs>();
}

void Tolv_UIDashboardDisplay::OnEnable() {
  // Ends any loop still running, so two never refresh side by side.
  StopAllSequences();
  StartSequence(DisplayLoop());
}

void Tolv_UIDashboardDisplay::OnDisable() { StopAllSequences(); }

Sequence Tolv_UIDashboardDisplay::DisplayLoop() {
  for (;;) {
    co_await Wait(dashboard::kRefreshSeconds);
    Refresh();
  }
}

void Tolv_UIDashboardDisplay::Refresh() {
  using namespace dashboard;
  const Tolv_DashboardInputs& in = inputs.get();
  if (RPMLabel) RPMLabel->text = Whole(in.RPM);
  if (KMHLabel) KMHLabel->text = SpeedText(in.KMH, settings().units);
  if (GearLabel) GearLabel->text = GearText(in);
  Light(ABS, in.ABS, kWarningOn);
  Light(ESP, in.ESP, kWarningOn);
  Light(Park, in.Park, kWarningOn);
  Light(Headlights, in.Headlights, kHeadlightsOn);
  // The signals are coloured only as a pair: with one unassigned, the other keeps its colour. All
  // lights both.
  if (leftIndicator && rightIndicator) {
    const bool left = in.indicators == IndicatorsOn::Left || in.indicators == IndicatorsOn::All;
    const bool right = in.indicators == IndicatorsOn::Right || in.indicators == IndicatorsOn::All;
    leftIndicator->color = left ? kSignalLit : kSignalDim;
    rightIndicator->color = right ? kSignalLit : kSignalDim;
  }
}

}  // namespace kb
