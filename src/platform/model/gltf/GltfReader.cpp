// Parsing a glTF file with tinygltf and running the conversion steps. Files a .gltf names
// (buffers, images) are read only from inside the model's own folder: a model is outside
// data, and a name like "../../secret" must not reach other files.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"
#include "platform/model/gltf/GltfReader.h"

namespace kb::gltf {
namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path root;  // empty: no external file may be read
};

// Both paths are resolved before they are compared, so `..` steps and existing symbolic links are
// followed first. With root /m/car, /m/car/tex/a.png gives tex/a.png and passes, while
// /m/car2/a.png gives ../car2/a.png and is refused, though a plain prefix test would accept it. A
// path that cannot be resolved counts as outside.
bool Inside(const fs::path& root, const std::string& file) {
  if (root.empty()) return false;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path target = fs::weakly_canonical(fs::path(file), ec);
  if (ec) return false;
  const fs::path relative = target.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

// Existence is answered truthfully so that a refused file is reported as refused, not missing.
bool FileExists(const std::string& file, void*) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::string ExpandFilePath(const std::string& file, void*) { return file; }

// `folder` is the Folder that Read registers with the callbacks. The folder test comes before the
// open, so a refused file is never opened. Messages are appended because `err` may already hold
// earlier ones.
bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* folder) {
  if (!Inside(static_cast<Folder*>(folder)->root, file)) {
    if (err) *err += fmt::format("'{}' is outside the model's folder\n", file);
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (err) *err += fmt::format("cannot read '{}'\n", file);
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are never written while loading\n";
  return false;
}

std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

Model Read(std::string_view name, std::span<const std::uint8_t> bytes, const std::filesystem::path& folder) {
  // The loader takes the length as an unsigned int, so the cast below would cut a larger size
  // short.
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) throw ContentFault("the file is too large");
  Folder allowed{folder};
  tinygltf::TinyGLTF loader;
  // The callbacks receive the address of `allowed`, so it must outlive the load calls.
  loader.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &allowed});
  tinygltf::Model doc;
  std::string err, warn;
  // Binary glTF begins with these four bytes; other input is parsed as JSON text. The size test
  // comes first so that a shorter input is not read past its end.
  const bool binary = bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "glTF");
  const std::string base = folder.empty() ? std::string() : folder.string();
  const auto length = static_cast<unsigned int>(bytes.size());
  const bool ok = binary ? loader.LoadBinaryFromMemory(&doc, &err, &warn, bytes.data(), length, base)
                         : loader.LoadASCIIFromString(&doc, &err, &warn, reinterpret_cast<const char*>(bytes.data()), length, base);
  if (!ok) throw ContentFault(err.empty() ? std::string("not a glTF 2.0 file") : FirstLine(err));
  for (const tinygltf::Buffer& b : doc.buffers)
    if (b.data.empty()) throw ContentFault(fmt::format("buffer '{}' has no data", b.uri.empty() ? b.name : b.uri));

  Model model;
  model.name = std::string(name);
  // The order matters: ReadMeshes takes the materials, and ReadClips takes the nodes that
  // ReadNodes has put into the model.
  const auto materials = ReadMaterials(doc);
  model.meshes = ReadMeshes(doc, materials);
  model.skins = ReadSkins(doc);
  ReadNodes(doc, model);
  model.clips = ReadClips(doc, model.nodes);
  // A mesh and a skin are paired by a node, so joint indices can be checked only once all three
  // are read. With 20 joints, indices 0 to 19 pass and 20 throws. All four indices of a vertex are
  // tested, whatever their weights.
  for (const ModelNode& node : model.nodes) {
    if (node.skin < 0 || node.mesh < 0) continue;
    const Mesh& mesh = *model.meshes[static_cast<std::size_t>(node.mesh)].mesh;
    const std::size_t joints = model.skins[static_cast<std::size_t>(node.skin)].joints.size();
    if (mesh.skinned())
      for (const auto& j : mesh.jointIndices())
        if (j.x >= joints || j.y >= joints || j.z >= joints || j.w >= joints)
          throw ContentFault(fmt::format("mesh on node '{}' names a joint past the skin's {} joints", node.name, joints));
  }
  return model;
}

}  // namespace kb::gltf
