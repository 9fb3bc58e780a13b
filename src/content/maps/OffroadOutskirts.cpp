#include "content/maps/OffroadOutskirts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/Shapes.h"
#include "content/maps/OffroadMap.h"
#include "platform/core/Scene.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {
namespace {

constexpr float kPlainY = -0.3f;  // under the city's ground, so the two never fight
constexpr float kStep = 8.f;      // m between the skirt's points along the edge
constexpr float kPlainSize = 3000.f;
// The plain's cells, m across at most: the lowest graphics levels fog per vertex, and a plain
// of one quad took the haze of its far corners right up to the map's edge.
constexpr float kPlainCell = kPlainSize / 64.f;
// Laid in tiles of this many cells a side, so the view leaves out those behind it and past
// the fog.
constexpr int kTileCells = 8;

// Out from the edge: how far, how high over the edge's own height (as a share of it and
// in metres), and how dark the grass (the near ridge reads as forest floor).
struct Ring {
  float out, share, lift, shade;
};
constexpr std::array<Ring, 4> kRings{{{0.f, 1.f, 0.f, 0.85f},
                                      {35.f, 1.f, 5.f, 0.55f},
                                      {120.f, 0.5f, 2.f, 0.7f},
                                      {320.f, 0.f, kPlainY, 0.8f}}};

}  // namespace

void BuildOutskirts(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground) {
  const float x0 = map.corner[0], z0 = map.corner[1], x1 = x0 + map.size[0], z1 = z0 + map.size[1];
  // The south, east and north edges in turn (the west one meets the city), with each
  // point's way out; the corners go out along both.
  struct Edge {
    Vec2 from, to, out;
  };
  const Edge edges[] = {{{x0, z0}, {x1, z0}, {0.f, -1.f}}, {{x1, z0}, {x1, z1}, {1.f, 0.f}}, {{x1, z1}, {x0, z1}, {0.f, 1.f}}};
  struct Point {
    Vec2 at, out;
  };
  std::vector<Point> line;
  for (const Edge& e : edges) {
    const float length = glm::length(e.to - e.from);
    const int steps = static_cast<int>(std::ceil(length / kStep));
    for (int i = line.empty() ? 0 : 1; i <= steps; ++i) {
      const Vec2 at = e.from + (e.to - e.from) * (static_cast<float>(i) / static_cast<float>(steps));
      line.push_back({at, e.out});
    }
  }
  // The corners point diagonally out, so the rings round them without a gap.
  for (Point& p : line)
    if (p.at == Vec2(x1, z0) || p.at == Vec2(x1, z1)) p.out = glm::normalize(Vec2(1.f, p.at.y == z0 ? -1.f : 1.f));
  line.front().out = glm::normalize(Vec2(-0.4f, -1.f));
  line.back().out = glm::normalize(Vec2(-0.4f, 1.f));

  const auto& grass = map.colours[kGrassLayer];
  std::vector<glm::vec3> v;
  std::vector<glm::vec4> c;
  for (const Point& p : line) {
    const float edge = ground.Height(p.at[0], p.at[1]);
    for (const Ring& ring : kRings) {
      const Vec2 at = p.at + p.out * ring.out;
      v.push_back({at.x, ring.out == kRings.back().out ? kPlainY : edge * ring.share + ring.lift, at.y});
      c.push_back({grass[0] * ring.shade, grass[1] * ring.shade, grass[2] * ring.shade, 1.f});
    }
  }
  std::vector<std::uint32_t> t;
  const auto rings = static_cast<std::uint32_t>(kRings.size());
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(line.size()); ++i)
    for (std::uint32_t r = 0; r + 1 < rings; ++r) {
      const std::uint32_t a = i * rings + r, b = a + 1, d = a + rings, e = d + 1;
      t.insert(t.end(), {a, d, e, a, e, b});
    }
  auto mesh = std::make_shared<Mesh>("OffroadOutskirts");
  mesh->SetVertices(std::move(v));
  mesh->SetColors(std::move(c));
  mesh->SetTriangles(std::move(t));
  mesh->RecalculateNormals();
  GameObject& skirt = scene.CreateGameObject("Outskirts", &root);
  skirt.AddComponent<MeshFilter>().sharedMesh = mesh;
  auto look = Paint("OffroadOutskirts", Color::White(), 0.05f);
  look->doubleSided = true;
  skirt.AddComponent<MeshRenderer>().SetMaterial(look);

  // The plain lies round the map, not under it: it stands higher than the map's water, which
  // it would otherwise hide in every river and lake.
  const Color colour{grass[0] * 0.8f, grass[1] * 0.8f, grass[2] * 0.8f, 1.f};
  const auto plain = Paint("OffroadPlain", colour, 0.02f);
  const float cx = (x0 + x1) * 0.5f, cz = (z0 + z1) * 0.5f, reach = kPlainSize * 0.5f;
  const float west = cx - reach, east = cx + reach, south = cz - reach, north = cz + reach;
  struct Strip {
    float xa, za, xb, zb;
  };
  const Strip strips[] = {{west, south, east, z0}, {west, z1, east, north}, {west, z0, x0, z1}, {x1, z0, east, z1}};
  const auto tile = Meshes::Plane(1.f, kTileCells);
  const auto tilesAcross = [](float metres) {
    return std::max(1, static_cast<int>(std::ceil(metres / (kPlainCell * kTileCells))));
  };
  for (const Strip& s : strips) {
    const int nx = tilesAcross(s.xb - s.xa), nz = tilesAcross(s.zb - s.za);
    const float w = (s.xb - s.xa) / static_cast<float>(nx), d = (s.zb - s.za) / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i)
      for (int k = 0; k < nz; ++k)
        Solid(scene, "Plain", tile, plain,
              {s.xa + (static_cast<float>(i) + 0.5f) * w, kPlainY - 0.01f, s.za + (static_cast<float>(k) + 0.5f) * d},
              {w, 1.f, d}, &root);
  }
}

}  // namespace kb::content
