/*
 * Assembles a person from cylinders, spheres and cubes, coloured and sized by the character index
 * alone, so the same index gives the same look on each build. LookOf picks the colours and height;
 * BuildFigure turns the height into one scale factor and places torso, head and hair above the
 * hips. Legs and arms hang from joint nodes at the hips and shoulders, so turning a joint carries
 * the whole limb with it.
 */
#include "content/passengers/Figures.h"

#include <array>

#include "content/Shapes.h"
#include "passengers/PassengerSitting.h"
#include "platform/core/Scene.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

struct Look {
  Color shirt, trousers, skin, hair;
  float height;  // m, standing
};

Look LookOf(int character) {
  static const std::array<Color, 9> shirts{Rgba8(40, 70, 140), Rgba8(30, 30, 36), Rgba8(200, 60, 70),
                                           Rgba8(230, 180, 40), Rgba8(70, 140, 80), Rgba8(240, 120, 170),
                                           Rgba8(120, 90, 60), Rgba8(230, 230, 226), Rgba8(60, 160, 200)};
  static const std::array<Color, 4> trousers{Rgba8(40, 44, 56), Rgba8(90, 80, 70), Rgba8(30, 40, 90),
                                             Rgba8(150, 140, 120)};
  static const std::array<Color, 4> skins{Rgba8(236, 196, 164), Rgba8(198, 150, 110), Rgba8(141, 98, 66),
                                          Rgba8(250, 214, 186)};
  static const std::array<Color, 5> hair{Rgba8(40, 28, 20), Rgba8(120, 80, 40), Rgba8(220, 190, 120),
                                         Rgba8(30, 30, 30), Rgba8(160, 160, 160)};
  const auto i = static_cast<std::size_t>(character);
  // The children of the table (girls and boys) are shorter.
  const bool child = character == 5 || character == 8 || character == 12 || character == 15;
  // The remainders keep a larger index inside the tables: character 5 takes shirt 5, trousers 15 %
  // 4 = 3 and skin 35 % 4 = 3, at child height.
  return {shirts[i % 9], trousers[(i * 3) % 4], skins[(i * 7) % 4], hair[(i * 5) % 5], child ? 1.3f : 1.72f};
}

}  // namespace

GameObject& BuildFigure(Scene& scene, int character, Transform* parent, const Vec3& position, bool seated) {
  const Look look = LookOf(character);
  // The name is looked up without a range check, so the index must lie in the character table; the
  // remainders in LookOf cover only the colours.
  const char* name = PassengerSitting::CharacterNames()[static_cast<std::size_t>(character)];
  GameObject& root = scene.CreateGameObject(name, parent);
  root.transform().SetLocalPosition(position);
  // An adult has s = 1; a child has 1.3 / 1.72, about 0.76, which puts the standing hips at 0.68 m
  // instead of 0.9.
  const float s = look.height / 1.72f;
  const float hip = 0.9f * s;
  const auto cylinder = Meshes::Cylinder(10), sphere = Meshes::Sphere(12, 8), cube = Meshes::Cube();
  const auto shirt = Paint("Shirt", look.shirt, 0.2f), legs = Paint("Trousers", look.trousers, 0.1f);
  const auto skin = Paint("Skin", look.skin, 0.3f), hair = Paint("Hair", look.hair, 0.2f);
  // Seated, the hips rest on the seat at the root's height.
  const float hipY = seated ? 0.f : hip;
  Transform& figure = scene.CreateGameObject("Figure", &root.transform()).transform();
  Solid(scene, "Torso", cylinder, shirt, {0.f, hipY + 0.3f * s, 0.f}, {0.38f * s, 0.3f * s, 0.24f * s}, &figure);
  Solid(scene, "Head", sphere, skin, {0.f, hipY + 0.74f * s, 0.f}, {0.22f * s, 0.25f * s, 0.23f * s}, &figure);
  Solid(scene, "Hair", sphere, hair, {0.f, hipY + 0.8f * s, -0.02f}, {0.23f * s, 0.16f * s, 0.24f * s}, &figure);
  for (float side : {-1.f, 1.f}) {
    Transform& hipJoint =
        scene.CreateGameObject(side < 0.f ? "Hip L" : "Hip R", &figure).transform();
    hipJoint.SetLocalPosition({side * 0.1f * s, hipY, 0.f});
    // The pitch is set on the joint, so leg and shoe swing up together to lie almost level while
    // the hip stays in place.
    if (seated) hipJoint.SetLocalRotation(Euler(-85.f, 0.f, 0.f));
    Solid(scene, "Leg", cylinder, legs, {0.f, -hip * 0.5f, 0.f}, {0.14f * s, hip * 0.5f, 0.14f * s}, &hipJoint);
    // The 0.04 is half the shoe's unscaled height, which keeps the sole at the root's height for a
    // standing adult and child alike.
    Solid(scene, "Shoe", cube, hair, {0.f, -hip + 0.04f, 0.05f}, {0.12f * s, 0.08f, 0.24f * s}, &hipJoint);
    Transform& shoulder =
        scene.CreateGameObject(side < 0.f ? "Shoulder L" : "Shoulder R", &figure).transform();
    shoulder.SetLocalPosition({side * 0.24f * s, hipY + 0.56f * s, 0.f});
    if (seated) shoulder.SetLocalRotation(Euler(-30.f, 0.f, 0.f));
    Solid(scene, "Arm", cylinder, shirt, {0.f, -0.27f * s, 0.f}, {0.1f * s, 0.27f * s, 0.1f * s}, &shoulder);
    Solid(scene, "Hand", sphere, skin, {0.f, -0.56f * s, 0.f}, {0.09f, 0.09f, 0.09f}, &shoulder);
  }
  return root;
}

}  // namespace kb::content
