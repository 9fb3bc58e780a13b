#pragma once
// The steps that turn a parsed glTF document into a Model. Each throws ContentFault with
// the problem (the caller adds the file's name). Private to the model library.
#include <cstdint>
#include <vector>

#include <tiny_gltf.h>

#include "platform/model/Model.h"

namespace kb::gltf {

// Accessor contents as floats (normalised integers scaled to 0..1 or -1..1), `components`
// a element; bounds are checked against the buffer before anything is read.
std::vector<float> ReadFloats(const tinygltf::Model& doc, int accessor, int components);
// Integer contents (indices, joint numbers) of a scalar or vector accessor.
std::vector<std::uint32_t> ReadIntegers(const tinygltf::Model& doc, int accessor, int components);

// glTF is right-handed; the game is left-handed: mirror x.
inline Vec3 Mirror(Vec3 v) { return {-v.x, v.y, v.z}; }
inline Quat Mirror(Quat q) { return {q.w, q.x, -q.y, -q.z}; }
Mat4 Mirror(const Mat4& m);

std::vector<std::shared_ptr<Material>> ReadMaterials(const tinygltf::Model& doc);
std::vector<ModelMesh> ReadMeshes(const tinygltf::Model& doc, const std::vector<std::shared_ptr<Material>>& materials);
void ReadNodes(const tinygltf::Model& doc, Model& model);
std::vector<ModelSkin> ReadSkins(const tinygltf::Model& doc);
std::vector<AnimationClip> ReadClips(const tinygltf::Model& doc, const std::vector<ModelNode>& nodes);

}  // namespace kb::gltf
