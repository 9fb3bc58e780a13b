#pragma once
// Tolv_UIDashboardButton: one option button of the dashboard. Its type decides what a
// click does to the player's vehicles (engine, driver aids, lamps, gears) or the game
// (graphics quality, slow motion), and how its image is coloured to show the option's
// state. The `Gear` type is a three-notch lever (drive, neutral, reverse) on a scrollbar
// that snaps to its notches and follows the gear the gearbox is in.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class Scrollbar;
class Tolv_CarControllerV3;

class Tolv_UIDashboardButton : public Component {
 public:
  enum class ButtonType : int {
    Start, ABS, ESP, TCS, Headlights, LeftIndicator, RightIndicator, Gear,
    Low, Med, High, SH, GearUp, GearDown, HazardLights, SlowMo,
  };

  static constexpr float kSlowMotionScale = 0.2f;

  ButtonType _buttonType = ButtonType::Start;
  Ref<Scrollbar> gearScrollbar;
  std::vector<Ref<Tolv_CarControllerV3>> vehicles;  // every vehicle at the last refresh
  int gearLeverPosition = 0;                        // 0 drive, 1 neutral, 2 reverse

  void OnClicked();
  void Check();
  void ChangeGear();

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshVehicles();
  void ActOn(Tolv_CarControllerV3& car, bool& stop);
};

}  // namespace kb
