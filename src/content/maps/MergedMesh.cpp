#include "content/maps/MergedMesh.h"

#include <algorithm>
#include <mutex>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/render/FacingGroups.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace kb::content {
namespace {

// A facing group smaller than this rides with the slanted faces: its own draw would cost more
// than skipping it saves.
constexpr std::size_t kFewestFacingTriangles = 24;

// The mean of a texture's pixels: what its smallest mip level shows, and so what it looks
// like far away. Worked out once a texture for the run.
Vec4 MeanColour(const std::shared_ptr<Texture>& texture) {
  static std::mutex guard;
  static std::map<const Texture*, std::pair<std::shared_ptr<Texture>, Vec4>> means;
  const std::scoped_lock lock(guard);
  auto [it, added] = means.try_emplace(texture.get());
  if (added) {
    const std::vector<std::uint8_t>& pixels = texture->pixels();
    Vec4 sum(0.f);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
      sum += Vec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    const float count = static_cast<float>(std::max<std::size_t>(pixels.size() / 4, 1));
    it->second = {texture, pixels.size() >= 4 ? sum / (255.f * count) : Vec4(1.f)};
  }
  return it->second.second;
}

// What a material multiplies a vertex's colour by: its colour, and its texture's mean.
Vec4 FlatTint(const Material& m) {
  const Vec4 colour(m.color.r, m.color.g, m.color.b, m.color.a);
  return m.mainTexture ? colour * MeanColour(m.mainTexture) : colour;
}

// Far away a highlight is a pixel or two: three grades of shine are enough there.
float ShineGrade(float smoothness) { return smoothness < 0.3f ? 0.15f : smoothness < 0.7f ? 0.5f : 0.9f; }

// One shared plain material for every material that lights alike: white, untextured, taking
// its colour from the vertices. Far away a building's dozen materials then draw as two or
// three, at the cost of texture detail too small to see there.
std::shared_ptr<Material> FlatMaterial(const Material& m) {
  using Key = std::tuple<ShaderKind, BlendMode, float, bool, bool, bool, float, float, float>;
  static std::mutex guard;
  static std::map<Key, std::shared_ptr<Material>> looks;
  const std::scoped_lock lock(guard);
  const float shine = ShineGrade(m.smoothness);
  const Key key{m.shader,         m.blend,          shine,           m.doubleSided, m.receiveFog, m.emissionEnabled(),
                m.emissionColor.r, m.emissionColor.g, m.emissionColor.b};
  std::shared_ptr<Material>& flat = looks[key];
  if (!flat) {
    flat = std::make_shared<Material>(m);
    flat->name = "Far " + m.name;
    flat->color = Color::White();
    flat->mainTexture = nullptr;
    flat->textureScale = Vec2(1.f);
    flat->textureOffset = Vec2(0.f);
    flat->smoothness = shine;
    flat->useVertexColor = true;
  }
  return flat;
}

}  // namespace

Mat4 Pose(Vec3 position, float headingDegrees, Vec3 scale) {
  return glm::translate(Mat4(1.f), position) * glm::mat4_cast(Euler(0.f, headingDegrees, 0.f)) *
         glm::scale(Mat4(1.f), scale);
}

std::shared_ptr<Material> TintedMaterial(const Model& model, const std::string& materialName, const Color& color) {
  for (const ModelMesh& mesh : model.meshes)
    for (const auto& material : mesh.materials)
      if (material && material->name == materialName) {
        auto tinted = std::make_shared<Material>(*material);
        tinted->color = color;
        return tinted;
      }
  return nullptr;
}

void MergedMesh::Add(const Model& model, const Mat4& pose,
                     const std::map<std::string, std::shared_ptr<Material>>* recolor) {
  near_.Add(model, pose, recolor);
  far_.Add(model.lod ? *model.lod : model, pose, recolor);
  hasStandIn_ = hasStandIn_ || model.lod != nullptr;
}

MergedMesh::Parts MergedMesh::Finish(std::string name) const {
  MeshRenderer::StandIn full = near_.Finish(name);
  Parts parts{std::move(full.mesh), std::move(full.materials), std::nullopt};
  // Pieces without stand-ins of their own still gain one: the same triangles in fewer draws.
  if (hasStandIn_ || far_.buckets.size() < near_.buckets.size()) parts.standIn = far_.Finish(name + " far");
  return parts;
}

void MergedMesh::Gathered::Add(const Model& model, const Mat4& pose,
                               const std::map<std::string, std::shared_ptr<Material>>* recolor) {
  auto visit = [&](auto& self, int nodeIndex, const Mat4& parent) -> void {
    const ModelNode& node = model.nodes[static_cast<std::size_t>(nodeIndex)];
    const Mat4 world = parent * glm::translate(Mat4(1.f), node.localPosition) * glm::mat4_cast(node.localRotation) *
                       glm::scale(Mat4(1.f), node.localScale);
    if (node.mesh >= 0) {
      const ModelMesh& part = model.meshes[static_cast<std::size_t>(node.mesh)];
      const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(world)));
      for (int sub = 0; sub < part.mesh->subMeshCount(); ++sub) {
        std::shared_ptr<Material> material =
            part.materials.empty() ? nullptr
                                   : part.materials[std::min<std::size_t>(static_cast<std::size_t>(sub),
                                                                          part.materials.size() - 1)];
        if (recolor && material)
          if (auto it = recolor->find(material->name); it != recolor->end()) material = it->second;
        const bool ownColours = !material || material->useVertexColor;
        const Vec4 tint = flatten && material ? FlatTint(*material) : Vec4(1.f);
        if (flatten && material) material = FlatMaterial(*material);
        auto [slot, added] = index.try_emplace(material.get(), buckets.size());
        if (added) {
          materials.push_back(material);
          buckets.emplace_back();
        }
        buckets[slot->second].push_back({part.mesh, sub, world, normalMatrix, tint, ownColours});
      }
    }
    for (int child : node.children) self(self, child, world);
  };
  for (int root : model.roots) visit(visit, root, pose);
}

namespace {

// A sub-mesh's own vertices in the order its triangles first use them, and its triangles
// renumbered to that order: what one placement of it adds.
struct UsedVertices {
  std::vector<std::uint32_t> vertices, triangles;
};

UsedVertices Used(const Mesh& mesh, int sub) {
  constexpr std::uint32_t kUnseen = ~0u;
  UsedVertices used;
  std::vector<std::uint32_t> renumber(mesh.vertexCount(), kUnseen);
  const std::vector<std::uint32_t>& triangles = mesh.triangles(sub);
  used.triangles.reserve(triangles.size());
  for (std::uint32_t i : triangles) {
    if (renumber[i] == kUnseen) {
      renumber[i] = static_cast<std::uint32_t>(used.vertices.size());
      used.vertices.push_back(i);
    }
    used.triangles.push_back(renumber[i]);
  }
  return used;
}

}  // namespace

MeshRenderer::StandIn MergedMesh::Gathered::Finish(std::string name) const {
  std::map<std::pair<const Mesh*, int>, UsedVertices> used;
  auto usedBy = [&](const Placed& placed) -> const UsedVertices& {
    auto [it, added] = used.try_emplace({placed.mesh.get(), placed.sub});
    if (added) it->second = Used(*placed.mesh, placed.sub);
    return it->second;
  };
  std::size_t vertexCount = 0;
  std::vector<std::vector<std::uint32_t>> triangles(buckets.size());
  for (std::size_t b = 0; b < buckets.size(); ++b) {
    std::size_t indexCount = 0;
    for (const Placed& placed : buckets[b]) {
      const UsedVertices& u = usedBy(placed);
      vertexCount += u.vertices.size();
      indexCount += u.triangles.size();
    }
    triangles[b].reserve(indexCount);
  }
  // Only the positions are written in the order the pieces came, as the grouping by facing
  // needs them; the rest is written once, in the grouped order, from where each vertex came.
  struct From {
    const Placed* placed;
    std::uint32_t vertex;
  };
  std::vector<Vec3> gathered(vertexCount);
  std::vector<From> from(vertexCount);
  std::uint32_t next = 0;
  for (std::size_t b = 0; b < buckets.size(); ++b)
    for (const Placed& placed : buckets[b]) {
      const UsedVertices& u = usedBy(placed);
      const std::vector<Vec3>& vertices = placed.mesh->vertices();
      const std::uint32_t base = next;
      for (std::uint32_t i : u.vertices) {
        gathered[next] = Vec3(placed.world * Vec4(vertices[i], 1.f));
        from[next++] = {&placed, i};
      }
      for (std::uint32_t t : u.triangles) triangles[b].push_back(base + t);
    }
  // From any one place about half of a building's faces turn away: grouped by the way they
  // face, the view skips those groups whole.
  std::vector<bool> oneSided;
  for (const auto& m : materials) oneSided.push_back(m && !m->doubleSided);
  FacingGroups groups = GroupByFacing(gathered, triangles, oneSided, kFewestFacingTriangles);
  const std::size_t count = groups.order.size();
  std::vector<Vec3> normals(count);
  std::vector<Vec4> colors(count);
  std::vector<Vec2> uv(count);
  for (std::size_t k = 0; k < count; ++k) {
    const auto [placed, i] = from[groups.order[k]];
    const Mesh& mesh = *placed->mesh;
    normals[k] = i < mesh.normals().size() ? glm::normalize(placed->normalMatrix * mesh.normals()[i]) : Vec3(0.f, 1.f, 0.f);
    colors[k] = (placed->ownColours && i < mesh.colors().size() ? mesh.colors()[i] : Vec4(1.f)) * placed->tint;
    uv[k] = i < mesh.uv().size() ? mesh.uv()[i] : Vec2(0.f);
  }
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetVertices(std::move(groups.positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetColors(std::move(colors));
  mesh->SetUV(std::move(uv));
  mesh->SetSubMeshCount(static_cast<int>(groups.triangles.size()));
  for (std::size_t g = 0; g < groups.triangles.size(); ++g)
    mesh->SetTriangles(std::move(groups.triangles[g]), static_cast<int>(g));
  mesh->SetFacing(std::move(groups.cones));
  std::vector<std::shared_ptr<Material>> groupMaterials;
  groupMaterials.reserve(groups.source.size());
  for (int source : groups.source) groupMaterials.push_back(materials[static_cast<std::size_t>(source)]);
  return {mesh, std::move(groupMaterials)};
}

GameObject& BuildMerged(Scene& scene, std::string name, const MergedMesh::Parts& parts, Transform* parent) {
  GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.AddComponent<MeshFilter>().sharedMesh = parts.mesh;
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.sharedMaterials = parts.materials;
  renderer.standIn = parts.standIn;
  return object;
}

}  // namespace kb::content
