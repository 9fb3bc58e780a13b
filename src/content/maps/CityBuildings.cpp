#include "content/maps/CityBuildings.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/maps/MergedMesh.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace kb::content {
namespace {

constexpr float kBay = 3.f, kStorey = 3.f;
// The threads that assemble a map's buildings at once, the building's own among them: the
// merge writes hundreds of megabytes, so more than a few mostly wait on memory.
constexpr unsigned kAssemblyThreads = 4;

// The building's width (x), height and depth (z) in metres.
Vec3 BuildingSize(const MapBuilding& b) {
  return {static_cast<float>(b.bays) * kBay, static_cast<float>(b.floors) * kStorey, static_cast<float>(b.depth) * kBay};
}

std::shared_ptr<const Model> Kit(const std::string& piece) { return Models::TryLoad("models/buildings/" + piece); }

// A deterministic pick from the building's index and a slot, so every run builds the same street.
std::uint32_t Mix(int a, int b) {
  std::uint32_t h = static_cast<std::uint32_t>(a) * 0x9E3779B1u ^ (static_cast<std::uint32_t>(b) + 0x7F4A7C15u);
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// Awnings and sign boards in shop colours.
constexpr Color kAwnings[] = {{0.62f, 0.1f, 0.1f, 1.f}, {0.1f, 0.36f, 0.2f, 1.f}, {0.12f, 0.22f, 0.5f, 1.f},
                              {0.85f, 0.55f, 0.1f, 1.f}, {0.45f, 0.15f, 0.45f, 1.f}};

// Side windows now and then, so a corner seen across a gap is not blind.
bool SideWindow(int bay, int floor) { return (bay + floor) % 3 == 1; }

struct Side {
  Vec3 origin;  // the side's middle at ground level, in the building's frame
  float heading;
  int bays;
  bool front;
};

// The kit pieces a building of `style` is made of.
struct BuildingKit {
  std::shared_ptr<const Model> window, plain, door, shop, top, corner, roofFlat, roofUnit, roofPitched;
  // Without these there is no building (the loader has logged the missing piece once).
  bool complete() const { return window && plain && door && top; }
};

BuildingKit KitFor(const std::string& style) {
  const std::string wall = style == "brick" ? "brick" : "plaster";
  return {.window = Kit(style == "glass" ? "facade_glass" : "facade_" + wall + "_window"),
          .plain = Kit("facade_" + wall + "_plain"),
          .door = Kit("facade_" + wall + "_door"),
          .shop = Kit("shopfront"),
          .top = Kit(style == "brick" ? "parapet_brick" : "cornice_plaster"),
          .corner = Kit("corner_post"),
          .roofFlat = Kit("roof_flat"),
          .roofUnit = Kit("roof_flat_unit"),
          .roofPitched = Kit("roof_pitched")};
}

// The building's kit pieces merged into one mesh, in its own frame.
MergedMesh::Parts Assemble(const MapBuilding& b, int index, const BuildingKit& kit) {
  const auto& [window, plain, door, shop, top, corner, roofFlat, roofUnit, roofPitched] = kit;

  std::map<std::string, std::shared_ptr<Material>> recolor;
  const Color paint{b.color[0], b.color[1], b.color[2], 1.f};
  if (auto m = TintedMaterial(*window, "Wall Paint", paint)) recolor["Wall Paint"] = m;
  if (shop)
    if (auto m = TintedMaterial(*shop, "Awning", kAwnings[Mix(index, 1) % std::size(kAwnings)])) recolor["Awning"] = m;

  const Vec3 size = BuildingSize(b);
  const float w = size.x, height = size.y, d = size.z;
  const Side sides[] = {{{0.f, 0.f, d * 0.5f}, 0.f, b.bays, true},
                        {{w * 0.5f, 0.f, 0.f}, 90.f, b.depth, false},
                        {{0.f, 0.f, -d * 0.5f}, 180.f, b.bays, false},
                        {{-w * 0.5f, 0.f, 0.f}, 270.f, b.depth, false}};
  MergedMesh merged;
  for (const Side& side : sides) {
    const Vec3 along = Euler(0.f, side.heading, 0.f) * Axis::right;
    for (int bay = 0; bay < side.bays; ++bay) {
      const Vec3 at = side.origin + along * ((static_cast<float>(bay) - (side.bays - 1) * 0.5f) * kBay);
      for (int floor = 0; floor < b.floors; ++floor) {
        // The street front has the windows; the sides and back face yards and neighbours.
        const Model* piece = side.front || b.style == "glass" || SideWindow(bay, floor) ? window.get() : plain.get();
        const std::uint32_t roll = Mix(index * 64 + bay, floor * 4 + static_cast<int>(side.heading));
        if (floor == 0) {
          if (side.front && b.shops && shop) piece = shop.get();
          else if (side.front && bay == side.bays / 2) piece = door.get();
          else if (side.front && b.style != "glass" && roll % 3 == 0) piece = plain.get();
        } else if (side.front && b.style != "glass" && roll % 7 == 0) {
          piece = plain.get();
        }
        merged.Add(*piece, Pose(at + Vec3(0.f, static_cast<float>(floor) * kStorey, 0.f), side.heading), &recolor);
      }
      if (b.roof != "pitched" || side.heading == 0.f || side.heading == 180.f)
        merged.Add(*top, Pose(at + Vec3(0.f, height, 0.f), side.heading), &recolor);
    }
  }
  if (corner)
    for (float sx : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f})
        for (int floor = 0; floor < b.floors; ++floor)
          merged.Add(*corner, Pose({sx * w * 0.5f, static_cast<float>(floor) * kStorey, sz * d * 0.5f}, sz > 0 ? 0.f : 180.f),
                     &recolor);
  for (int i = 0; i < b.bays; ++i) {
    const float x = (static_cast<float>(i) - (b.bays - 1) * 0.5f) * kBay;
    if (b.roof == "pitched" && roofPitched) {
      merged.Add(*roofPitched, Pose({x, height, 0.f}, 0.f));
      continue;
    }
    for (int j = 0; j < b.depth; ++j) {
      const float z = (static_cast<float>(j) - (b.depth - 1) * 0.5f) * kBay;
      const bool unit = b.roof == "plant" && Mix(index, i * 32 + j) % 4 == 0;
      if (const auto& roof = unit ? roofUnit : roofFlat) merged.Add(*roof, Pose({x, height, z}, 0.f));
    }
  }

  MergedMesh::Parts parts = merged.Finish(fmt::format("Building {}", index));
  // A long front has the same windows as a short one: the swap goes by a pair of bays.
  if (parts.standIn) parts.standIn->size = 2.f * kBay;
  return parts;
}

// The buildings assembled once a run and shared by every load of the scene, keyed by
// everything that shapes them, so another map (or a test's) never gets a stale one.
std::map<std::string, MergedMesh::Parts>& Assembled() {
  static std::map<std::string, MergedMesh::Parts> assembled;
  return assembled;
}

std::string AssemblyKey(const MapBuilding& b, int index) {
  return fmt::format("{} {} {} {} {} {} {} {} {} {}", index, b.bays, b.depth, b.floors, b.style, b.roof, b.shops,
                     b.color[0], b.color[1], b.color[2]);
}

// The building drawn, near or as its far version only.
GameObject& BuildDrawn(Scene& scene, Transform& parent, const MapBuilding& b, int index, const BuildingKit& kit,
                       bool far) {
  auto& assembled = Assembled();
  const std::string key = AssemblyKey(b, index);
  auto it = assembled.find(key);
  if (it == assembled.end()) it = assembled.emplace(key, Assemble(b, index, kit)).first;
  const MergedMesh::Parts& parts = it->second;
  const std::string name = fmt::format("Building {}", index);
  GameObject& object = far && parts.standIn
                           ? BuildMerged(scene, name, {parts.standIn->mesh, parts.standIn->materials, std::nullopt}, &parent)
                           : BuildMerged(scene, name, parts, &parent);
  // The walls and roof close the building all round: it hides what stands behind it. The
  // box keeps a centimetre inside the walls' street faces.
  const Vec3 size = BuildingSize(b);
  object.GetComponent<MeshRenderer>()->solidBox = Bounds{{0.f, size.y * 0.5f, 0.f}, size * 0.5f - 0.01f};
  return object;
}

}  // namespace

void AssembleBuildings(const std::vector<MapBuilding>& buildings) {
  struct Job {
    const MapBuilding* building;
    int index;
    BuildingKit kit;
    std::string key;
    MergedMesh::Parts parts;
  };
  auto& assembled = Assembled();
  std::vector<Job> jobs;
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    const int index = static_cast<int>(i);
    std::string key = AssemblyKey(buildings[i], index);
    if (assembled.contains(key)) continue;
    BuildingKit kit = KitFor(buildings[i].style);
    if (kit.complete()) jobs.push_back({&buildings[i], index, std::move(kit), std::move(key), {}});
  }
  // Each building is a pure function of its map entry and its kit, so any thread may make it.
  std::atomic<std::size_t> next{0};
  std::mutex faultGuard;
  std::exception_ptr fault;
  const auto work = [&] {
    for (std::size_t j = next++; j < jobs.size(); j = next++) try {
        jobs[j].parts = Assemble(*jobs[j].building, jobs[j].index, jobs[j].kit);
      } catch (...) {
        const std::lock_guard lock(faultGuard);
        if (!fault) fault = std::current_exception();
      }
  };
  {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::jthread> helpers;
    for (unsigned h = 1; h < std::min(cores, kAssemblyThreads) && jobs.size() > 1; ++h) helpers.emplace_back(work);
    work();
  }
  if (fault) std::rethrow_exception(fault);
  for (Job& job : jobs) assembled.emplace(std::move(job.key), std::move(job.parts));
}

void BuildBuilding(Scene& scene, Transform& parent, const MapBuilding& b, int index, BuildingLook look) {
  const BuildingKit kit = KitFor(b.style);
  if (!kit.complete()) return;
  GameObject& object = look == BuildingLook::Hidden
                           ? scene.CreateGameObject(fmt::format("Building {}", index), &parent)
                           : BuildDrawn(scene, parent, b, index, kit, look == BuildingLook::Far);
  const Vec3 size = BuildingSize(b);
  object.transform().SetLocalPosition(maps::AtGround(b.position, maps::kKerbHeight));
  object.transform().SetLocalRotation(Euler(0.f, b.heading, 0.f));
  auto& box = object.AddComponent<BoxCollider>();
  box.SetSize(size);
  box.SetCenter({0.f, size.y * 0.5f, 0.f});
}

}  // namespace kb::content
