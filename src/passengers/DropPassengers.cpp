#include "passengers/DropPassengers.h"

#include "passengers/PassengerSitting.h"
#include "platform/physics/Collider.h"

namespace kb {

namespace {
// The last walker of the character table has no drop-off of its own: its seated figure
// stays in the bus.
constexpr int kStaysSeated = 16;
}  // namespace

void DropPassengers::OnTriggerEnter(Collider& other) {
  const int index = PassengerSitting::CharacterIndex(other.gameObject().name());
  if (index >= 0 && index != kStaysSeated) gameObject().SetActive(false);
}

}  // namespace kb
