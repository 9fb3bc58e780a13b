/*
 * Holds and edits triangle meshes on the CPU and builds a few ready-made shapes. Setting vertex
 * data or triangles ends in Touch, which raises the version and drops the facing cones; rewriting
 * in place leaves the version alone until EndRewrite. Triangles are filtered against the vertex
 * count of that moment, so positions go in first. Normals are worked out from triangles, and
 * tangents from triangles, UVs and normals, so tangents come last. The shapes gather their arrays
 * in a Builder, whose Make follows that order.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace kb {

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  Touch();
}
void Mesh::SetNormals(std::vector<glm::vec3> normals) { normals_ = std::move(normals); Touch(); }
void Mesh::SetTangents(std::vector<glm::vec4> tangents) { tangents_ = std::move(tangents); Touch(); }
void Mesh::SetColors(std::vector<glm::vec4> colors) { colors_ = std::move(colors); Touch(); }
void Mesh::SetUV(std::vector<glm::vec2> uv) { uv_ = std::move(uv); Touch(); }
void Mesh::SetJointIndices(std::vector<glm::u16vec4> joints) { jointIndices_ = std::move(joints); Touch(); }

void Mesh::SetJointWeights(std::vector<glm::vec4> weights) {
  for (glm::vec4& w : weights) {
    // Negatives are zeroed before summing so they cannot cancel positive weights: (2, -1, 2, 0)
    // becomes (2, 0, 2, 0), sums to 4 and ends as (0.5, 0, 0.5, 0). A sum near zero cannot be
    // divided by, so the whole weight goes to the first joint slot.
    w = glm::max(w, glm::vec4(0.0f));
    const float sum = w.x + w.y + w.z + w.w;
    w = sum > 1e-6f ? w / sum : glm::vec4(1, 0, 0, 0);
  }
  jointWeights_ = std::move(weights);
  Touch();
}

const std::vector<std::uint32_t>& Mesh::triangles(int submesh) const {
  // Static, so the reference returned for a sub-mesh out of range outlives the call.
  static const std::vector<std::uint32_t> none;
  return submesh >= 0 && submesh < subMeshCount() ? submeshes_[static_cast<std::size_t>(submesh)] : none;
}

std::size_t Mesh::indexCount() const {
  std::size_t n = 0;
  for (const auto& s : submeshes_) n += s.size();
  return n;
}

void Mesh::SetSubMeshCount(int count) {
  // At least one sub-mesh stays, since EndRewrite takes front() without checking. A smaller count
  // discards the later lists.
  submeshes_.resize(static_cast<std::size_t>(std::max(1, count)));
  Touch();
}

// Fields are copied directly, not through the setters, whose Touch would clear the copied cones.
// The copy counts its own version from 1.
std::shared_ptr<Mesh> Mesh::Clone() const {
  auto copy = std::make_shared<Mesh>(name_);
  copy->vertices_ = vertices_;
  copy->normals_ = normals_;
  copy->tangents_ = tangents_;
  copy->colors_ = colors_;
  copy->uv_ = uv_;
  copy->jointIndices_ = jointIndices_;
  copy->jointWeights_ = jointWeights_;
  copy->submeshes_ = submeshes_;
  copy->facing_ = facing_;
  copy->bounds_ = bounds_;
  copy->dynamic_ = dynamic_;
  return copy;
}

namespace {

// Keeps, in place, the whole triangles whose three indices name existing vertices.
void DropTrianglesPast(std::uint32_t vertexCount, std::vector<std::uint32_t>& triangles) {
  // An unfinished last triangle goes first, so the loop can read i + 1 and i + 2 within the list:
  // 7 indices become 6.
  triangles.resize(triangles.size() - triangles.size() % 3);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    if (triangles[i] < vertexCount && triangles[i + 1] < vertexCount && triangles[i + 2] < vertexCount) {
      // kept never passes i, so nothing is overwritten before it is read. With 4 vertices, {0, 1,
      // 4, 1, 2, 3} loses its first triangle and the second moves to the front.
      triangles[kept++] = triangles[i];
      triangles[kept++] = triangles[i + 1];
      triangles[kept++] = triangles[i + 2];
    }
  }
  triangles.resize(kept);
}

}  // namespace

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles, int submesh) {
  if (submesh < 0) return;
  // Sub-meshes skipped over are created empty: setting number 2 on a mesh with one leaves three.
  if (submesh >= subMeshCount()) submeshes_.resize(static_cast<std::size_t>(submesh) + 1);
  DropTrianglesPast(static_cast<std::uint32_t>(vertices_.size()), triangles);
  submeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
  Touch();
}

// Only capacity is reserved; the arrays keep their contents, but just the first sub-mesh stays.
// The setters swap in the caller's array and its memory, so filling through Rewrite is what keeps
// the reserved space in use.
void Mesh::MarkDynamic(std::size_t maxVertices, std::size_t maxIndices) {
  dynamic_ = true;
  reservedVertices_ = maxVertices;
  reservedIndices_ = maxIndices;
  vertices_.reserve(maxVertices);
  normals_.reserve(maxVertices);
  tangents_.reserve(maxVertices);
  colors_.reserve(maxVertices);
  uv_.reserve(maxVertices);
  submeshes_.resize(1);
  submeshes_.front().reserve(maxIndices);
}

// Clearing keeps each array's capacity. The references point into this mesh, so add no sub-meshes
// before EndRewrite: growing submeshes_ can move the triangle list away from its reference.
Mesh::Arrays Mesh::Rewrite() {
  submeshes_.resize(1);
  facing_.clear();
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  submeshes_.front().clear();
  return {vertices_, normals_, tangents_, colors_, uv_, submeshes_.front()};
}

// Filling through the references does not raise the version, so the Touch here is what marks the
// new contents as changed. Triangles are filtered now because the vertex count is final only after
// filling.
void Mesh::EndRewrite() {
  DropTrianglesPast(static_cast<std::uint32_t>(vertices_.size()), submeshes_.front());
  RecalculateBounds();
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  jointIndices_.clear();
  jointWeights_.clear();
  submeshes_.assign(1, {});
  bounds_ = {};
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from the first vertex, not zero, keeps the origin out of the box of a mesh that lies
  // away from it.
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::SetFacing(std::vector<FacingCone> cones) {
  // No Touch here: it would clear the cones just stored.
  if (cones.size() == submeshes_.size()) facing_ = std::move(cones);
  else facing_.clear();
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> normals(vertices_.size(), glm::vec3(0.0f));
  for (const auto& t : submeshes_) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
      const glm::vec3& a = vertices_[t[i]];
      const glm::vec3& b = vertices_[t[i + 1]];
      const glm::vec3& c = vertices_[t[i + 2]];
      // Clockwise winding in a left-handed frame: (b - a) × (c - a) points outward.
      const glm::vec3 n = glm::cross(b - a, c - a);
      // n keeps its full length, twice the triangle's area, so larger triangles weigh more at a
      // shared vertex: a right triangle with legs of 1 adds length 1, with legs of 2 adds 4.
      for (int k = 0; k < 3; ++k) normals[t[i + static_cast<std::size_t>(k)]] += n;
    }
  }
  for (glm::vec3& n : normals) {
    const float length = glm::length(n);
    // A vertex in no triangle, or whose sums cancel out, has no direction to normalize and points
    // up.
    n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  normals_ = std::move(normals);
  Touch();
}

void Mesh::RecalculateTangents() {
  std::vector<glm::vec3> tan(vertices_.size(), glm::vec3(0.0f));
  for (const auto& tris : submeshes_) {
    // Too few UVs would be read past their end; leaving the sums at zero sends each vertex to the
    // fallback below.
    if (uv_.size() < vertices_.size()) break;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      const std::uint32_t ia = tris[i], ib = tris[i + 1], ic = tris[i + 2];
      const glm::vec3 e1 = vertices_[ib] - vertices_[ia], e2 = vertices_[ic] - vertices_[ia];
      const glm::vec2 d1 = uv_[ib] - uv_[ia], d2 = uv_[ic] - uv_[ia];
      const float det = d1.x * d2.y - d2.x * d1.y;
      // The triangle's UVs have no area, so no direction of growing u can be solved for.
      if (std::abs(det) < 1e-12f) continue;
      // Solves the two edges for the direction in which u grows. For a Builder quad's first
      // triangle, d1 = (0, 1) and d2 = (1, 1) give det = -1 and t = e2 - e1, the side from b to c.
      const glm::vec3 t = (e1 * d2.y - e2 * d1.y) / det;
      tan[ia] += t;
      tan[ib] += t;
      tan[ic] += t;
    }
  }
  std::vector<glm::vec4> tangents(vertices_.size());
  for (std::size_t i = 0; i < tan.size(); ++i) {
    const glm::vec3 n = i < normals_.size() ? normals_[i] : glm::vec3(0.0f, 1.0f, 0.0f);
    // Removes the part along the normal, so the tangent lies in the surface.
    glm::vec3 t = tan[i] - n * glm::dot(n, tan[i]);
    // With nothing left, any direction across the normal will do. The x axis serves unless the
    // normal nearly lies along it, where the cross product would shrink toward zero; then z is
    // used.
    if (glm::length(t) < 1e-9f) t = std::abs(n.x) < 0.9f ? glm::cross(n, glm::vec3(1, 0, 0)) : glm::cross(n, glm::vec3(0, 0, 1));
    tangents[i] = glm::vec4(glm::normalize(t), 1.0f);
  }
  tangents_ = std::move(tangents);
  Touch();
}

namespace Meshes {
namespace {

struct Builder {
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<std::uint32_t> t;

  // Moves the arrays out, so a Builder makes one mesh. Positions must precede triangles, or every
  // triangle would be dropped as out of range.
  std::shared_ptr<Mesh> Make(const char* name) {
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(t));
    mesh->RecalculateTangents();
    return mesh;
  }
  // A quad from four corners given clockwise as seen from the front.
  void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    // Indices count from the vertices already gathered: a second quad starts at 4 and adds {4, 5,
    // 6, 4, 6, 7}.
    const auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {a, b, c, d});
    n.insert(n.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
};

}  // namespace

std::shared_ptr<Mesh> Cube() {
  Builder b;
  // For each face: an outward normal n and two in-face axes u, w with w × u = n, so
  // a → a+w → a+u+w → a+u runs clockwise seen from outside.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1], w = f[2];
    // The face's corner at the low end of both axes; for the +x face it is (0.5, -0.5, -0.5).
    // Faces share no vertices, so each keeps a flat normal.
    const glm::vec3 o = n * 0.5f - u * 0.5f - w * 0.5f;
    b.Quad(o, o + w, o + u + w, o + u, n);
  }
  return b.Make("Cube");
}

std::shared_ptr<Mesh> Plane(float size, int divisions) {
  Builder b;
  divisions = std::max(1, divisions);
  const float step = size / static_cast<float>(divisions);
  for (int z = 0; z <= divisions; ++z) {
    for (int x = 0; x <= divisions; ++x) {
      b.v.emplace_back(-size * 0.5f + step * static_cast<float>(x), 0.0f,
                       -size * 0.5f + step * static_cast<float>(z));
      b.n.emplace_back(0, 1, 0);
      b.uv.emplace_back(static_cast<float>(x) / static_cast<float>(divisions),
                        static_cast<float>(z) / static_cast<float>(divisions));
    }
  }
  // A row has one more vertex than cells. With 2 divisions row is 3, and the cell at x = 1, z = 1
  // starts at i = 4 and uses 4, 7, 8 and 5.
  const auto row = static_cast<std::uint32_t>(divisions + 1);
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(divisions); ++z) {
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(divisions); ++x) {
      const std::uint32_t i = z * row + x;
      // Seen from above (+y) with z forward and x right, i → i+row → i+row+1 is clockwise.
      b.t.insert(b.t.end(), {i, i + row, i + row + 1, i, i + row + 1, i + 1});
    }
  }
  return b.Make("Plane");
}

std::shared_ptr<Mesh> Quad() {
  Builder b;
  b.Quad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
  return b.Make("Quad");
}

std::shared_ptr<Mesh> Sphere(int segments, int rings) {
  Builder b;
  // Fewer segments or rings than this would enclose no volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  for (int r = 0; r <= rings; ++r) {
    const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
    // The last column repeats the first one's positions with u = 1 instead of 0, so the texture
    // does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
      b.v.push_back(n * 0.5f);
      b.n.push_back(n);
      b.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                        1.0f - static_cast<float>(r) / static_cast<float>(rings));
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t i = r * row + s;
      // In the rows touching the poles one of the two triangles has practically no area, as a
      // whole ring meets in a point there.
      b.t.insert(b.t.end(), {i, i + row + 1, i + 1, i, i + row, i + row + 1});
    }
  }
  return b.Make("Sphere");
}

std::shared_ptr<Mesh> Cylinder(int segments) {
  Builder b;
  segments = std::max(3, segments);
  for (int s = 0; s <= segments; ++s) {
    const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const glm::vec3 n{std::sin(theta), 0.0f, std::cos(theta)};
    for (float y : {-1.0f, 1.0f}) {
      b.v.push_back(n * 0.5f + glm::vec3(0, y, 0));
      b.n.push_back(n);
      b.uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments), (y + 1.0f) * 0.5f);
    }
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    // Vertices come in bottom and top pairs, so i and i + 1 are one edge of the strip and i + 2
    // and i + 3 the next.
    const std::uint32_t i = s * 2;
    b.t.insert(b.t.end(), {i, i + 3, i + 1, i, i + 2, i + 3});
  }
  // The caps repeat the rim with vertices of their own, because their normals point along y while
  // the side's point outward.
  for (float y : {-1.0f, 1.0f}) {
    const auto centre = static_cast<std::uint32_t>(b.v.size());
    b.v.emplace_back(0, y, 0);
    b.n.emplace_back(0, y, 0);
    b.uv.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
      const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
      b.v.emplace_back(std::sin(theta) * 0.5f, y, std::cos(theta) * 0.5f);
      b.n.emplace_back(0, y, 0);
      b.uv.emplace_back(0.5f + std::sin(theta) * 0.5f, 0.5f + std::cos(theta) * 0.5f);
    }
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      const std::uint32_t a = centre + 1 + s, c = a + 1;
      // The rim runs the same way round on both caps, so the bottom one swaps two indices to face
      // down.
      if (y > 0) b.t.insert(b.t.end(), {centre, a, c});
      else b.t.insert(b.t.end(), {centre, c, a});
    }
  }
  return b.Make("Cylinder");
}

}  // namespace Meshes
}  // namespace kb

