#pragma once
// Draws SceneFrames and overlays with OpenGL 3.3. Per camera: frustum culling of every
// item, opaque items grouped by material and mesh into instanced draws (a city of
// thousands of boxes in a few dozen calls), laid into depth first and then lit once per
// visible pixel, the sky behind them, then blended items back to front. The first
// shadow-casting directional light gets a shadow map covering the nearest
// `shadowDistance` metres in front of the camera.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/render/RenderFrame.h"

namespace kb {

class Renderer {
 public:
  // Needs a current GL 3.3 core context; null (logged) when a shader fails to build.
  static std::unique_ptr<Renderer> Create();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Starts a frame on the default framebuffer of this size and resets the stats.
  void BeginFrame(glm::ivec2 framebufferSize);
  void Render(const ViewData& view, const SceneFrame& frame);
  void DrawOverlay(const DrawList2D& list);
  const RenderStats& stats() const { return stats_; }
  glm::ivec2 framebufferSize() const { return size_; }

 private:
  struct Impl;
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  RenderStats stats_;
  glm::ivec2 size_{1, 1};
};

// The projection the renderer expects for a camera (left-handed view space, GL clip).
glm::mat4 PerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearClip, float farClip);

}  // namespace kb
