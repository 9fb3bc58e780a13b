#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Log.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/ShaderSources.h"

namespace kb {
namespace {

constexpr int kShadowMapSize = 1024;

struct MeshUniforms {
  int viewProj, shadowViewProj, texST, texture, shadowMap, color, emission, useVertexColor,
      smoothness, cameraPos, ambientSky, ambientGround, lightCount, lightPos, lightColor,
      lightSpot, shadowStrength, shadowTexel, fogColor, fogRange;
  void Resolve(const GlProgram& p) {
    viewProj = p.Uniform("uViewProj");
    shadowViewProj = p.Uniform("uShadowViewProj");
    texST = p.Uniform("uTexST");
    texture = p.Uniform("uTexture");
    shadowMap = p.Uniform("uShadowMap");
    color = p.Uniform("uColor");
    emission = p.Uniform("uEmission");
    useVertexColor = p.Uniform("uUseVertexColor");
    smoothness = p.Uniform("uSmoothness");
    cameraPos = p.Uniform("uCameraPos");
    ambientSky = p.Uniform("uAmbientSky");
    ambientGround = p.Uniform("uAmbientGround");
    lightCount = p.Uniform("uLightCount");
    lightPos = p.Uniform("uLightPos");
    lightColor = p.Uniform("uLightColor");
    lightSpot = p.Uniform("uLightSpot");
    shadowStrength = p.Uniform("uShadowStrength");
    shadowTexel = p.Uniform("uShadowTexel");
    fogColor = p.Uniform("uFogColor");
    fogRange = p.Uniform("uFogRange");
  }
};

struct Batch {
  const Mesh* mesh;
  int submesh;
  const Material* material;
  int first;  // into the frame's instance matrices
  int count;
  int firstJoint;  // a skinned item's palette in the frame's joints, else -1
  int jointCount;
};

// The programs of one shading kind: rigid instances and the skinned variant.
struct ProgramPair {
  std::unique_ptr<GlProgram> rigid, skinned;
  MeshUniforms rigidU{}, skinnedU{};
  int rigidJointCount = -1, skinnedJointCount = -1;

  bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragment) {
    const std::string rigidVertex = std::string(shaders::kSkinning) + std::string(vertexBody);
    rigid = GlProgram::Build(name, rigidVertex, fragment);
    skinned = GlProgram::Build(name, std::string(shaders::kSkinnedDefine) + rigidVertex, fragment);
    if (!rigid || !skinned) return false;
    rigidU.Resolve(*rigid);
    skinnedU.Resolve(*skinned);
    skinnedJointCount = skinned->Uniform("uJointCount");
    const GLuint block = glGetUniformBlockIndex(skinned->id(), "Joints");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(skinned->id(), block, 0);
    return true;
  }
  const GlProgram& For(bool skin) const { return skin ? *skinned : *rigid; }
  const MeshUniforms& UniformsFor(bool skin) const { return skin ? skinnedU : rigidU; }
};

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Items drawn with the same material and mesh become one instanced draw. Instances go
// near to far, and batches by their nearest instance, so the depth test rejects hidden
// surfaces before they are shaded (the software rasteriser in CI is fill-bound).
void Group(std::vector<const DrawItem*>& items, glm::vec3 eye, std::vector<glm::mat4>& instances,
           std::vector<Batch>& batches) {
  const auto distance = [eye](const DrawItem* item) {
    const glm::vec3 d = item->worldBounds.center - eye;
    return glm::dot(d, d);
  };
  std::sort(items.begin(), items.end(), [&](const DrawItem* a, const DrawItem* b) {
    if (a->material != b->material) return a->material->sortKey() < b->material->sortKey();
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    if (a->submesh != b->submesh) return a->submesh < b->submesh;
    if (a->firstJoint != b->firstJoint) return a->firstJoint < b->firstJoint;
    return distance(a) < distance(b);
  });
  const std::size_t firstBatch = batches.size();
  std::vector<float> nearest;
  for (const DrawItem* item : items) {
    if (batches.size() == firstBatch || batches.back().mesh != item->mesh || batches.back().submesh != item->submesh ||
        batches.back().material != item->material || batches.back().firstJoint != item->firstJoint) {
      batches.push_back({item->mesh, item->submesh, item->material, static_cast<int>(instances.size()), 0,
                         item->firstJoint, item->jointCount});
      nearest.push_back(distance(item));
    }
    instances.push_back(item->model);
    ++batches.back().count;
  }
  std::vector<std::size_t> order(nearest.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
  std::vector<Batch> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(batches[firstBatch + i]);
  std::copy(sorted.begin(), sorted.end(), batches.begin() + static_cast<std::ptrdiff_t>(firstBatch));
}

}  // namespace

glm::mat4 PerspectiveProjection(float fov, float aspect, float nearClip, float farClip) {
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
  const float w = halfHeight * aspect;
  return glm::orthoLH_NO(-w, w, -halfHeight, halfHeight, nearClip, farClip);
}

struct Renderer::Impl {
  std::shared_ptr<void> token = std::make_shared<int>(0);
  GLuint instanceBuffer = 0;
  GLuint jointBuffer = 0;
  int jointAlignment = 1;  // palettes start at multiples of this many matrices
  GLuint emptyVao = 0;
  GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  std::unique_ptr<GlResources> resources;
  ProgramPair lit, unlit, depth;
  std::unique_ptr<GlProgram> sky, overlay;
  std::vector<glm::mat4> instances, jointStaging;
  std::vector<int> jointOffsets;  // by a palette's first joint in the frame, its place in jointStaging
  std::vector<const DrawItem*> opaque, transparent, casters;
  std::vector<Batch> shadowBatches, opaqueBatches;

  ~Impl() {
    resources.reset();
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &jointBuffer);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteBuffers(1, &overlayVbo);
    glDeleteBuffers(1, &overlayEbo);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
  }

  // Every skinned item's palette in one uniform buffer, each where a block may start, and
  // a whole block's room after the last so any of them binds at full size.
  void UploadJoints(const SceneFrame& frame) {
    jointStaging.clear();
    jointOffsets.assign(frame.joints.size(), -1);
    for (const DrawItem& item : frame.items) {
      if (item.firstJoint < 0 || item.firstJoint >= static_cast<int>(frame.joints.size())) continue;
      int& offset = jointOffsets[static_cast<std::size_t>(item.firstJoint)];
      if (offset >= 0) continue;
      offset = static_cast<int>((jointStaging.size() + jointAlignment - 1) / jointAlignment * jointAlignment);
      const int count = std::min({item.jointCount, shaders::kMaxJoints,
                                  static_cast<int>(frame.joints.size()) - item.firstJoint});
      jointStaging.resize(static_cast<std::size_t>(offset));
      jointStaging.insert(jointStaging.end(), frame.joints.begin() + item.firstJoint,
                          frame.joints.begin() + item.firstJoint + count);
    }
    if (jointStaging.empty()) return;
    jointStaging.resize(jointStaging.size() + shaders::kMaxJoints, glm::mat4(1.0f));
    glBindBuffer(GL_UNIFORM_BUFFER, jointBuffer);
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(jointStaging.size() * sizeof(glm::mat4)),
                 jointStaging.data(), GL_STREAM_DRAW);
  }

  // Switches to the batch's variant of `pair` when it differs from `current`, and binds a
  // skinned batch's palette. The uniforms of the variant in use.
  const MeshUniforms& Use(const ProgramPair& pair, const Batch& b, const GlProgram*& current) {
    const bool skin = b.firstJoint >= 0;
    const GlProgram& program = pair.For(skin);
    if (&program != current) {
      program.Use();
      current = &program;
    }
    if (skin) {
      const int offset = jointOffsets[static_cast<std::size_t>(b.firstJoint)];
      glBindBufferRange(GL_UNIFORM_BUFFER, 0, jointBuffer, static_cast<GLintptr>(offset) * sizeof(glm::mat4),
                        shaders::kMaxJoints * sizeof(glm::mat4));
      glUniform1i(pair.skinnedJointCount, std::min(b.jointCount, shaders::kMaxJoints));
    }
    return pair.UniformsFor(skin);
  }

  void BindInstances(const GlMesh& mesh, int first) const {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (unsigned column = 0; column < 4; ++column) {
      glVertexAttribPointer(shaders::kModel0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            ByteOffset(static_cast<std::size_t>(first) * sizeof(glm::mat4) + column * 16));
    }
  }

  void SetMaterial(const MeshUniforms& u, const Material& m) {
    glUniform4fv(u.color, 1, glm::value_ptr(ToVec4(m.color)));
    const glm::vec3 emission = m.emissionEnabled() ? glm::vec3(ToVec4(m.emissionColor)) : glm::vec3(0.0f);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    glUniform1f(u.useVertexColor, m.useVertexColor ? 1.0f : 0.0f);
    glUniform1f(u.smoothness, m.smoothness);
    glUniform4f(u.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? resources->Prepare(*m.mainTexture) : resources->whiteTexture());
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    switch (m.blend) {
      case BlendMode::Opaque: glDisable(GL_BLEND); break;
      case BlendMode::Alpha: glEnable(GL_BLEND); glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
      case BlendMode::Additive: glEnable(GL_BLEND); glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    }
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::Create() {
  auto impl = std::make_unique<Impl>();
  const bool built = impl->lit.Build("lit", shaders::kMeshVertex, shaders::kLitFragment) &&
                     impl->unlit.Build("unlit", shaders::kMeshVertex, shaders::kUnlitFragment) &&
                     impl->depth.Build("shadow", shaders::kDepthVertex, shaders::kDepthFragment);
  impl->sky = GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  impl->overlay = GlProgram::Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
  if (!built || !impl->sky || !impl->overlay) return nullptr;

  glGenBuffers(1, &impl->instanceBuffer);
  glGenBuffers(1, &impl->jointBuffer);
  GLint alignment = 1;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  impl->jointAlignment = std::max(1, static_cast<int>((alignment + sizeof(glm::mat4) - 1) / sizeof(glm::mat4)));
  glGenVertexArrays(1, &impl->emptyVao);
  impl->resources = std::make_unique<GlResources>(impl->token, impl->instanceBuffer);

  glGenVertexArrays(1, &impl->overlayVao);
  glGenBuffers(1, &impl->overlayVbo);
  glGenBuffers(1, &impl->overlayEbo);
  glBindVertexArray(impl->overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->overlayVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->overlayEbo);
  constexpr GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, color)));
  glBindVertexArray(0);

  glGenTextures(1, &impl->shadowTexture);
  glBindTexture(GL_TEXTURE_2D, impl->shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &impl->shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, impl->shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, impl->shadowTexture, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool shadowOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!shadowOk) {
    Log::Error("The shadow map framebuffer is incomplete; shadows are off");
    glDeleteFramebuffers(1, &impl->shadowFbo);
    impl->shadowFbo = 0;
  }
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::BeginFrame(glm::ivec2 size) {
  size_ = glm::max(size, glm::ivec2(1));
  stats_ = {};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Render(const ViewData& view, const SceneFrame& frame) {
  Impl& m = *impl_;
  const Environment& env = frame.environment;
  const glm::mat4 viewProj = view.projection * view.view;
  const Frustum frustum(viewProj);
  const glm::vec3 cameraForward = glm::normalize(glm::vec3(glm::inverse(view.view)[2]));

  // Lights: directional ones first (a shadow caster leading), then the local lights that
  // can reach the view, nearest first.
  std::vector<const LightData*> lights;
  for (const LightData& light : frame.lights) {
    if (light.intensity <= 0.0f) continue;
    if (light.type == LightType::Directional || frustum.IntersectsSphere(light.position, light.range)) {
      lights.push_back(&light);
    }
  }
  std::stable_sort(lights.begin(), lights.end(), [&](const LightData* a, const LightData* b) {
    const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
    if (da != db) return da;
    if (da) return a->castsShadows && !b->castsShadows;
    return glm::length(a->position - view.position) - a->range <
           glm::length(b->position - view.position) - b->range;
  });
  if (lights.size() > static_cast<std::size_t>(shaders::kMaxLights)) lights.resize(shaders::kMaxLights);
  stats_.lights = static_cast<int>(lights.size());

  const bool shadows = m.shadowFbo != 0 && env.shadowDistance > 0.0f && !lights.empty() &&
                       lights[0]->type == LightType::Directional && lights[0]->castsShadows;
  glm::mat4 shadowViewProj(0.0f);
  if (shadows) {
    const float radius = env.shadowDistance * 0.6f;
    const glm::vec3 center = view.position + cameraForward * (env.shadowDistance * 0.5f);
    const glm::vec3 dir = glm::normalize(lights[0]->direction);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 lightView = glm::lookAtLH(center - dir * (radius + 50.0f), center, up);
    // Move the map in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    const glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) / texel) * texel;
    lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
    shadowViewProj = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + 100.0f) * lightView;
  }

  m.instances.clear();
  m.opaque.clear();
  m.transparent.clear();
  m.casters.clear();
  m.shadowBatches.clear();
  m.opaqueBatches.clear();
  const Frustum shadowFrustum(shadows ? shadowViewProj : viewProj);
  for (const DrawItem& item : frame.items) {
    if (item.mesh == nullptr || item.material == nullptr || item.mesh->triangles(item.submesh).empty()) continue;
    if (item.material->shader == ShaderKind::Sky) continue;
    if ((view.cullingMask & (1u << (static_cast<unsigned>(item.layer) & 31u))) == 0) continue;
    if (shadows && item.castShadows && !item.material->transparent() && shadowFrustum.Intersects(item.worldBounds)) {
      m.casters.push_back(&item);
    }
    if (!frustum.Intersects(item.worldBounds)) {
      ++stats_.culledItems;
      continue;
    }
    ++stats_.visibleItems;
    (item.material->transparent() ? m.transparent : m.opaque).push_back(&item);
  }
  Group(m.casters, view.position, m.instances, m.shadowBatches);
  Group(m.opaque, view.position, m.instances, m.opaqueBatches);
  std::sort(m.transparent.begin(), m.transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
    return glm::dot(a->worldBounds.center - view.position, a->worldBounds.center - view.position) >
           glm::dot(b->worldBounds.center - view.position, b->worldBounds.center - view.position);
  });
  const int firstTransparent = static_cast<int>(m.instances.size());
  for (const DrawItem* item : m.transparent) m.instances.push_back(item->model);

  glBindBuffer(GL_ARRAY_BUFFER, m.instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instances.size() * sizeof(glm::mat4)),
               m.instances.data(), GL_STREAM_DRAW);
  m.UploadJoints(frame);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  if (shadows) {
    glBindFramebuffer(GL_FRAMEBUFFER, m.shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    for (const GlProgram* p : {m.depth.rigid.get(), m.depth.skinned.get()}) {
      p->Use();
      glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    }
    const GlProgram* shadowProgram = nullptr;
    for (const Batch& b : m.shadowBatches) {
      m.Use(m.depth, b, shadowProgram);
      const GlMesh& gl = m.resources->Prepare(*b.mesh);
      m.BindInstances(gl, b.first);
      const auto [firstIndex, count] = gl.submeshes[static_cast<std::size_t>(b.submesh)];
      glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, ByteOffset(static_cast<std::size_t>(firstIndex) * 4), b.count);
      ++stats_.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  const glm::ivec4 vp(std::lround(view.viewport.x * static_cast<float>(size_.x)),
                      std::lround(view.viewport.y * static_cast<float>(size_.y)),
                      std::lround(view.viewport.z * static_cast<float>(size_.x)),
                      std::lround(view.viewport.w * static_cast<float>(size_.y)));
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  switch (view.clear) {
    case ClearFlags::Skybox:
    case ClearFlags::SolidColor: {
      const Color bg = view.clear == ClearFlags::Skybox && env.sky != nullptr ? env.sky->sky.horizon : view.background;
      glClearColor(bg.r, bg.g, bg.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case ClearFlags::Nothing: break;
  }
  glDisable(GL_SCISSOR_TEST);

  // Per-view uniforms for the two mesh programs.
  glm::vec4 lightPos[shaders::kMaxLights], lightColor[shaders::kMaxLights], lightSpot[shaders::kMaxLights];
  for (std::size_t i = 0; i < lights.size(); ++i) {
    const LightData& l = *lights[i];
    const glm::vec3 dir = glm::normalize(l.direction);
    const float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
    lightPos[i] = l.type == LightType::Directional ? glm::vec4(-dir, 0.0f) : glm::vec4(l.position, type);
    lightColor[i] = glm::vec4(glm::vec3(ToVec4(l.color)) * l.intensity, l.range);
    lightSpot[i] = glm::vec4(dir, std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
  }
  const glm::vec2 fogRange = env.fog ? glm::vec2(env.fogStart, env.fogEnd) : glm::vec2(0.0f);
  for (const auto& [program, u] : {std::pair{m.lit.rigid.get(), m.lit.rigidU}, std::pair{m.lit.skinned.get(), m.lit.skinnedU},
                                   std::pair{m.unlit.rigid.get(), m.unlit.rigidU},
                                   std::pair{m.unlit.skinned.get(), m.unlit.skinnedU}}) {
    program->Use();
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(shadowViewProj));
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(view.position));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(glm::vec3(ToVec4(env.ambientSky))));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(glm::vec3(ToVec4(env.ambientGround))));
    glUniform1i(u.lightCount, static_cast<int>(lights.size()));
    glUniform4fv(u.lightPos, shaders::kMaxLights, glm::value_ptr(lightPos[0]));
    glUniform4fv(u.lightColor, shaders::kMaxLights, glm::value_ptr(lightColor[0]));
    glUniform4fv(u.lightSpot, shaders::kMaxLights, glm::value_ptr(lightSpot[0]));
    glUniform1f(u.shadowStrength, shadows ? env.shadowStrength : 0.0f);
    glUniform2f(u.shadowTexel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    glUniform3fv(u.fogColor, 1, glm::value_ptr(glm::vec3(ToVec4(env.fogColor))));
    glUniform2fv(u.fogRange, 1, glm::value_ptr(fogRange));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m.shadowTexture);

  const GlProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  const auto draw = [&](const Batch& b) {
    const GlProgram* before = current;
    const MeshUniforms& u = m.Use(b.material->shader == ShaderKind::Unlit ? m.unlit : m.lit, b, current);
    if (current != before || b.material != currentMaterial) {
      m.SetMaterial(u, *b.material);
      currentMaterial = b.material;
    }
    const GlMesh& gl = m.resources->Prepare(*b.mesh);
    m.BindInstances(gl, b.first);
    const auto [firstIndex, indexCount] = gl.submeshes[static_cast<std::size_t>(b.submesh)];
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, ByteOffset(static_cast<std::size_t>(firstIndex) * 4), b.count);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<long long>(indexCount / 3) * b.count;
  };

  // Depth first, then light each visible pixel once: streets of facades overlap many
  // times over, and lighting is the expensive part on a software rasteriser.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  for (const GlProgram* p : {m.depth.rigid.get(), m.depth.skinned.get()}) {
    p->Use();
    glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  }
  const GlProgram* depthProgram = nullptr;
  for (const Batch& b : m.opaqueBatches) {
    m.Use(m.depth, b, depthProgram);
    if (b.material->doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    const GlMesh& gl = m.resources->Prepare(*b.mesh);
    m.BindInstances(gl, b.first);
    const auto [firstIndex, count] = gl.submeshes[static_cast<std::size_t>(b.submesh)];
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, ByteOffset(static_cast<std::size_t>(firstIndex) * 4), b.count);
    ++stats_.drawCalls;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_FALSE);
  for (const Batch& b : m.opaqueBatches) draw(b);

  if (view.clear == ClearFlags::Skybox && env.sky != nullptr) {
    const SkyParams& s = env.sky->sky;
    m.sky->Use();
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glUniformMatrix4fv(m.sky->Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProj)));
    glUniform3fv(m.sky->Uniform("uCameraPos"), 1, glm::value_ptr(view.position));
    glUniform3fv(m.sky->Uniform("uZenith"), 1, glm::value_ptr(glm::vec3(ToVec4(s.zenith))));
    glUniform3fv(m.sky->Uniform("uHorizon"), 1, glm::value_ptr(glm::vec3(ToVec4(s.horizon))));
    glUniform3fv(m.sky->Uniform("uGround"), 1, glm::value_ptr(glm::vec3(ToVec4(s.ground))));
    glUniform3fv(m.sky->Uniform("uSunDir"), 1, glm::value_ptr(s.sunDirection));
    glUniform3fv(m.sky->Uniform("uSunColor"), 1, glm::value_ptr(glm::vec3(ToVec4(s.sunColor))));
    glUniform1f(m.sky->Uniform("uSunSize"), s.sunSize);
    glUniform1f(m.sky->Uniform("uHaze"), s.haze);
    glUniform1f(m.sky->Uniform("uClouds"), s.clouds);
    glUniform3fv(m.sky->Uniform("uCloudColor"), 1, glm::value_ptr(glm::vec3(ToVec4(s.cloudColor))));
    glUniform1f(m.sky->Uniform("uTime"), env.time);
    glBindVertexArray(m.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    current = nullptr;
    currentMaterial = nullptr;
  }

  glDepthMask(GL_FALSE);
  for (std::size_t i = 0; i < m.transparent.size(); ++i) {
    const DrawItem& item = *m.transparent[i];
    draw({item.mesh, item.submesh, item.material, firstTransparent + static_cast<int>(i), 1, item.firstJoint,
          item.jointCount});
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  stats_.drawCalls += stats_.shadowDrawCalls;
}

void Renderer::DrawOverlay(const DrawList2D& list) {
  if (list.empty()) return;
  Impl& m = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m.overlay->Use();
  glUniform2f(m.overlay->Uniform("uScreenSize"), static_cast<float>(size_.x), static_cast<float>(size_.y));
  glUniform1i(m.overlay->Uniform("uTexture"), 0);
  const int sdfLocation = m.overlay->Uniform("uSdf");
  glBindVertexArray(m.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawCommand2D& c : list.commands()) {
    if (c.indexCount == 0) continue;
    if (c.clip.z >= 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                static_cast<GLsizei>(std::ceil(c.clip.z)), static_cast<GLsizei>(std::ceil(c.clip.w)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, c.texture != nullptr ? m.resources->Prepare(*c.texture) : m.resources->whiteTexture());
    glUniform1f(sdfLocation, c.sdf ? 1.0f : 0.0f);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   ByteOffset(c.firstIndex * sizeof(std::uint32_t)));
    ++stats_.overlayDrawCalls;
    ++stats_.drawCalls;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace kb
