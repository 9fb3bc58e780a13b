#pragma once
// Tolv_Skidmarks: the scene's one skid-mark builder. Wheels add mark sections to a ring of
// maxMarks; each section joins the one before it in its trail with a quad, so a trail is a
// ribbon of markWidth laid just above the ground. The oldest sections are overwritten, and
// a quad whose predecessor has been overwritten is no longer drawn. The mesh (vertex alpha
// = intensity) lives on the object's MeshFilter and is rebuilt at most once a frame, only in
// frames that added a section and are drawn.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace kb {

struct MarkSection {
  Vec3 pos{0.f};        // world point on the ground, raised by groundOffset
  Vec3 normal{0.f};     // ground normal
  Vec4 tangent{0.f};    // across the trail, w = 1
  Vec3 posl{0.f};       // left edge
  Vec3 posr{0.f};       // right edge
  float intensity = 0.f;  // 0..1
  int lastIndex = 0;    // index of the preceding section, -1 = start of a trail
};

class Tolv_Skidmarks final : public Component {
 public:
  int maxMarks = 1024;         // sections kept
  float markWidth = 0.275f;    // m
  float groundOffset = 0.02f;  // m above the ground
  int markIndex = 0;           // sections ever added
  std::vector<MarkSection> sections;
  bool updated = false;        // the mesh must be rebuilt

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Adds a section and returns its index, or -1 (adding nothing) for a negative intensity.
  int AddSkidMark(const Vec3& pos, const Vec3& normal, float intensity, int lastIndex);

  // The marks' mesh, on this object's MeshFilter.
  const Mesh& mesh() const { return *mesh_; }
  // Rebuilds the mesh from the ring now (LateUpdate does it when something was added).
  void RebuildMesh();

 private:
  MarkSection& Section(int index) { return sections[static_cast<std::size_t>(index % maxMarks)]; }

  std::shared_ptr<Mesh> mesh_;
};

}  // namespace kb
