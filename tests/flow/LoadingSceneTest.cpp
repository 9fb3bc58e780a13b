#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "kb_testing/EngineFixture.h"
#include "platform/ui/Text.h"

namespace kb {
namespace {

// A level asked for at launch: the card names it, is drawn once, and the level's scene is
// built only after that frame (the real level's build is stood in for).
TEST(LoadingScene, ShowsTheLevelForOneFrameThenBuildsIt) {
  testing::EngineFixture fx;
  std::vector<SceneEntry> scenes = content::GameScenes();
  int levelBuilt = 0;
  scenes[kGameplayScene].build = [&](Scene&) { levelBuilt = MenuManager::levelNumber; };
  fx.engine.SetBuildList(scenes);
  MenuManager::levelNumber = 7;
  fx.engine.LoadSceneNow(kLoadingScene);

  const GameObject* title = fx.scene().Find("Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Text>()->text, "LEVEL 7");
  EXPECT_TRUE(title->activeInHierarchy());
  EXPECT_EQ(levelBuilt, 0);

  fx.Frames(1);
  EXPECT_EQ(fx.scene().name(), kGameplaySceneName);
  EXPECT_EQ(levelBuilt, 7);
}

}  // namespace
}  // namespace kb
