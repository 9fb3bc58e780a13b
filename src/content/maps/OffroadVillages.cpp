#include "content/maps/OffroadVillages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/maps/MergedMesh.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

// The farm models stand on a stone plinth reaching this far under their origin: on a slope
// a building sits at its highest corner unless that buries its lowest deeper than this.
constexpr float kPlinthDepth = 0.9f;
constexpr float kFenceHeight = 1.1f;
constexpr float kFencePiece = 2.f;  // m: the fence model's length along its x
constexpr float kGate = 3.f;        // m left open in a garden's fence
// m: a village swaps to its plainer far version as an object of this radius would, past
// about 120 m on Low; going by its whole spread (up to 80 m across) it would never swap.
constexpr float kStandInRadius = 12.f;
// Share of the screen below which a village shows its far version however near its middle:
// seen end on past its nearest houses it is a strip a few dozen pixels high.
constexpr float kStandInScreenShare = 0.02f;

std::shared_ptr<const Model> Load(const std::string& model) { return Models::TryLoad("models/" + model); }

// The box round every mesh of a model placed at its origin.
Bounds FootprintOf(const Model& model) {
  Bounds box;
  bool any = false;
  for (const ModelMesh& mesh : model.meshes) {
    if (!mesh.mesh) continue;
    if (!any) box = mesh.mesh->bounds();
    else box.Encapsulate(mesh.mesh->bounds());
    any = true;
  }
  return box;
}

Vec3 Turned(float heading, float x, float z) { return Euler(0.f, heading, 0.f) * Vec3(x, 0.f, z); }

float SeatHeight(const OffroadGround& ground, const OffroadBuilding& b, const Bounds& box) {
  float lowest = 1e9f, highest = -1e9f;
  for (float sx : {-1.f, 1.f})
    for (float sz : {-1.f, 1.f}) {
      const Vec3 corner = Turned(b.heading, box.center.x + sx * box.extents.x, box.center.z + sz * box.extents.z);
      const float h = ground.Height(b.at[0] + corner.x, b.at[1] + corner.z);
      lowest = std::min(lowest, h);
      highest = std::max(highest, h);
    }
  return std::min(highest, lowest + kPlinthDepth);
}

void AddBox(Scene& scene, Transform& parent, const char* name, Vec3 at, float heading, Vec3 size, Vec3 centre) {
  GameObject& solid = scene.CreateGameObject(name, &parent);
  solid.transform().SetPosition(at);
  solid.transform().SetRotation(Euler(0.f, heading, 0.f));
  auto& box = solid.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetCenter(centre);
}

struct GardenPieces {
  std::shared_ptr<const Model> fence, bush, tree;
};

// The fence round a garden, a run of whole pieces a side, the gate in the side nearest
// `house`; shrubs in three corners and a tree in the fourth.
void AddGarden(Scene& scene, Transform& parent, MergedMesh& merged, const GardenPieces& pieces,
               const OffroadGarden& garden, const OffroadGround& ground, Vec2 house) {
  const Vec2 lo{garden.min[0], garden.min[1]}, hi{garden.max[0], garden.max[1]};
  const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  int gateSide = 0;
  float nearest = 1e9f;
  for (int side = 0; side < 4; ++side) {
    const float d = glm::length((corners[side] + corners[(side + 1) % 4]) * 0.5f - house);
    if (d < nearest) {
      nearest = d;
      gateSide = side;
    }
  }
  for (int side = 0; side < 4; ++side) {
    const Vec2 a = corners[side], b = corners[(side + 1) % 4];
    const Vec2 along = b - a;
    const float length = glm::length(along);
    const float heading = std::atan2(along.x, along.y) * Mathf::Rad2Deg - 90.f;  // the model runs along its x
    const int count = std::max(1, static_cast<int>(std::round(length / kFencePiece)));
    const float piece = length / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) * piece;
      if (side == gateSide && std::abs(t - length * 0.5f) < kGate * 0.5f) continue;
      const Vec2 at = a + along * (t / length);
      if (pieces.fence)
        merged.Add(*pieces.fence, Pose({at.x, ground.Height(at.x, at.y), at.y}, heading, {piece / kFencePiece, 1.f, 1.f}));
    }
    const Vec2 middle = (a + b) * 0.5f;
    AddBox(scene, parent, "Fence", {middle.x, ground.Height(middle.x, middle.y), middle.y}, heading,
           {side == gateSide ? (length - kGate) * 0.5f : length, kFenceHeight, 0.2f},
           {side == gateSide ? -(length + kGate) * 0.25f : 0.f, kFenceHeight * 0.5f, 0.f});
    if (side == gateSide)  // the other half of the gate side
      AddBox(scene, parent, "Fence", {middle.x, ground.Height(middle.x, middle.y), middle.y}, heading,
             {(length - kGate) * 0.5f, kFenceHeight, 0.2f}, {(length + kGate) * 0.25f, kFenceHeight * 0.5f, 0.f});
  }
  const Vec2 inset{1.4f, 1.4f};
  const Vec2 spots[4] = {lo + inset, Vec2(hi.x - inset.x, lo.y + inset.y), hi - inset, Vec2(lo.x + inset.x, hi.y - inset.y)};
  for (int i = 0; i < 4; ++i) {
    const Vec3 at{spots[i].x, ground.Height(spots[i].x, spots[i].y), spots[i].y};
    const bool tree = i == (gateSide + 2) % 4;
    const auto& model = tree ? pieces.tree : pieces.bush;
    if (model) merged.Add(*model, Pose(at, 47.f * static_cast<float>(i), Vec3(tree ? 0.8f : 1.1f + 0.15f * static_cast<float>(i))));
  }
}

}  // namespace

void BuildVillages(Scene& scene, Transform& root, const OffroadMap& map, const OffroadGround& ground,
                   BuildingLook look, VillageMeshes& made) {
  const GardenPieces pieces{Load("street/fence"), Load("street/bush"), Load("street/tree_broadleaf")};
  made.resize(map.villages.size());
  for (std::size_t v = 0; v < map.villages.size(); ++v) {
    const OffroadVillage& village = map.villages[v];
    const std::string name = village.name.empty() ? "Village" : village.name;
    GameObject& object = scene.CreateGameObject(name, &root);
    MergedMesh merged;
    for (const OffroadBuilding& b : village.buildings) {
      const auto model = Load(b.model);
      if (!model) continue;  // logged once by the loader
      const Bounds box = FootprintOf(*model);
      const Vec3 at{b.at[0], SeatHeight(ground, b, box), b.at[1]};
      std::map<std::string, std::shared_ptr<Material>> recolor;
      if (auto paint = TintedMaterial(*model, "Wall Paint", {b.wall[0], b.wall[1], b.wall[2], 1.f}))
        recolor["Wall Paint"] = paint;
      merged.Add(*model, Pose(at, b.heading), &recolor);
      AddBox(scene, object.transform(), "Building", at, b.heading, box.size(), box.center);
    }
    const Vec2 house = village.buildings.empty() ? Vec2(0.f)
                                                 : Vec2(village.buildings[0].at[0], village.buildings[0].at[1]);
    for (const OffroadGarden& garden : village.gardens)
      AddGarden(scene, object.transform(), merged, pieces, garden, ground, house);
    if (look != BuildingLook::Drawn || merged.empty()) continue;
    if (!made[v]) {
      MergedMesh::Parts& parts = made[v].emplace(merged.Finish(name));
      if (parts.standIn) {
        parts.standIn->size = kStandInRadius;
        parts.standIn->smallShare = kStandInScreenShare;
      }
    }
    BuildMerged(scene, name, *made[v], &object.transform());
  }
}

VillagePlots::VillagePlots(const OffroadMap& map) {
  for (const OffroadVillage& village : map.villages) {
    Village& plots = villages_.emplace_back();
    for (const OffroadBuilding& b : village.buildings) {
      const auto model = Load(b.model);
      const Bounds box = model ? FootprintOf(*model) : Bounds{};
      plots.buildings.push_back({b.at, Euler(0.f, -b.heading, 0.f), box.center, box.extents});
    }
    plots.gardens = village.gardens;
  }
}

bool VillagePlots::Contains(float x, float z, float margin) const {
  for (const Village& village : villages_) {
    for (const Footprint& b : village.buildings) {
      const Vec3 local = b.unturn * Vec3(x - b.at[0], 0.f, z - b.at[1]);
      if (std::abs(local.x - b.center.x) < b.extents.x + margin && std::abs(local.z - b.center.z) < b.extents.z + margin)
        return true;
    }
    for (const OffroadGarden& g : village.gardens)
      if (x > g.min[0] - margin && x < g.max[0] + margin && z > g.min[1] - margin && z < g.max[1] + margin) return true;
  }
  return false;
}

}  // namespace kb::content
