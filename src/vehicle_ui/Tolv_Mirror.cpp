/*
 * Sets itself up in the first update, scaling the camera projection's x by -1, and from the next
 * one ties the camera's enabled state to the vehicle's canControl.
 */
#include "vehicle_ui/Tolv_Mirror.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "vehicle/Tolv_CarControllerV3.h"

namespace kb {

void Tolv_Mirror::SetUp() {
  setUp_ = true;
  mirrorCamera = GetComponent<Camera>();
  if (mirrorCamera) {
    // Reset first, because flipping an already flipped matrix would undo it.
    mirrorCamera->ResetProjectionMatrix();
    mirrorCamera->SetProjectionMatrix(mirrorCamera->projectionMatrix() * glm::scale(glm::mat4(1.f), {-1.f, 1.f, 1.f}));
  }
  carController = GetComponentInParent<Tolv_CarControllerV3>();
}

void Tolv_Mirror::Update() {
  if (!setUp_) return SetUp();
  if (mirrorCamera && carController) mirrorCamera->SetEnabled(carController->canControl);
}

}  // namespace kb
