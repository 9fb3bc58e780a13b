#pragma once
// The on-screen steering wheel: an image the player grabs and turns like a real wheel, up
// to a turn and a half each way; let go, it springs back to the centre. Its angle, as a
// fraction of the full lock in steps of 0.01, is the steering the touch controls send.
//
// The wheel lives on an image widget with a CanvasGroup; it wires its press, drag and
// release handlers into the image's EventTrigger the first frame wheel steering is on.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace kb {

struct Tolv_Settings;
class CanvasGroup;
class EventTrigger;
class GameObject;
class Image;
class RectTransform;

class Tolv_UISteeringWheelController final : public Component {
 public:
  Ref<GameObject> wheelObject;
  Ref<Image> wheelImage;  // on this object, taken when the component is created
  float input = 0.f;      // -1..1 in steps of 0.01
  float steeringWheelAngle = 0.f;                  // degrees, positive = turned right
  float steeringWheelMaximumsteerAngle = 270.f;    // degrees each way
  float steeringWheelResetPosSpeed = 20.f;         // degrees per frame back toward the centre
  float steeringWheelCenterDeadZoneRadius = 5.f;   // screen units around the centre that turn nothing
  Ref<RectTransform> wheelRect;
  Ref<CanvasGroup> wheelCanvasGroup;
  float lastPointerAngle = 0.f, pointerAngle = 0.f;  // degrees from the wheel's up direction
  bool isHeld = false;
  glm::vec2 centerPoint{0.f};   // screen units
  glm::vec2 pointerPoint{0.f};  // screen units
  Ref<EventTrigger> wheelEventTrigger;

  float GetSteeringWheelInput() const;
  bool isSteeringWheelPressed() const { return isHeld; }
  // The wheel's step of one frame: follow the held pointer or spring back, and show the angle.
  void SteeringWheelControlling();

  void OnWheelPressed(PointerEventData& event);
  void OnWheelDragged(PointerEventData& event);
  void OnWheelReleased();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  const Tolv_Settings& settings();
  void SetUpWheel();
  // Unsigned angle in degrees between the wheel's up direction and the pointer, seen from the centre.
  float AngleFromUp(glm::vec2 point) const;

  Ref<const Tolv_Settings> settings_;
};

}  // namespace kb
