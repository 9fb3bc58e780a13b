#pragma once
// The gameplay scene's physics layers and which of them meet. Most of its triggers wait for
// one kind of thing only; keeping them off every other layer spares the world's step the
// pairs, and the stay calls, that nobody acts on. Layer 0 holds the bus, the harvester and
// the maps' solids, and meets everything but the walkers and the seats.
namespace kb {
class PhysicsWorld;
}

namespace kb::content {

inline constexpr int kWalkerLayer = 8;          // a walker's body: wanted by the seats alone
inline constexpr int kSeatLayer = 9;            // the bus's seat volumes and seated figures' drop-offs
inline constexpr int kTrafficLayer = 10;        // a traffic car's body
inline constexpr int kTrafficVolumeLayer = 11;  // the volume ahead of a car: it looks for the bus and cars
inline constexpr int kRouteVolumeLayer = 12;    // stations, brake zones and fail volumes: they wait for the bus
inline constexpr int kGroundLayer = 13;         // the off-road terrain

// Sets which layers meet; call before the scene's first physics step.
void SetGameplayLayers(PhysicsWorld& physics);

}  // namespace kb::content
