#include "vehicle_ui/Tolv_UISteeringWheelController.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/Tolv_Settings.h"

namespace kb {
namespace {

// Degrees below which the wheel counts as centred.
constexpr float kCentredAngle = 1e-5f;

}  // namespace

const Tolv_Settings& Tolv_UISteeringWheelController::settings() {
  if (!settings_) settings_ = Tolv_Settings::Instance();
  return *settings_;
}

void Tolv_UISteeringWheelController::Awake() { wheelImage = GetComponent<Image>(); }

void Tolv_UISteeringWheelController::SetUpWheel() {
  GameObject& object = wheelImage->gameObject();
  wheelObject = &object;
  wheelRect = object.GetComponent<RectTransform>();
  wheelCanvasGroup = object.GetComponent<CanvasGroup>();
  if (wheelRect) centerPoint = glm::vec2(wheelRect->transform().position());

  EventTrigger* trigger = object.GetComponent<EventTrigger>();
  if (trigger == nullptr) trigger = &object.AddComponent<EventTrigger>();
  wheelEventTrigger = trigger;
  // The trigger may outlive this component: each handler checks that the wheel is still there.
  const Ref<Tolv_UISteeringWheelController> self = this;
  trigger->Add(EventTriggerType::PointerDown, [self](PointerEventData& e) {
    if (auto* wheel = self.getOrNull()) wheel->OnWheelPressed(e);
  });
  trigger->Add(EventTriggerType::Drag, [self](PointerEventData& e) {
    if (auto* wheel = self.getOrNull()) wheel->OnWheelDragged(e);
  });
  trigger->Add(EventTriggerType::EndDrag, [self](PointerEventData&) {
    if (auto* wheel = self.getOrNull()) wheel->OnWheelReleased();
  });
  // A tap that never became a drag lets go too; otherwise the wheel would stay stuck where
  // the tap caught it.
  trigger->Add(EventTriggerType::PointerUp, [self](PointerEventData&) {
    if (auto* wheel = self.getOrNull()) wheel->OnWheelReleased();
  });
}

float Tolv_UISteeringWheelController::AngleFromUp(glm::vec2 point) const {
  const glm::vec2 up{0.f, 1.f};
  const glm::vec2 arm = point - centerPoint;
  const float lengths = glm::length(arm) * glm::length(up);
  if (lengths < 1e-15f) return 0.f;
  const float cosine = std::clamp(glm::dot(up, arm) / lengths, -1.f, 1.f);
  return glm::degrees(std::acos(cosine));
}

void Tolv_UISteeringWheelController::OnWheelPressed(PointerEventData& event) {
  event.Use();
  isHeld = true;
  // The centre is taken afresh: the canvas may have been fitted to a new window size since set-up.
  if (wheelRect) centerPoint = glm::vec2(wheelRect->transform().position());
  pointerPoint = event.position;
  lastPointerAngle = AngleFromUp(pointerPoint);
}

void Tolv_UISteeringWheelController::OnWheelDragged(PointerEventData& event) {
  event.Use();
  pointerPoint = event.position;
}

void Tolv_UISteeringWheelController::OnWheelReleased() { isHeld = false; }

void Tolv_UISteeringWheelController::SteeringWheelControlling() {
  if (!wheelCanvasGroup || !wheelRect || !SteeringWheelInUse(settings())) {
    if (GameObject* object = wheelObject.getOrNull()) object->SetActive(false);
    return;
  }
  if (!wheelObject->activeSelf()) wheelObject->SetActive(true);

  if (isHeld) {
    pointerAngle = AngleFromUp(pointerPoint);
    if (glm::distance(pointerPoint, centerPoint) > steeringWheelCenterDeadZoneRadius) {
      // The angle from up is unsigned, so which side of the centre the pointer is on gives the
      // sense of the turn: moving away from up on the right turns clockwise.
      const float delta = pointerAngle - lastPointerAngle;
      steeringWheelAngle += pointerPoint.x > centerPoint.x ? delta : -delta;
    }
    steeringWheelAngle =
        std::clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    lastPointerAngle = pointerAngle;
  }

  if (!isHeld && std::abs(steeringWheelAngle) > kCentredAngle) {
    const float step = std::abs(steeringWheelResetPosSpeed);
    if (step > std::abs(steeringWheelAngle)) {
      steeringWheelAngle = 0.f;
    } else {
      steeringWheelAngle += steeringWheelAngle > 0.f ? -step : step;
    }
  }

  wheelRect->transform().SetEulerAngles({0.f, 0.f, -steeringWheelAngle});
}

float Tolv_UISteeringWheelController::GetSteeringWheelInput() const {
  // nearbyint rounds halves to the even neighbour.
  return std::nearbyint(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100.f) / 100.f;
}

void Tolv_UISteeringWheelController::Update() {
  if (!SteeringWheelInUse(settings())) return;
  if (!wheelRect && wheelImage) SetUpWheel();
  SteeringWheelControlling();
  input = GetSteeringWheelInput();
}

void Tolv_UISteeringWheelController::OnDisable() {
  input = 0.f;
  isHeld = false;
}

}  // namespace kb
