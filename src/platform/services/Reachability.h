#pragma once
// The device's network reachability, as the game asks for it every frame. A watcher thread reads
// the operating system's network interfaces about once a second; asking only reads its last
// answer, so it never blocks.
#include <optional>

namespace kb {

// Desktops have no carrier data network; the value exists so game code reads as on a phone.
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Reachability {

NetworkReachability Current();
bool IsReachable();
// Tests decide the answer, effective at once; nullopt returns to the watched one.
void SetOverride(std::optional<NetworkReachability> answer);

}  // namespace Reachability
}  // namespace kb
