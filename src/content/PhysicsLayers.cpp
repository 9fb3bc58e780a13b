#include "content/PhysicsLayers.h"

#include <cstdint>

#include "platform/physics/PhysicsWorld.h"

namespace kb::content {
namespace {

constexpr std::uint32_t Bit(int layer) { return 1u << unsigned(layer); }

// Layer 0 and every layer without a name here.
constexpr std::uint32_t kOthers = ~(Bit(kWalkerLayer) | Bit(kSeatLayer) | Bit(kTrafficLayer) |
                                    Bit(kTrafficVolumeLayer) | Bit(kRouteVolumeLayer) | Bit(kGroundLayer));

// The layers each named layer meets; two layers meet when each lists the other.
std::uint32_t Meets(int layer) {
  switch (layer) {
    case kWalkerLayer: return Bit(kSeatLayer);
    case kSeatLayer: return Bit(kWalkerLayer);
    case kTrafficLayer: return kOthers | Bit(kTrafficLayer) | Bit(kTrafficVolumeLayer) | Bit(kGroundLayer);
    case kTrafficVolumeLayer: return kOthers | Bit(kTrafficLayer);
    case kRouteVolumeLayer: return kOthers;
    case kGroundLayer: return kOthers | Bit(kTrafficLayer);
    default: return ~0u;
  }
}

}  // namespace

void SetGameplayLayers(PhysicsWorld& physics) {
  for (int a = 0; a < Layers::kCount; ++a)
    for (int b = a; b < Layers::kCount; ++b)
      physics.SetLayerCollision(a, b, (Meets(a) & Bit(b)) != 0 && (Meets(b) & Bit(a)) != 0);
}

}  // namespace kb::content
