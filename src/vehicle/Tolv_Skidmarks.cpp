/*
 * Stores skid marks in a fixed ring and turns them into one mesh of quads. AddSkidMark takes the
 * index it returned for the trail's previous section, which is how separate wheels keep separate
 * trails in the same ring. Adding only sets a flag; LateUpdate rebuilds the mesh once, however
 * many sections the frame added. Awake must come first, since it sizes the ring and obtains the
 * mesh.
 */
#include "vehicle/Tolv_Skidmarks.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace kb {

void Tolv_Skidmarks::Awake() {
  // At least one slot, because Section takes indices modulo maxMarks.
  maxMarks = std::max(maxMarks, 1);
  sections.assign(static_cast<std::size_t>(maxMarks), MarkSection{});
  MeshFilter* holder = GetComponent<MeshFilter>();
  if (!holder) holder = &gameObject().AddComponent<MeshFilter>();
  if (!holder->sharedMesh) holder->sharedMesh = std::make_shared<Mesh>("Skidmarks");
  mesh_ = holder->sharedMesh;
  mesh_->MarkDynamic(sections.size() * 4, sections.size() * 6);
}

void Tolv_Skidmarks::Start() {
  // Sections are world positions, so the mesh must be drawn from the origin.
  if (transform().position() != Vec3(0.f)) transform().SetPosition(Vec3(0.f));
}

void Tolv_Skidmarks::LateUpdate() {
  // The marks are only seen: where nothing draws the frames the ring keeps them all the
  // same, and the mesh is made from it once frames are drawn.
  if (!updated || !Engine::current().drawsFrames()) return;
  updated = false;
  RebuildMesh();
}

int Tolv_Skidmarks::AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex) {
  intensity = std::min(intensity, 1.f);
  if (intensity < 0.f) return -1;
  MarkSection& s = Section(markIndex);
  s.pos = pos + normal * groundOffset;
  s.normal = normal;
  s.intensity = intensity;
  s.lastIndex = lastIndex;
  if (lastIndex >= 0) {
    MarkSection& p = Section(lastIndex);
    // Points to the left of travel: moving along +z on flat ground gives -x. Two sections at the
    // same point give length 0, and the guard below then yields a zero width instead of a division
    // by zero.
    const Vec3 across = glm::cross(s.pos - p.pos, normal);
    const float length = glm::length(across);
    const Vec3 x = length > 0.f ? across / length : Vec3(0.f);
    const Vec3 half = x * markWidth * 0.5f;
    s.posl = s.pos + half;
    s.posr = s.pos - half;
    s.tangent = Vec4(x, 1.f);
    // A trail's first section had no direction when it was added, so it borrows its edges from the
    // second.
    if (p.lastIndex == -1) {
      p.tangent = s.tangent;
      p.posl = p.pos + half;
      p.posr = p.pos - half;
    }
  }
  updated = true;
  // The index keeps growing and is wrapped only on access, so an old index can be told from the
  // newer one in its slot.
  return markIndex++;
}

void Tolv_Skidmarks::RebuildMesh() {
  const int count = std::min(markIndex, maxMarks);
  const Mesh::Arrays mesh = mesh_->Rewrite();
  std::uint32_t v = 0;
  for (int i = 0; i < count; ++i) {
    const MarkSection& s = sections[static_cast<std::size_t>(i)];
    // Skips trail starts and quads whose predecessor is too old: with 1024 slots and markIndex
    // 1030, predecessors up to 6 are dropped.
    if (s.lastIndex < 0 || s.lastIndex <= markIndex - maxMarks) continue;
    const MarkSection& p = Section(s.lastIndex);
    mesh.vertices.insert(mesh.vertices.end(), {p.posl, p.posr, s.posl, s.posr});
    mesh.normals.insert(mesh.normals.end(), {p.normal, p.normal, s.normal, s.normal});
    mesh.tangents.insert(mesh.tangents.end(), {p.tangent, p.tangent, s.tangent, s.tangent});
    const Vec4 pc{0.f, 0.f, 0.f, p.intensity}, sc{0.f, 0.f, 0.f, s.intensity};
    mesh.colors.insert(mesh.colors.end(), {pc, pc, sc, sc});
    mesh.uv.insert(mesh.uv.end(), {Vec2(0.f, 0.f), Vec2(1.f, 0.f), Vec2(0.f, 1.f), Vec2(1.f, 1.f)});
    mesh.triangles.insert(mesh.triangles.end(), {v, v + 2, v + 1, v + 2, v + 3, v + 1});
    v += 4;
  }
  mesh_->EndRewrite();
}

}  // namespace kb
