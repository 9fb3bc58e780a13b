/*
 * Swaps a walker that enters the seat volume for the seated figure at the same character index,
 * and switches the volume off with it. Objects whose names are not in the table are ignored.
 */
#include "passengers/PassengerSitting.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace kb {

const std::vector<const char*>& PassengerSitting::CharacterNames() {
  // The order is a contract: a name's position selects the figure in passengers, and
  // DropPassengers gives index 16 special treatment, so append or reorder only together with both.
  static const std::vector<const char*> names{
      "Model_M_Salesman_01", "Security_officer_Male01", "Civilian_Female02", "Female_Parabole_A",
      "Civilian_Male04",     "Girl_Parabole_A",         "Civilian_Male03",   "NewsReader",
      "Boy_Parabole_A",      "Civilian_Mother",         "Civilian_Female01", "Civilian_Father",
      "Model_Girl",          "Civilian_Janitor",        "Male_Parabole_A",   "Model_Boy",
      "Civilian_Male01"};
  return names;
}

int PassengerSitting::CharacterIndex(std::string_view walkerName) {
  const auto& names = CharacterNames();
  const auto it = std::find(names.begin(), names.end(), walkerName);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

void PassengerSitting::OnTriggerEnter(Collider& other) {
  GameObject& walker = other.gameObject();
  const int index = CharacterIndex(walker.name());
  if (index < 0) return;
  gameObject().SetActive(false);
  walker.SetActive(false);
  At(passengers, static_cast<std::size_t>(index), "passengers").SetActive(true);
}

}  // namespace kb
