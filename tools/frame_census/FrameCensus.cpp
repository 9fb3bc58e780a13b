// kerbside_frame_census: what the chase view of a level hands the renderer at a quality
// level, mesh by mesh: batches (draw calls), instances, triangles, the vertices the driver
// shades for them (a software driver shades each draw's index range once an instance) and
// the screen they cover (front faces, before the depth test: each covered pixel a fragment
// rasterised, whether it is then hidden or not), for the shadow map, the depth pre-pass and
// the colour passes, biggest first.
//
//   xvfb-run -a -s "-screen 0 1280x720x24" kerbside_frame_census LEVEL QUALITY [ROWS]
#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "game_flow/MenuManager.h"
#include "game_flow/SceneIndex.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Mesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "screen_run/ScreenRun.h"

namespace {

struct Tally {
  int batches = 0;
  long long instances = 0, triangles = 0, vertices = 0;
  double screens = 0.0;  // covered area in whole screens
};

// The share of the screen one triangle covers, clipped to the view; back faces count
// nothing unless the material draws both sides. Front faces wind clockwise on screen.
double Coverage(const std::array<glm::vec4, 3>& clip, bool bothSides) {
  std::vector<glm::vec4> polygon(clip.begin(), clip.end()), next;
  for (int plane = 0; plane < 5; ++plane) {
    const auto distance = [plane](const glm::vec4& v) {
      switch (plane) {
        case 0: return v.w + v.x;
        case 1: return v.w - v.x;
        case 2: return v.w + v.y;
        case 3: return v.w - v.y;
        default: return v.w + v.z;
      }
    };
    next.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const glm::vec4& a = polygon[i];
      const glm::vec4& b = polygon[(i + 1) % polygon.size()];
      const float da = distance(a), db = distance(b);
      if (da >= 0.f) next.push_back(a);
      if ((da >= 0.f) != (db >= 0.f)) next.push_back(a + (b - a) * (da / (da - db)));
    }
    polygon.swap(next);
    if (polygon.size() < 3) return 0.0;
  }
  double twiceArea = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const glm::vec4& a = polygon[i];
    const glm::vec4& b = polygon[(i + 1) % polygon.size()];
    twiceArea += double(a.x / a.w) * double(b.y / b.w) - double(b.x / b.w) * double(a.y / a.w);
  }
  if (twiceArea > 0.0 && !bothSides) return 0.0;
  return std::abs(twiceArea) / 8.0;  // the screen spans 2 × 2 in these units
}

double Screens(const kb::RenderBatch& b, const kb::FramePlan& plan, const glm::mat4& viewProj) {
  const auto& vertices = b.mesh->vertices();
  double screens = 0.0;
  for (int k = 0; k < b.count; ++k) {
    const glm::mat4 mvp = viewProj * plan.instances[static_cast<std::size_t>(b.first + k)];
    const auto& indices = b.mesh->triangles(b.submesh);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
      std::array<glm::vec4, 3> clip;
      for (std::size_t c = 0; c < 3; ++c) clip[c] = mvp * glm::vec4(vertices[indices[i + c]], 1.f);
      screens += Coverage(clip, b.material->doubleSided);
    }
  }
  return screens;
}

// The vertices a batch's draw shades an instance: the span of its indices.
long long ShadedVertices(const kb::RenderBatch& b) {
  const auto& indices = b.mesh->triangles(b.submesh);
  if (indices.empty()) return 0;
  const auto [lo, hi] = std::minmax_element(indices.begin(), indices.end());
  return static_cast<long long>(*hi - *lo + 1);
}

// `lit`: the pass reads the shadow map, so say what of it lies off the map and does not.
void Print(const char* pass, const std::vector<kb::RenderBatch>& batches, const kb::FramePlan& plan,
           const glm::mat4& viewProj, std::size_t rows, bool lit) {
  std::map<std::string, Tally> byMesh;
  Tally total, unshadowed;
  for (const kb::RenderBatch& b : batches) {
    const long long triangles = static_cast<long long>(b.mesh->triangles(b.submesh).size() / 3) * b.count;
    const long long vertices = ShadedVertices(b) * b.count;
    const double screens = Screens(b, plan, viewProj);
    for (Tally* t : {&byMesh[b.mesh->name()], &total, b.shadowed ? nullptr : &unshadowed}) {
      if (t == nullptr) continue;
      t->screens += screens;
      ++t->batches;
      t->instances += b.count;
      t->triangles += triangles;
      t->vertices += vertices;
    }
  }
  std::vector<std::pair<std::string, Tally>> sorted(byMesh.begin(), byMesh.end());
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a.second.triangles > b.second.triangles; });
  std::printf("%s: %d batches, %lld instances, %lld triangles, %lld vertices, %.2f screens\n", pass, total.batches,
              total.instances, total.triangles, total.vertices, total.screens);
  // The triangles by how far their batch's nearest instance is: what a nearer stand-in or a
  // nearer fog would take out.
  constexpr float kBands[] = {25.f, 50.f, 100.f, 200.f};
  long long banded[std::size(kBands) + 1] = {};
  for (const kb::RenderBatch& b : batches) {
    const auto band = static_cast<std::size_t>(std::upper_bound(std::begin(kBands), std::end(kBands), b.nearest) - std::begin(kBands));
    banded[band] += static_cast<long long>(b.mesh->triangles(b.submesh).size() / 3) * b.count;
  }
  if (lit && plan.shadows)
    std::printf("  off the shadow map (not reading it): %d batches, %lld triangles, %.2f screens\n", unshadowed.batches,
                unshadowed.triangles, unshadowed.screens);
  std::printf("  triangles within 25 m %lld, 25-50 m %lld, 50-100 m %lld, 100-200 m %lld, farther %lld\n", banded[0],
              banded[1], banded[2], banded[3], banded[4]);
  std::printf("  %-40s %8s %9s %10s %10s %8s\n", "mesh", "batches", "instances", "triangles", "vertices", "screens");
  for (std::size_t i = 0; i < std::min(rows, sorted.size()); ++i) {
    const auto& [name, t] = sorted[i];
    std::printf("  %-40s %8d %9lld %10lld %10lld %8.2f\n", name.c_str(), t.batches, t.instances, t.triangles,
                t.vertices, t.screens);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kerbside_frame_census LEVEL QUALITY [ROWS]\n");
    return 2;
  }
  const int level = std::atoi(argv[1]);
  const int quality = std::atoi(argv[2]);
  const std::size_t rows = argc > 3 ? static_cast<std::size_t>(std::max(std::atoi(argv[3]), 1)) : 25;
  kb::Prefs::OpenInMemory();
  kb::Engine engine;
  kb::DisplaySystem* display = kb::tools::OpenGameWindow(engine, 1280, 720, "kerbside_frame_census");
  if (display == nullptr) return 1;
  kb::tools::ScreenRun run(engine, *display, ".");
  kb::QualitySettings::SetQualityLevel(quality);
  kb::MenuManager::levelNumber = level;
  engine.LoadSceneNow(kb::kGameplayScene);
  run.Wait(0.5);
  const kb::Camera* camera = kb::Camera::main();
  if (camera == nullptr) {
    std::fprintf(stderr, "no main camera in level %d\n", level);
    return 1;
  }
  kb::SceneFrame frame;
  auto& service = engine.activeScene().Service<kb::RenderService>();
  service.BuildFrame(frame, camera);
  kb::FramePlan plan;
  const kb::RenderQuality q = frame.environment.quality;
  const kb::ViewData view = camera->View();
  kb::PlanFrame(view, frame, q.shadowMapSize > 0, q.shadowMapSize, 8, plan);
  const glm::mat4 viewProj = view.projection * view.view;
  std::printf("level %d, quality %d: %zu items, %d visible, %d culled\n", level, quality, frame.items.size(),
              plan.visibleItems, plan.culledItems);
  Print("shadow", plan.shadowBatches, plan, plan.shadowViewProj, rows, false);
  std::vector<kb::RenderBatch> prepassed;
  if (q.depthPrepass)
    std::copy_if(plan.opaqueBatches.begin(), plan.opaqueBatches.end(), std::back_inserter(prepassed), kb::EarnsDepthPrepass);
  Print("depth pre-pass", prepassed, plan, viewProj, rows, false);
  Print("opaque", plan.opaqueBatches, plan, viewProj, rows, true);
  Print("blended", plan.transparentBatches, plan, viewProj, rows, true);
  kb::Prefs::Close();
  return 0;
}
