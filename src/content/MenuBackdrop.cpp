#include "content/MenuBackdrop.h"

#include <string>

#include "content/Shapes.h"
#include "content/maps/CityBuildings.h"
#include "content/maps/PlaceModel.h"
#include "platform/core/Json.h"
#include "platform/core/Scene.h"
#include "platform/render/Mesh.h"

namespace kb::content {

namespace {

constexpr float kForecourtSize = 800.f;  // out into the haze on every side
constexpr int kForecourtCells = 48;

Color Rgb(const std::array<float, 3>& c) { return {c[0], c[1], c[2], 1.f}; }

void CheckRect(const std::array<float, 4>& r) {
  if (!(r[2] > r[0] && r[3] > r[1])) throw ContentFault("MenuBackdrop: a rect needs x0 < x1 and z0 < z1");
}

// Flat boxes over rectangles of the ground, `height` thick.
void Slabs(Scene& scene, Transform& parent, const char* name, const std::vector<std::array<float, 4>>& rects,
           float height, Color color) {
  if (rects.empty()) return;
  const auto paint = Paint(name, color, 0.08f);
  const auto cube = Meshes::Cube();
  for (const auto& r : rects)
    Solid(scene, name, cube, paint, {(r[0] + r[2]) / 2.f, height / 2.f, (r[1] + r[3]) / 2.f},
          {r[2] - r[0], height, r[3] - r[1]}, &parent);
}

}  // namespace

void CheckRanges(const MenuBackdrop& b) {
  for (const auto& r : b.pavements) CheckRect(r);
  for (const auto& r : b.markings) CheckRect(r);
}

KB_JSON_FIELDS(MenuBackdrop, forecourt, paving, pavements, markings, buildings, props)

void BuildMenuBackdrop(Scene& scene, Transform& parent, const MenuBackdrop& backdrop) {
  // In cells: the lowest graphics levels fog per vertex, and one quad took the haze of its far
  // corners right up to the turntable.
  Solid(scene, "Forecourt", Meshes::Plane(1.f, kForecourtCells), Paint("Forecourt", Rgb(backdrop.forecourt), 0.1f),
        {0.f, 0.f, 0.f}, {kForecourtSize, 1.f, kForecourtSize}, &parent);
  Slabs(scene, parent, "Pavement", backdrop.pavements, maps::kKerbHeight, Rgb(backdrop.paving));
  // Painted lines lie a few millimetres proud of the apron, clear of its depth.
  Slabs(scene, parent, "Marking", backdrop.markings, 0.02f, Color{0.9f, 0.9f, 0.86f, 1.f});
  // The street stands well back from the turntable and the camera never goes near it: its
  // buildings are their far versions, which look the same from there at a fraction of the cost.
  AssembleBuildings(backdrop.buildings);
  for (std::size_t i = 0; i < backdrop.buildings.size(); ++i)
    BuildBuilding(scene, parent, backdrop.buildings[i], static_cast<int>(i), BuildingLook::Far);
  for (const MapProp& p : backdrop.props) PlaceModel(scene, parent, p.model, maps::At(p.position), p.heading, p.scale);
}

}  // namespace kb::content
