// glTF meshes onto the game's Mesh: each triangle primitive becomes a sub-mesh with its own
// material, its vertices appended to one shared list. Positions, normals and tangents are
// mirrored in x, so every triangle's winding is turned to keep front faces clockwise.
// Meshes whose contents match one read before (a row of seats, each exported on its own)
// share that one's Mesh, so the renderer draws them as instances of one batch.
#include <fmt/format.h>

#include "platform/core/ContentFault.h"
#include "platform/model/gltf/GltfImport.h"

namespace kb::gltf {
namespace {

// Gathers each glTF mesh into a Builder and turns that into a Mesh with its list of materials.
// ReadMeshes calls AddPrimitive for every triangle primitive, which appends vertices, pads
// whatever attributes are absent and adds one index list. Sub-mesh s and material s therefore
// belong to the same primitive. The finished Mesh goes through Shared, which may swap it for an
// equal earlier one. The result has one entry for each glTF mesh, in order, because nodes refer to
// meshes by index.
int Attribute(const tinygltf::Primitive& p, const char* name) {
  const auto it = p.attributes.find(name);
  return it == p.attributes.end() ? -1 : it->second;
}

// Lets the caller choose between three and four components for colours, since reading with the
// wrong number is a fault.
int ComponentsOf(const tinygltf::Model& doc, int accessor) {
  if (accessor < 0 || static_cast<std::size_t>(accessor) >= doc.accessors.size())
    throw ContentFault(fmt::format("accessor {} does not exist", accessor));
  return tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(doc.accessors[static_cast<std::size_t>(accessor)].type));
}

// Vertex arrays of one mesh as they grow primitive by primitive.
struct Builder {
  // After each AddPrimitive every vertex array here is as long as `positions`; one index must
  // reach the same vertex in all of them.
  std::vector<Vec3> positions, normals;
  std::vector<Vec4> tangents, colors;
  std::vector<Vec2> uv;
  std::vector<glm::u16vec4> joints;
  std::vector<Vec4> weights;
  // Normals and tangents start as present and one primitive without them clears the flag for the
  // whole mesh. Colours, UVs and skinning start as absent and one primitive with them sets it.
  bool hasNormals = true, hasTangents = true, hasColors = false, hasUV = false, skinned = false;
  std::vector<std::vector<std::uint32_t>> submeshes;
};

template <int N, class V>
void Append(std::vector<V>& into, const std::vector<float>& flat, std::size_t count, auto convert) {
  // `flat` must hold at least count * N values; callers make sure of that through sameCount or by
  // deriving the count from it.
  for (std::size_t i = 0; i < count; ++i) {
    V v{};
    for (int c = 0; c < N; ++c) v[c] = flat[i * N + static_cast<std::size_t>(c)];
    into.push_back(convert(v));
  }
}

// Fills an attribute the primitive lacks so that the arrays stay in step with the positions.
template <class V>
void Pad(std::vector<V>& into, std::size_t size, V value) {
  // Only entries beyond the current length get `value`; an array already at `size` is left as it
  // is.
  into.resize(size, value);
}

void AddPrimitive(const tinygltf::Model& doc, const tinygltf::Primitive& p, Builder& b) {
  const int position = Attribute(p, "POSITION");
  if (position < 0) throw ContentFault("a primitive has no POSITION attribute");
  // The primitive's own indices start at 0, so this is the offset that moves them to its vertices
  // in the shared list.
  const std::size_t base = b.positions.size();
  const auto flat = ReadFloats(doc, position, 3);
  const std::size_t count = flat.size() / 3;
  // The largest 32-bit number marks a bad index below, and this limit keeps it from ever being a
  // real vertex.
  if (base + count > std::numeric_limits<std::uint32_t>::max()) throw ContentFault("a mesh has too many vertices");
  Append<3>(b.positions, flat, count, [](Vec3 v) { return Mirror(v); });
  auto sameCount = [&](const std::vector<float>& values, int n, const char* name) {
    if (values.size() != count * static_cast<std::size_t>(n))
      throw ContentFault(fmt::format("a primitive's {} count differs from its POSITION count", name));
    return values;
  };
  // The padding only keeps the lengths equal: once the flag is cleared, ReadMeshes recalculates
  // all the normals, including those read from other primitives.
  if (const int a = Attribute(p, "NORMAL"); a >= 0)
    Append<3>(b.normals, sameCount(ReadFloats(doc, a, 3), 3, "NORMAL"), count, [](Vec3 v) { return Mirror(v); });
  else
    b.hasNormals = false, Pad(b.normals, base + count, Vec3(0.f, 1.f, 0.f));
  // A mirrored frame turns handedness over, so the bitangent's sign flips with it.
  if (const int a = Attribute(p, "TANGENT"); a >= 0)
    Append<4>(b.tangents, sameCount(ReadFloats(doc, a, 4), 4, "TANGENT"), count, [](Vec4 v) { return Vec4(-v.x, v.y, v.z, -v.w); });
  else
    b.hasTangents = false, Pad(b.tangents, base + count, Vec4(1.f, 0.f, 0.f, 1.f));
  if (const int a = Attribute(p, "TEXCOORD_0"); a >= 0) {
    // Earlier primitives may have had no UVs, so the array is first brought up to `base`;
    // otherwise these values would attach to the wrong vertices.
    Pad(b.uv, base, Vec2(0.f));
    // Flipped to match the turned texture rows: v = 0.25 becomes 0.75.
    Append<2>(b.uv, sameCount(ReadFloats(doc, a, 2), 2, "TEXCOORD_0"), count, [](Vec2 v) { return Vec2(v.x, 1.f - v.y); });
    b.hasUV = true;
  }
  Pad(b.uv, base + count, Vec2(0.f));
  if (const int a = Attribute(p, "COLOR_0"); a >= 0) {
    // White for vertices without a colour.
    Pad(b.colors, base, Vec4(1.f));
    if (ComponentsOf(doc, a) == 3)
      Append<3>(b.colors, sameCount(ReadFloats(doc, a, 3), 3, "COLOR_0"), count, [](Vec3 v) { return Vec4(v, 1.f); });
    else
      Append<4>(b.colors, sameCount(ReadFloats(doc, a, 4), 4, "COLOR_0"), count, [](Vec4 v) { return v; });
    b.hasColors = true;
  }
  Pad(b.colors, base + count, Vec4(1.f));
  const int jointsAccessor = Attribute(p, "JOINTS_0"), weightsAccessor = Attribute(p, "WEIGHTS_0");
  // Joints and weights mean nothing without each other, so a primitive with only one of them is
  // treated as unskinned.
  if (jointsAccessor >= 0 && weightsAccessor >= 0) {
    const auto j = ReadIntegers(doc, jointsAccessor, 4);
    const auto w = sameCount(ReadFloats(doc, weightsAccessor, 4), 4, "WEIGHTS_0");
    if (j.size() != count * 4) throw ContentFault("a primitive's JOINTS_0 count differs from its POSITION count");
    Pad(b.joints, base, glm::u16vec4(0));
    // Vertices without skinning follow joint 0 at full weight, so their weights still add up to 1
    // if another primitive makes the mesh skinned.
    Pad(b.weights, base, Vec4(1.f, 0.f, 0.f, 0.f));
    for (std::size_t i = 0; i < count; ++i) {
      glm::u16vec4 joint;
      Vec4 weight;
      for (int c = 0; c < 4; ++c) {
        const std::uint32_t n = j[i * 4 + static_cast<std::size_t>(c)];
        // The mesh stores 16-bit joint numbers, and a plain cast would turn 65536 into joint 0.
        if (n > std::numeric_limits<std::uint16_t>::max()) throw ContentFault(fmt::format("joint number {} is out of range", n));
        joint[c] = static_cast<std::uint16_t>(n);
        weight[c] = w[i * 4 + static_cast<std::size_t>(c)];
      }
      b.joints.push_back(joint);
      b.weights.push_back(weight);
    }
    b.skinned = true;
  }
  Pad(b.joints, base + count, glm::u16vec4(0));
  Pad(b.weights, base + count, Vec4(1.f, 0.f, 0.f, 0.f));

  std::vector<std::uint32_t> indices;
  // Without an index accessor the vertices are taken in order, three to a triangle.
  if (p.indices >= 0) {
    indices = ReadIntegers(doc, p.indices, 1);
  } else {
    indices.resize(count);
    for (std::size_t i = 0; i < count; ++i) indices[i] = static_cast<std::uint32_t>(i);
  }
  // Drops an incomplete last triangle, so the loop can always touch i + 2: 8 indices become 6.
  indices.resize(indices.size() - indices.size() % 3);
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    // Out-of-range indices stay out of range after the offset, so the mesh drops them.
    for (std::size_t k = i; k < i + 3; ++k)
      indices[k] = indices[k] >= count ? std::numeric_limits<std::uint32_t>::max() : indices[k] + static_cast<std::uint32_t>(base);
    // Exchanging two corners reverses the winding. With base 10, triangle 0, 1, 2 ends as 10, 12,
    // 11.
    std::swap(indices[i + 1], indices[i + 2]);
  }
  // Comes last, so a primitive that faults adds no sub-mesh.
  b.submeshes.push_back(std::move(indices));
}

// Compares exactly, with no tolerance, and ignores names. The counts come first, since a mismatch
// there spares comparing the arrays, and equal sub-mesh counts make the loop's index valid for
// both meshes.
bool SameContents(const Mesh& a, const Mesh& b) {
  if (a.vertexCount() != b.vertexCount() || a.subMeshCount() != b.subMeshCount() || a.vertices() != b.vertices() ||
      a.normals() != b.normals() || a.tangents() != b.tangents() || a.colors() != b.colors() || a.uv() != b.uv() ||
      a.jointIndices() != b.jointIndices() || a.jointWeights() != b.jointWeights())
    return false;
  for (int s = 0; s < a.subMeshCount(); ++s)
    if (a.triangles(s) != b.triangles(s)) return false;
  return true;
}

// The mesh read before with the same contents as `mesh`, or `mesh` itself.
std::shared_ptr<Mesh> Shared(std::shared_ptr<Mesh> mesh, const std::vector<ModelMesh>& earlier) {
  // Each new mesh is compared with all earlier ones until one matches, and the match keeps the
  // name it was first read under.
  for (const ModelMesh& e : earlier)
    if (SameContents(*e.mesh, *mesh)) return e.mesh;
  return mesh;
}

}  // namespace

std::vector<ModelMesh> ReadMeshes(const tinygltf::Model& doc, const std::vector<std::shared_ptr<Material>>& materials) {
  // Made when the first primitive without a material turns up, then shared by all the others in
  // the document.
  std::shared_ptr<Material> fallback;
  std::vector<ModelMesh> out;
  out.reserve(doc.meshes.size());
  for (std::size_t m = 0; m < doc.meshes.size(); ++m) {
    const tinygltf::Mesh& source = doc.meshes[m];
    const std::string name = source.name.empty() ? fmt::format("mesh{}", m) : source.name;
    Builder b;
    ModelMesh mesh;
    for (const tinygltf::Primitive& p : source.primitives) {
      // Points and lines (loose edges left in a model) have nothing to draw as surfaces.
      if (p.mode != -1 && p.mode != TINYGLTF_MODE_TRIANGLES) continue;
      try {
        AddPrimitive(doc, p, b);
      } catch (const ContentFault& e) {
        throw ContentFault(fmt::format("mesh '{}': {}", name, e.what()));
      }
      // Runs once for each primitive added, which keeps this list in step with the sub-meshes.
      if (p.material >= 0 && static_cast<std::size_t>(p.material) < materials.size()) {
        mesh.materials.push_back(materials[static_cast<std::size_t>(p.material)]);
      } else if (p.material >= 0) {
        throw ContentFault(fmt::format("mesh '{}' names material {}, which does not exist", name, p.material));
      } else {
        if (!fallback) fallback = std::make_shared<Material>("default");
        mesh.materials.push_back(fallback);
      }
    }
    mesh.mesh = std::make_shared<Mesh>(name);
    mesh.mesh->SetVertices(std::move(b.positions));
    if (b.hasColors) mesh.mesh->SetColors(std::move(b.colors));
    if (b.hasUV) mesh.mesh->SetUV(std::move(b.uv));
    // A mesh with no triangle primitives still gets one, empty, sub-mesh.
    mesh.mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(b.submeshes.size(), 1)));
    for (std::size_t s = 0; s < b.submeshes.size(); ++s) mesh.mesh->SetTriangles(std::move(b.submeshes[s]), static_cast<int>(s));
    // Recalculating works from the triangles, so they have to be set before this.
    if (b.hasNormals)
      mesh.mesh->SetNormals(std::move(b.normals));
    else
      mesh.mesh->RecalculateNormals();
    // Tangents follow the direction of the UVs, so without UVs there is nothing to compute them
    // from and none are set.
    if (b.hasTangents)
      mesh.mesh->SetTangents(std::move(b.tangents));
    else if (b.hasUV)
      mesh.mesh->RecalculateTangents();
    if (b.skinned) {
      mesh.mesh->SetJointIndices(std::move(b.joints));
      mesh.mesh->SetJointWeights(std::move(b.weights));
    }
    // Compared only once complete. Materials stay with this entry, so meshes of the same shape but
    // different materials can still share geometry.
    mesh.mesh = Shared(std::move(mesh.mesh), out);
    out.push_back(std::move(mesh));
  }
  return out;
}

}  // namespace kb::gltf
