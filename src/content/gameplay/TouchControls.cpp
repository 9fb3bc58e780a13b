/*
 * Builds the on-screen driving controls under the scene's GameplayPanel and wires them to one
 * Tolv_MobileButtons hub, which is returned. Small helpers stack pictures into buttons: one image
 * takes the touches, while the icons, rings and labels laid on it ignore them. The bus and the HUD
 * panel must already be in the scene, since the hub's second camera is attached to the bus. Two
 * further buttons call the hub to change the steering mode and the view.
 */
#include "content/gameplay/TouchControls.h"

#include <string>
#include <string_view>

#include "content/UiStyle.h"
#include "content/gameplay/ControlArt.h"
#include "content/gameplay/ControlFeedback.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "vehicle/Tolv_Settings.h"
#include "vehicle_ui/Tolv_MobileButtons.h"
#include "vehicle_ui/Tolv_UIController.h"
#include "vehicle_ui/Tolv_UISteeringWheelController.h"

namespace kb::content {
namespace {

using namespace style;

constexpr glm::vec2 kBottomLeft{0.f, 0.f}, kBottomRight{1.f, 0.f}, kTopLeft{0.f, 1.f};

// Faces are see-through so the road stays visible under the thumbs.
constexpr Color kFace{0.06f, 0.08f, 0.14f, 0.42f};
constexpr Color kFacePressed{0.30f, 0.36f, 0.50f, 0.70f};
constexpr Color kIcon{1.f, 1.f, 1.f, 0.88f};
// Idle and pressed colours come in pairs; the pressed one is brighter and more opaque, which makes
// the tread light up.
constexpr Color kGas{0.20f, 0.74f, 0.40f, 0.75f}, kGasPressed{0.40f, 1.f, 0.56f, 0.95f};
constexpr Color kBrake{0.88f, 0.26f, 0.22f, 0.75f}, kBrakePressed{1.f, 0.42f, 0.34f, 0.95f};
constexpr Color kHandbrake{0.95f, 0.62f, 0.10f, 1.f};
constexpr Color kNitrous{0.30f, 0.62f, 1.f, 1.f};
constexpr float kWheelSize = 360.f;
constexpr float kWheelAlpha = 0.8f;

// The driver's eyes, in the bus's frame: behind the cabin's steering wheel, looking down the road.
constexpr Vec3 kDriverEye{-0.75f, 2.35f, 4.35f};
constexpr Vec3 kDriverLook{6.f, 0.f, 0.f};

// Making one Art fetches every picture through its member initialisers. Images keep their own
// shared pointers, so the textures they show outlive this set.
struct Art {
  std::shared_ptr<Texture> disc = art::Disc(), ring = art::Ring(), wheel = art::SteeringWheel(),
                           pedal = art::Pedal(), plate = art::Plate(), arrow = art::ArrowLeft(),
                           camera = art::Camera();
};

Image& Picture(GameObject& parent, std::string name, const ui::Place& place, std::shared_ptr<Texture> sprite,
               Color color) {
  Image& image = ui::CreateImage(parent, std::move(name), place, color);
  image.sprite = std::move(sprite);
  return image;
}

// Makes `face` a touch button whose `glowing` picture lights up while it is held.
Tolv_UIController& Pressable(Image& face, Image& glowing, Color idle, Color pressed) {
  // The button and its PressGlow sit on the same object, the one that takes the touches; the
  // picture that glows may be another one, as on the pedals.
  auto& button = face.gameObject().AddComponent<Tolv_UIController>();
  auto& glow = face.gameObject().AddComponent<PressGlow>();
  glow.button = &button;
  glow.face = &glowing;
  glow.idle = idle;
  glow.pressed = pressed;
  return button;
}

// The simple case of Pressable: a single image is both the touch area and the part that glows.
Tolv_UIController& Control(GameObject& panel, std::string name, const ui::Place& place,
                           std::shared_ptr<Texture> face, Color idle, Color pressed) {
  Image& image = Picture(panel, std::move(name), place, std::move(face), idle);
  return Pressable(image, image, idle, pressed);
}

// A round button with an outline in `accent` and a short word on it.
Tolv_UIController& LetterControl(GameObject& panel, std::string name, std::string word, const ui::Place& place,
                                 const Art& pictures, Color accent, float fontSize) {
  Tolv_UIController& button = Control(panel, std::move(name), place, pictures.disc, kFace, kFacePressed);
  // The ring and the word cover the whole button, so they must not be raycast targets; otherwise
  // they would catch the touch meant for the disc beneath.
  Picture(button.gameObject(), "Ring", {.size = place.size}, pictures.ring, accent).raycastTarget = false;
  MakeLabel(button.gameObject(), "Label", std::move(word), {.size = place.size}, fontSize, accent).raycastTarget = false;
  return button;
}

// The plate is the touch area and the tread is the part that lights up, so the whole plate
// responds, including the rim round the tread.
Tolv_UIController& Pedal(GameObject& panel, std::string name, std::string word, const ui::Place& place,
                         const Art& pictures, Color idle, Color pressed) {
  // A dark plate under the coloured tread keeps the pedal readable on grass and sand alike.
  Image& plate = Picture(panel, std::move(name), place, pictures.plate, kFace);
  // The tread is 22 units smaller each way, so a 160 by 250 pedal gets a 138 by 228 tread with 11
  // units of plate showing on every side.
  Image& tread = Picture(plate.gameObject(), "Tread", {.size = place.size - glm::vec2(22.f)}, pictures.pedal, idle);
  tread.raycastTarget = false;
  Tolv_UIController& pedal = Pressable(plate, tread, idle, pressed);
  // The word is anchored to the plate's top edge and raised 24 units, clear of the thumb, and its
  // box is 60 units wider than the pedal so a longer word fits.
  MakeLabel(pedal.gameObject(), "Label", std::move(word),
            {.anchor = {0.5f, 1.f}, .position = {0.f, 24.f}, .size = {place.size.x + 60.f, 36.f}}, 28.f, kIcon)
      .raycastTarget = false;
  return pedal;
}

// There is only a left-pointing picture, so `degrees` turns it: 0 for left, 180 for right. The
// turn is applied to the arrow child and leaves the button itself upright.
Tolv_UIController& ArrowControl(GameObject& panel, std::string name, const ui::Place& place, const Art& pictures,
                                float degrees) {
  Tolv_UIController& button = Control(panel, std::move(name), place, pictures.disc, kFace, kFacePressed);
  Image& arrow = Picture(button.gameObject(), "Arrow", {.size = place.size * 0.5f}, pictures.arrow, kIcon);
  arrow.raycastTarget = false;
  arrow.transform().SetLocalEulerAngles({0.f, 0.f, degrees});
  return button;
}

Tolv_UISteeringWheelController& Wheel(GameObject& panel, const Art& pictures) {
  Image& image = Picture(panel, "SteeringWheel", {.anchor = kBottomLeft, .position = {250.f, 240.f},
                                                   .size = {kWheelSize, kWheelSize}},
                         pictures.wheel, Color::White());
  GameObject& object = image.gameObject();
  // The fade is set on the group while the image's own colour stays opaque white.
  object.AddComponent<CanvasGroup>().SetAlpha(kWheelAlpha);
  object.AddComponent<EventTrigger>();
  return object.AddComponent<Tolv_UISteeringWheelController>();
}

// A small HUD button in the row under the pause button: an icon over a caption.
Button& HudButton(GameObject& hud, std::string name, float x, std::shared_ptr<Texture> icon, Text*& caption) {
  Button& button = MakeButton(hud, std::move(name), "", {.anchor = kTopLeft, .position = {x, -250.f}, .size = {120.f, 120.f}},
                              ButtonKind::Quiet);
  Picture(button.gameObject(), "Icon", {.position = {0.f, 14.f}, .size = {62.f, 62.f}}, std::move(icon), kWhite)
      .raycastTarget = false;
  // Hands the caption back through the reference, because it starts empty and the caller decides
  // how it gets its words.
  caption = &MakeLabel(button.gameObject(), "Caption", "", {.position = {0.f, -38.f}, .size = {120.f, 26.f}}, 20.f,
                       kMuted);
  caption->raycastTarget = false;
  return button;
}

// By name, also among hidden objects: the in-level screens are built hidden.
GameObject* FindBuilt(const Scene& scene, std::string_view name) {
  // Walks the scene's own object list and returns the first match, so the name should be unique;
  // gives null when nothing matches.
  for (const auto& object : scene.objects())
    if (object->name() == name) return object.get();
  return nullptr;
}

// The camera is a child of the bus, so its position and angles are local and it rides along with
// the vehicle.
GameObject& InteriorCamera(Scene& scene, GameObject& bus) {
  GameObject& eye = scene.CreateGameObject("InteriorCamera", &bus.transform());
  eye.transform().SetLocalPosition(kDriverEye);
  eye.transform().SetLocalEulerAngles(kDriverLook);
  auto& camera = eye.AddComponent<Camera>();
  camera.fieldOfView = 70.f;
  // The near plane is very close because cabin parts stand right in front of the eye and would
  // otherwise be cut away.
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 1500.f;
  // Starts switched off, so building the controls leaves the current view as it is.
  eye.SetActive(false);
  return eye;
}

}  // namespace

// Returns null, with an error logged, when the bus or the panel is missing. Both are looked up
// before anything is created, so a failed call leaves no half-built controls behind.
Tolv_MobileButtons* BuildTouchControls(Scene& scene) {
  GameObject* bus = scene.FindWithTag("Player");
  GameObject* hud = FindBuilt(scene, "GameplayPanel");
  if (bus == nullptr || hud == nullptr) {
    // Names one missing object only; when both are absent it reports the bus.
    Log::Error("touch controls not built: the scene has no {}", bus == nullptr ? "bus tagged Player" : "GameplayPanel");
    return nullptr;
  }
  const Art pictures;
  GameObject& panel = ui::CreateObject(*hud, "TouchControls", {});
  panel.GetComponent<RectTransform>()->Stretch();
  auto& hub = panel.AddComponent<Tolv_MobileButtons>();

  // Right thumb: the pedals, with the handbrake and nitrous above them.
  hub.gasButton = &Pedal(panel, "GasButton", "GAS", {.anchor = kBottomRight, .position = {-150.f, 190.f}, .size = {160.f, 250.f}},
                         pictures, kGas, kGasPressed);
  // Positions count from the bottom right corner, so a more negative x lies further left: the
  // brake at -370 stands to the left of the gas pedal at -150.
  hub.brakeButton = &Pedal(panel, "BrakeButton", "BRAKE",
                           {.anchor = kBottomRight, .position = {-370.f, 150.f}, .size = {200.f, 170.f}}, pictures,
                           kBrake, kBrakePressed);
  hub.handbrakeButton = &LetterControl(panel, "HandbrakeButton", "P",
                                       {.anchor = kBottomRight, .position = {-150.f, 440.f}, .size = {130.f, 130.f}},
                                       pictures, kHandbrake, 64.f);
  hub.NOSButton = &LetterControl(panel, "NOSButton", "NOS",
                                 {.anchor = kBottomRight, .position = {-370.f, 380.f}, .size = {130.f, 130.f}},
                                 pictures, kNitrous, 36.f);

  // Left thumb: the wheel, or the two steering buttons.
  hub.leftButton = &ArrowControl(panel, "LeftButton", {.anchor = kBottomLeft, .position = {150.f, 170.f}, .size = {180.f, 180.f}},
                                 pictures, 0.f);
  hub.rightButton = &ArrowControl(panel, "RightButton",
                                  {.anchor = kBottomLeft, .position = {370.f, 170.f}, .size = {180.f, 180.f}}, pictures,
                                  180.f);
  // The wheel is 360 wide at x 250, between the arrows at 150 and 370, so the two kinds of
  // steering overlap and need to be shown one at a time.
  hub.steeringWheel = &Wheel(panel, pictures);

  // The view switches between the chase camera and the driver's seat.
  hub.mainCamera = scene.FindWithTag("MainCamera");
  hub.otherCamera = &InteriorCamera(scene, *bus);

  // The click handlers outlive this function, so they capture this Ref by value; capturing the
  // local by reference would leave it dangling.
  const Ref<Tolv_MobileButtons> h = &hub;
  // A parent of their own lets both buttons be hidden with one SetActive call, apart from the
  // driving controls.
  GameObject& hudButtons = ui::CreateObject(panel, "TouchHudButtons", {});
  hudButtons.GetComponent<RectTransform>()->Stretch();
  Text* modeCaption = nullptr;
  Text* viewCaption = nullptr;
  // The buttons are 120 wide and placed at 110 and 260, which leaves 30 units between them.
  Button& mode = HudButton(hudButtons, "SteeringModeButton", 110.f, pictures.wheel, modeCaption);
  mode.onClick.AddListener([h] { h->ChangeController(); });
  // No words are set for this button here; its label goes to the SteeringModeCaption component,
  // whereas the camera button's caption is a fixed word.
  mode.gameObject().AddComponent<SteeringModeCaption>().label = modeCaption;
  Button& view = HudButton(hudButtons, "CameraButton", 260.f, pictures.camera, viewCaption);
  view.onClick.AddListener([h] { h->ChangeCamera(); });
  viewCaption->text = "VIEW";

  // Keyboard play: the hub hides the driving controls; these two go with them.
  if (ControllerTypeInUse(Tolv_Settings::Instance().get()) != ControllerType::Mobile) hudButtons.SetActive(false);
  // The hub component lives on the panel object, so the caller gets a plain pointer and must not
  // delete it.
  return &hub;
}

}  // namespace kb::content
