#pragma once
// Draws SceneFrames and overlays with OpenGL 3.3. Per camera: the frame is planned
// (FramePlan: lights, shadow fitting, culling, instanced batches), then drawn in passes:
// the sun's shadow map, depth alone for the near batches, colour (the near batches shaded
// only at the depths kept), the sky behind, blended items back to front, and at the quality levels
// that draw the scene below the window's size or smooth its edges, a pass filtering the
// finished scene onto the window.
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
  // Views drawn smaller or smoothed go to an off-screen target; this filters it onto the
  // window (DrawOverlay does it first, so a frame's overlay lies on top of its scene).
  void ResolveScene();
  void DrawOverlay(const DrawList2D& list);
  const RenderStats& stats() const { return stats_; }
  // Meshes given their GPU copy since the renderer started (each at its first draw).
  std::uint64_t meshesMade() const;
  // Counts the fragments each pass shades into stats() (waits for the GPU after every
  // pass: for measuring, not for play). False when the driver cannot count them.
  bool CountFragments(bool on);
  glm::ivec2 framebufferSize() const { return size_; }
  // Draws with one more of the renderer's programs into a tiny off-screen target. A
  // software driver compiles a program at its first draw, not at link, so calling this
  // once a frame while a light scene shows keeps that cost out of the first heavy frame.
  // False once every program has been drawn.
  bool WarmUpNextProgram();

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
