#include "platform/render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <glm/vector_relational.hpp>

namespace kb {
namespace {

// Lower than twice this, or wider both ways than kSlabWidthPerHeight times its height, an
// item is a slab lying on the ground (a road, a pavement, the ground under a map): its
// shadow would fall only on what lies under it, yet it would fill the whole map.
constexpr float kFlatHalfHeight = 0.1f;
constexpr float kSlabWidthPerHeight = 20.0f;
// A box whose radius spans less than this share of its distance covers about one pixel
// across on a screen of kScreenLines at the game's field of view.
constexpr float kSharePerPixel = 0.004f / 3.0f;
constexpr float kScreenLines = 720.0f;

// The depth pre-pass takes batches that start this near and this big on screen (half a size
// over the distance: 0.1 is about 60 of 720 lines across at the game's field of view).
constexpr float kDepthPrepassReach = 50.0f;
constexpr float kDepthPrepassShare = 0.1f;

// The occluders biggest on screen that each item is tested against; a few near blocks hide
// most of a street, and each test costs every item a little.
constexpr std::size_t kMaxOccluders = 16;

// Whether the segment from `a` to `b` passes through the box spanning -extents..extents.
bool SegmentHitsBox(glm::vec3 a, glm::vec3 b, glm::vec3 extents) {
  const glm::vec3 d = b - a;
  float enter = 0.0f, leave = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (std::abs(a[i]) > extents[i]) return false;
      continue;
    }
    float t0 = (-extents[i] - a[i]) / d[i], t1 = (extents[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// Into `picked`, the occluders in view that are biggest on screen, the eye outside each.
void PickOccluders(const std::vector<Occluder>& occluders, const Frustum& view, glm::vec3 eye,
                   std::vector<std::pair<float, const Occluder*>>& scored, std::vector<const Occluder*>& picked) {
  scored.clear();
  picked.clear();
  for (const Occluder& o : occluders) {
    const glm::vec3 e(o.worldToBox * glm::vec4(eye, 1.0f));
    if (glm::all(glm::lessThanEqual(glm::abs(e), o.extents)) || !view.Intersects(o.worldBounds)) continue;
    const float distance = std::max(glm::length(o.worldBounds.center - eye), 1.0f);
    scored.emplace_back(-glm::length(o.worldBounds.extents) / distance, &o);
  }
  const std::size_t kept = std::min(scored.size(), kMaxOccluders);
  std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(kept), scored.end());
  for (std::size_t i = 0; i < kept; ++i) picked.push_back(scored[i].second);
}

const Occluder* OwnOccluder(const SceneFrame& frame, const DrawItem& item) {
  return item.occluder >= 0 && item.occluder < static_cast<int>(frame.occluders.size())
             ? &frame.occluders[static_cast<std::size_t>(item.occluder)]
             : nullptr;
}

// The item's facing cone, where the culling of back faces would drop whatever it turns away:
// drawn one-sided, unskinned, its model keeping the winding (no mirroring scale).
const FacingCone* OneSidedCone(const DrawItem& item) {
  if (item.material->doubleSided || item.firstJoint >= 0) return nullptr;
  const FacingCone* cone = item.mesh->facing(item.submesh);
  return cone != nullptr && glm::determinant(glm::mat3(item.model)) > 0.0f ? cone : nullptr;
}

bool LiesFlat(const Bounds& box) {
  const glm::vec3 e = box.extents;
  return e.y <= kFlatHalfHeight || e.y * kSlabWidthPerHeight < std::min(e.x, e.z);
}

float DistanceSquared(const DrawItem* item, glm::vec3 eye) {
  const glm::vec3 d = item->worldBounds.center - eye;
  return glm::dot(d, d);
}

// How much an item can hide, seen from `distance` away: the middle of its box's three sizes
// (a pole or a kerb is long one way only) over the distance. The ground counts: a hill hides
// the land behind it, and the ground hides whatever is drawn before it under the road.
float HidingShare(const DrawItem* item, float distance) {
  const glm::vec3 e = item->worldBounds.extents;
  const float middle = std::max(std::min(e.x, e.y), std::min(std::max(e.x, e.y), e.z));
  return middle / std::max(distance, 0.1f);
}

// Into `batches`; `shadowMap`, when given, marks the batches with an instance reaching into it.
void Group(std::vector<const DrawItem*>& items, glm::vec3 eye, const Frustum* shadowMap,
           std::vector<glm::mat4>& instances, std::vector<RenderBatch>& batches, FramePlan::Scratch& scratch) {
  std::sort(items.begin(), items.end(), [eye](const DrawItem* a, const DrawItem* b) {
    if (a->material != b->material) return a->material->sortKey() < b->material->sortKey();
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    if (a->submesh != b->submesh) return a->submesh < b->submesh;
    if (a->firstJoint != b->firstJoint) return a->firstJoint < b->firstJoint;
    return DistanceSquared(a, eye) < DistanceSquared(b, eye);
  });
  std::vector<RenderBatch>& grouped = scratch.grouped;
  std::vector<float>& nearest = scratch.nearest;
  grouped.clear();
  nearest.clear();
  for (const DrawItem* item : items) {
    if (grouped.empty() || grouped.back().mesh != item->mesh || grouped.back().submesh != item->submesh ||
        grouped.back().material != item->material || grouped.back().firstJoint != item->firstJoint) {
      nearest.push_back(DistanceSquared(item, eye));
      grouped.push_back({item->mesh, item->submesh, item->material, static_cast<int>(instances.size()), 0,
                         item->firstJoint, item->jointCount, std::sqrt(nearest.back())});
    }
    grouped.back().share = std::max(grouped.back().share, HidingShare(item, std::sqrt(DistanceSquared(item, eye))));
    grouped.back().shadowed = grouped.back().shadowed || (shadowMap != nullptr && shadowMap->Intersects(item->worldBounds));
    instances.push_back(item->model);
    ++grouped.back().count;
  }
  std::vector<std::size_t>& order = scratch.order;
  order.resize(grouped.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Ties in their grouped order, as a stable sort would keep them (it takes a buffer each call).
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b] || (nearest[a] == nearest[b] && a < b); });
  for (std::size_t i : order) batches.push_back(grouped[i]);
}

}  // namespace

std::vector<const LightData*> SelectLights(const std::vector<LightData>& lights, const Frustum& view, glm::vec3 eye,
                                           int maxLights) {
  std::vector<const LightData*> chosen;
  SelectLights(lights, view, eye, maxLights, chosen);
  return chosen;
}

void SelectLights(const std::vector<LightData>& lights, const Frustum& view, glm::vec3 eye, int maxLights,
                  std::vector<const LightData*>& chosen) {
  chosen.clear();
  for (const LightData& light : lights) {
    if (light.intensity <= 0.0f) continue;
    if (light.type == LightType::Directional || view.IntersectsSphere(light.position, light.range)) {
      chosen.push_back(&light);
    }
  }
  // Ties in the lights' own order (`chosen` points into one array, so by address), as a
  // stable sort would keep them without its buffer.
  std::sort(chosen.begin(), chosen.end(), [eye](const LightData* a, const LightData* b) {
    const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
    if (da != db) return da;
    if (da) {
      if (a->castsShadows != b->castsShadows) return a->castsShadows;
      return a < b;
    }
    const float ra = glm::length(a->position - eye) - a->range, rb = glm::length(b->position - eye) - b->range;
    return ra < rb || (ra == rb && a < b);
  });
  if (chosen.size() > static_cast<std::size_t>(std::max(maxLights, 0))) chosen.resize(static_cast<std::size_t>(maxLights));
}

bool LitBySunAlone(const std::vector<const LightData*>& lights) {
  return lights.empty() || (lights.size() == 1 && lights[0]->type == LightType::Directional);
}

glm::mat4 FitShadow(glm::vec3 eye, glm::vec3 forward, glm::vec3 lightDirection, float distance, int mapSize) {
  const float radius = distance * 0.6f;
  const glm::vec3 center = eye + forward * (distance * 0.5f);
  const glm::vec3 dir = glm::normalize(lightDirection);
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAtLH(center - dir * (radius + 50.0f), center, up);
  const float texel = 2.0f * radius / static_cast<float>(mapSize);
  const glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  const glm::vec2 snapped = glm::round(glm::vec2(origin) / texel) * texel;
  lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
  return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + 100.0f) * lightView;
}

bool CastsShadow(const DrawItem& item) {
  return item.castShadows && !item.material->transparent() && !LiesFlat(item.worldBounds);
}

float SmallestShare(const ViewData& view, float speckPixels) {
  const float share = kSharePerPixel * speckPixels;
  if (view.target == nullptr) return share;
  const float lines = static_cast<float>(view.target->height()) * view.viewport.w;
  return lines >= 1.0f ? share * std::max(kScreenLines / lines, 1.0f) : share;
}

bool WorthDrawing(const Bounds& box, glm::vec3 eye, float farthest, float smallestShare) {
  const float radius = glm::length(box.extents);
  const float distance = glm::length(box.center - eye);
  return distance - radius <= farthest && radius >= distance * smallestShare;
}

bool HiddenBehind(const Bounds& box, glm::vec3 eye, const Occluder& occluder) {
  const glm::vec3 e(occluder.worldToBox * glm::vec4(eye, 1.0f));
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 c(occluder.worldToBox * glm::vec4(box.center + sign * box.extents, 1.0f));
    if (!SegmentHitsBox(e, c, occluder.extents)) return false;
  }
  return true;
}

RenderQuality QualityFor(const ViewData& view, const RenderQuality& quality) {
  if (view.target == nullptr) return quality;
  RenderQuality plain = quality;
  plain.pixelLighting = false;
  plain.softShadows = false;
  plain.antialias = false;
  plain.renderScale = 1.0f;
  plain.depthPrepass = false;
  return plain;
}

bool EarnsDepthPrepass(const RenderBatch& batch) {
  return batch.nearest <= kDepthPrepassReach && batch.share >= kDepthPrepassShare;
}

bool MirroredView(const ViewData& view) { return glm::determinant(view.projection * view.view) < 0.0f; }

void PlanFrame(const ViewData& view, const SceneFrame& frame, bool shadowMapAvailable, int shadowMapSize,
               int maxLights, FramePlan& plan) {
  const Environment& env = frame.environment;
  const glm::mat4 viewProj = view.projection * view.view;
  const Frustum frustum(viewProj);
  SelectLights(frame.lights, frustum, view.position, maxLights, plan.lights);
  plan.shadows = shadowMapAvailable && view.target == nullptr && env.shadowDistance > 0.0f && !plan.lights.empty() &&
                 plan.lights[0]->type == LightType::Directional && plan.lights[0]->castsShadows;
  const glm::vec3 forward = glm::normalize(glm::vec3(glm::inverse(view.view)[2]));
  plan.shadowViewProj = plan.shadows ? FitShadow(view.position, forward, plan.lights[0]->direction, env.shadowDistance,
                                                 shadowMapSize)
                                     : glm::mat4(0.0f);

  plan.instances.clear();
  plan.shadowBatches.clear();
  plan.opaqueBatches.clear();
  plan.transparentBatches.clear();
  plan.visibleItems = plan.culledItems = 0;
  FramePlan::Scratch& scratch = plan.scratch;
  std::vector<const DrawItem*>& opaque = scratch.opaque;
  std::vector<const DrawItem*>& transparent = scratch.transparent;
  std::vector<const DrawItem*>& casters = scratch.casters;
  opaque.clear();
  transparent.clear();
  casters.clear();
  const Frustum light(plan.shadows ? plan.shadowViewProj : viewProj);
  // Under a sky the fog ends in its horizon colour: past that nothing shows.
  const bool fogHidesFar = env.fog && view.clear == ClearFlags::Skybox && env.sky != nullptr;
  const float farthest = fogHidesFar ? env.fogEnd : std::numeric_limits<float>::infinity();
  const float smallestShare = SmallestShare(view, env.quality.speckPixels);
  std::vector<const Occluder*>& occluders = scratch.occluders;
  PickOccluders(frame.occluders, frustum, view.position, scratch.occluderScores, occluders);
  const auto Occluded = [&](const DrawItem& item, const Bounds& box) {
    return std::any_of(occluders.begin(), occluders.end(), [&](const Occluder* o) {
      return o != OwnOccluder(frame, item) && HiddenBehind(box, view.position, *o);
    });
  };
  for (const DrawItem& item : frame.items) {
    if (item.mesh == nullptr || item.material == nullptr || item.mesh->triangles(item.submesh).empty()) continue;
    if (item.material->shader == ShaderKind::Sky) continue;
    if ((view.cullingMask & (1u << (static_cast<unsigned>(item.layer) & 31u))) == 0) continue;
    if (!WorthDrawing(item.worldBounds, view.position, farthest, smallestShare)) {
      ++plan.culledItems;
      continue;
    }
    // A sub-mesh facing wholly away (the far side of a building) would be shaded and set up
    // only to be culled as back faces: the eye's, or the sun's in its shadow map. Its own box
    // is tighter than the object's, too: a wall beside the camera, or behind another block.
    const FacingCone* cone = OneSidedCone(item);
    const glm::mat4 toMesh = cone != nullptr ? glm::inverse(item.model) : glm::mat4(1.0f);
    const Bounds box = cone != nullptr ? Bounds{cone->center, cone->extents}.Transformed(item.model) : item.worldBounds;
    if (plan.shadows && CastsShadow(item) && light.Intersects(box) &&
        !(cone != nullptr && TurnedAwayFromLight(*cone, glm::vec3(toMesh * glm::vec4(-plan.lights[0]->direction, 0.0f)))))
      casters.push_back(&item);
    if ((cone != nullptr && TurnedAwayFrom(*cone, glm::vec3(toMesh * glm::vec4(view.position, 1.0f)))) ||
        !frustum.Intersects(box) || Occluded(item, box)) {
      ++plan.culledItems;
      continue;
    }
    ++plan.visibleItems;
    (item.material->transparent() ? transparent : opaque).push_back(&item);
  }
  const Frustum* shadowMap = plan.shadows ? &light : nullptr;
  Group(casters, view.position, nullptr, plan.instances, plan.shadowBatches, scratch);
  Group(opaque, view.position, shadowMap, plan.instances, plan.opaqueBatches, scratch);
  std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
    return DistanceSquared(a, view.position) > DistanceSquared(b, view.position);
  });
  for (const DrawItem* item : transparent) {
    plan.transparentBatches.push_back({item->mesh, item->submesh, item->material, static_cast<int>(plan.instances.size()),
                                       1, item->firstJoint, item->jointCount, std::sqrt(DistanceSquared(item, view.position))});
    plan.transparentBatches.back().shadowed = shadowMap != nullptr && shadowMap->Intersects(item->worldBounds);
    plan.instances.push_back(item->model);
  }
}

}  // namespace kb
