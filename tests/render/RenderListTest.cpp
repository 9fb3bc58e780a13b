// The scene's renderers are drawn in the order they were switched on: one switched off leaves
// the list, and switched on again it goes to the end, however many leave at once.
#include <gtest/gtest.h>

#include <string>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"

namespace kb {
namespace {

TEST(RenderList, SwitchedOffRenderersLeaveAndComeBackAtTheEnd) {
  testing::EngineFixture fixture;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<GameObject*> objects;
  Scene& scene = fixture.Load([&](Scene& s) {
    for (int i = 0; i < 5; ++i) {
      meshes.push_back(Meshes::Cube());
      GameObject& o = s.CreateGameObject("Box " + std::to_string(i));
      o.AddComponent<MeshFilter>().sharedMesh = meshes.back();
      o.AddComponent<MeshRenderer>().SetMaterial(std::make_shared<Material>("Paint"));
      objects.push_back(&o);
    }
  });
  SceneFrame frame;
  const auto drawn = [&] {
    scene.Service<RenderService>().BuildFrame(frame, nullptr);
    std::vector<int> order;
    for (const DrawItem& item : frame.items)
      for (int i = 0; i < 5; ++i)
        if (item.mesh == meshes[static_cast<std::size_t>(i)].get()) order.push_back(i);
    return order;
  };
  EXPECT_EQ(drawn(), (std::vector<int>{0, 1, 2, 3, 4}));
  for (int i : {3, 1, 0}) objects[static_cast<std::size_t>(i)]->SetActive(false);
  EXPECT_EQ(drawn(), (std::vector<int>{2, 4}));
  // Off and on again with no frame between: it still moves to the end.
  objects[2]->SetActive(false);
  objects[2]->SetActive(true);
  objects[1]->SetActive(true);
  EXPECT_EQ(drawn(), (std::vector<int>{4, 2, 1}));
}

}  // namespace
}  // namespace kb
