#pragma once
// Screen-space triangles (the UI canvas, developer overlays) in window pixels with the
// origin at the bottom-left. Commands that share a texture and clip merge into one draw.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

namespace kb {

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct DrawCommand2D {
  const Texture* texture = nullptr;  // none: plain colour
  bool sdf = false;                  // the texture is a signed-distance font atlas
  glm::vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};  // x, y, width, height; negative size = no clip
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class DrawList2D {
 public:
  // Corners in order bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
               const Texture* texture, bool sdf = false);
  void AddRect(glm::vec2 min, glm::vec2 max, Color color, const Texture* texture = nullptr,
               glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1}, bool sdf = false);
  // Untextured quads are drawn with this signed-distance atlas's solid texel from now on,
  // so they merge into one draw with the text around them.
  void SetSolid(const Texture* sdfAtlas, glm::vec2 solidUV);
  void PushClip(glm::vec4 rect);
  void PopClip();
  void Clear();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<DrawCommand2D>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }

 private:
  DrawCommand2D& CommandFor(const Texture* texture, bool sdf);
  glm::vec4 currentClip() const;

  std::vector<Vertex2D> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand2D> commands_;
  std::vector<glm::vec4> clips_;
  const Texture* solidAtlas_ = nullptr;
  glm::vec2 solidUV_{0.0f};
};

}  // namespace kb
