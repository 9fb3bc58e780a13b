// A merged object's far version draws one plain material for each way of lighting, its
// vertices carrying what each material and texture showed.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "content/maps/MergedMesh.h"
#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace kb {
namespace {

std::shared_ptr<Material> Paint(const char* name, Color colour, float smoothness) {
  auto m = std::make_shared<Material>(name);
  m->color = colour;
  m->smoothness = smoothness;
  return m;
}

// One node with a triangle per material, its vertices shaded grey.
Model Piece(std::vector<std::shared_ptr<Material>> materials) {
  auto mesh = std::make_shared<Mesh>("Piece");
  const int n = static_cast<int>(materials.size());
  std::vector<Vec3> vertices;
  for (int i = 0; i < n; ++i)
    vertices.insert(vertices.end(), {Vec3(float(i), 0, 0), Vec3(float(i), 1, 0), Vec3(float(i) + 1, 0, 0)});
  mesh->SetVertices(vertices);
  mesh->SetColors(std::vector<Vec4>(vertices.size(), Vec4(0.5f, 0.5f, 0.5f, 1.f)));
  mesh->SetSubMeshCount(n);
  for (int i = 0; i < n; ++i) {
    const auto first = static_cast<std::uint32_t>(3 * i);
    mesh->SetTriangles({first, first + 1, first + 2}, i);
  }
  Model model;
  model.meshes.push_back({mesh, std::move(materials)});
  ModelNode node;
  node.name = "Piece";
  node.mesh = 0;
  model.nodes.push_back(node);
  model.roots = {0};
  return model;
}

TEST(MergedMesh, FarVersionFoldsMaterialsIntoVertexColoursByShine) {
  auto brick = Paint("Brick", Color::White(), 0.1f);
  brick->mainTexture = std::make_shared<Texture>("Brick", 2, 1);
  brick->mainTexture->mutablePixels() = {255, 0, 0, 255, 0, 0, 255, 255};  // red and blue: purple far away
  auto stone = Paint("Stone", {0.6f, 0.6f, 0.6f, 1.f}, 0.2f);
  stone->useVertexColor = false;  // its own shade only
  auto glass = Paint("Glass", {0.2f, 0.3f, 0.4f, 1.f}, 0.92f);
  const Model piece = Piece({brick, stone, glass});

  content::MergedMesh merged;
  merged.Add(piece, content::Pose({0, 0, 0}, 0.f));
  merged.Add(piece, content::Pose({0, 3, 0}, 90.f));
  const content::MergedMesh::Parts parts = merged.Finish("Block");
  ASSERT_EQ(parts.mesh->subMeshCount(), 3);
  ASSERT_TRUE(parts.standIn.has_value());  // no piece has a stand-in, but this draws in fewer materials
  const Mesh& far = *parts.standIn->mesh;
  ASSERT_EQ(far.subMeshCount(), 2);  // the matte brick and stone, then the glossy glass
  ASSERT_EQ(parts.standIn->materials.size(), 2u);
  for (const auto& m : parts.standIn->materials) {
    EXPECT_EQ(m->mainTexture, nullptr);
    EXPECT_TRUE(m->useVertexColor);
    EXPECT_EQ(m->color, Color::White());
  }
  EXPECT_LT(parts.standIn->materials[0]->smoothness, 0.3f);
  EXPECT_GT(parts.standIn->materials[1]->smoothness, 0.7f);

  struct Case {
    int submesh;
    std::size_t triangles;
    Vec4 colour;  // of the first triangle's vertices
  } cases[] = {
      {0, 4, {0.25f, 0.f, 0.25f, 1.f}},  // grey vertices × the texture's mean
      {1, 2, {0.1f, 0.15f, 0.2f, 1.f}},   // grey × glass
  };
  for (const Case& c : cases) {
    const auto& triangles = far.triangles(c.submesh);
    EXPECT_EQ(triangles.size(), 3 * c.triangles) << c.submesh;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(far.colors()[triangles[0]], c.colour, 1e-3f)))
        << c.submesh << ": " << far.colors()[triangles[0]].x;
  }
  // The stone ignores the grey of the vertices: its own colour alone.
  const auto& matte = far.triangles(0);
  int stoneVertices = 0;
  for (std::uint32_t i : matte)
    stoneVertices += glm::all(glm::epsilonEqual(far.colors()[i], Vec4(0.6f, 0.6f, 0.6f, 1.f), 1e-3f)) ? 1 : 0;
  EXPECT_EQ(stoneVertices, 6);
}

}  // namespace
}  // namespace kb
