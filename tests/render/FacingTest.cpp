#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FacingCone.h"
#include "platform/render/FacingGroups.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace kb {
namespace {

// `mesh` (positions and colours) regrouped by facing, as a merged building is; returns the
// sub-mesh each group came from.
std::vector<int> Regroup(Mesh& mesh, const std::vector<bool>& split, std::size_t fewest) {
  std::vector<std::vector<std::uint32_t>> subs;
  for (int s = 0; s < mesh.subMeshCount(); ++s) subs.push_back(mesh.triangles(s));
  FacingGroups groups = GroupByFacing(mesh.vertices(), subs, split, fewest);
  std::vector<glm::vec4> colours;
  if (!mesh.colors().empty())
    for (std::uint32_t i : groups.order) colours.push_back(mesh.colors()[i]);
  mesh.Clear();
  mesh.SetVertices(std::move(groups.positions));
  mesh.SetColors(std::move(colours));
  mesh.SetSubMeshCount(static_cast<int>(groups.triangles.size()));
  for (std::size_t g = 0; g < groups.triangles.size(); ++g) mesh.SetTriangles(groups.triangles[g], static_cast<int>(g));
  mesh.SetFacing(std::move(groups.cones));
  return groups.source;
}

// A unit cube grouped face by face: six sub-meshes, one a side.
std::shared_ptr<Mesh> GroupedCube() {
  auto cube = Meshes::Cube();
  Regroup(*cube, {true}, 1);
  return cube;
}

// Whether the eye sees the front of any of the sub-mesh's triangles.
bool AnyFrontShows(const Mesh& mesh, int submesh, glm::vec3 eye) {
  const auto& t = mesh.triangles(submesh);
  for (std::size_t i = 0; i + 2 < t.size(); i += 3)
    if (glm::dot(FaceNormal(mesh.vertices(), &t[i]), eye - mesh.vertices()[t[i]]) > 0.0f) return true;
  return false;
}

// Triangle (a, b, c) of `v`, wound so its front faces `outward`.
std::vector<std::uint32_t> Facing(const std::vector<glm::vec3>& v, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                  glm::vec3 outward) {
  const std::uint32_t t[] = {a, b, c};
  if (glm::dot(FaceNormal(v, t), outward) > 0.f) return {a, b, c};
  return {a, c, b};
}

// A gable roof's two slopes in one sub-mesh, so they share one cone.
std::shared_ptr<Mesh> Gable() {
  auto mesh = std::make_shared<Mesh>("Gable");
  const std::vector<glm::vec3> v{{-1, 0, -1}, {1, 0, -1}, {0, 1, -1}, {-1, 0, 1}, {1, 0, 1}, {0, 1, 1}};
  std::vector<std::uint32_t> t;
  for (const auto& tri : {Facing(v, 0, 2, 5, {-1, 1, 0}), Facing(v, 0, 5, 3, {-1, 1, 0}), Facing(v, 1, 4, 5, {1, 1, 0}),
                          Facing(v, 1, 5, 2, {1, 1, 0})})
    t.insert(t.end(), tri.begin(), tri.end());
  mesh->SetVertices(v);
  mesh->SetTriangles(t);
  Regroup(*mesh, {false}, 1);
  return mesh;
}

TEST(Facing, AGroupTurnsAwayOnlyWhenEveryFaceOfItShowsItsBack) {
  const auto cube = GroupedCube();
  ASSERT_EQ(cube->subMeshCount(), 6);
  const auto gable = Gable();
  const Mesh* meshes[] = {cube.get(), gable.get()};
  // Eyes all round, near and far, on the planes of the faces and just off them.
  int turned = 0;
  for (float x : {-30.f, -2.f, -0.5f, -0.4995f, 0.f, 0.5f, 3.f})
    for (float y : {-4.f, 0.f, 0.5f, 0.51f, 1.f, 20.f})
      for (float z : {-9.f, -0.5f, 0.f, 0.4f, 2.f})
        for (const Mesh* mesh : meshes)
          for (int s = 0; s < mesh->subMeshCount(); ++s) {
            const glm::vec3 eye{x, y, z};
            ASSERT_NE(mesh->facing(s), nullptr);
            if (!TurnedAwayFrom(*mesh->facing(s), eye)) continue;
            ++turned;
            EXPECT_FALSE(AnyFrontShows(*mesh, s, eye)) << mesh->name() << " " << s << " from " << x << " " << y << " " << z;
          }
  EXPECT_GT(turned, 0);

  // Straight in front of the cube's +z face, it alone shows: the other five turn away.
  const glm::vec3 front{0.f, 0.f, 5.f};
  int away = 0;
  for (int s = 0; s < 6; ++s) away += TurnedAwayFrom(*cube->facing(s), front) ? 1 : 0;
  EXPECT_EQ(away, 5);
  // Far under the gable both slopes show their backs; above it, beside the ridge, one shows.
  EXPECT_TRUE(TurnedAwayFrom(*gable->facing(0), {0.f, -20.f, 0.f}));
  EXPECT_FALSE(TurnedAwayFrom(*gable->facing(0), {0.5f, 3.f, 0.f}));

  // A sun high over +x and +z lights those faces and the top.
  int lit = 0;
  for (int s = 0; s < 6; ++s) lit += TurnedAwayFromLight(*cube->facing(s), {0.3f, 2.f, 0.2f}) ? 0 : 1;
  EXPECT_EQ(lit, 3);
}

// Every corner of a triangle: where it is and its colour, to compare meshes regardless of order.
std::multiset<std::tuple<float, float, float, float>> Corners(const Mesh& mesh, const std::vector<int>& subs) {
  std::multiset<std::tuple<float, float, float, float>> corners;
  for (int s : subs)
    for (std::uint32_t i : mesh.triangles(s)) {
      const glm::vec3 p = mesh.vertices()[i];
      corners.emplace(p.x, p.y, p.z, mesh.colors()[i].r);
    }
  return corners;
}

TEST(Facing, GroupsGetVerticesOfTheirOwnAndKeepTheirMaterialsAndLook) {
  // A cube over eight shared corners, each its own shade, in two materials: the four sides,
  // then the top and bottom.
  auto mesh = std::make_shared<Mesh>("Block");
  std::vector<glm::vec3> corners;
  std::vector<glm::vec4> colours;
  for (int i = 0; i < 8; ++i) {
    corners.emplace_back(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
    colours.emplace_back(static_cast<float>(i) / 8.f);
  }
  mesh->SetVertices(corners);
  mesh->SetColors(colours);
  mesh->SetSubMeshCount(2);
  const auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
    std::vector<std::uint32_t> q = Facing(corners, a, b, c, outward);
    const std::vector<std::uint32_t> second = Facing(corners, a, c, d, outward);
    q.insert(q.end(), second.begin(), second.end());
    return q;
  };
  std::vector<std::uint32_t> sides;
  for (const auto& q : {quad(4, 6, 7, 5, {0, 0, 1}), quad(1, 3, 2, 0, {0, 0, -1}), quad(5, 7, 3, 1, {1, 0, 0}),
                        quad(0, 2, 6, 4, {-1, 0, 0})})
    sides.insert(sides.end(), q.begin(), q.end());
  std::vector<std::uint32_t> caps = quad(2, 3, 7, 6, {0, 1, 0});
  const std::vector<std::uint32_t> bottom = quad(0, 4, 5, 1, {0, -1, 0});
  caps.insert(caps.end(), bottom.begin(), bottom.end());
  mesh->SetTriangles(sides, 0);
  mesh->SetTriangles(caps, 1);
  const auto before0 = Corners(*mesh, {0}), before1 = Corners(*mesh, {1});

  const std::vector<int> from = Regroup(*mesh, {true, true}, 1);
  ASSERT_EQ(from, (std::vector<int>{0, 0, 0, 0, 1, 1}));
  std::vector<int> sidesNow, capsNow;
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    (from[static_cast<std::size_t>(s)] == 0 ? sidesNow : capsNow).push_back(s);
    // A software driver shades a draw's whole index span: each face spans its own four.
    const auto& t = mesh->triangles(s);
    const auto [lo, hi] = std::minmax_element(t.begin(), t.end());
    EXPECT_EQ(*hi - *lo + 1, 4u) << s;
    ASSERT_NE(mesh->facing(s), nullptr);
    EXPECT_NEAR(mesh->facing(s)->spread, 0.f, 1e-5f) << "a face of one plane turns one way";
  }
  EXPECT_EQ(mesh->vertexCount(), 24u);  // each corner copied into the three faces it joins
  EXPECT_EQ(Corners(*mesh, sidesNow), before0);
  EXPECT_EQ(Corners(*mesh, capsNow), before1);
  // Cones for other sub-meshes than the mesh has are refused.
  const auto other = mesh->Clone();
  other->SetFacing({FacingCone{}});
  EXPECT_EQ(other->facing(0), nullptr);

  // Faces too small to pay for a draw ride together, in a cone that never turns away; so do
  // those not to be split (two-sided ones).
  for (const auto& [split, fewest] : {std::pair<bool, std::size_t>{true, 3}, std::pair<bool, std::size_t>{false, 1}}) {
    auto whole = Meshes::Cube();
    EXPECT_EQ(Regroup(*whole, {split}, fewest), (std::vector<int>{0}));
    EXPECT_FALSE(TurnedAwayFrom(*whole->facing(0), {0.f, 0.f, 50.f}));
  }

  // Any later change drops the cones, so a stale one never hides what is there.
  mesh->SetColors(colours);
  EXPECT_EQ(mesh->facing(0), nullptr);
}

TEST(FramePlan, SubMeshesTurnedWhollyAwayAreNeitherDrawnNorCast) {
  const auto cube = GroupedCube();
  Material stone("Stone"), cloth("Cloth");
  cloth.doubleSided = true;  // both sides show: nothing turns away
  const auto items = [&](const Material& material, glm::mat4 model) {
    std::vector<DrawItem> list;
    for (int s = 0; s < cube->subMeshCount(); ++s)
      list.push_back({cube.get(), &material, model, cube->bounds().Transformed(model), true, s});
    return list;
  };
  // A 4 m block 20 m ahead of a camera at the origin, turned a quarter, under a sun high over
  // the camera's right shoulder.
  const glm::mat4 placed = glm::rotate(glm::scale(glm::translate(glm::mat4(1.f), {0.f, 0.f, 20.f}), glm::vec3(4.f)),
                                       glm::radians(90.f), {0.f, 1.f, 0.f});
  const glm::mat4 mirrored = glm::scale(placed, {-1.f, 1.f, 1.f});
  struct Case {
    const Material& material;
    glm::mat4 model;
    std::size_t drawn, cast;
    const char* what;
  } cases[] = {
      {stone, placed, 1, 3, "the face toward the eye; the three toward the sun"},
      {cloth, placed, 6, 6, "double-sided"},
      {stone, mirrored, 6, 6, "mirrored, whose winding turns round"},
  };
  ViewData view;
  view.projection = PerspectiveProjection(60.0f, 16.0f / 9.0f, 0.3f, 200.0f);
  for (const Case& c : cases) {
    SceneFrame frame;
    frame.items = items(c.material, c.model);
    frame.lights = {{.type = LightType::Directional, .direction = {-0.3f, -1.f, -0.2f}, .castsShadows = true}};
    FramePlan plan;
    PlanFrame(view, frame, true, 1024, 8, plan);
    EXPECT_EQ(plan.opaqueBatches.size(), c.drawn) << c.what;
    EXPECT_EQ(plan.shadowBatches.size(), c.cast) << c.what;
    if (c.drawn == 1) {
      // The one drawn is the face toward the camera (local +x, turned to face -z).
      const glm::vec3 n = glm::mat3(c.model) * cube->facing(plan.opaqueBatches[0].submesh)->axis;
      EXPECT_LT(n.z, -0.99f);
    }
  }
}

}  // namespace
}  // namespace kb
