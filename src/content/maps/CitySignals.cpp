#include "content/maps/CitySignals.h"

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "ai/TrafficSignal.h"
#include "content/maps/MapData.h"
#include "content/maps/SignalLamps.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/model/Model.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {
namespace {

// A light's stop line lies on an arm of its junction, within this of the junction's edge.
constexpr float kArmReach = 12.f;

// The lens nodes of the traffic-light model, in the order of SignalAspect.
constexpr const char* kLensNodes[3] = {"Lamp Green", "Lamp Amber", "Lamp Red"};

// Bright enough to read against a sunlit street as well as at dusk.
const Color kGlow[3] = {Rgba8(60, 255, 140), Rgba8(255, 170, 30), Rgba8(255, 40, 26)};

struct Junction {
  const MapJunction* data;
  TrafficSignal* signal;
  SignalLamps* lamps;
};

Junction* JunctionOf(std::vector<Junction>& junctions, const MapTrafficLight& light) {
  Junction* best = nullptr;
  float nearest = 1e9f;
  for (Junction& j : junctions) {
    const float d = std::hypot(light.stopLine[0] - j.data->position[0], light.stopLine[1] - j.data->position[1]);
    if (d <= j.data->radius + kArmReach && d < nearest) {
      nearest = d;
      best = &j;
    }
  }
  return best;
}

// The model's own (dark) lenses of `head` and a glowing copy of each; none when the head
// lacks a lens.
struct Lenses {
  std::array<std::shared_ptr<Material>, 3> dark, lit;
};
bool LensesOf(const SignalLamps::Head& head, Lenses& out) {
  for (std::size_t i = 0; i < 3; ++i) {
    const MeshRenderer* lens = head.lenses[i].getOrNull();
    if (lens == nullptr || lens->sharedMaterials.empty() || !lens->sharedMaterials[0]) return false;
    out.dark[i] = lens->sharedMaterials[0];
    out.lit[i] = std::make_shared<Material>(*out.dark[i]);
    out.lit[i]->SetColor("_EmissionColor", kGlow[i]);
    out.lit[i]->EnableKeyword("_EMISSION");
  }
  return true;
}

}  // namespace

void BuildSignals(Scene& scene, Transform& parent, const MapData& map) {
  GameObject& signals = scene.CreateGameObject("Traffic Lights", &parent);
  std::vector<Junction> junctions;
  for (const MapJunction& j : map.junctions) {
    if (!j.lights) continue;
    GameObject& object = scene.CreateGameObject("Signal", &signals.transform());
    object.transform().SetPosition(maps::AtGround(j.position));
    auto& signal = object.AddComponent<TrafficSignal>();
    signal.cycle = {map.signalCycle.green, map.signalCycle.amber, map.signalCycle.allRed};
    signal.offset = j.cycleOffset;
    auto& lamps = object.AddComponent<SignalLamps>();
    lamps.signal = &signal;
    junctions.push_back({&j, &signal, &lamps});
  }
  Lenses lenses;
  bool haveLenses = false;
  for (const MapTrafficLight& light : map.trafficLights) {
    Junction* junction = JunctionOf(junctions, light);
    if (junction == nullptr)
      Log::Error("{}: the traffic light at ({}, {}) has its stop line on no lit junction's arm; it stays dark",
                 map.name, light.position[0], light.position[2]);
    else
      junction->signal->stopLines.push_back({maps::AtGround(light.stopLine), maps::StoppedTrafficDirection(light),
                                             maps::kStopLineHalfWidth, light.phase});
    const auto model = Models::TryLoad("models/" + light.model);
    if (!model) continue;  // logged by the loader; the junction still holds its traffic, unlit
    GameObject& head = model->Build(scene);
    head.transform().SetParent(&signals.transform(), false);
    head.transform().SetLocalPosition(maps::At(light.position));
    head.transform().SetLocalRotation(Euler(0.f, light.heading, 0.f));
    if (junction == nullptr) continue;
    SignalLamps::Head lamps{light.phase, {}};
    for (std::size_t i = 0; i < 3; ++i)
      if (Transform* node = FindInChildren(head.transform(), kLensNodes[i]))
        lamps.lenses[i] = node->gameObject().GetComponentInChildren<MeshRenderer>();
    if (!haveLenses) haveLenses = LensesOf(lamps, lenses);
    junction->lamps->heads.push_back(std::move(lamps));
  }
  for (Junction& j : junctions) {
    j.lamps->dark = lenses.dark;
    j.lamps->lit = lenses.lit;
  }
}

}  // namespace kb::content
