// Every model the manifest lists loads cleanly, stays within its triangle budget, and has
// the nodes and clips the game looks up by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/model/Model.h"

namespace kb {
namespace {

TEST(CommittedModels, LoadWithinBudgetWithTheirNodesAndClips) {
  std::ifstream in(Resources::Root() / "models" / "manifest.json");
  ASSERT_TRUE(in) << "assets/models/manifest.json is missing";
  const auto manifest = nlohmann::json::parse(in);
  ASSERT_FALSE(manifest.at("models").empty());
  for (const auto& entry : manifest.at("models")) {
    const std::string file = entry.at("file");
    SCOPED_TRACE(file);
    Log::Capture log;
    const auto model = Models::Load("models/" + std::filesystem::path(file).replace_extension().generic_string());
    EXPECT_TRUE(log.errors().empty());
    EXPECT_LE(model->triangleCount(), entry.at("budget").get<std::size_t>());
    EXPECT_EQ(model->triangleCount(), entry.at("triangles").get<std::size_t>()) << "the manifest's count is stale";
    if (const std::string stem = std::filesystem::path(file).stem().string(); stem.ends_with("_lod")) {
      const auto full = Models::Load(
          (std::filesystem::path("models") / std::filesystem::path(file).parent_path() / stem.substr(0, stem.size() - 4))
              .generic_string());
      EXPECT_EQ(full->lod, model) << "the full model takes this one as its stand-in";
    }
    if (model->lod) {  // a far stand-in is lighter, and each of its meshes stands in for a node of the model
      EXPECT_LT(model->lod->triangleCount(), model->triangleCount());
      for (const ModelNode& node : model->lod->nodes) {
        if (node.mesh < 0) continue;
        const ModelNode* namesake = model->FindNode(node.name);
        EXPECT_NE(namesake, nullptr) << "stand-in node " << node.name;
        if (namesake == nullptr || node.skin < 0) continue;
        // a skinned stand-in is posed by the full model's bones: the same joints, in order
        ASSERT_GE(namesake->skin, 0) << "stand-in node " << node.name << " is skinned, its namesake is not";
        std::vector<std::string> joints, standInJoints;
        for (int j : model->skins.at(static_cast<std::size_t>(namesake->skin)).joints)
          joints.push_back(model->nodes[static_cast<std::size_t>(j)].name);
        for (int j : model->lod->skins.at(static_cast<std::size_t>(node.skin)).joints)
          standInJoints.push_back(model->lod->nodes[static_cast<std::size_t>(j)].name);
        EXPECT_EQ(standInJoints, joints) << "stand-in node " << node.name;
      }
    }
    for (const std::string node : entry.value("requiredNodes", nlohmann::json::array()))
      EXPECT_NE(model->FindNode(node), nullptr) << "no node " << node;
    for (const auto& clip : entry.value("animations", nlohmann::json::array())) {
      const std::string name = clip.is_string() ? clip.get<std::string>() : clip.at("name").get<std::string>();
      const AnimationClip* found = model->FindClip(name);
      EXPECT_NE(found, nullptr) << "no clip " << name;
      if (found && clip.contains("seconds")) {
        EXPECT_NEAR(found->length, clip.at("seconds").get<float>(), 0.05f) << name;
      }
    }
  }
}

}  // namespace
}  // namespace kb
