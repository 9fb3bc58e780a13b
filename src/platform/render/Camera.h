#pragma once
// A camera: perspective (fieldOfView, vertical, in degrees) or orthographic
// (orthographicSize is half the view's height in metres). Enabled cameras on active
// objects draw in order of `depth`, later ones over earlier ones, into their `rect`
// of the screen, or of their `targetTexture` (drawn before any view of the screen, so a
// material showing the texture shows this frame's picture).
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace kb {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  // Drawn into this texture instead of the screen (give it a Linear or Nearest filter: its
  // picture has no smaller levels). Such a view is drawn plainly: see QualityFor.
  std::shared_ptr<Texture> targetTexture;
  // Drawn only on every n-th frame, those where (frame + drawFrameOffset) is a multiple of
  // n: a texture view refreshed at a third of the frame rate costs a third. The lowest
  // quality levels stretch a texture view's n (QualitySettings::TextureViewFrameStep).
  int drawEveryNthFrame = 1;
  int drawFrameOffset = 0;

  // The first enabled camera tagged "MainCamera" in the active scene, or null.
  static Camera* main();

  // Width over height of the rect, on the screen or on the target texture.
  float aspect() const;
  glm::mat4 projectionMatrix() const;
  // A projection of the game's own (a mirror's flip); until reset, the fields above no
  // longer shape the view.
  void SetProjectionMatrix(const glm::mat4& projection) { projection_ = projection; }
  void ResetProjectionMatrix() { projection_.reset(); }
  bool DrawsOnFrame(long frame) const;
  glm::mat4 worldToCameraMatrix() const;
  ViewData View() const;
  // Screen pixels (origin bottom-left) and depth in metres in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<glm::mat4> projection_;
};

}  // namespace kb
