/*
 * Turns model files into shared, cached Model data and builds scene objects from it. Load looks in
 * the resource cache, then takes the model from the read-ahead worker or reads it itself, attaches
 * the lighter model and stores the result or the fault. Build then walks the node tree of a loaded
 * model and creates one object a node, pointing at the shared meshes and materials. Skinned meshes
 * get their bones in a second pass, once the joint objects exist.
 */
#include "platform/model/Model.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/ContentFault.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/model/ModelReadAhead.h"
#include "platform/model/gltf/GltfReader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {

std::size_t Model::triangleCount() const {
  std::size_t triangles = 0;
  for (const ModelNode& node : nodes)
    if (node.mesh >= 0) triangles += meshes[static_cast<std::size_t>(node.mesh)].mesh->indexCount() / 3;
  return triangles;
}

// The first match in node order wins when names repeat. The pointer leads into `nodes`, so it
// holds only while that vector is unchanged.
const ModelNode* Model::FindNode(std::string_view nodeName) const {
  for (const ModelNode& node : nodes)
    if (node.name == nodeName) return &node;
  return nullptr;
}

const AnimationClip* Model::FindClip(std::string_view clipName) const {
  for (const AnimationClip& clip : clips)
    if (clip.name == clipName) return &clip;
  return nullptr;
}

MeshRenderer::StandIn Model::StandInFor(std::string_view nodeName) const {
  const ModelNode* node = FindNode(nodeName);
  if (node == nullptr || node->mesh < 0) return {};
  const ModelMesh& mesh = meshes[static_cast<std::size_t>(node->mesh)];
  return {mesh.mesh, mesh.materials};
}

namespace {

// The lighter model's namesake of a node. Made in the same materials (by name, one a
// sub-mesh), it wears the renderer's own, so what the game sets there (a livery, a lit lamp,
// a mirror's picture) shows far away too.
MeshRenderer::StandIn StandInOf(const Model& lod, const ModelNode& node, const ModelMesh& full) {
  MeshRenderer::StandIn standIn = lod.StandInFor(node.name);
  const auto sameName = [](const std::shared_ptr<Material>& a, const std::shared_ptr<Material>& b) {
    return a && b && a->name == b->name;
  };
  // The lists must agree in length as well as in names: {paint, glass} against {paint, glass} is
  // cleared, while {paint} against {paint, glass} keeps the lighter model's own materials. An
  // unset material matches nothing.
  if (std::equal(standIn.materials.begin(), standIn.materials.end(), full.materials.begin(), full.materials.end(),
                 sameName))
    standIn.materials.clear();
  return standIn;
}

// Whether the lighter model's namesake of a skinned node counts the same joints, in order:
// its joint indices then pick the full mesh's bones.
bool SameJoints(const Model& model, const ModelSkin& skin, const Model& lod, std::string_view nodeName) {
  const ModelNode* node = lod.FindNode(nodeName);
  if (node == nullptr || node->skin < 0) return false;
  const ModelSkin& other = lod.skins[static_cast<std::size_t>(node->skin)];
  // Joints are compared by node name because the two models number their nodes independently. A
  // differing count also fails.
  return std::equal(skin.joints.begin(), skin.joints.end(), other.joints.begin(), other.joints.end(), [&](int a, int b) {
    return model.nodes[static_cast<std::size_t>(a)].name == lod.nodes[static_cast<std::size_t>(b)].name;
  });
}

}  // namespace

GameObject& Model::Build(Scene& scene) const {
  GameObject& root = scene.CreateGameObject(name);
  // Depth first without recursion: a file may nest nodes deeper than the stack would take.
  std::vector<GameObject*> made(nodes.size(), nullptr);
  // Pushed in reverse because the back is popped first: roots {0, 3} go in as 3, 0, so node 0 and
  // everything under it is built before node 3. The nodes must form a tree, as a loop among them
  // would never empty this list.
  std::vector<std::pair<int, Transform*>> pending;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending.emplace_back(*it, &root.transform());
  while (!pending.empty()) {
    // Copied, not referenced, since pop_back destroys the element.
    const auto [index, parent] = pending.back();
    pending.pop_back();
    const ModelNode& node = nodes[static_cast<std::size_t>(index)];
    GameObject& object = scene.CreateGameObject(node.name, parent);
    // Kept by node index so that the skin pass can turn joint indices into objects. Nodes not
    // reached from the roots stay null.
    made[static_cast<std::size_t>(index)] = &object;
    Transform& t = object.transform();
    t.SetLocalPosition(node.localPosition);
    t.SetLocalRotation(node.localRotation);
    t.SetLocalScale(node.localScale);
    if (node.mesh >= 0 && node.skin < 0) {
      const ModelMesh& mesh = meshes[static_cast<std::size_t>(node.mesh)];
      object.AddComponent<MeshFilter>().sharedMesh = mesh.mesh;
      auto& renderer = object.AddComponent<MeshRenderer>();
      renderer.sharedMaterials = mesh.materials;
      if (lod) renderer.standIn = StandInOf(*lod, node, mesh);
    }
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) pending.emplace_back(*it, &t);
  }
  // Skins last: their joints may be anywhere in the tree, built before or after the mesh.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ModelNode& node = nodes[i];
    if (node.mesh < 0 || node.skin < 0 || !made[i]) continue;
    const ModelMesh& mesh = meshes[static_cast<std::size_t>(node.mesh)];
    const ModelSkin& skin = skins[static_cast<std::size_t>(node.skin)];
    auto& skinned = made[i]->AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = mesh.mesh;
    skinned.sharedMaterials = mesh.materials;
    skinned.bindPoses = skin.inverseBindMatrices;
    // Bones keep the order of the skin's joints, which is how the mesh's joint indices and the
    // bind poses count them.
    for (int joint : skin.joints) skinned.bones.emplace_back(made[static_cast<std::size_t>(joint)]);
    if (lod && SameJoints(*this, skin, *lod, node.name)) skinned.standIn = StandInOf(*lod, node, mesh);
  }
  return root;
}

Prefab MakePrefab(std::shared_ptr<const Model> model) {
  // The name is copied out first, because the capture below moves `model` away. The model must not
  // be null.
  std::string name = model->name;
  return Prefab{std::move(name), [model = std::move(model)](Scene& scene) -> GameObject& { return model->Build(scene); }};
}

Transform* FindInChildren(Transform& root, std::string_view name) {
  std::vector<Transform*> pending{&root};
  while (!pending.empty()) {
    Transform* t = pending.back();
    pending.pop_back();
    if (t->gameObject().name() == name) return t;
    // Children are pushed in reverse so that the first child's whole subtree is searched before
    // its next sibling.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) pending.push_back(*it);
  }
  return nullptr;
}

namespace Models {
namespace {

// A failed load is remembered like a loaded one, so the file is not read (or logged) again.
struct LoadFault {
  std::string what;
};

constexpr std::string_view kLodSuffix = "_lod";

}  // namespace

// A .glb wins over a .gltf of the same name. When neither exists the .glb path is returned, so the
// "not found" message has a file to name.
std::filesystem::path detail::FileOf(std::string_view assetPath) {
  auto path = Resources::PathOf(assetPath, ".glb");
  if (std::filesystem::exists(path)) return path;
  auto text = Resources::PathOf(assetPath, ".gltf");
  return std::filesystem::exists(text) ? text : path;
}

// Also runs on the read-ahead worker, so it leaves the resource cache to Load. The file's stem
// becomes the model's name, and its folder is handed to the reader for files the model refers to.
std::shared_ptr<Model> detail::ReadFile(std::string_view assetPath, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentFault(fmt::format("model '{}' not found (looked for {})", assetPath, file.string()));
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    return std::make_shared<Model>(gltf::Read(file.stem().string(), bytes, file.parent_path()));
  } catch (const std::exception& e) {
    // Reader errors become a ContentFault, the one type that Load remembers and TryLoad catches.
    throw ContentFault(fmt::format("model '{}' ({}): {}", assetPath, file.filename().string(), e.what()));
  }
}

std::shared_ptr<const Model> Load(std::string_view assetPath) {
  if (auto cached = Resources::detail::Cached(assetPath, typeid(Model))) return std::static_pointer_cast<const Model>(cached);
  if (auto fault = Resources::detail::Cached(assetPath, typeid(LoadFault)))
    throw ContentFault(std::static_pointer_cast<LoadFault>(fault)->what);
  try {
    // Inside the try because it can rethrow a fault the worker met, which must be remembered like
    // one from a direct read. An empty optional means the file is read here.
    std::optional<std::shared_ptr<Model>> readAhead = detail::TakeReadAhead(assetPath);
    std::shared_ptr<Model> model =
        readAhead ? std::move(*readAhead) : detail::ReadFile(assetPath, detail::FileOf(assetPath));
    const std::string lodPath = std::string(assetPath) + std::string(kLodSuffix);
    // The suffix test stops "models/bus_lod" from looking for "models/bus_lod_lod". The file is
    // checked first so that a model without a lighter one logs no error; if the lighter one is
    // faulty, `lod` stays null and the full model still loads.
    if (!assetPath.ends_with(kLodSuffix) && std::filesystem::exists(detail::FileOf(lodPath)))
      model->lod = TryLoad(lodPath);
    Resources::detail::Store(assetPath, typeid(Model), std::const_pointer_cast<Model>(model));
    return model;
  } catch (const ContentFault& e) {
    Resources::detail::Store(assetPath, typeid(LoadFault), std::make_shared<LoadFault>(LoadFault{e.what()}));
    throw;
  }
}

std::vector<std::string> Committed() {
  std::vector<std::string> paths;
  const std::filesystem::path root = Resources::Root() / "models";
  std::error_code ec;
  // With `ec`, a models folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
    if (entry.path().extension() == ".glb")
      paths.push_back("models/" +
                      std::filesystem::path(entry.path()).replace_extension().lexically_relative(root).generic_string());
  // Directory order is unspecified, so sorting keeps the list the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::shared_ptr<const Model> TryLoad(std::string_view assetPath) {
  // A fault already remembered returns without a log line; the first failure below is logged, and
  // Load has stored it by then.
  if (Resources::detail::Cached(assetPath, typeid(LoadFault))) return nullptr;
  try {
    return Load(assetPath);
  } catch (const ContentFault& e) {
    Log::Error("content fault: {}", e.what());
    return nullptr;
  }
}

Model Parse(std::string_view assetPath, std::span<const std::uint8_t> bytes) {
  try {
    // The empty folder leaves no place to find external files. The result is not cached, and the
    // whole `assetPath` is passed as the name, not just a stem.
    return gltf::Read(assetPath, bytes, {});
  } catch (const std::exception& e) {
    throw ContentFault(fmt::format("model '{}': {}", assetPath, e.what()));
  }
}

}  // namespace Models
}  // namespace kb
