#include "platform/render/RenderService.h"

#include <algorithm>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LevelOfDetail.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace kb {

const std::vector<Camera*>& RenderService::cameras() {
  sortedCameras_.assign(cameras_.begin(), cameras_.end());
  // An insertion sort: stable, in place (a stable_sort takes a buffer each call), and the
  // few cameras are nearly always in order already.
  for (std::size_t i = 1; i < sortedCameras_.size(); ++i) {
    for (std::size_t j = i; j > 0 && sortedCameras_[j]->depth < sortedCameras_[j - 1]->depth; --j)
      std::swap(sortedCameras_[j], sortedCameras_[j - 1]);
  }
  return sortedCameras_;
}

// What the viewing camera judges stand-ins by this frame.
struct StandInView {
  glm::vec3 eye;
  glm::mat4 viewProjection;
  float distancePerRadius;
};

namespace {

// The stand-in along the chain that shows to the view this frame, or nullptr for the full
// mesh; `shown` is how far down the chain it showed last frame, and is updated. Decided on the
// full mesh's box, so a swap does not move the swap distances.
const MeshRenderer::StandIn* StandInShown(const MeshRenderer::StandIn& first, int& shown, const StandInView& view,
                                          const glm::mat4& model, const Bounds& world) {
  const float distance = glm::length(world.center - view.eye);
  float share = -1.0f;  // worked out only for a stand-in that asks
  const MeshRenderer::StandIn* result = nullptr;
  int depth = 0;
  for (const MeshRenderer::StandIn* s = &first; s != nullptr; s = s->farther.get(), ++depth) {
    const bool showing = shown > depth;
    if (ShowsStandIn(showing, distance, s->size > 0.0f ? s->size : glm::length(world.extents), view.distancePerRadius) ||
        (s->fullWithin && ViewedFromOutside(model, *s->fullWithin, view.eye))) {
      result = s;
      continue;
    }
    if (s->smallShare <= 0.0f) break;
    if (share < 0.0f) share = ScreenShare(view.viewProjection, world);
    if (!SmallOnScreen(showing, share, s->smallShare)) break;
    result = s;
  }
  shown = depth;
  return result;
}

bool TooSmallToSee(const MeshRenderer::StandIn& standIn, const glm::mat4& viewProjection, const Bounds& world) {
  return standIn.hiddenShare > 0.0f && ScreenShare(viewProjection, world) < standIn.hiddenShare;
}

// Puts the stand-in that shows to the view this frame in place of `mesh` and `materials`
// (keeping the renderer's own materials where it has none); false when nothing is drawn: too
// small to see, or a stand-in without a mesh.
bool DressForView(const MeshRenderer::StandIn& standIn, int& shown, const StandInView& view, const glm::mat4& model,
                  const Bounds& world, const Mesh*& mesh, const std::vector<std::shared_ptr<Material>>*& materials) {
  if (TooSmallToSee(standIn, view.viewProjection, world)) return false;
  const MeshRenderer::StandIn* standInShown = StandInShown(standIn, shown, view, model, world);
  if (standInShown == nullptr) return true;
  if (!standInShown->mesh) return false;
  mesh = standInShown->mesh.get();
  if (!standInShown->materials.empty()) materials = &standInShown->materials;
  return true;
}

}  // namespace

void RenderService::AddSkinned(SceneFrame& frame, SkinnedMeshRenderer& r, const StandInView* view) {
  if (!r.sharedMesh) return;
  r.ComputePalette(palette_);
  const Bounds world = r.bounds(palette_);
  const Mesh* mesh = r.sharedMesh.get();
  const std::vector<std::shared_ptr<Material>>* materials = &r.sharedMaterials;
  if (r.standIn && view != nullptr &&
      !DressForView(*r.standIn, r.standInsShown_, *view, palette_[0], world, mesh, materials))
    return;
  // A mesh without weights rides on its first bone as a rigid piece.
  const bool skin = mesh->skinned();
  const int firstJoint = skin ? static_cast<int>(frame.joints.size()) : -1;
  if (skin) frame.joints.insert(frame.joints.end(), palette_.begin(), palette_.end());
  const glm::mat4 model = skin ? glm::mat4(1.0f) : palette_[0];
  const int submeshes = std::min(mesh->subMeshCount(), static_cast<int>(materials->size()));
  for (int s = 0; s < submeshes; ++s) {
    const Material* material = (*materials)[static_cast<std::size_t>(s)].get();
    if (material == nullptr) continue;
    frame.items.push_back({mesh, material, model, world, r.castShadows, s, r.gameObject().layer(), firstJoint,
                           skin ? static_cast<int>(palette_.size()) : 0});
  }
}

void RenderService::Add(MeshRenderer& r) {
  // One switched off and on again goes to the end of the list, as if it had left it at once.
  DropRemovedRenderers();
  renderers_.push_back(&r);
}

void RenderService::Remove(MeshRenderer& r) { removedRenderers_.push_back(&r); }

void RenderService::DropRemovedRenderers() {
  if (removedRenderers_.empty()) return;
  std::sort(removedRenderers_.begin(), removedRenderers_.end());
  std::erase_if(renderers_, [&](MeshRenderer* r) {
    return std::binary_search(removedRenderers_.begin(), removedRenderers_.end(), r);
  });
  removedRenderers_.clear();
}

void RenderService::BuildFrame(SceneFrame& frame, const Camera* viewer) {
  DropRemovedRenderers();
  frame.items.clear();
  frame.lights.clear();
  frame.joints.clear();
  frame.occluders.clear();
  frame.items.reserve(renderers_.size() + particles_.size());
  std::optional<StandInView> view;
  if (viewer != nullptr)
    view = StandInView{viewer->transform().position(), viewer->projectionMatrix() * viewer->worldToCameraMatrix(),
                       QualitySettings::StandInDistancePerRadius()};
  for (MeshRenderer* r : renderers_) {
    const auto* filter = r->GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh) continue;
    const Mesh* mesh = filter->sharedMesh.get();
    const std::vector<std::shared_ptr<Material>>* materials = &r->sharedMaterials;
    const glm::mat4& model = r->transform().localToWorldMatrix();
    Bounds world = mesh->bounds().Transformed(model);
    if (r->standIn && view) {
      const Mesh* full = mesh;
      if (!DressForView(*r->standIn, r->standInsShown_, *view, model, world, mesh, materials)) continue;
      if (mesh != full) world = mesh->bounds().Transformed(model);
    }
    int occluder = -1;
    if (r->solidBox) {
      occluder = static_cast<int>(frame.occluders.size());
      const glm::mat4 boxToWorld = model * glm::translate(glm::mat4(1.0f), r->solidBox->center);
      frame.occluders.push_back(
          {glm::inverse(boxToWorld), r->solidBox->extents, Bounds{glm::vec3(0.0f), r->solidBox->extents}.Transformed(boxToWorld)});
    }
    const int submeshes = std::min(mesh->subMeshCount(), static_cast<int>(materials->size()));
    for (int s = 0; s < submeshes; ++s) {
      const Material* material = (*materials)[static_cast<std::size_t>(s)].get();
      if (material == nullptr) continue;
      frame.items.push_back({mesh, material, model, world, r->castShadows, s, r->gameObject().layer(), -1, 0, occluder});
    }
  }
  for (SkinnedMeshRenderer* r : skinned_) AddSkinned(frame, *r, view ? &*view : nullptr);
  if (viewer != nullptr) {
    const Vec3 right = viewer->transform().right(), up = viewer->transform().up();
    for (ParticleSystem* p : particles_) {
      if (p->particleCount() == 0) continue;
      const Mesh& mesh = p->BuildMesh(right, up);
      frame.items.push_back({&mesh, &p->drawMaterial(), glm::mat4(1.0f), mesh.bounds(), false, 0, p->gameObject().layer()});
    }
  }
  for (Light* l : lights_) frame.lights.push_back(l->Data());
  frame.environment = environment_;
  frame.environment.sky = skybox_.get();
  frame.environment.time = Time::time();
  frame.environment.shadowDistance *= QualitySettings::ShadowDistanceScale();
  frame.environment.fogStart *= QualitySettings::DrawDistanceScale();
  frame.environment.fogEnd *= QualitySettings::DrawDistanceScale();
  frame.environment.quality = QualitySettings::Rendering();
}

namespace RenderSettings {
namespace {
RenderService* Active() {
  if (!Engine::exists() || !Engine::current().hasActiveScene()) return nullptr;
  return &Engine::current().activeScene().Service<RenderService>();
}
}  // namespace

std::shared_ptr<Material> skybox() {
  RenderService* s = Active();
  return s != nullptr ? s->skybox() : nullptr;
}

void SetSkybox(std::shared_ptr<Material> sky) {
  if (RenderService* s = Active()) s->skybox() = std::move(sky);
}

Environment& environment() {
  static Environment detached;  // no scene loaded: changes go nowhere
  RenderService* s = Active();
  return s != nullptr ? s->environment() : detached;
}

}  // namespace RenderSettings
}  // namespace kb
