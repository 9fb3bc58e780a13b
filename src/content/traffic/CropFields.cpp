#include "content/traffic/CropFields.h"

#include <algorithm>
#include <cmath>

#include "ai/Crop.h"
#include "ai/CropField.h"
#include "content/Shapes.h"
#include "content/traffic/GroundHeight.h"
#include "platform/animation/Animation.h"
#include "platform/animation/ClipAsset.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace kb::content {
namespace {

constexpr const char* kCropModel = "models/traffic/crop";
constexpr const char* kHarvestedClip = "animations/crop_harvested";
constexpr Vec3 kCropVolume{1.6f, 1.f, 1.6f};  // m: the patch of wheat one crop stands for
// A crop is a few tufts (the clip bends and flattens their holder, "Tufts"), each widened:
// one tuft alone is a stalk's width.
constexpr Vec2 kTuftPlaces[] = {{-0.45f, -0.4f}, {0.4f, -0.35f}, {-0.35f, 0.45f}, {0.45f, 0.4f}, {0.f, 0.f}};
constexpr float kTuftWidening = 2.2f;
constexpr float kStubbleHeight = 0.012f;  // the field's bare earth, just over the grass

// A fixed scatter, so every run grows the same field.
float Scatter(int a, int b) {
  const float v = std::sin(static_cast<float>(a) * 127.1f + static_cast<float>(b) * 311.7f) * 43758.547f;
  return v - std::floor(v);
}

}  // namespace

GameObject& BuildCrop(Scene& scene, const Vec3& position, float heading, float scale) {
  Scene::BuildScope build(scene);
  GameObject& crop = scene.CreateGameObject("Crop");
  crop.transform().SetPositionAndRotation(position, Euler(0.f, heading, 0.f));
  if (const auto model = Models::TryLoad(kCropModel)) {
    Transform& tufts = scene.CreateGameObject("Tufts", &crop.transform()).transform();
    for (const Vec2& place : kTuftPlaces) {
      Transform& tuft = model->Build(scene).transform();
      tuft.SetParent(&tufts, false);
      tuft.SetLocalPosition({place.x * scale, 0.f, place.y * scale});
      tuft.SetLocalRotation(Euler(0.f, 70.f * (place.x + 2.f * place.y), 0.f));
      tuft.SetLocalScale({kTuftWidening * scale, scale, kTuftWidening * scale});
    }
  }
  auto& animation = crop.AddComponent<Animation>();
  animation.clip = Resources::Load<AnimationClip>(kHarvestedClip);
  // Played when the harvester cuts it, and switched off until then: a field's hundreds of
  // crops would otherwise each be called every frame for nothing.
  animation.playAutomatically = false;
  animation.SetEnabled(false);
  auto& patch = crop.AddComponent<Crop>();
  patch.size = kCropVolume;
  patch.center = {0.f, kCropVolume.y * 0.5f, 0.f};
  return crop;
}

std::vector<GameObject*> BuildCropFields(Scene& scene, const std::vector<CropFieldData>& fields, const Terrain* terrain) {
  std::vector<GameObject*> crops;
  const auto earth = Paint("Field Earth", Rgba8(122, 100, 62), 0.05f);
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const CropFieldData& field = fields[f];
    const float spacing = std::max(field.spacing, 0.5f);
    const float x0 = std::min(field.rect[0], field.rect[2]), x1 = std::max(field.rect[0], field.rect[2]);
    const float z0 = std::min(field.rect[1], field.rect[3]), z1 = std::max(field.rect[1], field.rect[3]);
    // A flat sheet of earth only fits flat ground: on a terrain's slopes it would sink into
    // the rise and float over the dips, so there the wheat stands on the grass.
    if (!terrain)
      Solid(scene, "Field", Meshes::Plane(1.f, 1), earth, {(x0 + x1) * 0.5f, kStubbleHeight, (z0 + z1) * 0.5f},
            {x1 - x0 + 2.f, 1.f, z1 - z0 + 2.f});
    auto& plan = scene.CreateGameObject("Crop Field").AddComponent<CropField>();
    plan.Lay({x0, z0}, {x1, z1}, spacing);
    int row = 0;
    for (float z = z0 + spacing * 0.5f; z < z1; z += spacing, ++row) {
      int column = 0;
      for (float x = x0 + spacing * 0.5f; x < x1; x += spacing, ++column) {
        const int seed = static_cast<int>(f) * 100000 + row * 1000 + column;
        const float jitter = spacing * 0.25f;
        const float cx = x + (Scatter(seed, 1) - 0.5f) * jitter, cz = z + (Scatter(seed, 2) - 0.5f) * jitter;
        const Vec3 at{cx, GroundHeight(terrain, cx, cz), cz};
        GameObject& crop = BuildCrop(scene, at, 360.f * Scatter(seed, 3), 0.85f + 0.3f * Scatter(seed, 4));
        plan.Plant(*crop.GetComponent<Crop>());
        crops.push_back(&crop);
      }
    }
  }
  return crops;
}

}  // namespace kb::content
