#pragma once
// The scene's drawable things (renderers, particle systems), lights and cameras, as
// registered by their components while enabled, and the scene's render settings.
// Each frame it turns them into the plain SceneFrame the Renderer draws.
#include <memory>
#include <vector>

#include "platform/core/SceneService.h"
#include "platform/render/RenderFrame.h"

namespace kb {

class Scene;
class MeshRenderer;
class SkinnedMeshRenderer;
class Light;
class Camera;
class ParticleSystem;
struct StandInView;

class RenderService final : public SceneService {
 public:
  explicit RenderService(Scene& /*scene*/) {}

  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(SkinnedMeshRenderer& r) { skinned_.push_back(&r); }
  void Remove(SkinnedMeshRenderer& r) { std::erase(skinned_, &r); }
  void Add(Light& l) { lights_.push_back(&l); }
  void Remove(Light& l) { std::erase(lights_, &l); }
  void Add(Camera& c) { cameras_.push_back(&c); }
  void Remove(Camera& c) { std::erase(cameras_, &c); }
  void Add(ParticleSystem& p) { particles_.push_back(&p); }
  void Remove(ParticleSystem& p) { std::erase(particles_, &p); }

  // Enabled cameras on active objects, by depth (ties in the order they were enabled).
  // Sorted again on each call into a kept list, so asking every frame allocates nothing.
  const std::vector<Camera*>& cameras();
  std::shared_ptr<Material>& skybox() { return skybox_; }
  Environment& environment() { return environment_; }

  // Every renderer (each skinned one's joint palette worked out once) and light, and the particles turned toward `viewer` (the first
  // camera drawn, or none).
  void BuildFrame(SceneFrame& frame, const Camera* viewer);

 private:
  // `view` is null where no camera judges the stand-ins.
  void AddSkinned(SceneFrame& frame, SkinnedMeshRenderer& r, const StandInView* view);
  void DropRemovedRenderers();

  std::vector<MeshRenderer*> renderers_;  // in the order they were enabled
  // Switched off since the list was last used, dropped from it in one pass: a map switched
  // off or unloaded removes thousands, and a search for each would cost the square of that.
  std::vector<MeshRenderer*> removedRenderers_;
  std::vector<SkinnedMeshRenderer*> skinned_;
  std::vector<glm::mat4> palette_;
  std::vector<Light*> lights_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> sortedCameras_;
  std::vector<ParticleSystem*> particles_;
  std::shared_ptr<Material> skybox_;
  Environment environment_;
};

}  // namespace kb
