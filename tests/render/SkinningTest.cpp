/*
 * Bends a two-joint tube at its middle and checks the result on the CPU and on screen. The tube's
 * weights and the limb's bind poses feed the joint palette; the first test reads palette and
 * bounds directly, while the second uses the palette to predict where the drawn limb must appear.
 * Both build the limb at rest first and turn the knee afterwards, since the bind poses are taken
 * from where the bones stand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "SceneFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {
namespace {

constexpr float kDepth = 6.0f;  // the limb stands this far in front of the camera

// An open tube of radius 0.5 from y -1 to 1 in rings 0.25 apart; below the middle its
// vertices follow joint 0, above it joint 1, the middle ring both halves.
std::shared_ptr<Mesh> Tube() {
  constexpr int kSegments = 16, kRings = 9;
  std::vector<glm::vec3> vertices;
  std::vector<glm::u16vec4> joints;
  std::vector<glm::vec4> weights;
  std::vector<std::uint32_t> triangles;
  for (int r = 0; r < kRings; ++r) {
    // Nine rings run from -1 to -1 + 0.25 * 8 = 1, which puts ring 4 at y 0.
    const float y = -1.0f + 0.25f * float(r);
    for (int s = 0; s < kSegments; ++s) {
      const float a = glm::two_pi<float>() * float(s) / kSegments;
      vertices.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
      // Each vertex names both joints, so the split between the halves lies in the weights alone,
      // and these add up to 1.
      joints.emplace_back(0, 1, 0, 0);
      const float upper = y > 0.01f ? 1.0f : y < -0.01f ? 0.0f : 0.5f;
      weights.emplace_back(1.0f - upper, upper, 0.0f, 0.0f);
    }
  }
  for (int r = 0; r + 1 < kRings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // The modulo joins the last segment back to the first: segment 16 becomes 0, which closes
      // the tube without a doubled column of vertices.
      const auto at = [&](int ring, int seg) { return std::uint32_t(ring * kSegments + (seg % kSegments)); };
      triangles.insert(triangles.end(), {at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r, s + 1)});
    }
  }
  auto mesh = std::make_shared<Mesh>("Tube");
  mesh->SetVertices(std::move(vertices));
  mesh->SetTriangles(std::move(triangles));
  mesh->SetJointIndices(std::move(joints));
  mesh->SetJointWeights(std::move(weights));
  return mesh;
}

// A two-bone limb: the tube, its lower half following "Hip" at its foot and its upper
// half "Knee" at its middle, bound where it stands.
struct Limb {
  // Both pointers refer to objects in the scene given to Build, so a Limb is usable only as long
  // as that scene keeps them.
  SkinnedMeshRenderer* skin = nullptr;
  GameObject* knee = nullptr;

  static Limb Build(Scene& scene) {
    auto mesh = Tube();

    Limb limb;
    GameObject& hip = scene.CreateGameObject("Hip");
    hip.transform().SetPosition({0.0f, -1.0f, kDepth});
    limb.knee = &scene.CreateGameObject("Knee");
    limb.knee->transform().SetParent(&hip.transform(), false);
    // Relative to the hip at y -1, this puts the knee at world y 0, the height of the tube's
    // middle ring.
    limb.knee->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject& body = scene.CreateGameObject("Limb");
    limb.skin = &body.AddComponent<SkinnedMeshRenderer>();
    limb.skin->sharedMesh = mesh;
    auto white = std::make_shared<Material>("White", ShaderKind::Unlit);
    // The tube has no end caps, so the inside of its wall can come into view once it bends.
    white->doubleSided = true;
    limb.skin->SetMaterial(white);
    // The tube is bound at this place although the "Limb" object itself is never moved there: the
    // bones alone carry it.
    const glm::mat4 meshToWorld = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, kDepth});
    for (GameObject* bone : {&hip, limb.knee}) {
      limb.skin->bones.emplace_back(bone);
      // Takes a mesh point to the bone's own space at rest. For the knee at (0, 0, 6), tube point
      // (0, 1, 0) stands at (0, 1, 6) and becomes (0, 1, 0). Both bones must already be placed and
      // parented here.
      limb.skin->bindPoses.push_back(glm::inverse(bone->transform().localToWorldMatrix()) * meshToWorld);
    }
    return limb;
  }
};

glm::vec3 Carried(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

TEST(Skinning, BoundsFollowTheBonesAndAMissingBoneHoldsTheMeshInPlace) {
  testing::EngineFixture f;
  Limb limb;
  f.Load([&](Scene& scene) { limb = Limb::Build(scene); });
  const Bounds standing = limb.skin->bounds();
  EXPECT_NEAR(standing.max().y, 1.0f, 1e-4f);
  EXPECT_NEAR(standing.center.z, kDepth, 1e-4f);

  limb.knee->transform().SetLocalRotation(Euler(0.0f, 0.0f, 90.0f));
  std::vector<glm::mat4> palette;
  limb.skin->ComputePalette(palette);
  const glm::vec3 tip = Carried(palette[1], {0.0f, 1.0f, 0.0f});
  EXPECT_NEAR(std::abs(tip.x), 1.0f, 1e-4f);  // the upper half now lies across
  EXPECT_NEAR(tip.y, 0.0f, 1e-4f);
  const Bounds bent = limb.skin->bounds(palette);
  // The upper half now lies along x with radius 0.5, so nothing reaches above y 0.5. Across, the
  // lower half covers -0.5 to 0.5 and the tip reaches 1 on one side, 1.5 in all; the limits leave
  // room for rounding.
  EXPECT_LT(bent.max().y, 0.6f);
  EXPECT_GE(bent.max().x - bent.min().x, 1.49f);

  limb.skin->bones[1] = nullptr;
  limb.skin->ComputePalette(palette);
  // Without its bone, the joint takes the renderer's own matrix with no bind pose applied.
  EXPECT_EQ(palette[1], limb.skin->transform().localToWorldMatrix());
}

TEST(Skinning, TheVertexShaderBendsTheLimbWithItsKnee) {
  testing::SceneFixture f;
  ASSERT_NE(f.display, nullptr) << "no GL context";
  Limb limb;
  Camera* camera = nullptr;
  f.Load([&](Scene& scene) {
    limb = Limb::Build(scene);
    camera = &scene.CreateGameObject("Main Camera").AddComponent<Camera>();
    camera->clearFlags = ClearFlags::SolidColor;
    camera->backgroundColor = Color::Black();
  });
  // The limb is unlit white on black, so red alone tells it from the background. Screen y counts
  // from the bottom and image rows from the top: in a 360 high image, y 100 is row 259.
  const auto litAt = [&](const RgbaImage& image, glm::vec3 world) {
    const Vec3 screen = camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y)).r > 0.5f;
  };
  const glm::vec3 upright{0.0f, 0.8f, kDepth};
  const RgbaImage standing = f.Capture("skinning_standing.png");
  EXPECT_TRUE(litAt(standing, upright));

  limb.knee->transform().SetLocalRotation(Euler(0.0f, 0.0f, 90.0f));
  std::vector<glm::mat4> palette;
  limb.skin->ComputePalette(palette);
  const RgbaImage bent = f.Capture("skinning_bent.png");
  EXPECT_FALSE(litAt(bent, upright));
  // This point lands 0.6 to the side, beyond the lower half's radius of 0.5, so only the turned
  // upper half can cover it.
  EXPECT_TRUE(litAt(bent, Carried(palette[1], {0.0f, 0.6f, 0.0f})));
  EXPECT_TRUE(litAt(bent, {0.0f, -0.5f, kDepth}));  // the lower half stays where it was
}

}  // namespace
}  // namespace kb
