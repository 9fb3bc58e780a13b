#pragma once
// Tolv_UIDashboardDisplay: writes the dashboard's labels (revolutions, speed, gear) and
// colours its indicator lamps from Tolv_DashboardInputs on the same object, 25 times a
// second while enabled. Every label and lamp is optional.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle/VehicleState.h"

namespace kb {

class Image;
class Text;
class Tolv_DashboardInputs;

namespace dashboard {
inline constexpr float kRefreshSeconds = 0.04f;
inline constexpr Color kLampOff{1.f, 1.f, 1.f, 1.f};
inline constexpr Color kWarningOn{1.f, 0.f, 0.f, 1.f};
inline constexpr Color kHeadlightsOn{0.f, 1.f, 0.f, 1.f};
inline constexpr Color kSignalDim{0.5f, 0.25f, 0.f, 1.f};
inline constexpr Color kSignalLit{1.f, 0.5f, 0.f, 1.f};

std::string SpeedText(float kmh, Units units);
std::string GearText(const Tolv_DashboardInputs& inputs);
}  // namespace dashboard

class Tolv_UIDashboardDisplay : public Component {
 public:
  Ref<Tolv_DashboardInputs> inputs;
  Ref<Text> RPMLabel, KMHLabel, GearLabel;
  Ref<Image> ABS, ESP, Park, Headlights, leftIndicator, rightIndicator;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  // Writes every assigned label and lamp from the current inputs.
  void Refresh();

 private:
  const Tolv_Settings& settings();
  Sequence DisplayLoop();

  Ref<const Tolv_Settings> settings_;
};

}  // namespace kb
