#include "content/maps/MergedMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/gtc/epsilon.hpp>

#include "platform/model/Model.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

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
  // No far model, but its two materials light alike: the far version draws them as one.
  ASSERT_TRUE(parts.standIn);
  EXPECT_EQ(parts.standIn->materials.size(), 1u);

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

// One-sided cubes placed apart are grouped a side each, every attribute moved with its vertex.
TEST(MergedMesh, GroupsOneSidedPiecesByFacingWithTheirVertices) {
  // A cube of 12 triangles a side (two a face would be too few to pay for a draw of their
  // own), its vertices coloured by where they lie in it.
  auto cube = std::make_shared<Mesh>("Cube");
  std::vector<Vec3> vertices, normals;
  std::vector<Vec4> colours;
  std::vector<std::uint32_t> triangles;
  const auto unit = Meshes::Cube();
  for (int copy = 0; copy < 12; ++copy) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const float shrink = 1.f - 0.01f * static_cast<float>(copy);
    for (std::size_t i = 0; i < unit->vertexCount(); ++i) {
      vertices.push_back(unit->vertices()[i] * shrink);
      normals.push_back(unit->normals()[i]);
      colours.emplace_back(vertices.back() + Vec3(0.5f), 1.f);
    }
    for (std::uint32_t t : unit->triangles()) triangles.push_back(base + t);
  }
  cube->SetVertices(vertices);
  cube->SetNormals(normals);
  cube->SetColors(colours);
  cube->SetTriangles(triangles);
  Model model;
  model.meshes.push_back({cube, {std::make_shared<Material>("Stone")}});
  ModelNode node;
  node.mesh = 0;
  model.nodes.push_back(node);
  model.roots = {0};
  MergedMesh merged;
  merged.Add(model, Pose({0.f, 0.f, 0.f}, 0.f));
  merged.Add(model, Pose({10.f, 0.f, 0.f}, 0.f));
  const MergedMesh::Parts parts = merged.Finish("Block");
  const Mesh& mesh = *parts.mesh;

  ASSERT_EQ(mesh.subMeshCount(), 6);
  ASSERT_EQ(mesh.vertexCount(), 2u * vertices.size());
  for (int s = 0; s < 6; ++s) {
    const auto& t = mesh.triangles(s);
    ASSERT_EQ(t.size(), 2u * 3u * 2u * 12u) << s;
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    EXPECT_EQ(*hi - *lo + 1, 2u * 4u * 12u) << "a side's vertices are its own, one after another";
    const FacingCone* cone = mesh.facing(s);
    ASSERT_NE(cone, nullptr);
    EXPECT_NEAR(cone->spread, 0.f, 1e-5f);
    for (std::uint32_t i : t) {
      const Vec3 p = mesh.vertices()[i];
      const Vec3 inCube = p - Vec3(p.x > 5.f ? 10.f : 0.f, 0.f, 0.f);
      EXPECT_NEAR(glm::length(Vec3(mesh.colors()[i]) - (inCube + Vec3(0.5f))), 0.f, 1e-5f) << i;
      EXPECT_NEAR(glm::dot(mesh.normals()[i], cone->axis), 1.f, 1e-5f) << i;
    }
  }
}

std::shared_ptr<Material> Paint(const char* name, Color colour, float smoothness) {
  auto m = std::make_shared<Material>(name);
  m->color = colour;
  m->smoothness = smoothness;
  return m;
}

// One node with a triangle per material, its vertices shaded grey.
Model FlatPiece(std::vector<std::shared_ptr<Material>> materials) {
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
  const Model piece = FlatPiece({brick, stone, glass});

  MergedMesh merged;
  merged.Add(piece, Pose({0, 0, 0}, 0.f));
  merged.Add(piece, Pose({0, 3, 0}, 90.f));
  const MergedMesh::Parts parts = merged.Finish("Block");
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
}  // namespace kb::content
