/*
 * Builds a bus for display, trying the city bus model first and assembling scaled cubes and
 * cylinders only when that returns null. Both paths use the same paint and parent and return the
 * root object. In the fallback every piece hangs under that root, placed in metres from kBusSize;
 * the trim materials are shared between buses, while the body paint is made for each one.
 */
#include "content/BusModel.h"

#include "content/Shapes.h"
#include "content/vehicles/CityBusLook.h"

#include <array>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

// The bus's trim, shared by every bus: glass, tyres, bumpers, lamps.
struct Trim {
  std::shared_ptr<Material> glass = Paint("BusGlass", {0.08f, 0.12f, 0.17f, 1.f}, 0.9f);
  std::shared_ptr<Material> roof = Paint("BusRoof", {0.92f, 0.93f, 0.94f, 1.f});
  std::shared_ptr<Material> rubber = Paint("BusTyre", {0.07f, 0.07f, 0.08f, 1.f}, 0.1f);
  std::shared_ptr<Material> hub = Paint("BusHub", {0.62f, 0.64f, 0.66f, 1.f}, 0.6f);
  std::shared_ptr<Material> bumper = Paint("BusBumper", {0.16f, 0.17f, 0.19f, 1.f}, 0.2f);
  std::shared_ptr<Material> headlamp = Glow("BusHeadlamp", {1.f, 0.96f, 0.82f, 1.f});
  std::shared_ptr<Material> taillamp = Glow("BusTaillamp", {0.75f, 0.05f, 0.04f, 1.f});
  std::shared_ptr<Material> sign = Glow("BusDestinationSign", {1.f, 0.62f, 0.1f, 1.f});
};

// The trim is created when the first fallback bus asks for it and then kept, so buses that come
// from the loaded model never create these materials.
const Trim& SharedTrim() {
  static const Trim trim;
  return trim;
}

GameObject& Part(GameObject& bus, std::string name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale, Vec3 euler = {0.f, 0.f, 0.f}) {
  return Solid(bus.scene(), std::move(name), mesh, material, position, scale, &bus.transform(), euler);
}

}  // namespace

Color BusPaint(int colour) {
  static constexpr std::array<Color, 4> kPaints = {{
      {1.f, 0.74f, 0.05f, 1.f},    // yellow
      {0.82f, 0.13f, 0.12f, 1.f},  // red
      {0.13f, 0.60f, 0.29f, 1.f},  // green
      {0.13f, 0.36f, 0.80f, 1.f},  // blue
  }};
  // The range is tested before the cast, because -1 turned into a size_t would index far past the
  // array. Both -1 and 4 end up at index 0.
  const bool known = colour >= 0 && colour < static_cast<int>(kPaints.size());
  return kPaints[known ? static_cast<std::size_t>(colour) : 0];
}

GameObject& BuildBusModel(Scene& scene, std::string name, Color paint, Transform* parent) {
  if (GameObject* model = InstantiateCityBusModel(scene, paint, parent)) {
    // The name is moved only inside this branch, so the fallback below still has it for the root
    // and the paint.
    model->SetName(std::move(name));
    return *model;
  }
  const Trim& trim = SharedTrim();
  const auto cube = Meshes::Cube();
  const auto wheel = Meshes::Cylinder(20);
  GameObject& bus = scene.CreateGameObject(name, parent);

  const float w = kBusSize.x, h = kBusSize.y, l = kBusSize.z;
  const float floor = 0.42f;  // underside of the body above the road
  auto body = Paint(name + "Paint", paint);
  Part(bus, "Body", cube, body, {0.f, floor + (h - floor - 0.12f) * 0.5f, 0.f}, {w, h - floor - 0.12f, l});
  // The body spans 0.42 to 3.08 m and the roof 3.04 to 3.2 m, so the two overlap by 4 cm and leave
  // no gap.
  Part(bus, "Roof", cube, trim.roof, {0.f, h - 0.08f, -0.2f}, {w - 0.12f, 0.16f, l - 1.f});
  Part(bus, "SkirtStripe", cube, trim.bumper, {0.f, floor + 0.18f, 0.f}, {w + 0.02f, 0.14f, l - 0.2f});

  // Window band down both sides, the windscreen, the rear window and the sign above the screen.
  for (float side : {-1.f, 1.f})
    Part(bus, side < 0 ? "WindowsLeft" : "WindowsRight", cube, trim.glass, {side * (w * 0.5f + 0.01f), 2.05f, -0.4f},
         {0.04f, 1.1f, l - 2.6f});
  // Panels stand slightly proud of the body so their faces don't coincide with it and flicker:
  // this one ends 3 cm in front of the nose. The doors sit 1 cm farther out than the window band
  // they overlap, for the same reason.
  Part(bus, "Windscreen", cube, trim.glass, {0.f, 1.85f, l * 0.5f + 0.01f}, {w - 0.3f, 1.7f, 0.04f});
  Part(bus, "DestinationSign", cube, trim.sign, {0.f, 2.92f, l * 0.5f + 0.02f}, {w - 0.7f, 0.3f, 0.04f});
  Part(bus, "RearWindow", cube, trim.glass, {0.f, 2.2f, -l * 0.5f - 0.01f}, {w - 0.5f, 0.9f, 0.04f});

  // Passenger doors on the kerb side (right), front and middle.
  for (float z : {l * 0.5f - 1.3f, -0.6f})
    Part(bus, "Door", cube, trim.glass, {w * 0.5f + 0.02f, 1.45f, z}, {0.04f, 2.1f, 1.2f});

  Part(bus, "FrontBumper", cube, trim.bumper, {0.f, 0.55f, l * 0.5f + 0.05f}, {w + 0.04f, 0.32f, 0.16f});
  Part(bus, "RearBumper", cube, trim.bumper, {0.f, 0.55f, -l * 0.5f - 0.05f}, {w + 0.04f, 0.32f, 0.16f});
  for (float side : {-1.f, 1.f}) {
    Part(bus, "Headlamp", cube, trim.headlamp, {side * (w * 0.5f - 0.35f), 0.85f, l * 0.5f + 0.03f}, {0.4f, 0.18f, 0.04f});
    Part(bus, "Taillamp", cube, trim.taillamp, {side * (w * 0.5f - 0.3f), 1.1f, -l * 0.5f - 0.03f}, {0.22f, 0.5f, 0.04f});
  }

  // Wheels: cylinders laid on their side, flush with the body in dark arches, hub caps outside.
  constexpr float radius = 0.5f;
  for (float z : {l * 0.5f - 2.6f, -l * 0.5f + 3.f})
    for (float side : {-1.f, 1.f}) {
      Part(bus, "WheelArch", cube, trim.bumper, {side * (w * 0.5f + 0.005f), 0.62f, z}, {0.03f, 0.9f, 1.35f});
      // The centre height equals the radius, so the tyre just touches y = 0. The axles fall at z =
      // 3.4 and z = -3.
      const Vec3 at{side * (w * 0.5f - 0.13f), radius, z};
      // The quarter turn about z lays the cylinder's y axis across the bus, so the scale's middle
      // value sets the tyre's width and the other two its diameter.
      Part(bus, "Wheel", wheel, trim.rubber, at, {radius * 2.f, 0.16f, radius * 2.f}, {0.f, 0.f, 90.f});
      Part(bus, "Hub", wheel, trim.hub, at + Vec3{side * 0.17f, 0.f, 0.f}, {0.62f, 0.02f, 0.62f}, {0.f, 0.f, 90.f});
    }
  return bus;
}

}  // namespace kb::content
