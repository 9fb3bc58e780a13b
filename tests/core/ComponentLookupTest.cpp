// Finding components by type: a class, its bases and its interfaces, with the interface part
// sitting at an offset inside the object (the case a wrong cached offset would break).
#include <gtest/gtest.h>

#include "kb_testing/EngineFixture.h"
#include "platform/core/Scene.h"

namespace kb {
namespace {

struct Clickable {
  virtual ~Clickable() = default;
  virtual int Clicks() const = 0;
};
struct Shape : Component {
  int sides = 0;
};
struct Square final : Shape, Clickable {
  Square() { sides = 4; }
  int Clicks() const override { return clicks; }
  int clicks = 7;
};
struct Label final : Component {};

TEST(ComponentLookup, FindsClassesBasesAndInterfacesOfEachObject) {
  testing::EngineFixture f;
  GameObject* plain = nullptr;
  GameObject* square = nullptr;
  f.Load([&](Scene& scene) {
    plain = &scene.CreateGameObject("Plain");
    plain->AddComponent<Label>();
    square = &scene.CreateGameObject("Square", &plain->transform());
    square->AddComponent<Label>();
    square->AddComponent<Square>();
  });

  // Asked twice, so the second answer comes from what the first learnt.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(square->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(square->GetComponent<Shape>()->sides, 4);
    ASSERT_NE(square->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(square->GetComponent<Clickable>()->Clicks(), 7);
    EXPECT_EQ(static_cast<Component*>(square->GetComponent<Square>()), square->GetComponent<Shape>());
    EXPECT_EQ(plain->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(plain->GetComponentInChildren<Clickable>(), square->GetComponent<Clickable>());
    EXPECT_EQ(plain->GetComponentsInChildren<Label>().size(), 2u);
  }

  Destroy(*square->GetComponent<Square>());
  EXPECT_EQ(square->GetComponent<Clickable>(), nullptr) << "a component going at the frame's end is no longer found";
}

}  // namespace
}  // namespace kb
