#pragma once
// A model read from a glTF 2.0 file (.glb or .gltf): its node tree, meshes, materials,
// skins and animation clips, already in the game's axes (x right, y up, z forward, clockwise
// front faces). One load is shared by every instance: meshes, materials and textures are
// shared pointers the instances point at, never copies.
//
// Models::Load reads "<assets>/models/bus.glb" for "models/bus" once and caches it (or its
// fault), with "models/bus_lod" as its far stand-in when that file exists. A missing or malformed file is a ContentFault whose text names the file and the
// problem; TryLoad logs that line once and returns nullptr, for builders that carry on.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kb {

class Scene;
class Transform;

// A mesh with one material per sub-mesh. A skinned mesh carries its joint indices (into the
// skin's joint list) and weights on the Mesh itself.
struct ModelMesh {
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
};

struct ModelSkin {
  std::string name;
  std::vector<int> joints;           // node indices, in the order the weights count them
  std::vector<Mat4> inverseBindMatrices;  // one a joint: model space to the joint's space at bind time
};

struct ModelNode {
  std::string name;  // the glTF name, or "node<index>" when it has none
  Vec3 localPosition{0.f};
  Quat localRotation{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale{1.f};
  int mesh = -1;  // index into Model::meshes
  int skin = -1;  // index into Model::skins
  std::vector<int> children;
};

class Model {
 public:
  std::string name;  // the file's stem: also the name of each instance's root object
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the scene's top nodes, children of the instance root
  std::vector<ModelMesh> meshes;
  std::vector<ModelSkin> skins;
  std::vector<AnimationClip> clips;
  // The lighter model drawn far away ("<name>_lod" beside this one, when there is one): its
  // nodes stand in for this model's nodes of the same name; a mesh node it lacks is not
  // drawn there.
  std::shared_ptr<const Model> lod;

  // Triangles drawn by one instance (a mesh used by two nodes counts twice).
  std::size_t triangleCount() const;
  const ModelNode* FindNode(std::string_view nodeName) const;
  const AnimationClip* FindClip(std::string_view clipName) const;
  // The stand-in for a node of the full model: this model's node of that name, if it has a mesh.
  MeshRenderer::StandIn StandInFor(std::string_view nodeName) const;

  // Builds one instance into `scene`: a root object named after the model holding the node
  // tree, with MeshFilter and MeshRenderer on mesh nodes (a SkinnedMeshRenderer whose bones
  // are the instance's joint objects on skinned ones). Components wake with the caller's
  // build scope (Instantiate opens one).
  GameObject& Build(Scene& scene) const;
};

// A template for Instantiate that keeps the model alive as long as the template.
Prefab MakePrefab(std::shared_ptr<const Model> model);

// The first object named `name` in the tree under `root` (root included), depth first.
Transform* FindInChildren(Transform& root, std::string_view name);

namespace Models {
std::shared_ptr<const Model> Load(std::string_view assetPath);
std::shared_ptr<const Model> TryLoad(std::string_view assetPath);
// Every model file in the assets' models folder, as sorted asset paths ("models/street/bench").
std::vector<std::string> Committed();
// Starts reading these models on a worker thread, one after another, so that a build which
// loads them later finds them read: Load takes each from the worker (waiting only while it
// reads that very file) and reads one the worker has not reached yet itself. What a load
// returns, or the fault it throws, is the same either way.
void ReadAhead(std::vector<std::string> assetPaths);
// Decodes a model from the bytes of a .glb or .gltf file; `assetPath` names it in errors.
// External files are refused (tools, tests and fuzzing).
Model Parse(std::string_view assetPath, std::span<const std::uint8_t> bytes);
}  // namespace Models

}  // namespace kb
