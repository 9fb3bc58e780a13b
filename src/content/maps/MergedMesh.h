#pragma once
// Many placed model pieces drawn as one object: every piece's triangles, moved into the
// object's frame and gathered per material, so a building of a hundred kit bays is one draw
// per material and one object to cull.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshRenderer.h"

namespace kb {
class GameObject;
class Material;
class Mesh;
class Model;
class Scene;
class Transform;
}  // namespace kb

namespace kb::content {

class MergedMesh {
 public:
  // Adds every mesh of `model` at `pose` (the piece's root in the merged object's frame), and
  // its far stand-in (the model itself when it has none) to the merged stand-in. The stand-in
  // keeps one plain material for each way of lighting (matte, satin, glossy, glowing), its vertex
  // colours carrying each material's colour and the mean of its texture.
  // `recolor` swaps a material by name for another (a building's wall paint).
  void Add(const Model& model, const Mat4& pose,
           const std::map<std::string, std::shared_ptr<Material>>* recolor = nullptr);
  bool empty() const { return near_.buckets.empty(); }
  // The gathered triangles as one mesh with a sub-mesh per material and way of facing (its
  // material listed for each), and the stand-in's when any piece had one or it draws in
  // fewer materials.
  struct Parts {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::optional<MeshRenderer::StandIn> standIn;
  };
  Parts Finish(std::string name) const;

 private:
  // One sub-mesh of a placed piece and where it goes in the merged object's frame.
  struct Placed {
    std::shared_ptr<const Mesh> mesh;
    int sub;
    Mat4 world;
    Mat3 normalMatrix;
    Vec4 tint;        // times the vertex colours: the material's colour, in a plain far version
    bool ownColours;  // whether the vertex colours count (the material uses them)
  };
  // The pieces are only listed as they are added; Finish sizes the merged arrays once and
  // writes every vertex's attributes once, straight into its facing group, so nothing is
  // copied twice or regrown.
  struct Gathered {
    bool flatten = false;  // fold the materials into vertex colours (the stand-in)
    std::vector<std::shared_ptr<Material>> materials;  // a sub-mesh each, in first-use order
    std::vector<std::vector<Placed>> buckets;          // per material, in the order added
    std::map<const Material*, std::size_t> index;
    void Add(const Model& model, const Mat4& pose, const std::map<std::string, std::shared_ptr<Material>>* recolor);
    MeshRenderer::StandIn Finish(std::string name) const;
  };
  Gathered near_{false, {}, {}, {}}, far_{true, {}, {}, {}};
  bool hasStandIn_ = false;
};

// An object under `parent` (nullptr: the root) drawing `parts`.
GameObject& BuildMerged(Scene& scene, std::string name, const MergedMesh::Parts& parts, Transform* parent);

Mat4 Pose(Vec3 position, float headingDegrees, Vec3 scale = Vec3(1.f));

// A copy of `model`'s material named `materialName` in `color` (a wall's paint), for
// MergedMesh::Add's recolouring; null when the model has no such material.
std::shared_ptr<Material> TintedMaterial(const Model& model, const std::string& materialName, const Color& color);

}  // namespace kb::content
