#pragma once
// A seat volume in the bus: a walker walking into it is swapped for its seated figure. The
// walker is known by its object's name; the figure's place belongs to the character.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class PassengerSitting : public Component {
 public:
  std::vector<Ref<GameObject>> passengers;  // seated figures, by character index

  // Names of the walkers, exact and case-sensitive, at their character's index (17 of them).
  static const std::vector<const char*>& CharacterNames();
  // A walker's character index, or -1 for any other name.
  static int CharacterIndex(std::string_view walkerName);

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace kb
