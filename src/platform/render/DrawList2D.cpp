/*
 * Gathers 2D quads into one shared vertex array and one index array, cut into commands that each
 * cover a run of indices with the same texture, sdf flag and clip. AddRect builds the corners for
 * AddQuad, which has CommandFor pick the command to extend. A clip affects the quads added while
 * it is on top of the stack, and so does the atlas from SetSolid from then on; Clear drops quads
 * and clips but keeps that atlas.
 */
#include "platform/render/DrawList2D.h"

#include <algorithm>

#include "platform/render/Color.h"

namespace kb {

glm::vec4 DrawList2D::currentClip() const {
  return clips_.empty() ? glm::vec4(0.0f, 0.0f, -1.0f, -1.0f) : clips_.back();
}

void DrawList2D::PushClip(glm::vec4 rect) {
  if (!clips_.empty() && clips_.back().z >= 0.0f) {
    // Nested clips intersect.
    const glm::vec4 outer = clips_.back();
    const float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
    const float x1 = std::min(rect.x + rect.z, outer.x + outer.z);
    const float y1 = std::min(rect.y + rect.w, outer.y + outer.w);
    // Rects that don't meet get size 0, which hides everything; a negative size would mean no
    // clip. Example: {80, 20, 50, 50} inside {0, 0, 100, 100} becomes {80, 20, 20, 50}.
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(rect);
}

void DrawList2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList2D::SetSolid(const Texture* sdfAtlas, glm::vec2 solidUV) {
  solidAtlas_ = sdfAtlas;
  solidUV_ = solidUV;
}

void DrawList2D::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

DrawCommand2D& DrawList2D::CommandFor(const Texture* texture, bool sdf) {
  const glm::vec4 clip = currentClip();
  if (!commands_.empty()) {
    DrawCommand2D& last = commands_.back();
    // Only the last command may grow, which keeps quads in the order they were added: textures A,
    // B, A make three commands.
    if (last.texture == texture && last.sdf == sdf && last.clip == clip) return last;
  }
  DrawCommand2D command;
  command.texture = texture;
  command.sdf = sdf;
  command.clip = clip;
  command.firstIndex = static_cast<std::uint32_t>(indices_.size());
  return commands_.emplace_back(command);
}

void DrawList2D::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], Color color,
                         const Texture* texture, bool sdf) {
  // A clear quad (an input catcher, a faded-out panel) changes no pixel, but blending it
  // would still cost every pixel it covers.
  if (color.a <= 0.0f) return;
  const bool solid = texture == nullptr && solidAtlas_ != nullptr;
  // This must run before the indices are appended, as a new command takes their current count as
  // its firstIndex.
  DrawCommand2D& command = solid ? CommandFor(solidAtlas_, true) : CommandFor(texture, sdf);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], solid ? solidUV_ : uvs[i], ToVec4(color)});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  command.indexCount += 6;
}

void DrawList2D::AddRect(glm::vec2 min, glm::vec2 max, Color color, const Texture* texture,
                         glm::vec2 uvMin, glm::vec2 uvMax, bool sdf) {
  const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
  AddQuad(corners, uvs, color, texture, sdf);
}

}  // namespace kb
