#include "platform/render/ViewUniforms.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace kb {

glm::vec3 Linear(const Color& c) { return glm::vec3(c.r * c.r, c.g * c.g, c.b * c.b); }
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

namespace {

// The scale a model applies alike on every axis, or none when its axes are stretched
// unequally or not at right angles (the normals would then bend in ways a frame cannot carry).
std::optional<float> UniformScale(const glm::mat4& model) {
  const glm::vec3 x(model[0]), y(model[1]), z(model[2]);
  const float sx = glm::length(x), sy = glm::length(y), sz = glm::length(z);
  if (!(sx > 1e-6f) || std::abs(model[0][3]) + std::abs(model[1][3]) + std::abs(model[2][3]) > 0.0f ||
      model[3][3] != 1.0f)
    return std::nullopt;
  constexpr float kTolerance = 1e-4f;
  if (std::abs(sy - sx) > kTolerance * sx || std::abs(sz - sx) > kTolerance * sx) return std::nullopt;
  const float square = sx * sx;
  if (std::abs(glm::dot(x, y)) > kTolerance * square || std::abs(glm::dot(y, z)) > kTolerance * square ||
      std::abs(glm::dot(z, x)) > kTolerance * square)
    return std::nullopt;
  return sx;
}

}  // namespace

glm::mat4 ShadowLookup() {
  // Slope-free bias against a surface shadowing itself, on top of the caster's polygon offset.
  constexpr float kDepthBias = 0.0015f;
  return glm::scale(glm::translate(glm::mat4(1.0f), {0.5f, 0.5f, 0.5f - kDepthBias}), glm::vec3(0.5f));
}

ViewUniforms MakeViewUniforms(const ViewData& view, const Environment& env, const FramePlan& plan, int shadowMapSize) {
  ViewUniforms v{};
  v.viewProj = view.projection * view.view;
  v.shadowViewProj = ShadowLookup() * plan.shadowViewProj;
  v.cameraPos = view.position;
  v.ambientSky = Linear(env.ambientSky);
  v.ambientGround = Linear(env.ambientGround);
  // Fog fades into the sky the view shows, so distant things sink into its horizon.
  const bool sky = view.clear == ClearFlags::Skybox && env.sky != nullptr;
  v.fogColor = Rgb(sky ? env.sky->sky.horizon : env.fogColor);
  if (env.fog && env.fogEnd > env.fogStart) {
    const float perMetre = 1.0f / (env.fogEnd - env.fogStart);
    v.fogDistance = {perMetre, -env.fogStart * perMetre};
  }
  v.lightCount = static_cast<int>(plan.lights.size());
  v.directionalCount = static_cast<int>(std::count_if(plan.lights.begin(), plan.lights.end(), [](const LightData* l) {
    return l->type == LightType::Directional;
  }));
  for (std::size_t i = 0; i < plan.lights.size(); ++i) {
    const LightData& l = *plan.lights[i];
    const glm::vec3 dir = glm::normalize(l.direction);
    const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
    v.lightPos[i] = l.type == LightType::Directional ? glm::vec4(-dir, 0.0f) : glm::vec4(l.position, type);
    v.lightColor[i] = glm::vec4(Linear(l.color) * l.intensity, l.range);
    v.lightSpot[i] = glm::vec4(dir, std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
  }
  v.shadowStrength = plan.shadows ? env.shadowStrength : 0.0f;
  v.shadowTexel = 1.0f / static_cast<float>(shadowMapSize);
  v.exposure = env.exposure;
  return v;
}

std::optional<ViewUniforms> InObjectFrame(const ViewUniforms& view, const glm::mat4& model) {
  const std::optional<float> scale = UniformScale(model);
  if (!scale) return std::nullopt;
  const glm::mat4 toObject = glm::inverse(model);
  // A direction turns by the model's rotation alone: its transpose, undone of the scale.
  const glm::mat3 turnBack = glm::transpose(glm::mat3(model)) / *scale;
  ViewUniforms v = view;
  v.viewProj = view.viewProj * model;
  v.shadowViewProj = view.shadowViewProj * model;
  v.cameraPos = glm::vec3(toObject * glm::vec4(view.cameraPos, 1.0f));
  v.up = turnBack * view.up;
  v.fogDistance.x = view.fogDistance.x * *scale;
  for (int i = 0; i < view.lightCount; ++i) {
    const glm::vec4& p = view.lightPos[i];
    v.lightPos[i] = p.w == 0.0f ? glm::vec4(turnBack * glm::vec3(p), 0.0f)
                                : glm::vec4(glm::vec3(toObject * glm::vec4(glm::vec3(p), 1.0f)), p.w);
    v.lightColor[i].w = view.lightColor[i].w / *scale;
    v.lightSpot[i] = glm::vec4(turnBack * glm::vec3(view.lightSpot[i]), view.lightSpot[i].w);
  }
  return v;
}

}  // namespace kb
