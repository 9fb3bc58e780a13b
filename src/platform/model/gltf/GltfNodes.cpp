// The node tree and the skins. A node's pose is either TRS or a matrix; matrices are split
// into TRS so that animations and the game's transforms can work on the parts.
#include <fmt/format.h>

#include <glm/gtx/matrix_decompose.hpp>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"

namespace kb::gltf {
namespace {

// Fills a Model's nodes and roots, and reads the skins. ReadNodes gives each node its name and,
// through ReadPose, its mirrored pose, links children by index while recording each one's parent,
// then proves the links form a tree before choosing the roots. It checks mesh and skin numbers
// against the model, so ReadMeshes and ReadSkins must have filled that first. ReadSkins needs only
// the document. ReadPose prefers a matrix over separate parts, and parts that are absent leave the
// node's defaults.
void ReadPose(const tinygltf::Node& n, ModelNode& node) {
  if (n.matrix.size() == 16) {
    Mat4 m;
    // Both sides are column by column: entry 13 goes to column 3, row 1, the y of the translation.
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
    Vec3 scale, translation, skew;
    Vec4 perspective;
    Quat rotation;
    // Skew and perspective are split off and dropped, as a node has no place for them.
    if (!glm::decompose(m, scale, rotation, translation, skew, perspective))
      throw ContentFault(fmt::format("node '{}' has a matrix that is not a pose", node.name));
    node.localPosition = Mirror(translation);
    node.localRotation = Mirror(rotation);
    node.localScale = scale;
    return;
  }
  if (n.translation.size() == 3)
    node.localPosition = Mirror(Vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                     static_cast<float>(n.translation[2])));
  if (n.rotation.size() == 4) {
    const Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                 static_cast<float>(n.rotation[2]));
    const float length = glm::length(q);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(length > 1e-6f)) throw ContentFault(fmt::format("node '{}' has a zero rotation", node.name));
    node.localRotation = Mirror(q / length);
  }
  if (n.scale.size() == 3)
    node.localScale = Vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
}

bool Valid(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

}  // namespace

void ReadNodes(const tinygltf::Model& doc, Model& model) {
  const std::size_t count = doc.nodes.size();
  model.nodes.resize(count);
  // -1 means no parent has been found yet; whatever still has -1 after the loop is a root.
  std::vector<int> parent(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const tinygltf::Node& n = doc.nodes[i];
    ModelNode& node = model.nodes[i];
    node.name = n.name.empty() ? fmt::format("node{}", i) : n.name;
    ReadPose(n, node);
    if (n.mesh >= 0 && !Valid(n.mesh, model.meshes.size()))
      throw ContentFault(fmt::format("node '{}' names mesh {}, which does not exist", node.name, n.mesh));
    if (n.skin >= 0 && !Valid(n.skin, model.skins.size()))
      throw ContentFault(fmt::format("node '{}' names skin {}, which does not exist", node.name, n.skin));
    // -1 is carried over and means the node has no mesh; the same goes for the skin.
    node.mesh = n.mesh;
    node.skin = n.skin;
    for (int child : n.children) {
      if (!Valid(child, count)) throw ContentFault(fmt::format("node '{}' names child {}, which does not exist", node.name, child));
      // A node with two parents, or its own ancestor, would make a cycle: a tree has one parent a node.
      if (parent[static_cast<std::size_t>(child)] >= 0 || static_cast<std::size_t>(child) == i)
        throw ContentFault(fmt::format("node {} has more than one parent", child));
      parent[static_cast<std::size_t>(child)] = static_cast<int>(i);
      node.children.push_back(child);
    }
  }
  // Following parents upward from every node must end at a root; otherwise there is a loop.
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t steps = 0;
    // A walk up a tree of `count` nodes takes fewer than `count` steps, so more than that means it
    // is going round. Two nodes that are each other's child fault at step 3.
    for (int p = parent[i]; p >= 0; p = parent[static_cast<std::size_t>(p)])
      if (++steps > count) throw ContentFault(fmt::format("node '{}' is its own ancestor", model.nodes[i].name));
  }
  // A document that names no default scene uses its first.
  const int sceneIndex = doc.defaultScene >= 0 ? doc.defaultScene : 0;
  if (Valid(sceneIndex, doc.scenes.size())) {
    // Nodes outside the chosen scene stay in model.nodes, since indices refer to them, but are not
    // reached from the roots.
    for (int root : doc.scenes[static_cast<std::size_t>(sceneIndex)].nodes) {
      if (!Valid(root, count) || parent[static_cast<std::size_t>(root)] >= 0)
        throw ContentFault(fmt::format("the scene names node {}, which is not a root node", root));
      model.roots.push_back(root);
    }
  } else {
    // With no usable scene, every node without a parent becomes a root.
    for (std::size_t i = 0; i < count; ++i)
      if (parent[i] < 0) model.roots.push_back(static_cast<int>(i));
  }
}

std::vector<ModelSkin> ReadSkins(const tinygltf::Model& doc) {
  std::vector<ModelSkin> out;
  for (std::size_t s = 0; s < doc.skins.size(); ++s) {
    const tinygltf::Skin& skin = doc.skins[s];
    ModelSkin result{skin.name.empty() ? fmt::format("skin{}", s) : skin.name, {}, {}};
    for (int joint : skin.joints) {
      if (!Valid(joint, doc.nodes.size()))
        throw ContentFault(fmt::format("skin '{}' names joint node {}, which does not exist", result.name, joint));
      // Order matters: a vertex's joint number is a position in this list, not a node index.
      result.joints.push_back(joint);
    }
    // Identity matrices stand when the skin names no accessor for them.
    result.inverseBindMatrices.assign(result.joints.size(), Mat4(1.f));
    if (skin.inverseBindMatrices >= 0) {
      const auto flat = ReadFloats(doc, skin.inverseBindMatrices, 16);
      if (flat.size() != result.joints.size() * 16)
        throw ContentFault(fmt::format("skin '{}' has {} inverse bind matrices for {} joints", result.name, flat.size() / 16,
                                       result.joints.size()));
      for (std::size_t j = 0; j < result.joints.size(); ++j) {
        Mat4 m;
        // Stored by columns as in ReadPose: for joint 1, k = 14 reads flat[30] into column 3, row
        // 2.
        for (int k = 0; k < 16; ++k) m[k / 4][k % 4] = flat[j * 16 + static_cast<std::size_t>(k)];
        // Mirrored like the nodes and vertices, so that all three agree on the axes when a mesh is
        // skinned.
        result.inverseBindMatrices[j] = Mirror(m);
      }
    }
    out.push_back(std::move(result));
  }
  return out;
}

}  // namespace kb::gltf
