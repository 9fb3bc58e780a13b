#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU
// copy's version changes. Dynamic meshes whose size did not grow are rewritten in place.
// All of it needs the renderer's GL context to be current.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace kb {

struct GlMesh : GpuHandle {
  unsigned vao = 0, vbo = 0, ebo = 0;
  unsigned skinVbo = 0;  // joints and weights, for skinned meshes only
  std::size_t vertexCapacity = 0, indexCapacity = 0;
  int indexCount = 0;
  std::vector<std::pair<int, int>> submeshes;  // first index, index count
  std::weak_ptr<void> context;
  ~GlMesh() override;
};

struct GlTexture : GpuHandle {
  unsigned id = 0;
  unsigned framebuffer = 0, depth = 0;  // made when a camera first draws into the texture
  bool targetRefused = false;            // the driver would not draw into it
  std::weak_ptr<void> context;
  ~GlTexture() override;
};

class GlResources {
 public:
  // instanceBuffer is the renderer's per-instance matrix buffer; every mesh VAO reads
  // its model matrices from it.
  GlResources(std::shared_ptr<void> contextToken, unsigned instanceBuffer);

  GlMesh& Prepare(const Mesh& mesh);
  unsigned Prepare(const Texture& texture);
  // Binds a framebuffer drawing into the texture (with a depth buffer of its size); false
  // when the driver refuses one.
  bool BindAsTarget(const Texture& texture);
  unsigned whiteTexture() const { return white_; }
  std::uint64_t uploadedBytes() const { return uploadedBytes_; }
  // Meshes given their GPU copy so far: each the first time it is drawn.
  std::uint64_t meshesMade() const { return meshesMade_; }

 private:
  void Upload(const Mesh& mesh, GlMesh& gl);
  void UploadSkin(const Mesh& mesh, GlMesh& gl);
  void UploadMipLevels(const Texture& texture);

  std::shared_ptr<void> context_;
  unsigned instanceBuffer_ = 0;
  unsigned white_ = 0;
  std::shared_ptr<Texture> whiteSource_;
  std::uint64_t uploadedBytes_ = 0;
  std::uint64_t meshesMade_ = 0;
  // What an upload fills before handing it to GL, kept so a mesh changed every frame (a
  // dynamic one) allocates nothing.
  std::vector<float> vertexScratch_;
  std::vector<std::uint32_t> indexScratch_;
  std::vector<std::uint8_t> mipScratch_[2];  // a mip level and the one made from it
};

}  // namespace kb
