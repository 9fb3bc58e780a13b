#include "platform/presentation/NavigationOverlay.h"

#include <imgui.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace kb {
namespace {

// Edges further than this from the camera are left out: they would only be clutter.
constexpr float kDrawDistance = 160.f;
// Lifted off the ground so the lines are not lost in the road surface.
constexpr float kLift = 0.15f;

struct Projector {
  const Camera& viewer;
  Vec3 eye;
  ImVec2 scale;
  float height;

  // A world segment as overlay points; false when it is behind the camera or far away.
  bool Segment(Vec3 a, Vec3 b, ImVec2& outA, ImVec2& outB) const {
    a.y += kLift;
    b.y += kLift;
    if (glm::length(a - eye) > kDrawDistance && glm::length(b - eye) > kDrawDistance) return false;
    const Vec3 sa = viewer.WorldToScreenPoint(a), sb = viewer.WorldToScreenPoint(b);
    if (sa.z < 0.3f || sb.z < 0.3f) return false;
    outA = {sa.x * scale.x, (height - sa.y) * scale.y};
    outB = {sb.x * scale.x, (height - sb.y) * scale.y};
    return true;
  }
};

// The outlines of the mesh last drawn, kept while it stays the scene's mesh.
const std::vector<std::vector<Vec3>>& Outlines(const NavMesh& mesh) {
  static const NavMesh* cachedFor = nullptr;
  static std::vector<std::vector<Vec3>> outlines;
  if (cachedFor != &mesh) {
    outlines = mesh.PolygonOutlines();
    cachedFor = &mesh;
  }
  return outlines;
}

}  // namespace

void DrawNavigationOverlay(Scene& scene, const Camera& viewer) {
  if (ImGui::GetCurrentContext() == nullptr) return;
  const ImGuiIO& io = ImGui::GetIO();
  const glm::vec2 screen = Screen::size();
  if (screen.x <= 0.f || screen.y <= 0.f) return;
  const Projector project{viewer, viewer.transform().position(),
                          {io.DisplaySize.x / screen.x, io.DisplaySize.y / screen.y}, screen.y};
  ImDrawList& draw = *ImGui::GetBackgroundDrawList();

  if (const NavMesh* mesh = NavMeshSurface::Of(scene)) {
    const ImU32 edge = IM_COL32(40, 200, 255, 150);
    for (const std::vector<Vec3>& outline : Outlines(*mesh))
      for (std::size_t i = 0; i < outline.size(); ++i) {
        ImVec2 a, b;
        if (project.Segment(outline[i], outline[(i + 1) % outline.size()], a, b)) draw.AddLine(a, b, edge, 1.f);
      }
  }
  const ImU32 route = IM_COL32(255, 200, 40, 255);
  for (NavMeshAgent* agent : scene.FindObjectsOfType<NavMeshAgent>()) {
    Vec3 from = agent->transform().position();
    for (const Vec3& corner : agent->path()) {
      ImVec2 a, b;
      if (project.Segment(from, corner, a, b)) draw.AddLine(a, b, route, 3.f);
      from = corner;
    }
  }
}

}  // namespace kb
