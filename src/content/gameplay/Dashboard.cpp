/*
 * Builds the driving display under a given parent: dials, lamps, gear lever, option buttons and
 * tint card. BuildDashboard finds the bus, puts the inputs, display and colours components on a
 * common root, and has the helpers fill in their references to the needles, labels, lamps and
 * sliders. Presses on option buttons and signal arrows go to OnClicked of a
 * Tolv_UIDashboardButton, while the drawer and tint buttons only show and hide objects. All of
 * this is done once, so the bus must be in the scene, tagged and with its controller, before the
 * call.
 */
#include "content/gameplay/Dashboard.h"

#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "content/UiStyle.h"
#include "content/gameplay/DashboardArt.h"
#include "content/gameplay/DialScale.h"
#include "content/gameplay/LampGlyph.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vehicle/Tolv_CarControllerV3.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_DashboardColors.h"
#include "vehicle_ui/Tolv_DashboardInputs.h"
#include "vehicle_ui/Tolv_UIDashboardButton.h"
#include "vehicle_ui/Tolv_UIDashboardDisplay.h"
#include "vehicle_ui/Tolv_UISliderTextReader.h"

namespace kb::content {
namespace {

using namespace style;
using Type = Tolv_UIDashboardButton::ButtonType;

constexpr Color kPlate{0.04f, 0.05f, 0.09f, 0.78f};
constexpr Color kNeedle{1.f, 0.40f, 0.10f, 1.f};
constexpr Color kHub{0.16f, 0.17f, 0.20f, 1.f};
constexpr float kDialSize = 280.f;

// One set of textures for a whole dashboard, made when the struct is created. Pictures take shared
// ownership of their sprite, so the struct itself need not outlive the build.
struct Art {
  std::shared_ptr<Texture> face = dashboard_art::DialFace(), needle = dashboard_art::Needle(),
                           disc = dashboard_art::Disc(), frame = dashboard_art::LampFrame(),
                           arrow = dashboard_art::ArrowLeft(), headlight = dashboard_art::Headlight();
};

// Raycasts are off so that a decorative picture does not catch presses; a picture that is to be
// pressed must turn them on again, as SignalArrow does.
Image& Picture(GameObject& parent, std::string name, const ui::Place& place, std::shared_ptr<Texture> sprite,
               Color color = Color::White()) {
  Image& image = ui::CreateImage(parent, std::move(name), place, color);
  image.sprite = std::move(sprite);
  image.raycastTarget = false;
  return image;
}

// A point `radius` from the centre at `degrees` counter-clockwise from straight up.
glm::vec2 OnCircle(float radius, float degrees) {
  // The minus on the sine makes positive angles go left, matching a turn about z: 90 gives
  // (-radius, 0) and -90 gives (radius, 0). A tick can thus use one angle for both its place and
  // its tilt.
  const float rad = glm::radians(degrees);
  return {-radius * std::sin(rad), radius * std::cos(rad)};
}

constexpr float kNumberSize = 24.f;
// The radius of the ticks' outer ends: 140 - 14 = 126.
constexpr float kTickRadius = kDialSize * 0.5f - 14.f;

// The numbers' centres lie at 126 - 46 = 80. The scale also gets a way to measure a number's width
// at the size it will be drawn; without a default font that width is 0.
DialNumbers NumbersOnDial() {
  return {kTickRadius - 46.f, [](const std::string& number) {
            const auto font = Font::Default();
            return font ? MeasureText(*font, number, kNumberSize).x : 0.f;
          }};
}

// References to objects the scene owns, so their addresses may be stored in the components after
// this struct is gone.
struct Gauge {
  Image& face;
  GameObject& needle;
  Text& readout;
};

// Draws a dial from the back forwards: face, ticks and numbers, caption, needle, hub, readout. The
// same scale places the ticks and turns the needle's zero, so the two agree.
Gauge BuildGauge(GameObject& parent, std::string name, glm::vec2 centre, const DialScale& scale,
                 const DialNumbers& numbers, const Art& art) {
  GameObject& dial = ui::CreateObject(parent, std::move(name), {.position = centre, .size = {kDialSize, kDialSize}});
  Image& face = Picture(dial, "Face", {.size = {kDialSize, kDialSize}}, art.face);
  const float radius = kTickRadius;
  // The small addition guards against float error: a quotient of 11.9999 would otherwise floor to
  // 11 and lose the last tick.
  const int ticks = static_cast<int>(std::floor(scale.top / scale.tickStep + 1e-3f));
  // The number step must not be shorter than the tick step: a ratio that rounds to 0 would become
  // the divisor of the remainder taken in the loop.
  const int ticksPerNumber = static_cast<int>(std::lround(scale.numberStep / scale.tickStep));
  for (int i = 0; i <= ticks; ++i) {
    const float value = scale.tickStep * static_cast<float>(i);
    // Larger values get smaller angles, which runs the scale clockwise. With zero at 120 degrees
    // and 2 degrees per unit, a value of 30 stands at 60.
    const float degrees = scale.zeroDegrees() - value * scale.degreesPerUnit;
    const bool major = i % ticksPerNumber == 0;
    const glm::vec2 size = major ? glm::vec2(5.f, 22.f) : glm::vec2(3.f, 12.f);
    // Each tick is placed by its middle, half its length inside the radius, so long and short ones
    // share their outer end: centres at 115 and 120, both ending at 126.
    Image& tick = ui::CreateImage(dial, "Tick", {.position = OnCircle(radius - size.y * 0.5f, degrees), .size = size},
                                  value >= scale.redFrom ? kRed : kWhite);
    tick.raycastTarget = false;
    tick.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
    if (!major) continue;
    Text& number = MakeLabel(dial, "Number", scale.Number(value),
                             {.position = OnCircle(numbers.radius, degrees), .size = {72.f, 30.f}}, kNumberSize, kWhite);
    number.raycastTarget = false;
  }
  MakeLabel(dial, "Caption", scale.caption, {.position = {0.f, -26.f}, .size = {200.f, 26.f}}, 20.f, kMuted)
      .raycastTarget = false;

  // The needle hangs on a holder turned to the scale's zero; the inputs turn the needle
  // itself clockwise from there.
  GameObject& zero = ui::CreateObject(dial, "NeedleZero", {.size = {0.f, 0.f}});
  zero.transform().SetLocalEulerAngles({0.f, 0.f, scale.zeroDegrees()});
  const float length = radius - 8.f;
  // The pivot sits 14% along the length of 118, so about 16.5 trails behind the centre and the tip
  // reaches about 101.5, short of the long ticks' inner ends at 104.
  Image& needle = Picture(zero, "Needle", {.size = {14.f, length}, .pivot = {0.5f, 0.14f}}, art.needle, kNeedle);
  // Drawn after the needle to cover its pivot; half its size is 17, just more than the needle's
  // tail.
  Picture(dial, "Hub", {.size = {34.f, 34.f}}, art.disc, kHub);
  Text& readout = MakeLabel(dial, "Readout", "0", {.position = {0.f, -74.f}, .size = {160.f, 70.f}}, 30.f, kWhite);
  readout.lineSpacing = 0.85f;
  readout.raycastTarget = false;
  return {face, needle.gameObject(), readout};
}

// A warning lamp: its frame (or icon) is what the display colours; the letters follow.
Image& Lamp(GameObject& parent, std::string name, const char* letters, glm::vec2 position, const Art& art) {
  Image& lamp = Picture(parent, std::move(name), {.position = position, .size = {64.f, 46.f}},
                        letters ? art.frame : art.headlight);
  // Null letters mean the headlight picture, which speaks for itself and gets no glyph component.
  if (letters) {
    auto& glyph = lamp.gameObject().AddComponent<LampGlyph>();
    glyph.lamp = &lamp;
    glyph.glyph = &MakeLabel(lamp.gameObject(), "Letters", letters, {.size = {64.f, 46.f}}, 22.f);
    glyph.glyph->raycastTarget = false;
  }
  return lamp;
}

// Types left out, such as the gear shifts, the hazard lights and the quality levels, get a button
// without a lamp strip.
bool ShowsState(Type type) {
  return type == Type::ABS || type == Type::ESP || type == Type::TCS || type == Type::SH || type == Type::Headlights;
}

void BindClick(Button& button, Tolv_UIDashboardButton& option) {
  // The listener keeps its own copy of the Ref, so it depends on no local of this function when
  // the click comes.
  const Ref<Tolv_UIDashboardButton> o = &option;
  button.onClick.AddListener([o] { o->OnClicked(); });
}

// An option button. Those that show their option's state carry a lamp strip along the
// bottom: white while the option is on, grey while it is off.
Tolv_UIDashboardButton& OptionButton(GameObject& parent, std::string name, std::string label, const ui::Place& place,
                                     Type type) {
  Button& button = MakeButton(parent, std::move(name), std::move(label), place, ButtonKind::Quiet);
  GameObject* owner = &button.gameObject();
  if (ShowsState(type)) {
    // Placed 15 up from the bottom edge, which keeps its height of 6 clear of the button's 9-high
    // lip. A button 170 wide gets a strip of 134.
    Image& strip = ui::CreateImage(button.gameObject(), "State",
                                   {.anchor = {0.5f, 0.f}, .position = {0.f, 15.f}, .size = {place.size.x - 36.f, 6.f}});
    strip.raycastTarget = false;
    // The option component then sits beside the strip's Image instead of the button's face, while
    // the click still comes from the button.
    owner = &strip.gameObject();
  }
  auto& option = owner->AddComponent<Tolv_UIDashboardButton>();
  option._buttonType = type;
  BindClick(button, option);
  return option;
}

// A turn-signal arrow: the display lights it, a press switches the signal.
Image& SignalArrow(GameObject& parent, std::string name, glm::vec2 position, bool right, Type type, const Art& art) {
  Image& arrow = Picture(parent, std::move(name), {.position = position, .size = {84.f, 62.f}}, art.arrow);
  // Picture switched this off; without it the arrow could not be pressed.
  arrow.raycastTarget = true;
  // There is one arrow texture, pointing left, and half a turn makes it point right.
  if (right) arrow.transform().SetLocalEulerAngles({0.f, 0.f, 180.f});
  auto& button = arrow.gameObject().AddComponent<Button>();
  auto& option = arrow.gameObject().AddComponent<Tolv_UIDashboardButton>();
  option._buttonType = type;
  BindClick(button, option);
  return arrow;
}

void BuildCluster(GameObject& root, const EngineTuning& engine, Tolv_DashboardInputs& inputs,
                  Tolv_UIDashboardDisplay& display, Tolv_DashboardColors& colors, const Art& art) {
  GameObject& plate =
      ui::CreateImage(root, "Cluster", {.anchor = {0.5f, 0.f}, .position = {0.f, 165.f}, .size = {900.f, 310.f}}, kPlate)
          .gameObject();
  // The unit is read once, while the speed dial's scale is being worked out.
  const bool mph = Tolv_Settings::Instance()->units == Units::MPH;
  const DialNumbers numbers = NumbersOnDial();
  // Dials 280 wide at 296 either side of the middle cover 156 to 436, inside the plate's half
  // width of 450, and leave the space between them for the gear and lamps.
  const Gauge rpm =
      BuildGauge(plate, "RevolutionGauge", {-296.f, 0.f}, RevolutionScale(engine, numbers), numbers, art);
  const Gauge speed = BuildGauge(plate, "SpeedGauge", {296.f, 0.f}, SpeedScale(engine, mph, numbers), numbers, art);
  inputs.RPMNeedle = &rpm.needle;
  inputs.KMHNeedle = &speed.needle;
  display.RPMLabel = &rpm.readout;
  display.KMHLabel = &speed.readout;
  colors.huds = {&rpm.face, &speed.face};

  // The centre: turn signals over the gear with its shift buttons, the warning lamps below.
  display.leftIndicator = &SignalArrow(plate, "LeftSignal", {-112.f, 112.f}, false, Type::LeftIndicator, art);
  display.rightIndicator = &SignalArrow(plate, "RightSignal", {112.f, 112.f}, true, Type::RightIndicator, art);
  GameObject& gear = ui::CreateImage(plate, "Gear", {.position = {0.f, 22.f}, .size = {120.f, 118.f}}, kCard).gameObject();
  MakeLabel(gear, "Caption", "GEAR", {.anchor = {0.5f, 1.f}, .position = {0.f, -16.f}, .size = {120.f, 24.f}}, 18.f, kMuted);
  display.GearLabel = &MakeLabel(gear, "Value", "1", {.position = {0.f, -10.f}, .size = {120.f, 90.f}}, 76.f, kYellow);
  OptionButton(plate, "GearDownButton", "\u25BC", {.position = {-112.f, 22.f}, .size = {76.f, 76.f}}, Type::GearDown);
  OptionButton(plate, "GearUpButton", "\u25B2", {.position = {112.f, 22.f}, .size = {76.f, 76.f}}, Type::GearUp);
  // The four lamps stand 74 apart and are 64 wide, which leaves gaps of 10.
  display.ABS = &Lamp(plate, "ABSLamp", "ABS", {-111.f, -95.f}, art);
  display.ESP = &Lamp(plate, "ESPLamp", "ESP", {-37.f, -95.f}, art);
  display.Park = &Lamp(plate, "ParkLamp", "P", {37.f, -95.f}, art);
  display.Headlights = &Lamp(plate, "HeadlightLamp", nullptr, {111.f, -95.f}, art);
}

// Drive, neutral and reverse from left to right.
void BuildGearLever(GameObject& parent, glm::vec2 position) {
  GameObject& lever = ui::CreateObject(parent, "GearLever", {.anchor = {0.f, 0.5f}, .position = position,
                                                             .size = {230.f, 96.f}, .pivot = {0.f, 0.5f}});
  // No click is bound here, unlike the option buttons: the lever is a scrollbar, which is dragged.
  lever.AddComponent<Tolv_UIDashboardButton>()._buttonType = Type::Gear;
  const char* notches[] = {"D", "N", "R"};
  // The letters stand at -84, 0 and 84, above the bar.
  for (int i = 0; i < 3; ++i)
    MakeLabel(lever, notches[i], notches[i], {.position = {-84.f + 84.f * static_cast<float>(i), 26.f}, .size = {40.f, 34.f}},
              28.f, kWhite);
  Scrollbar& bar = ui::CreateScrollbar(lever, "Scrollbar", {.position = {0.f, -18.f}, .size = {210.f, 44.f}});
  bar.gameObject().GetComponent<Image>()->color = kCard;
  bar.targetGraphic->color = kYellow;
}

// The tint card (hidden until its button in the strip opens it); returns the card.
GameObject& BuildTint(GameObject& root, GameObject& strip, Tolv_DashboardColors& colors) {
  // The card goes inside a panel because MakeCard creates the shadow and outline as the card's
  // siblings; switching the panel hides all of them together.
  GameObject& panel = ui::CreateObject(root, "TintPanel", {.anchor = {0.f, 1.f}, .position = {310.f, -355.f},
                                                           .size = {520.f, 200.f}});
  panel.SetActive(false);
  GameObject& card = MakeCard(panel, "TintCard", {.size = {520.f, 200.f}});
  const Color channels[] = {{0.95f, 0.3f, 0.3f, 1.f}, {0.3f, 0.85f, 0.4f, 1.f}, {0.35f, 0.55f, 1.f, 1.f}};
  // Pointers to the colour component's own references, so the loop can fill them in. The order
  // must match the names and channel colours beside it.
  Ref<Slider>* sliders[] = {&colors.hudColor_R, &colors.hudColor_G, &colors.hudColor_B};
  const char* names[] = {"R", "G", "B"};
  for (int i = 0; i < 3; ++i) {
    // Rows at 44, -8 and -60.
    const float y = 44.f - 52.f * static_cast<float>(i);
    MakeLabel(card, names[i], names[i], {.position = {-215.f, y}, .size = {40.f, 40.f}}, 30.f, channels[i]);
    Slider& slider = ui::CreateSlider(card, fmt::format("{}Slider", names[i]), {.position = {-10.f, y}, .size = {320.f, 26.f}});
    slider.fillRect->gameObject().GetComponent<Image>()->color = channels[i];
    MakeLabel(slider.gameObject(), "Value", "", {.anchor = {1.f, 0.5f}, .position = {50.f, 0.f}, .size = {70.f, 36.f}}, 26.f);
    slider.gameObject().AddComponent<Tolv_UISliderTextReader>();
    *sliders[i] = &slider;
  }
  Button& toggle = MakeButton(strip, "TintButton", "TINT", {.position = {260.f, 0.f}, .size = {120.f, 56.f}},
                              ButtonKind::Quiet, 22.f);
  const Ref<GameObject> c = &panel;
  toggle.onClick.AddListener([c] { c->SetActive(!c->activeSelf()); });
  // This is the outer panel, not the card on it, so a caller that hides it hides the shadow and
  // outline too.
  return panel;
}

}  // namespace

Tolv_DashboardInputs* BuildDashboard(Scene& scene, GameObject& hud) {
  GameObject* bus = scene.FindWithTag("Player");
  Tolv_CarControllerV3* car = bus ? bus->GetComponent<Tolv_CarControllerV3>() : nullptr;
  // Checked before anything is created, so a failure leaves the parent as it was; the caller has
  // to expect null.
  if (!car) {
    Log::Error("dashboard not built: the scene has no bus tagged Player with a vehicle controller");
    return nullptr;
  }
  const Art art;
  GameObject& root = ui::CreateObject(hud, "Dashboard", {});
  // The buttons and cards below are anchored to this object's edges and corners, so it has to fill
  // its parent.
  root.GetComponent<RectTransform>()->Stretch();
  auto& inputs = root.AddComponent<Tolv_DashboardInputs>();
  inputs.carController = car;
  auto& display = root.AddComponent<Tolv_UIDashboardDisplay>();
  display.inputs = &inputs;
  auto& colors = root.AddComponent<Tolv_DashboardColors>();
  BuildCluster(root, car->engine, inputs, display, colors, art);

  // Right edge, above the pedals: the engine and the driver aids.
  const std::tuple<const char*, const char*, Type> right[] = {{"Engine", "ENGINE", Type::Start},
                                                             {"ABS", "ABS", Type::ABS},
                                                             {"ESP", "ESP", Type::ESP},
                                                             {"TCS", "TCS", Type::TCS},
                                                             {"SteerAid", "STEER AID", Type::SH}};
  // The column runs down from 850 to 570 in steps of 70; buttons 62 high leave gaps of 8. The
  // count must follow the array, as it does in the row further down.
  for (int i = 0; i < 5; ++i) {
    const auto& [name, label, type] = right[i];
    OptionButton(root, fmt::format("{}Button", name), label,
                 {.anchor = {1.f, 0.f}, .position = {-20.f, 850.f - 70.f * static_cast<float>(i)}, .size = {170.f, 62.f},
                  .pivot = {1.f, 0.5f}},
                 type);
  }

  // Left edge, between the view buttons and the steering wheel: the lamps and the gear lever.
  OptionButton(root, "LightsButton", "LIGHTS", {.anchor = {0.f, 0.f}, .position = {20.f, 690.f}, .size = {170.f, 62.f},
                                                .pivot = {0.f, 0.5f}},
               Type::Headlights);
  OptionButton(root, "HazardButton", "HAZARD", {.anchor = {0.f, 0.f}, .position = {20.f, 620.f}, .size = {170.f, 62.f},
                                                .pivot = {0.f, 0.5f}},
               Type::HazardLights);
  BuildGearLever(root, {20.f, -30.f});

  // The graphics quality, slow motion and tint buttons wait in a drawer beside the pause
  // and music buttons, so the driving view stays clear of them.
  GameObject& strip = ui::CreateObject(root, "OptionStrip", {.anchor = {0.f, 1.f}, .position = {370.f, -205.f},
                                                             .size = {640.f, 56.f}});
  const std::tuple<const char*, const char*, Type> row[] = {{"GfxLow", "GFX LOW", Type::Low},
                                                           {"GfxMed", "GFX MED", Type::Med},
                                                           {"GfxHigh", "GFX HIGH", Type::High},
                                                           {"SlowMo", "SLOW-MO", Type::SlowMo}};
  // The centres are -260, -130, 0 and 130; the tint button takes the fifth place at 260. With
  // buttons 120 wide the row spans the strip's 640 exactly.
  for (int i = 0; i < 4; ++i) {
    const auto& [name, label, type] = row[i];
    OptionButton(strip, fmt::format("{}Button", name), label,
                 {.position = {-260.f + 130.f * static_cast<float>(i), 0.f}, .size = {120.f, 56.f}}, type);
  }
  GameObject& tint = BuildTint(root, strip, colors);
  // The tint panel starts hidden as well, so the first press on the drawer button shows the strip
  // alone.
  strip.SetActive(false);
  Button& drawer = MakeButton(root, "OptionsButton", "OPTIONS", {.anchor = {0.f, 1.f}, .position = {430.f, -100.f},
                                                                 .size = {150.f, 56.f}},
                              ButtonKind::Quiet, 22.f);
  const Ref<GameObject> s = &strip, t = &tint;
  drawer.onClick.AddListener([s, t] {
    s->SetActive(!s->activeSelf());
    // The tint panel hangs on the root, not on the strip, so it would stay open after its own
    // button had gone. Opening the strip again does not bring it back.
    if (!s->activeSelf()) t->SetActive(false);
  });
  // The component belongs to the dashboard's root object, so the caller must not delete it.
  return &inputs;
}

}  // namespace kb::content
