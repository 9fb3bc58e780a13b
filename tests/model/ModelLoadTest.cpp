// The glTF loader on a small hand-made file: axes and winding, the node tree, materials,
// sharing between instances, skins and clips; then damaged files, each one clear fault.
#include <gtest/gtest.h>

#include "TestGlb.h"
#include "kb_testing/EngineFixture.h"
#include "kb_testing/LogCheck.h"
#include "kb_testing/TempAssetRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/model/Model.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {
namespace {

using testing::TestGlb;

constexpr float kHalf = 0.70710678f;

// "Body" at (1, 2, 3) turned 90° about y (glTF's frame), and under it "Door", half a metre
// along x, with one red triangle facing +z, skinned to both nodes, and a clip "open".
TestGlb SignModel() {
  TestGlb g;
  const int pos = g.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
  const int normal = g.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
  const int uv = g.Floats({0, 0, 1, 0, 0, 1}, "VEC2", 2);
  const int joints = g.Accessor(std::vector<std::uint8_t>{0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5121, 3);
  const int weights = g.Floats({1, 1, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
  const int indices = g.Indices({0, 1, 2});
  const int times = g.Floats({0, 2}, "SCALAR", 1);
  const int turns = g.Floats({0, 0, 0, 1, 0, kHalf, 0, kHalf}, "VEC4", 4);
  const int moves = g.Floats({1, 0, 0, 2, 0, 0}, "VEC3", 3);
  const int bind = g.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 0, 0, 1},
                            "MAT4", 16);
  g.doc["meshes"] = {{{"name", "Triangle"},
                      {"primitives",
                       {{{"attributes",
                          {{"POSITION", pos}, {"NORMAL", normal}, {"TEXCOORD_0", uv}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}}},
                         {"indices", indices},
                         {"material", 0}}}}}};
  g.doc["materials"] = {{{"name", "Paint"},
                         {"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}, {"metallicFactor", 0.25}, {"roughnessFactor", 0.75}}},
                         {"emissiveFactor", {0, 0.5, 0}},
                         {"alphaMode", "BLEND"}}};
  g.doc["nodes"] = {{{"name", "Body"}, {"translation", {1, 2, 3}}, {"rotation", {0, kHalf, 0, kHalf}}, {"children", {1}}},
                    {{"name", "Door"}, {"translation", {0.5, 0, 0}}, {"mesh", 0}, {"skin", 0}}};
  g.doc["skins"] = {{{"joints", {0, 1}}, {"inverseBindMatrices", bind}}};
  g.doc["animations"] = {{{"name", "open"},
                          {"samplers", {{{"input", times}, {"output", turns}}, {{"input", times}, {"output", moves}, {"interpolation", "STEP"}}}},
                          {"channels",
                           {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "rotation"}}}},
                            {{"sampler", 1}, {"target", {{"node", 1}, {"path", "translation"}}}}}}}};
  g.doc["scenes"] = {{{"nodes", {0}}}};
  return g;
}

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(ModelLoad, ConvertsAxesWindingAndMaterials) {
  const Model model = Models::Parse("sign", SignModel().Bytes());
  ASSERT_EQ(model.meshes.size(), 1u);
  const Mesh& mesh = *model.meshes[0].mesh;
  ExpectNear(mesh.vertices()[1], {-1, 0, 0});
  ExpectNear(mesh.normals()[0], {0, 0, 1});
  EXPECT_FLOAT_EQ(mesh.uv()[2].y, 0.f);  // v runs up in the game's textures
  // The engine's own normals from the winding must agree with the file's normals.
  auto rewound = mesh.Clone();
  rewound->RecalculateNormals();
  ExpectNear(rewound->normals()[0], mesh.normals()[0]);
  EXPECT_EQ(model.triangleCount(), 1u);

  const Material& paint = *model.meshes[0].materials.at(0);
  EXPECT_EQ(paint.name, "Paint");
  EXPECT_EQ(paint.color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(paint.metallic, 0.25f);
  EXPECT_FLOAT_EQ(paint.smoothness, 0.25f);
  EXPECT_TRUE(paint.emissionEnabled());
  EXPECT_EQ(paint.emissionColor, (Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(paint.blend, BlendMode::Alpha);
}

TEST(ModelLoad, InstancesShareOneLoadAndKeepTheNodeTree) {
  testing::EngineFixture fixture;
  Scene& scene = fixture.Load([](Scene&) {});
  const auto model = std::make_shared<const Model>(Models::Parse("sign", SignModel().Bytes()));
  const Prefab prefab = MakePrefab(model);
  GameObject& first = Instantiate(prefab);
  GameObject& second = Instantiate(prefab, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
  EXPECT_EQ(first.name(), "sign");

  Transform* door = FindInChildren(first.transform(), "Door");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->parent()->gameObject().name(), "Body");
  // Body turned +90° about glTF's y carries +z to +x there: mirrored, to -x here.
  ExpectNear(door->parent()->forward(), {-1, 0, 0});
  ExpectNear(door->position(), {-1, 2, 2.5f});
  ExpectNear(FindInChildren(second.transform(), "Door")->position(), {9, 2, 2.5f});

  // The skinned door follows this instance's own joints; both instances share mesh and paint.
  auto* a = door->gameObject().GetComponent<SkinnedMeshRenderer>();
  auto* b = FindInChildren(second.transform(), "Door")->gameObject().GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->bones.size(), 2u);
  EXPECT_EQ(a->bones[0].getOrNull(), &door->parent()->gameObject());
  EXPECT_EQ(a->bones[1].getOrNull(), &door->gameObject());
  EXPECT_EQ(a->sharedMaterials[0], b->sharedMaterials[0]);
  EXPECT_EQ(a->sharedMesh, model->meshes[0].mesh);
  EXPECT_EQ(b->sharedMesh, model->meshes[0].mesh);
  EXPECT_EQ(FindInChildren(first.transform(), "Window"), nullptr);
  EXPECT_EQ(scene.objects().size(), 6u);
}

// Two seats exported each with its own copy of the same triangle share one Mesh (the renderer
// then draws them as instances of one batch); a triangle one vertex apart keeps its own.
TEST(ModelLoad, MeshesWithTheSameContentsShareOneMesh) {
  TestGlb g;
  const auto triangle = [&g](float lift) {
    return nlohmann::json{{"primitives",
                           {{{"attributes", {{"POSITION", g.Floats({0, 0, 0, 1, 0, 0, 0, 1, lift}, "VEC3", 3)}}},
                             {"indices", g.Indices({0, 1, 2})}}}}};
  };
  g.doc["meshes"] = {triangle(0.f), triangle(0.f), triangle(0.5f)};
  g.doc["nodes"] = {{{"name", "Seat 1"}, {"mesh", 0}}, {{"name", "Seat 2"}, {"mesh", 1}}, {{"name", "Step"}, {"mesh", 2}}};
  g.doc["scenes"] = {{{"nodes", {0, 1, 2}}}};
  const Model model = Models::Parse("seats", g.Bytes());
  ASSERT_EQ(model.meshes.size(), 3u);
  EXPECT_EQ(model.meshes[0].mesh, model.meshes[1].mesh);
  EXPECT_NE(model.meshes[0].mesh, model.meshes[2].mesh);
  EXPECT_EQ(model.triangleCount(), 3u);
}

TEST(ModelLoad, ReadsSkinsAndClipsInTheGameAxes) {
  const Model model = Models::Parse("sign", SignModel().Bytes());
  ASSERT_EQ(model.skins.size(), 1u);
  EXPECT_EQ(model.skins[0].joints, (std::vector<int>{0, 1}));
  // A translation of +4 in x binds mirrored to -4.
  EXPECT_FLOAT_EQ(model.skins[0].inverseBindMatrices[1][3].x, -4.f);
  const Mesh& mesh = *model.meshes[0].mesh;
  EXPECT_EQ(mesh.jointIndices()[0], glm::u16vec4(0, 1, 0, 0));
  EXPECT_FLOAT_EQ(mesh.jointWeights()[0].x, 0.5f);  // weights are scaled to sum to one
  EXPECT_FLOAT_EQ(mesh.jointWeights()[1].x, 1.f);

  const AnimationClip* open = model.FindClip("open");
  ASSERT_NE(open, nullptr);
  EXPECT_FLOAT_EQ(open->length, 2.f);
  ASSERT_EQ(open->channels.size(), 2u);
  const AnimationChannel& turn = open->channels[0];
  EXPECT_EQ(turn.target, "Door");
  EXPECT_EQ(turn.property, AnimationChannel::Property::Rotation);
  ExpectNear(turn.rotations[1] * Axis::forward, {-1, 0, 0});
  const AnimationChannel& move = open->channels[1];
  EXPECT_EQ(move.property, AnimationChannel::Property::Position);
  EXPECT_EQ(move.interpolation, AnimationChannel::Interpolation::Step);
  ExpectNear(move.vectors[1], {-2, 0, 0});
}

// Each damaged model is one content-fault line naming the file and the problem; loading it
// again reads and logs nothing more, and the game goes on.
class BrokenModel : public testing::TempAssetRoot {
 protected:
  void WriteModel(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    Write("models/" + name + ".glb", std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(BrokenModel, EachFaultIsOneClearLine) {
  struct Case {
    const char* name;
    std::function<void(TestGlb&)> damage;  // nullptr: no file at all
    const char* problem;
  };
  const auto cut = [](TestGlb&) {};  // the file is cut in half below
  const std::vector<Case> cases = {
      {"truncated", cut, "truncated.glb"},
      {"bad_accessor", [](TestGlb& g) { g.doc["meshes"][0]["primitives"][0]["indices"] = 99; }, "accessor out of bounds"},
      {"long_accessor", [](TestGlb& g) { g.doc["accessors"][0]["count"] = 1000000; }, "runs past the end"},
      {"missing_buffer", [](TestGlb& g) { g.doc["bufferViews"][0]["buffer"] = 5; }, "buffer"},
      {"outside_file", [](TestGlb& g) { g.doc["buffers"].push_back({{"uri", "../../../../../../../../../../etc/hostname"}, {"byteLength", 4}}); },
       "outside the model's folder"},
      {"node_loop", [](TestGlb& g) { g.doc["nodes"][1]["children"] = {0}; }, "its own ancestor"},
      {"bad_joint",
       [](TestGlb& g) {
         g.doc["skins"][0].erase("inverseBindMatrices");
         g.doc["skins"][0]["joints"] = {0};
       },
       "past the skin's 1 joints"},
      {"absent", nullptr, "not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.damage) {
      TestGlb g = SignModel();
      c.damage(g);
      auto bytes = g.Bytes();
      if (std::string(c.name) == "truncated") bytes.resize(bytes.size() / 2);
      WriteModel(c.name, bytes);
    }
    Log::Capture log;
    const std::string path = std::string("models/") + c.name;
    testing::ExpectErrors({path});
    EXPECT_EQ(Models::TryLoad(path), nullptr);
    EXPECT_EQ(Models::TryLoad(path), nullptr);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(path), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find(c.problem), std::string::npos) << log.errors()[0];
  }
}

TEST_F(BrokenModel, AGoodFileLoadsOnceAndIsShared) {
  WriteModel("sign", SignModel().Bytes());
  const auto first = Models::Load("models/sign");
  EXPECT_EQ(Models::Load("models/sign"), first);
  EXPECT_EQ(first->name, "sign");
  EXPECT_NE(first->FindNode("Door"), nullptr);
}

// Models read on the worker come out as a load on the caller's thread makes them: the same
// model and its stand-in, the same one fault line, and files the worker never had still load.
TEST_F(BrokenModel, ModelsReadAheadLoadAndFailAsTheyWouldHave) {
  WriteModel("sign", SignModel().Bytes());
  WriteModel("sign_lod", SignModel().Bytes());
  TestGlb broken = SignModel();
  broken.doc["meshes"][0]["primitives"][0]["indices"] = 99;
  WriteModel("broken", broken.Bytes());
  WriteModel("later", SignModel().Bytes());
  Models::ReadAhead({"models/broken", "models/absent", "models/sign_lod", "models/sign"});

  const auto sign = Models::Load("models/sign");
  EXPECT_EQ(sign->name, "sign");
  EXPECT_NE(sign->FindNode("Door"), nullptr);
  ASSERT_NE(sign->lod, nullptr);
  EXPECT_EQ(sign->lod->name, "sign_lod");
  EXPECT_EQ(Models::Load("models/later")->name, "later");
  Log::Capture log;
  testing::ExpectErrors({"models/broken", "models/absent"});
  EXPECT_EQ(Models::TryLoad("models/broken"), nullptr);
  EXPECT_EQ(Models::TryLoad("models/absent"), nullptr);
  EXPECT_EQ(Models::TryLoad("models/broken"), nullptr);
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[0].find("accessor out of bounds"), std::string::npos) << log.errors()[0];
  EXPECT_NE(log.errors()[1].find("not found"), std::string::npos) << log.errors()[1];
}

// A model read ahead under one assets' root is not handed out under another. Whether the
// worker has read a file before it is asked for is a race, so the case is played on twenty
// files, asked for from the back of the worker's queue: it has read the first ones by then.
TEST_F(BrokenModel, AModelReadAheadUnderAnotherRootIsNotTaken) {
  TestGlb other = SignModel();
  other.doc["nodes"][1]["name"] = "Window";
  std::vector<std::string> paths;
  for (int i = 0; i < 20; ++i) {
    paths.push_back("models/swapped" + std::to_string(i));
    WriteModel("swapped" + std::to_string(i), other.Bytes());
  }
  testing::TempDir second;
  std::filesystem::create_directories(second.path() / "models");
  const auto bytes = SignModel().Bytes();
  for (const std::string& path : paths)
    std::ofstream(second.path() / (path + ".glb"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Models::ReadAhead(paths);
  Resources::SetRoot(second.path());
  for (auto path = paths.rbegin(); path != paths.rend(); ++path)
    EXPECT_NE(Models::Load(*path)->FindNode("Door"), nullptr) << *path;
}

}  // namespace
}  // namespace kb

namespace kb {
namespace {

std::vector<std::uint8_t> ReadSeed(const char* name) {
  std::ifstream in(std::filesystem::path(KB_MODEL_SEEDS) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The fuzz corpus's well-formed files: a binary one and a text one with its buffer inline,
// each with an embedded picture, a matrix-posed node, line primitives and a cubic clip.
TEST(ModelLoad, ReadsTheFuzzCorpusFilesWithTexturesAndMatrices) {
  for (const char* file : {"valid.glb", "text.gltf"}) {
    SCOPED_TRACE(file);
    const Model model = Models::Parse(file, ReadSeed(file));
    ASSERT_EQ(model.nodes.size(), 2u);
    ExpectNear(model.nodes[0].localPosition, {-1, 2, 3});
    ExpectNear(model.nodes[1].localScale, {1, 2, 1});
    const Mesh& mesh = *model.meshes[0].mesh;
    EXPECT_EQ(mesh.subMeshCount(), 1);  // the line primitive is not drawn
    EXPECT_EQ(mesh.colors()[1], (Vec4{0, 1, 0, 1}));
    const Material& paint = *model.meshes[0].materials[0];
    ASSERT_NE(paint.mainTexture, nullptr);
    EXPECT_EQ(paint.mainTexture->width(), 2);
    EXPECT_EQ(paint.mainTexture->wrap, TextureWrap::Clamp);
    EXPECT_EQ(paint.mainTexture->filter, TextureFilter::Nearest);
    ASSERT_EQ(model.clips.size(), 1u);
    EXPECT_EQ(model.clips[0].channels[1].vectors.size(), 2u);  // cubic keys keep their values only
  }
}

}  // namespace
}  // namespace kb
