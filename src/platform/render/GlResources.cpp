/*
 * Makes GL copies of meshes and textures on first use and hangs each on its asset's gpu slot, with
 * its owner and the version last uploaded. Prepare makes a new copy when the slot holds none of
 * this owner's, and sends the contents again when the asset's version has moved on. Upload fills a
 * mesh's buffers and leaves joints and weights to UploadSkin, while BindAsTarget builds a
 * framebuffer around a prepared texture. Scratch vectors are shared between uploads, so calls must
 * not overlap.
 */
#include "platform/render/GlResources.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/render/MipLevels.h"
#include "platform/render/ShaderSources.h"

namespace kb {
namespace {

// Interleaved vertex: position 3, normal 3, tangent 4, colour 4, uv 2 floats.
constexpr std::size_t kFloatsPerVertex = 16;
// 16 floats of 4 bytes: 64 bytes from one vertex to the next.
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// GL takes an offset into the bound buffer in the guise of a pointer: Offset(3) is byte 12, where
// the normal starts.
const void* Offset(std::size_t floats) {
  return reinterpret_cast<const void*>(floats * sizeof(float));
}

}  // namespace

// The asset may outlive the context, and its names mean nothing then, so no GL call is made once
// the token has expired. A mesh without a skin still has skinVbo 0, which glDeleteBuffers ignores.
GlMesh::~GlMesh() {
  if (context.expired()) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
  glDeleteBuffers(1, &skinVbo);
}

GlTexture::~GlTexture() {
  if (context.expired()) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &id);
}

// Calls GL straight away, so the context must be current. The instance buffer must exist before
// any mesh is prepared, since each mesh's vertex array refers to it.
GlResources::GlResources(std::shared_ptr<void> contextToken, unsigned instanceBuffer)
    : context_(std::move(contextToken)), instanceBuffer_(instanceBuffer) {
  whiteSource_ = std::make_shared<Texture>("White", 1, 1, Color::White());
  // Set before Prepare, which reads the filter only when it uploads.
  whiteSource_->filter = TextureFilter::Nearest;
  white_ = Prepare(*whiteSource_);
}

// The cast gives null for an empty slot or another kind of copy; a copy with another owner is
// replaced as well. The vertex layout is recorded once here, while the contents follow in Upload.
GlMesh& GlResources::Prepare(const Mesh& mesh) {
  auto* gl = dynamic_cast<GlMesh*>(mesh.gpu().get());
  if (gl == nullptr || gl->owner != this) {
    ++meshesMade_;
    auto made = std::make_unique<GlMesh>();
    made->owner = this;
    made->context = context_;
    // Marks the copy as not yet filled, so the version test at the end sends any mesh whose
    // version is not 0.
    made->version = 0;
    glGenVertexArrays(1, &made->vao);
    glGenBuffers(1, &made->vbo);
    glGenBuffers(1, &made->ebo);
    glBindVertexArray(made->vao);
    // Each attribute pointer remembers the buffer bound at the time of its call, so this must be
    // bound before the vertex attributes and the instance buffer only after them.
    glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
    glEnableVertexAttribArray(shaders::kNormal);
    glVertexAttribPointer(shaders::kNormal, 3, GL_FLOAT, GL_FALSE, kStride, Offset(3));
    glEnableVertexAttribArray(shaders::kTangent);
    glVertexAttribPointer(shaders::kTangent, 4, GL_FLOAT, GL_FALSE, kStride, Offset(6));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, kStride, Offset(10));
    glEnableVertexAttribArray(shaders::kUV);
    glVertexAttribPointer(shaders::kUV, 2, GL_FLOAT, GL_FALSE, kStride, Offset(14));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix attribute takes four slots, one per column of 4 floats: column 2 starts at byte 32
    // of the 64. Divisor 1 moves on by one matrix per instance instead of per vertex.
    for (unsigned column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(shaders::kModel0 + column);
      glVertexAttribPointer(shaders::kModel0 + column, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                            Offset(column * 4));
      glVertexAttribDivisor(shaders::kModel0 + column, 1);
    }
    // The index buffer's binding belongs to the vertex array, so it is made before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
    glBindVertexArray(0);
    gl = made.get();
    mesh.gpu() = std::move(made);
  }
  if (gl->version != mesh.version()) Upload(mesh, *gl);
  return *gl;
}

// Interleaves the mesh's separate lists, filling in a default wherever a list is shorter than the
// vertices, and joins all sub-meshes into one index buffer.
void GlResources::Upload(const Mesh& mesh, GlMesh& gl) {
  const std::size_t n = mesh.vertexCount();
  std::vector<float>& data = vertexScratch_;
  data.resize(n * kFloatsPerVertex);
  const auto& normals = mesh.normals();
  const auto& tangents = mesh.tangents();
  const auto& colors = mesh.colors();
  const auto& uv = mesh.uv();
  for (std::size_t i = 0; i < n; ++i) {
    float* d = &data[i * kFloatsPerVertex];
    const glm::vec3 p = mesh.vertices()[i];
    // Unit length, so an object drawn alone uses its normals as they stand.
    const glm::vec3 given = i < normals.size() ? normals[i] : glm::vec3(0.0f);
    const float length = glm::length(given);
    // A missing or near-zero normal becomes straight up, which also avoids dividing by zero.
    const glm::vec3 nn = length > 1e-6f ? given / length : glm::vec3(0, 1, 0);
    const glm::vec4 t = i < tangents.size() ? tangents[i] : glm::vec4(1, 0, 0, 1);
    const glm::vec4 c = i < colors.size() ? colors[i] : glm::vec4(1.0f);
    const glm::vec2 u = i < uv.size() ? uv[i] : glm::vec2(0.0f);
    const float v[kFloatsPerVertex] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, t.x, t.y,
                                       t.z, t.w, c.r, c.g, c.b, c.a, u.x, u.y};
    std::copy(v, v + kFloatsPerVertex, d);
  }
  std::vector<std::uint32_t>& indices = indexScratch_;
  indices.clear();
  indices.reserve(mesh.indexCount());
  gl.submeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& t = mesh.triangles(s);
    // First index and count: sub-meshes of 6 and 3 indices become (0, 6) and (6, 3).
    gl.submeshes.emplace_back(static_cast<int>(indices.size()), static_cast<int>(t.size()));
    indices.insert(indices.end(), t.begin(), t.end());
  }
  const GLenum usage = mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // Bound first, so that the index uploads below reach this mesh's own index buffer, which is not
  // bound by name here.
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  const auto vertexBytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
  const auto indexBytes = static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t));
  if (mesh.dynamic()) {
    // Made once at the size the mesh reserved (or larger when it outgrows it), then
    // rewritten in place: the driver allocates nothing for a frame's new contents.
    if (n > gl.vertexCapacity || gl.vertexCapacity == 0) {
      // Counted in vertices: 100 vertices with 400 reserved make room for 400, or 25600 bytes, and
      // later contents of up to 400 fit without a new buffer. At least 1, so an empty mesh does
      // not come back here each time.
      gl.vertexCapacity = std::max({n, mesh.reservedVertices(), std::size_t{1}});
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.vertexCapacity * static_cast<std::size_t>(kStride)), nullptr,
                   usage);
    }
    if (indices.size() > gl.indexCapacity || gl.indexCapacity == 0) {
      gl.indexCapacity = std::max({indices.size(), mesh.reservedIndices(), std::size_t{1}});
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(gl.indexCapacity * sizeof(std::uint32_t)), nullptr,
                   usage);
    }
    if (vertexBytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, data.data());
    if (indexBytes > 0) glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indices.data(), usage);
  }
  // Must follow the vertex upload, as it may bind the skin buffer in place of the vertex buffer,
  // and must precede the unbinding of the vertex array.
  UploadSkin(mesh, gl);
  glBindVertexArray(0);
  uploadedBytes_ += static_cast<std::uint64_t>(vertexBytes + indexBytes);
  gl.indexCount = static_cast<int>(indices.size());
  gl.version = mesh.version();
}

// Expects the mesh's VAO bound. Vertices past the joint lists follow joint 0.
void GlResources::UploadSkin(const Mesh& mesh, GlMesh& gl) {
  // Switched off in the vertex array, so a mesh that has lost its skin no longer reads the old
  // skin buffer.
  if (!mesh.skinned()) {
    glDisableVertexAttribArray(shaders::kJoints);
    glDisableVertexAttribArray(shaders::kWeights);
    return;
  }
  struct SkinVertex {
    glm::u16vec4 joints;
    glm::vec4 weights;
  };
  const auto& joints = mesh.jointIndices();
  const auto& weights = mesh.jointWeights();
  std::vector<SkinVertex> data(mesh.vertexCount());
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i].joints = i < joints.size() ? joints[i] : glm::u16vec4(0);
    // Full weight on the first joint, so the weights still add up to 1.
    data[i].weights = i < weights.size() ? weights[i] : glm::vec4(1, 0, 0, 0);
  }
  if (gl.skinVbo == 0) glGenBuffers(1, &gl.skinVbo);
  glBindBuffer(GL_ARRAY_BUFFER, gl.skinVbo);
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(SkinVertex));
  glBufferData(GL_ARRAY_BUFFER, bytes, data.data(), mesh.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
  glEnableVertexAttribArray(shaders::kJoints);
  glVertexAttribIPointer(shaders::kJoints, 4, GL_UNSIGNED_SHORT, sizeof(SkinVertex),
                         reinterpret_cast<const void*>(offsetof(SkinVertex, joints)));
  glEnableVertexAttribArray(shaders::kWeights);
  glVertexAttribPointer(shaders::kWeights, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex),
                        reinterpret_cast<const void*>(offsetof(SkinVertex, weights)));
  uploadedBytes_ += static_cast<std::uint64_t>(bytes);
}

unsigned GlResources::Prepare(const Texture& texture) {
  auto* gl = dynamic_cast<GlTexture*>(texture.gpu().get());
  if (gl == nullptr || gl->owner != this) {
    auto made = std::make_unique<GlTexture>();
    made->owner = this;
    made->context = context_;
    glGenTextures(1, &made->id);
    gl = made.get();
    texture.gpu() = std::move(made);
  }
  // An up-to-date texture returns without being bound, so a caller must bind the id itself. Filter
  // and wrap are applied further down, and so only along with an upload.
  if (gl->version == texture.version()) return gl->id;
  glBindTexture(GL_TEXTURE_2D, gl->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.pixels().data());
  const bool mip = texture.filter == TextureFilter::Mipmapped;
  if (mip) UploadMipLevels(texture);
  const GLint mag = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  // Only shrinking can use mip levels; GL accepts no mipmap filter for magnifying.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // Counts level 0 alone, not the mip levels.
  uploadedBytes_ += texture.pixels().size();
  gl->version = texture.version();
  return gl->id;
}

// Expects the texture bound, its level 0 given.
void GlResources::UploadMipLevels(const Texture& texture) {
  int width = texture.width(), height = texture.height();
  const std::uint8_t* level = texture.pixels().data();
  // Runs down to 1 by 1, as a mipmapped filter needs the whole chain: 8 by 2 gives 4 by 1, 2 by 1,
  // 1 by 1.
  for (GLint index = 1; width > 1 || height > 1; ++index) {
    // Two buffers take turns, so a level is never written over the one it is read from: level 1
    // goes into buffer 1, level 2 reads that and fills buffer 0. The sizes passed are the
    // source's, hence halved only afterwards.
    HalveImage(level, width, height, mipScratch_[index % 2]);
    width = std::max(1, width / 2);
    height = std::max(1, height / 2);
    level = mipScratch_[index % 2].data();
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
  }
}

// On success the texture's framebuffer is left bound, with the viewport still for the caller to
// set. Prepare comes first because the colour attachment needs a texture with storage, and it also
// guarantees that the slot holds a GlTexture for the cast.
bool GlResources::BindAsTarget(const Texture& texture) {
  const unsigned id = Prepare(texture);
  auto& gl = static_cast<GlTexture&>(*texture.gpu());
  if (gl.targetRefused) return false;
  if (gl.framebuffer == 0) {
    glGenRenderbuffers(1, &gl.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    glGenFramebuffers(1, &gl.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gl.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      // Remembered, so later calls give up at once instead of trying again; the framebuffer and
      // depth buffer stay until the texture's copy is destroyed.
      gl.targetRefused = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, gl.framebuffer);
  return true;
}

}  // namespace kb
