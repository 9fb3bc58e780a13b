/*
 * Turns a click into a change on the player's vehicles or on the game's global settings, then
 * recolours the button from the resulting state. A click refreshes the vehicle list, acts on the
 * cars PlayerDriven accepts and ends in Check. The gear lever takes another path: Start hooks its
 * scrollbar to ChangeGear, while Update writes the gearbox's state back to the bar. Both
 * directions share gearLeverPosition, which keeps a write-back from counting as a new choice.
 */
#include "vehicle_ui/Tolv_UIDashboardButton.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {
namespace {

using Type = Tolv_UIDashboardButton::ButtonType;

constexpr Color kOptionOn{1.f, 1.f, 1.f, 1.f};
constexpr Color kOptionOff{0.25f, 0.25f, 0.25f, 1.f};

bool PlayerDriven(const Tolv_CarControllerV3& car) { return car.canControl && !car.AIController; }

// Pressing the active signal again turns it off; another one replaces it, so Left pressed during
// All gives Left.
IndicatorsOn ToggleSignal(IndicatorsOn current, IndicatorsOn wanted) {
  return current == wanted ? IndicatorsOn::Off : wanted;
}

// The aid a button switches, or none for the other types.
bool* AidOf(Type type, Tolv_CarControllerV3& car) {
  switch (type) {
    case Type::ABS: return &car.aids.ABS;
    case Type::ESP: return &car.aids.ESP;
    case Type::TCS: return &car.aids.TCS;
    case Type::SH: return &car.aids.steeringHelper;
    default: return nullptr;
  }
}

}  // namespace

// OnClicked, Check and OnDisable use the refs without a null test, so they call this first.
void Tolv_UIDashboardButton::RefreshVehicles() {
  vehicles.clear();
  for (Tolv_CarControllerV3* car : scene().FindObjectsOfType<Tolv_CarControllerV3>()) vehicles.emplace_back(car);
}

void Tolv_UIDashboardButton::OnClicked() {
  RefreshVehicles();
  switch (_buttonType) {
    case Type::Low: QualitySettings::SetQualityLevel(1); break;
    case Type::Med: QualitySettings::SetQualityLevel(3); break;
    case Type::High: QualitySettings::SetQualityLevel(5); break;
    // A scale of 0.2 goes back to 1; anything else, such as 0.5, goes to 0.2.
    case Type::SlowMo: Time::SetTimeScale(Time::timeScale() == kSlowMotionScale ? 1.f : kSlowMotionScale); break;
    // The lever acts through its scrollbar, so a click only reaches Check.
    case Type::Gear: break;
    default: {
      bool stop = false;
      for (const Ref<Tolv_CarControllerV3>& car : vehicles) {
        if (!PlayerDriven(car.get())) continue;
        ActOn(car.get(), stop);
        if (stop) break;
      }
    }
  }
  Check();
}

void Tolv_UIDashboardButton::ActOn(Tolv_CarControllerV3& car, bool& stop) {
  VehicleState& st = car.state;
  if (bool* aid = AidOf(_buttonType, car)) {
    *aid = !*aid;
    return;
  }
  switch (_buttonType) {
    case Type::Start: car.KillOrStartEngine(); break;
    case Type::Headlights:
      // off -> low -> low + high -> off
      if (!st.highBeamHeadLightsOn && st.lowBeamHeadLightsOn) {
        st.lowBeamHeadLightsOn = st.highBeamHeadLightsOn = true;
        stop = true;
        break;
      }
      // From all off, low comes on and the next test fails. From both on, this test fails and the
      // next puts both out.
      if (!st.lowBeamHeadLightsOn) st.lowBeamHeadLightsOn = true;
      if (st.highBeamHeadLightsOn) st.lowBeamHeadLightsOn = st.highBeamHeadLightsOn = false;
      break;
    case Type::LeftIndicator: st.indicatorsOn = ToggleSignal(st.indicatorsOn, IndicatorsOn::Left); break;
    case Type::RightIndicator: st.indicatorsOn = ToggleSignal(st.indicatorsOn, IndicatorsOn::Right); break;
    case Type::HazardLights: st.indicatorsOn = ToggleSignal(st.indicatorsOn, IndicatorsOn::All); break;
    case Type::GearUp:
      // With 6 gears the top index is 5, so shifting up works from 4 at most. From reverse it goes
      // to gear 0 instead of the next index.
      if (st.currentGear < car.engine.totalGears - 1 && !st.changingGear)
        car.ChangeGear(st.direction == -1 ? 0 : st.currentGear + 1);
      break;
    case Type::GearDown:
      // Gear 0 goes down to -1, the value the lever also sends for reverse; from -1 nothing
      // happens.
      if (st.currentGear >= 0) car.ChangeGear(st.currentGear - 1);
      break;
    default: break;
  }
}

// Only aid and headlight buttons are recoloured. With several player-driven cars, later ones write
// over earlier ones.
void Tolv_UIDashboardButton::Check() {
  RefreshVehicles();
  Image* image = GetComponent<Image>();
  if (!image) return;
  for (const Ref<Tolv_CarControllerV3>& ref : vehicles) {
    Tolv_CarControllerV3& car = ref.get();
    if (bool* aid = AidOf(_buttonType, car)) {
      if (PlayerDriven(car)) image->color = *aid ? kOptionOn : kOptionOff;
    } else if (_buttonType == Type::Headlights) {
      if (car.state.highBeamHeadLightsOn) image->color = kOptionOn;
      else if (PlayerDriven(car)) image->color = car.state.lowBeamHeadLightsOn ? kOptionOn : kOptionOff;
    }
  }
}

void Tolv_UIDashboardButton::ChangeGear() {
  // Bar values 0, 0.5 and 1 give notches 0, 1 and 2. Values between round up: 0.3 becomes 0.6,
  // then 1.
  const int notch = static_cast<int>(std::ceil(gearScrollbar->value() * 2.f));
  // Update stores the notch before it moves the bar, so a change callback from that move stops
  // here and shifts nothing.
  if (notch == gearLeverPosition) return;
  gearLeverPosition = notch;
  for (const Ref<Tolv_CarControllerV3>& ref : vehicles) {
    if (!ref) continue;  // gone since the last refresh
    Tolv_CarControllerV3& car = ref.get();
    if (!PlayerDriven(car)) continue;
    // Stays set until OnDisable clears it.
    car.engine.semiAutomaticGear = true;
    switch (notch) {
      case 2:
        car.ChangeGear(-1);
        car.state.NGear = false;
        break;
      case 1: car.state.NGear = true; break;
      default:
        car.ChangeGear(0);
        car.state.NGear = false;
        break;
    }
  }
}

void Tolv_UIDashboardButton::Start() {
  if (_buttonType != Type::Gear) return;
  if (Scrollbar* bar = GetComponentInChildren<Scrollbar>()) {
    gearScrollbar = bar;
    // Drive, neutral and reverse are the lever's only places, so a click selects what it shows.
    bar->numberOfSteps = 3;
    bar->onValueChanged.AddListener([this](float) { ChangeGear(); });
  }
}

// The lever follows the gearbox, so reverse chosen by braking shows R.
void Tolv_UIDashboardButton::Update() {
  if (_buttonType != Type::Gear || !gearScrollbar) return;
  // Searching the scene only while the list is empty spares a search every frame; the loop skips
  // refs that have gone since.
  if (vehicles.empty()) RefreshVehicles();
  for (const Ref<Tolv_CarControllerV3>& ref : vehicles) {
    if (!ref) continue;  // gone since the last refresh
    const Tolv_CarControllerV3& car = ref.get();
    // A car in mid-shift is passed over, so the lever holds its place until the shift ends.
    if (!PlayerDriven(car) || car.state.changingGear) continue;
    // Reverse is tested before neutral, so direction -1 shows notch 2 even with NGear set.
    const int shown = car.state.direction == -1 ? 2 : car.state.NGear ? 1 : 0;
    if (shown != gearLeverPosition) {
      gearLeverPosition = shown;
      gearScrollbar->SetValue(0.5f * static_cast<float>(shown));
    }
    // The first car that qualifies decides the lever; later ones are not read.
    return;
  }
}

void Tolv_UIDashboardButton::OnEnable() { Check(); }

void Tolv_UIDashboardButton::OnDisable() {
  if (_buttonType != Type::Gear) return;
  RefreshVehicles();
  for (const Ref<Tolv_CarControllerV3>& car : vehicles)
    if (PlayerDriven(car.get())) car->engine.semiAutomaticGear = false;
}

}  // namespace kb
