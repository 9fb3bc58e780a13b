#include "content/maps/CityRoads.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "content/Shapes.h"
#include "platform/core/Scene.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {
namespace {

// Layers over the ground, each far enough over the one below that the depth buffer still
// tells them apart at the fog's end (the chase camera's near plane is 0.3 m): a hair's
// lift shows as shimmering lines in the distance.
constexpr float kRoadY = 0.03f;
constexpr float kJunctionY = 0.045f;  // over the roads whose ends it covers
constexpr float kMarkY = 0.065f;      // over roads and junctions

// Triangles gathered for one surface; also a static collider when the bus must feel it.
struct Surface {
  std::vector<Vec3> v;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> t;

  // A quad given clockwise from above: a, b, c, d.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float u0 = 0.f, float u1 = 1.f) {
    const auto i = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    uv.insert(uv.end(), {{0.f, u0}, {0.f, u1}, {1.f, u1}, {1.f, u0}});
    t.insert(t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
  }

  GameObject& Build(Scene& scene, Transform& parent, std::string name, const std::shared_ptr<Material>& material,
                    bool solid) const {
    GameObject& object = scene.CreateGameObject(name, &parent);
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetVertices(v);
    mesh->SetUV(uv);
    mesh->SetTriangles(t);
    mesh->RecalculateNormals();
    object.AddComponent<MeshFilter>().sharedMesh = mesh;
    object.AddComponent<MeshRenderer>().SetMaterial(material);
    if (solid) {
      std::vector<int> tris(t.begin(), t.end());
      object.AddComponent<MeshCollider>().SetMesh(v, std::move(tris));
    }
    return object;
  }

  // A thin surface spread over the whole map (the markings) as square tiles of `tile` metres,
  // each quad going by its first corner, so the view culls the far and unseen ones.
  void BuildTiles(Scene& scene, Transform& parent, const std::string& name, const std::shared_ptr<Material>& material,
                  float tile) const {
    std::map<std::pair<int, int>, Surface> tiles;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
      const Vec3& a = v[q];
      Surface& s = tiles[{static_cast<int>(std::floor(a.x / tile)), static_cast<int>(std::floor(a.z / tile))}];
      s.v.insert(s.v.end(), v.begin() + static_cast<std::ptrdiff_t>(q), v.begin() + static_cast<std::ptrdiff_t>(q + 4));
      s.uv.insert(s.uv.end(), uv.begin() + static_cast<std::ptrdiff_t>(q), uv.begin() + static_cast<std::ptrdiff_t>(q + 4));
      const auto i = static_cast<std::uint32_t>(s.v.size() - 4);
      s.t.insert(s.t.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    for (const auto& [key, s] : tiles) s.Build(scene, parent, name, material, false);
  }
};

// Markings tiles: a street's length or so, small enough that most lie off the view.
constexpr float kMarkingsTile = 60.f;

Vec3 RightOf(Vec3 direction) { return {direction.z, 0.f, -direction.x}; }

// The road's centre line as points with their sideways direction (mitred at the corners).
struct Station {
  Vec3 at, right;
  float distance;
};

// The longest piece of road between two stations, m. The lowest graphics levels fog and
// light per vertex: a straight road drawn as one long quad would take its far end's haze
// all the way to the bus.
constexpr float kLongestPiece = 8.f;

std::vector<Station> Stations(const MapRoad& road) {
  std::vector<Vec3> p;
  for (const auto& q : road.points) p.push_back(maps::At(q));
  if (road.loop) p.push_back(p.front());
  std::vector<Station> out;
  float distance = 0.f;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const bool first = i == 0, last = i + 1 == p.size();
    Vec3 in = first ? (road.loop ? p[i] - p[p.size() - 2] : p[1] - p[0]) : p[i] - p[i - 1];
    Vec3 out2 = last ? (road.loop ? p[1] - p[0] : p[i] - p[i - 1]) : p[i + 1] - p[i];
    in.y = out2.y = 0.f;
    const Vec3 a = glm::normalize(in), b = glm::normalize(out2);
    const Vec3 mid = glm::normalize(a + b);
    const float mitre = 1.f / std::max(0.3f, glm::dot(mid, b));
    if (!first) {
      const float length = glm::length(p[i] - p[i - 1]);
      const int pieces = static_cast<int>(std::ceil(length / kLongestPiece));
      for (int k = 1; k < pieces; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(pieces);
        out.push_back({p[i - 1] + (p[i] - p[i - 1]) * f, RightOf(a), distance + length * f});
      }
      distance += length;
    }
    out.push_back({p[i], RightOf(mid) * mitre, distance});
  }
  return out;
}

// A band between two offsets from the centre line, at `lift` over it.
void Band(Surface& s, const std::vector<Station>& line, float from, float to, float lift) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Station &a = line[i], &b = line[i + 1];
    const Vec3 up{0.f, lift, 0.f};
    s.Quad(a.at + a.right * from + up, b.at + b.right * from + up, b.at + b.right * to + up,
           a.at + a.right * to + up, a.distance / 6.f, b.distance / 6.f);
  }
}

// Dashes along a line at `offset`: `dash` m painted in every `period` m.
void Dashes(Surface& s, const std::vector<Station>& line, float offset, float halfWidth, float dash, float period) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const Station &a = line[i], &b = line[i + 1];
    const float length = b.distance - a.distance;
    for (float d = std::fmod(period - std::fmod(a.distance, period), period); d < length; d += period) {
      const float e = std::min(length, d + dash);
      auto at = [&](float t) {
        const float f = t / length;
        return Vec3(a.at + (b.at - a.at) * f + (a.right + (b.right - a.right) * f) * offset) + Vec3(0.f, kMarkY, 0.f);
      };
      const Vec3 r = glm::normalize(a.right) * halfWidth;
      s.Quad(at(d) - r, at(e) - r, at(e) + r, at(d) + r);
    }
  }
}

bool InJunction(const MapData& map, Vec3 p, float grow) {
  for (const MapJunction& j : map.junctions)
    if (std::hypot(p.x - j.position[0], p.z - j.position[1]) < j.radius + grow) return true;
  return false;
}

// A disc (or a ring outside `inner`) at height y, in `segments` wedges.
void Disc(Surface& s, Vec3 centre, float inner, float outer, float y, int segments) {
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.f * 3.14159265f * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.f * 3.14159265f * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vec3 d0{std::sin(a0), 0.f, std::cos(a0)}, d1{std::sin(a1), 0.f, std::cos(a1)};
    const Vec3 c = centre + Vec3(0.f, y, 0.f);
    s.Quad(c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner);
  }
}

}  // namespace

void BuildRoads(Scene& scene, Transform& parent, const MapData& map) {
  const auto asphalt = Paint("Asphalt", Rgba8(62, 64, 70), 0.12f);
  const auto white = Paint("Road Paint", Rgba8(232, 232, 224), 0.1f);
  const auto kerbStone = Paint("Kerb", Rgba8(170, 168, 160), 0.1f);
  const auto grass = Paint("Verge", Rgba8(86, 122, 64), 0.05f);
  const auto steel = Paint("Barrier Steel", Rgba8(176, 180, 186), 0.6f);

  Surface road, lines, kerbs, barriers;
  for (const MapRoad& r : map.roads) {
    const auto line = Stations(r);
    const float half = r.width * 0.5f;
    Band(road, line, -half, half, kRoadY);
    // Markings stop short of junctions, where the lanes cross.
    std::vector<Station> open;
    auto flush = [&] {
      if (open.size() >= 2) {
        if (r.markings == "dashed") Dashes(lines, open, 0.f, 0.08f, 3.f, 6.f);
        if (r.markings == "solid") Dashes(lines, open, 0.f, 0.08f, 1.01f, 1.f);
        for (float side : {-1.f, 1.f}) Dashes(lines, open, side * (half - 0.35f), 0.07f, 1.01f, 1.f);
      }
      open.clear();
    };
    // Sample every metre or so so a line cut by a junction ends near its edge.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const float length = line[i + 1].distance - line[i].distance;
      const int steps = std::max(1, static_cast<int>(length / 2.f));
      for (int k = 0; k < steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(steps);
        const Station s{line[i].at + (line[i + 1].at - line[i].at) * f,
                        line[i].right + (line[i + 1].right - line[i].right) * f,
                        line[i].distance + length * f};
        if (InJunction(map, s.at, 2.f)) flush();
        else open.push_back(s);
      }
    }
    if (!InJunction(map, line.back().at, 2.f)) open.push_back(line.back());
    flush();
    if (r.kerbs && r.pavement > 0.f) {
      for (float side : {-1.f, 1.f}) {
        const float a = side * half, b = side * (half + r.pavement);
        Band(kerbs, line, std::min(a, b), std::max(a, b), maps::kKerbHeight);
        // The kerb's face toward the road, so the bus feels the step.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
          const Station &p = line[i], &q = line[i + 1];
          const Vec3 lo{0.f, 0.f, 0.f}, hi{0.f, maps::kKerbHeight, 0.f};
          if (side > 0) kerbs.Quad(p.at + p.right * a + lo, p.at + p.right * a + hi, q.at + q.right * a + hi, q.at + q.right * a + lo);
          else kerbs.Quad(q.at + q.right * a + lo, q.at + q.right * a + hi, p.at + p.right * a + hi, p.at + p.right * a + lo);
        }
      }
    }
    if (r.barriers)
      for (float side : {-1.f, 1.f}) {
        const float at = side * (half + 0.4f);
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
          const Station &p = line[i], &q = line[i + 1];
          const Vec3 lo{0.f, 0.1f, 0.f}, hi{0.f, 0.9f, 0.f};
          // Both faces: the rail is seen from the road and from beyond it.
          barriers.Quad(p.at + p.right * at + lo, p.at + p.right * at + hi, q.at + q.right * at + hi, q.at + q.right * at + lo);
          barriers.Quad(q.at + q.right * at + lo, q.at + q.right * at + hi, p.at + p.right * at + hi, p.at + p.right * at + lo);
        }
      }
  }

  Surface discs, islands, zebras;
  for (const MapJunction& j : map.junctions) {
    const Vec3 c = maps::AtGround(j.position);
    Disc(discs, c, j.island, j.radius, kJunctionY, 32);
    if (j.island > 0.f) {
      Disc(islands, c, 0.f, j.island, maps::kKerbHeight + 0.02f, 32);
      Disc(lines, c, j.island + 0.2f, j.island + 0.45f, kMarkY, 32);
    }
    if (!j.crossings) continue;
    // A zebra on each arm that leaves the junction: stripes across the road just outside it.
    for (const MapRoad& r : map.roads) {
      for (const auto& q : r.points) {
        const Vec3 p = maps::At(q);
        if (std::hypot(p.x - c.x, p.z - c.z) > 0.5f) continue;
        for (const auto& other : r.points) {
          Vec3 dir = maps::At(other) - p;
          dir.y = 0.f;
          if (glm::length(dir) < 1.f) continue;
          dir = glm::normalize(dir);
          const Vec3 right = RightOf(dir), mid = c + dir * (j.radius + 2.f) + Vec3(0.f, kMarkY, 0.f);
          const float half = r.width * 0.5f - 0.6f;
          for (float x = -half; x < half; x += 1.2f) {
            const Vec3 a = mid + right * x, b = mid + right * (x + 0.6f);
            zebras.Quad(a - dir * 1.5f, a + dir * 1.5f, b + dir * 1.5f, b - dir * 1.5f);
          }
          break;
        }
      }
    }
  }
  // A stop line across the lane of each approach with lights, where its traffic waits.
  for (const MapTrafficLight& light : map.trafficLights) {
    const Vec3 along = maps::StoppedTrafficDirection(light), right = RightOf(along);
    const Vec3 at = maps::AtGround(light.stopLine, kMarkY);
    const Vec3 a = at - right * maps::kStopLineHalfWidth, b = at + right * maps::kStopLineHalfWidth;
    const Vec3 depth = along * 0.2f;
    lines.Quad(a - depth, a + depth, b + depth, b - depth);
  }
  // Roads are drawn on the ground's slab, which carries the bus (and a bridge's deck over
  // water): one box under the wheels is cheaper to step than a mesh of the whole network.
  road.Build(scene, parent, "Roads", asphalt, false);
  discs.Build(scene, parent, "Junctions", asphalt, false);
  lines.BuildTiles(scene, parent, "Road Markings", white, kMarkingsTile);
  zebras.Build(scene, parent, "Crossings", white, false);
  if (!islands.v.empty()) islands.Build(scene, parent, "Roundabout Islands", grass, true);
  if (!kerbs.v.empty()) kerbs.Build(scene, parent, "Pavements", kerbStone, true);
  if (!barriers.v.empty()) barriers.Build(scene, parent, "Barriers", steel, true);
}

void BuildBlocks(Scene& scene, Transform& parent, const MapData& map) {
  const auto paving = Paint("Paving", Rgba8(132, 130, 126), 0.1f);
  const auto grass = Paint("Park Grass", Rgba8(88, 136, 62), 0.05f);
  const auto cube = Meshes::Cube();
  for (const MapBlock& b : map.blocks) {
    const float x0 = b.rect[0], z0 = b.rect[1], x1 = b.rect[2], z1 = b.rect[3];
    const Vec3 centre{(x0 + x1) * 0.5f, maps::kKerbHeight * 0.5f, (z0 + z1) * 0.5f};
    // The slab's edge is the kerb: a step the wheels climb and the tyres feel.
    GameObject& slab =
        Solid(scene, b.kind == "park" ? "Park" : "Block", cube, paving, centre, {x1 - x0, maps::kKerbHeight, z1 - z0}, &parent);
    slab.AddComponent<BoxCollider>();
    if (b.kind == "park")
      // Three centimetres proud of the paving, so the two never fight for depth far off.
      Solid(scene, "Lawn", cube, grass, {centre.x, maps::kKerbHeight + 0.015f, centre.z},
            {x1 - x0 - 5.f, 0.03f, z1 - z0 - 5.f}, &parent);
  }
}

}  // namespace kb::content
