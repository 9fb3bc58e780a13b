#pragma once
// What one view draws, worked out before any GL call: the lights it uses, where its
// shadow map lies, and its items culled and grouped into instanced batches. Plain data
// and plain functions, so all of it is tested without a GL context.
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/RenderFrame.h"

namespace kb {

struct RenderBatch {
  const Mesh* mesh = nullptr;
  int submesh = 0;
  const Material* material = nullptr;
  int first = 0;  // into the plan's instance matrices
  int count = 0;
  int firstJoint = -1;  // a skinned item's palette in the frame's joints, else -1
  int jointCount = 0;
  float nearest = 0.0f;  // metres from the eye to the nearest instance's middle
  float share = 0.0f;    // what the most an instance can hide spans on screen (FramePlan.cpp)
  bool shadowed = false;  // some instance reaches into the sun's shadow map
  bool skinned() const { return firstJoint >= 0; }
};

struct FramePlan {
  std::vector<const LightData*> lights;
  bool shadows = false;
  glm::mat4 shadowViewProj{0.0f};
  std::vector<glm::mat4> instances;
  std::vector<RenderBatch> shadowBatches, opaqueBatches;
  std::vector<RenderBatch> transparentBatches;  // one item each, far to near
  int visibleItems = 0, culledItems = 0;

  // Working lists, kept with their capacity from frame to frame so planning allocates nothing.
  struct Scratch {
    std::vector<const DrawItem*> opaque, transparent, casters;
    std::vector<RenderBatch> grouped;
    std::vector<float> nearest;
    std::vector<std::size_t> order;
    std::vector<std::pair<float, const Occluder*>> occluderScores;
    std::vector<const Occluder*> occluders;
  } scratch;
};

// Directional lights first (a shadow caster leading), then the local lights whose reach
// touches the view, nearest reach first; at most `maxLights`, none that are off.
std::vector<const LightData*> SelectLights(const std::vector<LightData>& lights, const Frustum& view, glm::vec3 eye,
                                           int maxLights);
// The same into `chosen`, which keeps its capacity.
void SelectLights(const std::vector<LightData>& lights, const Frustum& view, glm::vec3 eye, int maxLights,
                  std::vector<const LightData*>& chosen);

// Whether the chosen lights are at most one sun: such a view is lit by a shading with no
// loops over lights.
bool LitBySunAlone(const std::vector<const LightData*>& lights);

// The light's view-projection for a square shadow map of `mapSize` texels covering the
// first `distance` metres in front of the eye, moved in whole texels so shadow edges do
// not crawl as the camera moves.
glm::mat4 FitShadow(glm::vec3 eye, glm::vec3 forward, glm::vec3 lightDirection, float distance, int mapSize);

// Whether an item goes into the shadow map: it must ask to, be opaque, and stand up from
// the ground; a flat slab (ground, road, pavement) only shades what lies under it.
bool CastsShadow(const DrawItem& item);

// The least share of its distance a box's radius must span for the view to draw it: about
// `speckPixels` of the window's pixels across, so the share grows as the view's picture has
// fewer lines (a mirror's small texture shows a speck that the window would still draw).
float SmallestShare(const ViewData& view, float speckPixels);

// Whether a box seen from `eye` is worth drawing: not when its radius spans less than
// `smallestShare` of its distance, nor when it lies wholly beyond `farthest` (the end of the
// fog, where it would be drawn in the colour of the sky behind it).
bool WorthDrawing(const Bounds& box, glm::vec3 eye, float farthest, float smallestShare);

// Whether the whole of `box` lies behind `occluder` seen from `eye`: every corner's line of
// sight passes through it (what a convex box hides from a point is itself convex, so the
// corners decide for the whole box).
bool HiddenBehind(const Bounds& box, glm::vec3 eye, const Occluder& occluder);

// What a view asks of the quality level: a view drawn into a texture is small and seen
// second-hand, so it goes plainly (lit per vertex, no shadows, no depth pre-pass, straight
// into its texture).
RenderQuality QualityFor(const ViewData& view, const RenderQuality& quality);

// Whether the view's projection turns the picture over (a mirror's flip), so that front
// faces wind the other way on screen and culling must follow.
bool MirroredView(const ViewData& view);

// Whether a batch is drawn in the depth pre-pass: only what is near and big on screen hides
// enough behind it to pay for being drawn twice; a small near thing (a seat, a lamp, a
// walker) costs its second walk through the geometry and saves few pixels.
bool EarnsDepthPrepass(const RenderBatch& batch);

// Culls the frame's items for the view (and, with shadows, for the light; a view into a
// texture has none), then groups
// them: items of one material, mesh and palette become one instanced batch, instances
// near to far and batches by their nearest instance, so the depth test rejects hidden
// surfaces before they are shaded. A batch none of whose instances reaches into the shadow
// map is drawn without reading it.
void PlanFrame(const ViewData& view, const SceneFrame& frame, bool shadowMapAvailable, int shadowMapSize,
               int maxLights, FramePlan& plan);

}  // namespace kb
