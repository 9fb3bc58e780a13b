#pragma once
// The values every mesh program reads for one view: its matrices, eye, lights and fog, as
// the shaders take them (linear colours, directions toward a sun). Plain data worked out
// without a GL context.
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/FramePlan.h"
#include "platform/render/ShaderSources.h"

namespace kb {

// Content writes colours as display values; lighting adds them up in linear terms.
glm::vec3 Linear(const Color& c);
glm::vec3 Rgb(const Color& c);

struct ViewUniforms {
  glm::mat4 viewProj{1.0f};
  glm::mat4 shadowViewProj{0.0f};  // from the light's clip space on into ShadowLookup's
  glm::vec3 cameraPos{0.0f}, up{0.0f, 1.0f, 0.0f}, ambientSky{0.0f}, ambientGround{0.0f}, fogColor{0.0f};
  // The fog's share at a distance d from the eye (in the frame's units) is
  // clamp(d * x + y, 0, 1): none with the fog off.
  glm::vec2 fogDistance{0.0f};
  int lightCount = 0, directionalCount = 0;
  glm::vec4 lightPos[shaders::kMaxLights]{}, lightColor[shaders::kMaxLights]{}, lightSpot[shaders::kMaxLights]{};
  float shadowStrength = 0.0f, exposure = 1.0f, shadowTexel = 1.0f;
};

// From the light's clip space into the shadow map's texture coordinates and the depth a
// surface compares there, less a small bias.
glm::mat4 ShadowLookup();

ViewUniforms MakeViewUniforms(const ViewData& view, const Environment& env, const FramePlan& plan, int shadowMapSize);

// The same view seen from an object's own frame, for drawing the object alone: its vertices
// are then lit and projected where they stand, with no model matrix to fetch or apply. Only
// for a model that turns, moves and scales alike on every axis (lengths and angles keep,
// so the lighting's dot products and distances hold); none for a stretched or sheared one.
std::optional<ViewUniforms> InObjectFrame(const ViewUniforms& view, const glm::mat4& model);

}  // namespace kb
