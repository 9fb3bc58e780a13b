#include "content/maps/MergedMesh.h"

#include <gtest/gtest.h>

#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

// A piece of two sub-meshes (a glass quad and a one-triangle wall) over five vertices, one of
// them used by neither, under a node moved 1 m up.
struct Piece {
  std::shared_ptr<Material> glass = std::make_shared<Material>("Glass");
  std::shared_ptr<Material> wall = std::make_shared<Material>("Wall Paint");
  Model model;

  Piece() {
    auto mesh = std::make_shared<Mesh>("piece");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {9, 9, 9}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetColors({Vec4(0.1f), Vec4(0.2f), Vec4(0.3f), Vec4(0.4f), Vec4(0.5f)});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {5, 5}});
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    mesh->SetTriangles({3, 2, 1}, 1);
    model.meshes.push_back({mesh, {glass, wall}});
    ModelNode node;
    node.localPosition = {0.f, 1.f, 0.f};
    node.mesh = 0;
    model.nodes.push_back(node);
    model.roots = {0};
  }
};

// Each placement adds only the vertices its sub-meshes use, in the order they are first used,
// moved by the placement and the node; the triangles of one material gather in one sub-mesh.
TEST(MergedMesh, GathersEachMaterialsTrianglesOverTheVerticesTheyUse) {
  const Piece piece;
  const auto paint = std::make_shared<Material>("Wall Paint");
  const std::map<std::string, std::shared_ptr<Material>> recolor{{"Wall Paint", paint}};
  MergedMesh merged;
  merged.Add(piece.model, Pose({10.f, 0.f, 0.f}, 0.f), &recolor);
  merged.Add(piece.model, Pose({20.f, 0.f, 0.f}, 90.f), &recolor);
  const MergedMesh::Parts parts = merged.Finish("merged");

  ASSERT_EQ(parts.materials.size(), 2u);
  EXPECT_EQ(parts.materials[0], piece.glass);
  EXPECT_EQ(parts.materials[1], paint) << "the wall takes the recoloured paint";
  EXPECT_FALSE(parts.standIn) << "the piece has no far model";

  const Mesh& mesh = *parts.mesh;
  // Glass: 4 vertices a placement; wall: 3. The unused fifth vertex is never copied.
  ASSERT_EQ(mesh.vertexCount(), 14u);
  ASSERT_EQ(mesh.subMeshCount(), 2);
  EXPECT_EQ(mesh.triangles(0), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(mesh.triangles(1), (std::vector<std::uint32_t>{8, 9, 10, 11, 12, 13}));

  const auto near = [](Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(mesh.vertices()[2], {11.f, 1.f, 1.f}));
  // The second placement is turned a quarter about y: local +x runs along -z.
  EXPECT_TRUE(near(mesh.vertices()[5], {20.f, 1.f, -1.f}));
  // The wall's first vertex is the piece's vertex 3, with its own colour and uv.
  EXPECT_TRUE(near(mesh.vertices()[8], {10.f, 1.f, 1.f}));
  EXPECT_EQ(mesh.colors()[8], Vec4(0.4f));
  EXPECT_EQ(mesh.uv()[8], Vec2(0.f, 1.f));
  EXPECT_TRUE(near(mesh.normals()[12], {0.f, 1.f, 0.f}));
}

}  // namespace
}  // namespace kb::content
