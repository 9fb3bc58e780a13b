/*
 * Draws a scene's views and a 2D overlay through OpenGL. Render has PlanFrame sort the frame into
 * batches, uploads the matrices and joint palettes those batches index, then runs the shadow,
 * depth, opaque, sky and blended passes in that order, the last three tested against the depth
 * laid down before them. BeginFrame has to open a frame, since it fixes the window size and zeroes
 * the counts, and ResolveScene, which DrawOverlay calls itself, brings an off-screen scene to the
 * window. The passes share GL's global state and a record of the program and material last set,
 * which must be cleared whenever something else changes that state.
 */
#include "platform/render/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Log.h"
#include "platform/render/FramePlan.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResources.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ViewUniforms.h"

namespace kb {
namespace {

// Big enough that handing over costs little beside the work it lets start early.
constexpr long long kHandOverTriangles = 12000;

// Asked by both DepthPrepass and OpaquePass, so they agree on which batches already have their
// depth written. If the two answers differed, a batch could be drawn through another transform
// than in the pre-pass and lose the depth test to itself.
bool DrawnInDepthPrepass(const RenderBatch& b, const RenderQuality& quality) {
  return quality.depthPrepass && EarnsDepthPrepass(b);
}

// With a buffer bound, GL takes a byte offset into it where the signature asks for a pointer.
const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }


// Locations belong to one linked program, so each variant keeps its own copy, and a value set
// through one program does not reach the others.
struct MeshUniforms {
  int viewProj, shadowViewProj, texST, texture, shadowMap, color, emission, useVertexColor, smoothness, cameraPos,
      ambientSky, ambientGround, lightCount, directionalCount, lightPos, lightColor, lightSpot, shadowStrength, shadowTexel,
      fog, fogColor, fogDistance, shininess, up, exposure, jointCount;
  // The strings have to match the uniform names in the shader sources. Needs a program that built,
  // which is why ProgramPair::Build checks for null first.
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
    directionalCount = p.Uniform("uDirectionalCount");
    lightPos = p.Uniform("uLightPos");
    lightColor = p.Uniform("uLightColor");
    lightSpot = p.Uniform("uLightSpot");
    shadowStrength = p.Uniform("uShadowStrength");
    shadowTexel = p.Uniform("uShadowTexel");
    fog = p.Uniform("uFog");
    fogColor = p.Uniform("uFogColor");
    fogDistance = p.Uniform("uFogDistance");
    shininess = p.Uniform("uShininess");
    up = p.Uniform("uUp");
    exposure = p.Uniform("uExposure");
    jointCount = p.Uniform("uJointCount");
  }
};

// There is a single sky program, so Create fills this once, and SkyPass sets all of the fields
// each time it draws.
struct SkyUniforms {
  int invViewProj, cameraPos, zenith, horizon, ground, sunDir, sunColor, sunSize, haze, clouds, cloudColor, time;
  void Resolve(const GlProgram& p) {
    invViewProj = p.Uniform("uInvViewProj");
    cameraPos = p.Uniform("uCameraPos");
    zenith = p.Uniform("uZenith");
    horizon = p.Uniform("uHorizon");
    ground = p.Uniform("uGround");
    sunDir = p.Uniform("uSunDir");
    sunColor = p.Uniform("uSunColor");
    sunSize = p.Uniform("uSunSize");
    haze = p.Uniform("uHaze");
    clouds = p.Uniform("uClouds");
    cloudColor = p.Uniform("uCloudColor");
    time = p.Uniform("uTime");
  }
};

// One shading kind's programs: for instances and the skinned variant, and, where the vertex
// stage does the lighting, for an object drawn alone.
struct ProgramPair {
  // `placed` stays null unless Build is asked for it; Use and ForEach test for that, while they
  // take the other two as present.
  std::unique_ptr<GlProgram> rigid, placed, skinned;
  MeshUniforms rigidU{}, placedU{}, skinnedU{};

  // The variant's define goes in front of the whole vertex text, so it governs the placement code
  // as well as the prefix and body. On false some programs may exist with their locations
  // unresolved, so the pair must not be drawn with.
  bool Build(std::string_view name, std::string_view prefix, std::string_view vertexBody, std::string_view fragment,
             bool withPlaced = false) {
    const std::string vertex = std::string(shaders::kPlacement) + std::string(prefix) + std::string(vertexBody);
    rigid = GlProgram::Build(name, vertex, fragment);
    if (withPlaced) placed = GlProgram::Build(name, std::string(shaders::kPlacedDefine) + vertex, fragment);
    skinned = GlProgram::Build(name, std::string(shaders::kSkinnedDefine) + vertex, fragment);
    if (!rigid || (withPlaced && !placed) || !skinned) return false;
    rigidU.Resolve(*rigid);
    if (placed) placedU.Resolve(*placed);
    skinnedU.Resolve(*skinned);
    // Ties the palette to binding point 0, where Use and WarmUpNextProgram bind their joint
    // buffers. A program without an active Joints block gives GL_INVALID_INDEX, which has no
    // binding to set.
    const GLuint block = glGetUniformBlockIndex(skinned->id(), "Joints");
    if (block != GL_INVALID_INDEX) glUniformBlockBinding(skinned->id(), block, 0);
    return true;
  }
  // Calls `f` with a program and that same program's locations. Works only after a Build that
  // returned true, as `rigid` and `skinned` are followed without a test.
  template <class F>
  void ForEach(F&& f) const {
    f(*rigid, rigidU);
    if (placed) f(*placed, placedU);
    f(*skinned, skinnedU);
  }
};

// The lit shadings (per pixel, soft-shadowed per pixel, per pixel off the shadow map, per
// vertex), built once for the sun alone and once for any lights.
struct LitPrograms {
  ProgramPair lit, litSoft, unshadowed, simple;

  // The first three kinds put the lighting code in the fragment stage; `simple` puts it in the
  // vertex prefix instead, and is the one kind that also asks for the `placed` variant. The chain
  // stops at the first pair that fails.
  bool Build(std::string_view name, std::string_view lightsDefine) {
    const std::string lighting = std::string(lightsDefine) + std::string(shaders::kLighting);
    const std::string litFragment = lighting + std::string(shaders::kLitFragment);
    return lit.Build(name, "", shaders::kMeshVertex, litFragment) &&
           litSoft.Build(name, "", shaders::kMeshVertex, std::string(shaders::kSoftShadowsDefine) + litFragment) &&
           unshadowed.Build(name, "", shaders::kMeshVertex, std::string(shaders::kUnshadowedDefine) + litFragment) &&
           simple.Build(name, std::string(shaders::kMatteDefine) + lighting, shaders::kSimpleVertex,
                        shaders::kSimpleFragment, true);
  }
  // The order of the tests decides: without pixel lighting the answer is `simple` whatever the
  // shadows. With it, a batch out of the shadow map's reach gets `unshadowed` even when soft
  // shadows are on.
  const ProgramPair& For(const RenderQuality& quality, bool shadowed) const {
    if (!quality.pixelLighting) return simple;
    if (!shadowed) return unshadowed;
    return quality.softShadows ? litSoft : lit;
  }
  // Visits nine programs: two for each of the first three pairs and three for `simple`.
  template <class F>
  void ForEach(F&& f) const {
    for (const ProgramPair* pair : {&lit, &litSoft, &unshadowed, &simple}) pair->ForEach(f);
  }
};

// The uniforms that change with the space they are given in: the world, or the frame of an
// object drawn alone.
void SetSpaceUniforms(const MeshUniforms& u, const ViewUniforms& v) {
  // glUniform writes to the program in use, so the caller must have made the one `u` belongs to
  // current.
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(v.viewProj));
  glUniformMatrix4fv(u.shadowViewProj, 1, GL_FALSE, glm::value_ptr(v.shadowViewProj));
  glUniform3fv(u.cameraPos, 1, glm::value_ptr(v.cameraPos));
  glUniform3fv(u.up, 1, glm::value_ptr(v.up));
  // One element is sent even when the view has no lights, so the first entry of each array has to
  // exist. The true count goes separately, in SetViewUniforms.
  const int lights = std::max(v.lightCount, 1);
  glUniform4fv(u.lightPos, lights, glm::value_ptr(v.lightPos[0]));
  glUniform4fv(u.lightColor, lights, glm::value_ptr(v.lightColor[0]));
  glUniform4fv(u.lightSpot, lights, glm::value_ptr(v.lightSpot[0]));
  glUniform2fv(u.fogDistance, 1, glm::value_ptr(v.fogDistance));
}

// Leaves `program` in use without telling Impl::currentProgram, so the passes that follow have to
// forget what they thought was current.
void SetViewUniforms(const GlProgram& program, const MeshUniforms& u, const ViewUniforms& v) {
  program.Use();
  SetSpaceUniforms(u, v);
  // Samplers hold texture unit numbers: SetMaterial binds the material's picture on unit 0, and
  // Render binds the shadow map on unit 1.
  glUniform1i(u.texture, 0);
  glUniform1i(u.shadowMap, 1);
  glUniform3fv(u.ambientSky, 1, glm::value_ptr(v.ambientSky));
  glUniform3fv(u.ambientGround, 1, glm::value_ptr(v.ambientGround));
  glUniform1i(u.lightCount, v.lightCount);
  glUniform1i(u.directionalCount, v.directionalCount);
  glUniform1f(u.shadowStrength, v.shadowStrength);
  glUniform2f(u.shadowTexel, v.shadowTexel, v.shadowTexel);
  glUniform3fv(u.fogColor, 1, glm::value_ptr(v.fogColor));
  glUniform1f(u.exposure, v.exposure);
}

// The scene target's size for a window of `size` drawn at `scale` of it.
glm::ivec2 ScaledSize(glm::ivec2 size, float scale) {
  // A 1920 by 1080 window at 0.5 gives 960 by 540; a scale of 0.1 is raised to 0.25 and gives 480
  // by 270. The floor of one pixel matters for tiny windows: 1 pixel at 0.25 would round to 0, a
  // size no framebuffer can have.
  const float s = std::clamp(scale, 0.25f, 1.0f);
  return glm::max(glm::ivec2(glm::round(glm::vec2(size) * s)), glm::ivec2(1));
}

// The window-pixel rectangle of a view's viewport.
glm::ivec4 PixelRect(const glm::vec4& viewport, glm::ivec2 size) {
  // The viewport is in fractions of the window, with y counted up from the bottom as glViewport
  // takes it. In a 1000 by 600 window, (0.5, 0, 0.5, 1) becomes x 500, y 0, width 500, height 600.
  return {std::lround(viewport.x * static_cast<float>(size.x)), std::lround(viewport.y * static_cast<float>(size.y)),
          std::lround(viewport.z * static_cast<float>(size.x)), std::lround(viewport.w * static_cast<float>(size.y))};
}

}  // namespace

// `fov` is the vertical angle in degrees. The result is left-handed with depth from -1 to 1, GL's
// own clip range. The floor on the aspect avoids a division by zero when a view has no width.
glm::mat4 PerspectiveProjection(float fov, float aspect, float nearClip, float farClip) {
  return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearClip, farClip);
}

// `halfHeight` is half of what the view spans from bottom to top: 5 with an aspect of 2 shows 20
// units across and 10 up. Handedness and depth range match the perspective one, so both kinds of
// camera work with the same culling and depth tests.
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearClip, float farClip) {
  const float w = halfHeight * aspect;
  return glm::orthoLH_NO(-w, w, -halfHeight, halfHeight, nearClip, farClip);
}

// Owns the renderer's GL objects and the state that passes hand to one another: Upload fills the
// buffers and offsets that Use and BindInstances read, and the plan ties them together. Its GL
// calls, the destructor's included, need the context to be current.
struct Renderer::Impl {
  std::shared_ptr<void> token = std::make_shared<int>(0);
  GLuint instanceBuffer = 0;
  GLuint jointBuffer = 0;
  int jointAlignment = 1;  // palettes start at multiples of this many matrices
  // Bound for draws of three vertices that read no vertex buffers, because GL's core profile
  // refuses to draw with no vertex array bound.
  GLuint emptyVao = 0;
  GLuint overlayVao = 0, overlayVbo = 0, overlayEbo = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  int shadowSize = 0;  // texels along a side of the shadow map
  // The scene is drawn here when its edges are to be smoothed or it is drawn below the
  // window's size, then resolved to the window.
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  // The target's size as allocated, or zero when there is none. BindSceneTarget remakes the target
  // when it differs, and ResolveScene compares it with the window to choose its filter.
  glm::ivec2 sceneSize{0, 0};
  // True from when Render draws a view off-screen until ResolveScene has put it on the window;
  // BeginFrame drops it too.
  bool sceneTargetInUse = false;
  // Keeps a camera whose texture is refused from logging the same error on each frame. It is never
  // reset, so one message serves the renderer's whole life.
  bool targetRefusalLogged = false;
  std::unique_ptr<GlResources> resources;
  LitPrograms sunLit, allLit;
  ProgramPair unlit, depth;
  std::unique_ptr<GlProgram> sky, overlay, antialias, upscale;
  SkyUniforms skyU{};
  int overlayScreenSize = -1, overlayTexture = -1, overlaySdf = -1, antialiasScene = -1, upscaleScene = -1,
      upscaleTexel = -1;
  // Refilled by each Render. Batches index its instance matrices, and Upload must send those
  // matrices before anything is drawn from them.
  FramePlan plan;
  std::vector<glm::mat4> jointStaging;
  std::vector<int> jointOffsets;  // by a palette's first joint in the frame, its place in jointStaging
  // Points at the owning Renderer's counts. Its constructor sets this, so nothing may draw through
  // an Impl before then.
  RenderStats* stats = nullptr;

  GLuint fragmentQuery = 0, timeQuery = 0;  // counting fragments when not 0

  // Runs one pass, adding the fragments it shaded to `pass` when counting.
  template <class F>
  void Counted(RenderStats::Pass pass, F&& draw) {
    if (fragmentQuery == 0) return draw();
    // GL allows one active query per target, so calls to Counted must not nest. DrawOverlay
    // resolves the scene before it starts counting its own pass.
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, fragmentQuery);
    glBeginQuery(GL_TIME_ELAPSED, timeQuery);
    draw();
    glEndQuery(GL_TIME_ELAPSED);
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 count = 0, nanoseconds = 0;
    // Asking for the result waits until the GPU has finished the pass, so frames run slower while
    // counting is on.
    glGetQueryObjectui64v(fragmentQuery, GL_QUERY_RESULT, &count);
    glGetQueryObjectui64v(timeQuery, GL_QUERY_RESULT, &nanoseconds);
    stats->fragments[pass] += static_cast<long long>(count);
    // Nanoseconds to milliseconds: 2,500,000 becomes 2.5. Both sums add up over the views of a
    // frame.
    stats->passMilliseconds[pass] += static_cast<double>(nanoseconds) * 1e-6;
  }

  // Programs not drawn by WarmUpNextProgram yet, and the 1x1 target it draws into (the
  // scene target's formats, which the driver's compiled code depends on).
  std::vector<const GlProgram*> coldPrograms;
  GLuint warmFbo = 0, warmColor = 0, warmDepth = 0, warmJoints = 0;

  // The colour and depth formats have to stay the same as those in BindSceneTarget. False means
  // the target is incomplete; WarmUpNextProgram then empties its list, so this is not tried again.
  bool MakeWarmUpTarget() {
    glGenFramebuffers(1, &warmFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, warmFbo);
    glGenTextures(1, &warmColor);
    glBindTexture(GL_TEXTURE_2D, warmColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, warmColor, 0);
    glGenRenderbuffers(1, &warmDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, warmDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 1, 1);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, warmDepth);
    // The skinned programs read a whole joint palette.
    glGenBuffers(1, &warmJoints);
    glBindBuffer(GL_UNIFORM_BUFFER, warmJoints);
    // The contents are left unset because the picture drawn with them is not shown. The size is
    // what counts: GL leaves a draw undefined when the buffer behind a uniform block is smaller
    // than the block.
    glBufferData(GL_UNIFORM_BUFFER, shaders::kMaxJoints * sizeof(glm::mat4), nullptr, GL_STATIC_DRAW);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
  }

  // The view's uniforms in the world, from which an object drawn alone gets its own.
  ViewUniforms passView;
  // The state the colour passes have set, to skip repeating it.
  const GlProgram* currentProgram = nullptr;
  // Compared by address. Material uniforms live in a program, so Use clears this whenever it
  // switches programs, and the next batch sends its material again.
  const Material* currentMaterial = nullptr;

  // The resources go first, while the instance buffer they were made with still exists. GL ignores
  // the name 0 in these deletes, so an Impl that Create gave up on halfway, or one that never made
  // a warm-up target, is cleaned up the same way.
  ~Impl() {
    resources.reset();
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &jointBuffer);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteFramebuffers(1, &warmFbo);
    glDeleteTextures(1, &warmColor);
    glDeleteRenderbuffers(1, &warmDepth);
    glDeleteBuffers(1, &warmJoints);
    glDeleteBuffers(1, &overlayVbo);
    glDeleteBuffers(1, &overlayEbo);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteQueries(1, &fragmentQuery);
    glDeleteQueries(1, &timeQuery);
    DeleteSceneTarget();
  }

  // Zeroing the names matters as much as deleting: BindSceneTarget takes a zero sceneFbo to mean
  // there is nothing to reuse.
  void DeleteSceneTarget() {
    glDeleteFramebuffers(1, &sceneFbo);
    glDeleteTextures(1, &sceneColor);
    glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneSize = {0, 0};
  }

  // On failure the framebuffer name goes back to 0, which Render reads as having no shadows. The
  // texture is kept either way and is still bound for the mesh programs.
  bool CreateShadowMap(int size) {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // Always allocates here, as shadowSize starts at 0 and the size asked for is raised to at
    // least 64.
    ResizeShadowMap(size);
    // GL's default minifying filter expects mipmaps, and this texture has one level, so without
    // this setting it would count as incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map nothing is shadowed: its border is at the far plane.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float farPlane[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farPlane);
    // A lookup returns the outcome of a comparison instead of a depth: a reference of 0.4 against
    // a stored 0.5 passes and gives 1, while 0.6 fails and gives 0. The border's 1.0 therefore
    // passes for any reference up to the far plane.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has depth alone. Some GL versions call it incomplete if it still names a
    // colour buffer to draw to or read from.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
      glDeleteFramebuffers(1, &shadowFbo);
      shadowFbo = 0;
    }
    return ok;
  }

  // Binds the off-screen scene target of the window's size, (re)made as needed; false
  // when the driver refuses it, and the scene then goes straight to the window.
  bool BindSceneTarget(glm::ivec2 size) {
    // A steady window and scale cost one bind here. Both sides of `size` must be at least 1, which
    // ScaledSize sees to.
    if (sceneFbo == 0 || sceneSize != size) {
      DeleteSceneTarget();
      glGenTextures(1, &sceneColor);
      glBindTexture(GL_TEXTURE_2D, sceneColor);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      // Filter samples that fall past the border repeat the edge pixel instead of wrapping round
      // to the far side of the picture.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glGenRenderbuffers(1, &sceneDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
      glGenFramebuffers(1, &sceneFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
      sceneSize = size;
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The scene's off-screen target is incomplete; edges are not smoothed");
        // Leaves sceneFbo at 0, so the next call tries again from the start.
        DeleteSceneTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
      }
      // The window was cleared for this frame; so is the new target.
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    return true;
  }

  // Picks the batch's first instance by moving the attribute pointers. A matrix takes four
  // attribute slots of 16 bytes in a stride of 64: for `first` 10, column 2 starts at byte 10 * 64
  // + 32 = 672. The pointers are stored in the mesh's vertex array, so they are set for each draw,
  // as another batch may use the same mesh from a different place.
  void BindInstances(const GlMesh& mesh, int first) const {
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (unsigned column = 0; column < 4; ++column) {
      glVertexAttribPointer(shaders::kModel0 + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            ByteOffset(static_cast<std::size_t>(first) * sizeof(glm::mat4) + column * 16));
    }
  }

  // The plan's instance matrices and every skinned item's palette, each palette where a
  // uniform block may start, with a whole block's room after the last so any binds at full size.
  void Upload(const SceneFrame& frame) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Giving the buffer new storage each time lets the driver leave the old storage to draws still
    // reading it, rather than wait for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(plan.instances.size() * sizeof(glm::mat4)),
                 plan.instances.data(), GL_STREAM_DRAW);
    jointStaging.clear();
    // -1 marks a palette that has not been placed. The table is indexed by the palette's first
    // joint, so it needs an entry for each joint in the frame.
    jointOffsets.assign(frame.joints.size(), -1);
    for (const DrawItem& item : frame.items) {
      if (item.firstJoint < 0 || item.firstJoint >= static_cast<int>(frame.joints.size())) continue;
      int& offset = jointOffsets[static_cast<std::size_t>(item.firstJoint)];
      // Items that share a palette share one copy. The first of them met decides how many joints
      // are copied.
      if (offset >= 0) continue;
      // Rounds up to the next allowed start: with 30 matrices staged and an alignment of 4, (30 +
      // 3) / 4 * 4 gives 32. The resize below fills the gap.
      offset = static_cast<int>((jointStaging.size() + jointAlignment - 1) / jointAlignment * jointAlignment);
      // Bounded by the shader's limit and by what the frame holds: of 100 joints, a palette
      // starting at 90 that claims 20 gets 10.
      const int count =
          std::min({item.jointCount, shaders::kMaxJoints, static_cast<int>(frame.joints.size()) - item.firstJoint});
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

  // Switches to the batch's variant of `pair` when it is not the current program, gives an
  // object drawn alone the pass's view in its own frame (unless `instanced`: the depth
  // pre-pass drew it through its matrix, and the colour must land on exactly those depths),
  // and binds a skinned batch's palette. The uniforms of the variant in use.
  const MeshUniforms& Use(const ProgramPair& pair, const RenderBatch& b, bool instanced = false) {
    // Only a rigid batch of one object, in a pair that has a `placed` program, is considered for
    // drawing in its own frame. InObjectFrame can still decline by returning nothing, and the
    // batch then goes through its instance matrix like the rest.
    const std::optional<ViewUniforms> alone = instanced || !pair.placed || b.skinned() || b.count != 1
                                                  ? std::nullopt
                                                  : InObjectFrame(passView, plan.instances[static_cast<std::size_t>(b.first)]);
    const GlProgram& program = b.skinned() ? *pair.skinned : alone ? *pair.placed : *pair.rigid;
    const MeshUniforms& u = b.skinned() ? pair.skinnedU : alone ? pair.placedU : pair.rigidU;
    if (&program != currentProgram) {
      program.Use();
      currentProgram = &program;
      // The new program has its own uniform values, perhaps from a different material, so the
      // material must be sent again even if it is the same one.
      currentMaterial = nullptr;
    }
    // Sent for each such draw, even when the program has not changed, because the values are
    // relative to this one object.
    if (alone) SetSpaceUniforms(u, *alone);
    if (b.skinned()) {
      // Upload must have placed this palette already; an entry still at -1 would give a negative
      // buffer offset.
      const int offset = jointOffsets[static_cast<std::size_t>(b.firstJoint)];
      // GL accepts a range only at a multiple of the driver's alignment, which holds because
      // Upload rounds to jointAlignment. The full block is bound however few joints the batch has,
      // and jointCount carries the real number.
      glBindBufferRange(GL_UNIFORM_BUFFER, 0, jointBuffer, static_cast<GLintptr>(offset) * sizeof(glm::mat4),
                        shaders::kMaxJoints * sizeof(glm::mat4));
      glUniform1i(u.jointCount, std::min(b.jointCount, shaders::kMaxJoints));
    }
    return u;
  }

  // Expects Use to have chosen the program and its palette. The depth and colour passes all draw
  // through here, so drawCalls counts a batch again for each pass it appears in.
  void DrawBatch(const RenderBatch& b) {
    const GlMesh& gl = resources->Prepare(*b.mesh);
    BindInstances(gl, b.first);
    const auto [firstIndex, count] = gl.submeshes[static_cast<std::size_t>(b.submesh)];
    // Indices are 32-bit, so a submesh starting at index 300 begins at byte 1200.
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, ByteOffset(static_cast<std::size_t>(firstIndex) * 4),
                            b.count);
    ++stats->drawCalls;
    // For example, 3600 indices are 1200 triangles, and ten instances make 12000, just enough to
    // trigger a hand-over.
    HandOverEvery(static_cast<long long>(count / 3) * b.count);
  }

  // A software rasteriser sets up a frame's triangles on the game's thread and fills
  // them in on its own threads only once they are handed over (at the end of the frame,
  // unless told sooner): passing each share on as it is set up lets the filling run
  // beside the setting up of the next, instead of one after the other.
  long long trianglesSinceHandOver = 0;
  void HandOverEvery(long long triangles) {
    trianglesSinceHandOver += triangles;
    // The count runs on across passes and frames, and restarts from zero after a flush without
    // carrying the excess, so one huge batch causes one flush.
    if (trianglesSinceHandOver < kHandOverTriangles) return;
    glFlush();
    trianglesSinceHandOver = 0;
  }

  // Needs the program `u` belongs to in use. Besides uniforms it sets culling and blending, so any
  // code that changes those must clear currentMaterial, or a batch with the same material would
  // skip this and draw with the wrong state.
  void SetMaterial(const MeshUniforms& u, const Material& m) {
    glUniform4fv(u.color, 1, glm::value_ptr(ToVec4(m.color)));
    // Black is sent when emission is off, since the uniform would otherwise keep the glow of the
    // material before.
    const glm::vec3 emission = m.emissionEnabled() ? Linear(m.emissionColor) : glm::vec3(0.0f);
    glUniform3fv(u.emission, 1, glm::value_ptr(emission));
    glUniform1f(u.useVertexColor, m.useVertexColor ? 1.0f : 0.0f);
    glUniform1f(u.smoothness, m.smoothness);
    // Turns smoothness into an exponent that doubles with each tenth: 0 gives 2, 0.5 gives 64 and
    // 1 gives 2048.
    glUniform1f(u.shininess, std::exp2(m.smoothness * 10.0f + 1.0f));
    glUniform1f(u.fog, m.receiveFog ? 1.0f : 0.0f);
    // Scale goes in x and y, offset in z and w.
    glUniform4f(u.texST, m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
    glActiveTexture(GL_TEXTURE0);
    // A material without a texture gets the white one, so the sampler does not read whatever the
    // last material left bound.
    glBindTexture(GL_TEXTURE_2D, m.mainTexture ? resources->Prepare(*m.mainTexture) : resources->whiteTexture());
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    // Both blends weigh the new colour by its alpha; they differ in what they keep of the old. A
    // source of 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5 with Alpha and 0.2 + 0.4 = 0.6
    // with Additive.
    switch (m.blend) {
      case BlendMode::Opaque: glDisable(GL_BLEND); break;
      case BlendMode::Alpha: glEnable(GL_BLEND); glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
      case BlendMode::Additive: glEnable(GL_BLEND); glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
    }
  }

  // The quality level picks the map's size; it changes only when the level does.
  void ResizeShadowMap(int size) {
    // Clamped before the comparison, so a level that asks for 8192 settles at 4096 and does not
    // reallocate on each Render.
    size = std::clamp(size, 64, 4096);
    if (size == shadowSize) return;
    shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // New storage under the same texture name keeps the filter settings and the framebuffer
    // attachment. The old depths are lost, which does no harm as ShadowPass clears the map before
    // drawing.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  }

  // Casters only, back faces culled: a closed shape's front faces alone cast its shadow.
  void ShadowPass() {
    // Leaves its own framebuffer and viewport set; Render binds the view's target afterwards, and
    // ClearView sets the viewport.
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, shadowSize, shadowSize);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys both the depth mask and the scissor, so a mask left off or a scissor left on
    // would keep old depths in the map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more so on steep surfaces. Without it, limited
    // depth precision would let lit surfaces shadow themselves in stripes.
    glPolygonOffset(2.0f, 4.0f);
    depth.ForEach([&](const GlProgram& p, const MeshUniforms& u) {
      p.Use();
      glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(plan.shadowViewProj));
    });
    // The loop above changed programs directly, so Use must not trust its record.
    currentProgram = nullptr;
    for (const RenderBatch& b : plan.shadowBatches) {
      Use(depth, b);
      if (b.material->doubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      DrawBatch(b);
      ++stats->shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The size the scene is drawn at: the window's, or the scaled-down target's.
  glm::ivec2 TargetSize(glm::ivec2 window) const { return sceneTargetInUse ? sceneSize : window; }

  // glClear ignores the viewport but obeys the scissor, so the scissor confines the clear to this
  // view's rectangle and spares the other cameras' parts. The viewport stays set for the passes
  // that follow.
  void ClearView(const ViewData& view, const Environment& env, glm::ivec2 size) {
    const glm::ivec4 vp = PixelRect(view.viewport, size);
    glViewport(vp.x, vp.y, vp.z, vp.w);
    glScissor(vp.x, vp.y, vp.z, vp.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (view.clear) {
      case ClearFlags::Skybox:
      case ClearFlags::SolidColor: {
        // The Skybox mode clears to the sky's horizon colour, and falls back to the view's
        // background when the scene has no sky.
        const Color bg = view.clear == ClearFlags::Skybox && env.sky != nullptr ? env.sky->sky.horizon : view.background;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
      }
      // Keeps the colours already there, so this view is drawn on top of what earlier cameras
      // left.
      case ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
      case ClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
  }

  // Depth alone first for the near batches: streets of facades overlap many times over,
  // and lighting is the expensive part on a software rasteriser.
  void DepthPrepass(const glm::mat4& viewProj, const RenderQuality& quality) {
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // Only depth is wanted here. The mask is global state and has to be turned back on at the end,
    // or the opaque pass would leave no picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    depth.ForEach([&](const GlProgram& p, const MeshUniforms& u) {
      p.Use();
      glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    });
    // Setting the matrix left the last depth program in use, so the first batch has to bind its
    // own.
    currentProgram = nullptr;
    for (const RenderBatch& b : plan.opaqueBatches) {
      if (!DrawnInDepthPrepass(b, quality)) continue;
      Use(depth, b);
      if (b.material->doubleSided) glDisable(GL_CULL_FACE);
      else glEnable(GL_CULL_FACE);
      DrawBatch(b);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }

  // The choice between the two lit sets rests on the plan's lights, so it is the same for all lit
  // batches of a view. Unlit materials skip quality and shadows altogether.
  const ProgramPair& ProgramFor(const RenderBatch& b, const RenderQuality& quality) const {
    if (b.material->shader == ShaderKind::Unlit) return unlit;
    return (LitBySunAlone(plan.lights) ? sunLit : allLit).For(quality, b.shadowed);
  }

  void ColorBatch(const RenderBatch& b, const RenderQuality& quality, bool prepassed) {
    // Comes before the material test because Use clears currentMaterial when it changes programs.
    // `prepassed` forces the instance path, to match the depths already written.
    const MeshUniforms& u = Use(ProgramFor(b, quality), b, prepassed);
    if (b.material != currentMaterial) {
      SetMaterial(u, *b.material);
      currentMaterial = b.material;
    }
    DrawBatch(b);
    // Counted here rather than in DrawBatch, so the shadow and depth passes do not add the same
    // triangles again.
    stats->triangles += static_cast<long long>(b.mesh->triangles(b.submesh).size() / 3) * b.count;
  }

  // After the pre-pass, the near surfaces it drew are shaded only where they were kept
  // (at exactly its depths), and the far ones it left out are hidden behind them; either
  // way near batches come first and hide the far.
  void OpaquePass(const RenderQuality& quality) {
    glDepthMask(GL_TRUE);
    // A surface drawn in the pre-pass meets its own depth again here; GL_LESS would reject it and
    // leave it unshaded.
    glDepthFunc(quality.depthPrepass ? GL_LEQUAL : GL_LESS);
    currentProgram = nullptr;
    for (const RenderBatch& b : plan.opaqueBatches)
      ColorBatch(b, quality, DrawnInDepthPrepass(b, quality));
    // The sky needs equality too: at the far plane its depth equals the cleared value where
    // nothing was drawn.
    glDepthFunc(GL_LEQUAL);
  }

  // The sky at the far plane, where nothing was drawn.
  void SkyPass(const ViewData& view, const Environment& env) {
    // Requires a sky in `env`, which Render checks before calling.
    const SkyParams& s = env.sky->sky;
    sky->Use();
    currentProgram = nullptr;
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // Undoes projection and view together, so the shader can turn a screen position back into a
    // direction in the world.
    glUniformMatrix4fv(skyU.invViewProj, 1, GL_FALSE, glm::value_ptr(glm::inverse(view.projection * view.view)));
    glUniform3fv(skyU.cameraPos, 1, glm::value_ptr(view.position));
    glUniform3fv(skyU.zenith, 1, glm::value_ptr(Rgb(s.zenith)));
    glUniform3fv(skyU.horizon, 1, glm::value_ptr(Rgb(s.horizon)));
    glUniform3fv(skyU.ground, 1, glm::value_ptr(Rgb(s.ground)));
    glUniform3fv(skyU.sunDir, 1, glm::value_ptr(s.sunDirection));
    glUniform3fv(skyU.sunColor, 1, glm::value_ptr(Rgb(s.sunColor)));
    glUniform1f(skyU.sunSize, s.sunSize);
    glUniform1f(skyU.haze, s.haze);
    glUniform1f(skyU.clouds, s.clouds);
    glUniform3fv(skyU.cloudColor, 1, glm::value_ptr(Rgb(s.cloudColor)));
    glUniform1f(skyU.time, env.time);
    glBindVertexArray(emptyVao);
    // One triangle with no buffers behind it; its corners have to come from the shader itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
  }

  void TransparentPass(const RenderQuality& quality) {
    // Blended surfaces are still hidden by opaque ones in front, but do not write depth, so one
    // pane does not cut away another drawn after it.
    glDepthMask(GL_FALSE);
    for (const RenderBatch& b : plan.transparentBatches) ColorBatch(b, quality, false);
    // Later clears of depth would do nothing with the mask left off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }

  // The off-screen scene onto the window: filtered up when drawn smaller, else through
  // the edge filter.
  void ResolveScene(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Compares real sizes, not the scale: a 100 by 100 window at 0.998 rounds back to 100 by 100
    // and so gets the edge filter.
    if (sceneSize != size) {
      upscale->Use();
      glUniform1i(upscaleScene, 0);
      glUniform2f(upscaleTexel, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
    } else {
      antialias->Use();
      glUniform1i(antialiasScene, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats->drawCalls;
    glEnable(GL_DEPTH_TEST);
    // Makes a second call in the same frame do nothing, as when the caller resolves and
    // DrawOverlay then asks again.
    sceneTargetInUse = false;
  }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->stats = &stats_; }
Renderer::~Renderer() = default;

// Needs a current GL context. Any program that fails to build means null, and the partly filled
// Impl deletes what it made. A failed shadow map is not fatal: the renderer is returned and draws
// without shadows.
std::unique_ptr<Renderer> Renderer::Create() {
  auto impl = std::make_unique<Impl>();
  const bool built = impl->sunLit.Build("lit by the sun", shaders::kSunOnlyDefine) && impl->allLit.Build("lit", "") &&
                     impl->unlit.Build("unlit", "", shaders::kMeshVertex, shaders::kUnlitFragment) &&
                     impl->depth.Build("depth", "", shaders::kDepthVertex, shaders::kDepthFragment);
  impl->sky = GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
  impl->overlay = GlProgram::Build("overlay", shaders::kOverlayVertex, shaders::kOverlayFragment);
  impl->antialias = GlProgram::Build("antialias", shaders::kPostVertex, shaders::kAntialiasFragment);
  impl->upscale = GlProgram::Build("upscale", shaders::kPostVertex, shaders::kUpscaleFragment);
  if (!built || !impl->sky || !impl->overlay || !impl->antialias || !impl->upscale) return nullptr;
  impl->skyU.Resolve(*impl->sky);
  // Taken from the back: the ones a scene's first frame needs most come last.
  for (const GlProgram* p : {impl->overlay.get(), impl->upscale.get(), impl->antialias.get(), impl->sky.get()})
    impl->coldPrograms.push_back(p);
  // These go in after the four single programs and so are warmed before them. The skinned program
  // of the sun's `lit` pair is taken first and the overlay last, 26 programs in all. The pointers
  // stay good because Impl owns the programs and does not rebuild them.
  const LitPrograms &sun = impl->sunLit, &all = impl->allLit;
  const ProgramPair &unlit = impl->unlit, &depth = impl->depth;
  for (const ProgramPair* pair : {&all.litSoft, &all.simple, &all.unshadowed, &all.lit, &sun.litSoft, &unlit,
                                 &sun.simple, &sun.unshadowed, &depth, &sun.lit})
    pair->ForEach([&](const GlProgram& p, const MeshUniforms&) { impl->coldPrograms.push_back(&p); });
  impl->overlayScreenSize = impl->overlay->Uniform("uScreenSize");
  impl->overlayTexture = impl->overlay->Uniform("uTexture");
  impl->overlaySdf = impl->overlay->Uniform("uSdf");
  impl->antialiasScene = impl->antialias->Uniform("uScene");
  impl->upscaleScene = impl->upscale->Uniform("uScene");
  impl->upscaleTexel = impl->upscale->Uniform("uWindowTexel");

  glGenBuffers(1, &impl->instanceBuffer);
  glGenBuffers(1, &impl->jointBuffer);
  GLint alignment = 1;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  // Converts the driver's alignment from bytes to whole 64-byte matrices, rounding up: 256 gives
  // 4, and 16 gives 1.
  impl->jointAlignment = std::max(1, static_cast<int>((alignment + sizeof(glm::mat4) - 1) / sizeof(glm::mat4)));
  glGenVertexArrays(1, &impl->emptyVao);
  impl->resources = std::make_unique<GlResources>(impl->token, impl->instanceBuffer);

  glGenVertexArrays(1, &impl->overlayVao);
  glGenBuffers(1, &impl->overlayVbo);
  glGenBuffers(1, &impl->overlayEbo);
  glBindVertexArray(impl->overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->overlayVbo);
  // The vertex array remembers the element buffer, but not the array buffer binding. That is why
  // DrawOverlay binds the vertex buffer again before filling it, yet fills the index buffer with
  // no bind of its own.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl->overlayEbo);
  constexpr GLsizei stride = sizeof(Vertex2D);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(Vertex2D, color)));
  glBindVertexArray(0);

  if (!impl->CreateShadowMap(RenderQuality{}.shadowMapSize)) Log::Error("The shadow map framebuffer is incomplete; shadows are off");
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::uint64_t Renderer::meshesMade() const { return impl_->resources->meshesMade(); }

void Renderer::BeginFrame(glm::ivec2 size) {
  // A minimised window can report a size of 0; the floor of 1 keeps later divisions by the size
  // finite.
  size_ = glm::max(size, glm::ivec2(1));
  // Zeroed here, so the counts of a frame have to be read before the next one begins.
  stats_ = {};
  impl_->sceneTargetInUse = false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // The scissor and depth mask may be left over from earlier drawing, and either would limit the
  // clear below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Runs once for each view and may be called several times between BeginFrame and ResolveScene.
// Most counts add up over the views, while the number of lights is that of the latest one.
void Renderer::Render(const ViewData& view, const SceneFrame& frame) {
  Impl& m = *impl_;
  const Environment& env = frame.environment;
  const RenderQuality quality = QualityFor(view, env.quality);
  // Done before planning, because the plan is given the map's real, clamped size.
  if (m.shadowFbo != 0) m.ResizeShadowMap(quality.shadowMapSize);
  PlanFrame(view, frame, m.shadowFbo != 0, m.shadowSize, shaders::kMaxLights, m.plan);
  stats_.lights = static_cast<int>(m.plan.lights.size());
  stats_.visibleItems += m.plan.visibleItems;
  stats_.culledItems += m.plan.culledItems;
  m.Upload(frame);

  const ViewUniforms uniforms = MakeViewUniforms(view, env, m.plan, m.shadowSize);
  glEnable(GL_DEPTH_TEST);
  // Set again for the shadow pass, since the winding is switched further down only for a camera's
  // mirrored projection, which the light's view does not share.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  if (m.plan.shadows) m.Counted(RenderStats::kShadowPass, [&] { m.ShadowPass(); });
  glm::ivec2 drawSize = size_;
  // A view into a texture is drawn at the texture's own size, without the scaled target or the
  // edge filter.
  if (view.target != nullptr) {
    if (!m.resources->BindAsTarget(*view.target)) {
      if (!m.targetRefusalLogged) Log::Error("A camera's texture cannot be drawn into; it keeps its last picture");
      m.targetRefusalLogged = true;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    drawSize = {view.target->width(), view.target->height()};
  } else {
    // Off-screen drawing is used for either reason alone; with neither, or if the target is
    // refused, the view goes straight to the window.
    const bool offscreen = quality.antialias || quality.renderScale < 1.0f;
    if (!offscreen || !m.BindSceneTarget(ScaledSize(size_, quality.renderScale))) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    else m.sceneTargetInUse = true;
    drawSize = m.TargetSize(size_);
  }
  m.ClearView(view, env, drawSize);
  // A flipped projection turns the windings over on screen: cull what faces away all the same.
  glFrontFace(MirroredView(view) ? GL_CCW : GL_CW);

  // Fills the uniforms of all the mesh colour programs up front, used or not, so Use can switch
  // between them without sending the view again.
  const auto setView = [&](const GlProgram& p, const MeshUniforms& u) { SetViewUniforms(p, u, uniforms); };
  m.sunLit.ForEach(setView);
  m.allLit.ForEach(setView);
  m.unlit.ForEach(setView);
  // Stays on unit 1 through the colour passes, as SetMaterial works on unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, m.shadowTexture);

  if (quality.depthPrepass) m.Counted(RenderStats::kDepthPass, [&] { m.DepthPrepass(uniforms.viewProj, quality); });
  // Read by Use for `placed` programs alone. The depth pair has none, so setting this after the
  // pre-pass is early enough.
  m.passView = uniforms;
  m.Counted(RenderStats::kOpaquePass, [&] { m.OpaquePass(quality); });
  if (view.clear == ClearFlags::Skybox && env.sky != nullptr) m.Counted(RenderStats::kSkyPass, [&] { m.SkyPass(view, env); });
  // The sky pass changes blending and culling, so the first blended batch must send its whole
  // material again.
  m.currentProgram = nullptr;
  m.Counted(RenderStats::kBlendedPass, [&] { m.TransparentPass(quality); });
  glBindVertexArray(0);
  glFrontFace(GL_CW);
  // Goes back to where an earlier view of this frame was being drawn: the off-screen target if one
  // is in use, otherwise the window.
  if (view.target != nullptr) glBindFramebuffer(GL_FRAMEBUFFER, m.sceneTargetInUse ? m.sceneFbo : 0);
}

// Handles one program per call, so the cost of a driver finishing its compile at the first draw
// can be spread out. True means more are waiting. It binds its own target and then the window, so
// it does not belong in the middle of a view.
bool Renderer::WarmUpNextProgram() {
  Impl& m = *impl_;
  if (m.coldPrograms.empty()) return false;
  // With no usable target the warm-up is given up, and the programs simply meet their first draw
  // in a real frame.
  if (m.warmFbo == 0 && !m.MakeWarmUpTarget()) m.coldPrograms.clear();
  if (!m.coldPrograms.empty()) {
    const GlProgram& program = *m.coldPrograms.back();
    m.coldPrograms.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, m.warmFbo);
    glViewport(0, 0, 1, 1);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.resources->whiteTexture());
    // The skinned programs read binding point 0; Use binds the real palettes over this later.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m.warmJoints);
    program.Use();
    glBindVertexArray(m.emptyVao);
    // Once as the opaque passes draw and once as the blended pass does.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size_.x, size_.y);
    // The program and GL state were changed here, so the record kept for the colour passes no
    // longer holds.
    m.currentProgram = nullptr;
    m.currentMaterial = nullptr;
  }
  return !m.coldPrograms.empty();
}

void Renderer::ResolveScene() {
  if (impl_->sceneTargetInUse) impl_->Counted(RenderStats::kEdgePass, [&] { impl_->ResolveScene(size_); });
}

// Returns whether the state asked for was reached: turning counting off gives true, and turning it
// on without the driver's extension gives false and leaves it off.
bool Renderer::CountFragments(bool on) {
  Impl& m = *impl_;
  if (!on || !epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query")) {
    glDeleteQueries(1, &m.fragmentQuery);
    glDeleteQueries(1, &m.timeQuery);
    // Deleting does not clear our copies, and a zero fragmentQuery is what tells Counted to draw
    // without measuring.
    m.fragmentQuery = m.timeQuery = 0;
    return !on;
  }
  if (m.fragmentQuery == 0) {
    glGenQueries(1, &m.fragmentQuery);
    glGenQueries(1, &m.timeQuery);
  }
  return true;
}

// Resolves the scene before looking at the list, so a frame with an empty overlay still gets its
// picture onto the window.
void Renderer::DrawOverlay(const DrawList2D& list) {
  ResolveScene();
  if (list.empty()) return;
  Impl& m = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colour blends as usual, but alpha builds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where the plain blend would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  m.overlay->Use();
  glUniform2f(m.overlayScreenSize, static_cast<float>(size_.x), static_cast<float>(size_.y));
  glUniform1i(m.overlayTexture, 0);
  glBindVertexArray(m.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
               list.vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
               list.indices().data(), GL_STREAM_DRAW);
  m.Counted(RenderStats::kOverlayPass, [&] {
    glActiveTexture(GL_TEXTURE0);
    for (const DrawCommand2D& c : list.commands()) {
      if (c.indexCount == 0) continue;
      // A negative width means no clipping; a width of 0 is a real clip that hides everything in
      // the command.
      if (c.clip.z >= 0.0f) {
        glEnable(GL_SCISSOR_TEST);
        // GL wants whole pixels: an x of 10.6 with a width of 20.2 becomes 10 and 21.
        glScissor(static_cast<GLint>(std::floor(c.clip.x)), static_cast<GLint>(std::floor(c.clip.y)),
                  static_cast<GLsizei>(std::ceil(c.clip.z)), static_cast<GLsizei>(std::ceil(c.clip.w)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      // Untextured shapes sample white, so they go through the same program as textured ones.
      glBindTexture(GL_TEXTURE_2D, c.texture != nullptr ? m.resources->Prepare(*c.texture) : m.resources->whiteTexture());
      glUniform1f(m.overlaySdf, c.sdf ? 1.0f : 0.0f);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                     ByteOffset(c.firstIndex * sizeof(std::uint32_t)));
      ++stats_.overlayDrawCalls;
      ++stats_.drawCalls;
    }
  });
  // The last command may have left its clip on.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace kb
