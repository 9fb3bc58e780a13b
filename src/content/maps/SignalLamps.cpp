/*
 * Polls the junction's signal on each Update and, for a group whose aspect differs from the one
 * last shown, swaps the first shared material of that group's lenses.
 */
#include "content/maps/SignalLamps.h"

#include "ai/TrafficSignal.h"
#include "platform/render/MeshRenderer.h"

namespace kb::content {

void SignalLamps::Update() {
  const TrafficSignal& junction = signal.get();
  for (int group = 0; group < 2; ++group) {
    const int aspect = static_cast<int>(junction.aspect(group));
    if (aspect == shown_[static_cast<std::size_t>(group)]) continue;
    shown_[static_cast<std::size_t>(group)] = aspect;
    for (const Head& head : heads) {
      if (head.group != group) continue;
      for (std::size_t lamp = 0; lamp < head.lenses.size(); ++lamp) {
        // The aspect doubles as the lens index: at aspect 2, lens 2 takes lit[2] while lenses 0
        // and 1 take their dark materials.
        const auto& lens = static_cast<int>(lamp) == aspect ? lit[lamp] : dark[lamp];
        MeshRenderer* renderer = head.lenses[lamp].getOrNull();
        if (lens && renderer && !renderer->sharedMaterials.empty()) renderer->sharedMaterials[0] = lens;
      }
    }
  }
}

}  // namespace kb::content
