/*
 * Turns a camera's transform and lens settings into matrices, and uses them to fill ViewData for
 * the renderer and to convert between world and screen points. Cameras join the scene's
 * RenderService on enable and leave it on disable, so main() finds only enabled ones.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace kb {

Camera* Camera::main() {
  if (!Engine::exists() || !Engine::current().hasActiveScene()) return nullptr;
  RenderService* render = Engine::current().activeScene().FindService<RenderService>();
  if (render == nullptr) return nullptr;
  for (Camera* c : render->cameras()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

float Camera::aspect() const {
  const glm::vec2 area = targetTexture ? glm::vec2(targetTexture->width(), targetTexture->height()) : Screen::size();
  // rect.z and rect.w are fractions of the target: half the width of 1920x1080 gives 960 / 1080,
  // about 0.89. The floor of 1 avoids dividing by zero height.
  return (area.x * rect.z) / std::max(1.0f, area.y * rect.w);
}

glm::mat4 Camera::projectionMatrix() const {
  // An explicit projection overrides the lens fields.
  if (projection_) return *projection_;
  return orthographic ? OrthographicProjection(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                      : PerspectiveProjection(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

glm::mat4 Camera::worldToCameraMatrix() const {
  // The camera's pose without its scale: scaling a camera object must not distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(pose);
}

ViewData Camera::View() const {
  ViewData v;
  v.view = worldToCameraMatrix();
  v.projection = projectionMatrix();
  v.position = transform().position();
  v.viewport = rect;
  v.clear = clearFlags;
  v.background = backgroundColor;
  v.cullingMask = cullingMask;
  // A bare pointer: the texture must stay alive while the view is in use.
  v.target = targetTexture.get();
  return v;
}

bool Camera::DrawsOnFrame(long frame) const {
  // A lower quality level stretches a texture view's period, and its offset with it, so
  // views that took turns still do.
  const int step = targetTexture ? QualitySettings::TextureViewFrameStep() : 1;
  const long every = static_cast<long>(drawEveryNthFrame) * step;
  // Also catches a period of 0, which the remainder below could not take.
  if (every <= 1) return true;
  // With period 2, offset 1 and step 2 this draws when frame + 2 divides by 4: frames 2, 6, 10.
  // Offset 0 takes 4, 8, 12.
  return (frame + static_cast<long>(drawFrameOffset) * step) % every == 0;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix() * view;
  const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
  const glm::vec2 screen = Screen::size();
  // x and y are pixels with y growing upwards; z is the distance along the camera's z axis, not a
  // depth-buffer value.
  return {(rect.x + (ndc.x * 0.5f + 0.5f) * rect.z) * screen.x, (rect.y + (ndc.y * 0.5f + 0.5f) * rect.w) * screen.y, view.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 point) const {
  const glm::vec2 screen = Screen::size();
  const glm::vec2 ndc{((point.x / screen.x) - rect.x) / rect.z * 2.0f - 1.0f,
                      ((point.y / screen.y) - rect.y) / rect.w * 2.0f - 1.0f};
  const glm::mat4 inverse = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Unprojects the pixel at the near (-1) and far (1) clip planes; dividing by w undoes the
  // perspective. The ray therefore starts on the near plane, not at the camera's position.
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

void Camera::OnEnable() { scene().Service<RenderService>().Add(*this); }
void Camera::OnDisable() { scene().Service<RenderService>().Remove(*this); }

}  // namespace kb
