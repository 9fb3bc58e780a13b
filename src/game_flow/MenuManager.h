#pragma once
// The main menu: restores time and sound, opens the level list the last level asked for,
// makes sure the saved progress exists, opens the level buttons it allows, pages through
// the bus models and starts the chosen level. Switching between the panels is done by the
// buttons' own bindings in the scene content, not here.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "session/Session.h"

namespace kb {

class MenuManager : public Component {
 public:
  Ref<GameObject> mainMenuPanel;           // the main menu panel
  Ref<GameObject> levelsPanel;             // the off-road level list, opened when `next` is set
  Ref<GameObject> cityPanel;               // the city level list, opened when `nextCity` is set
  std::vector<Ref<GameObject>> bus;        // display models in `carSelected` order; at least one
  std::vector<Ref<Button>> levelsButtons;  // index i is level i + 1: 0..9 city, 10..19 off-road
  int busIndex = 0;                        // index into `bus` of the model on show

  // Carried across scene loads for the whole run; never stored.
  // (Session.h holds them; these are its names for them.)
  static inline int& levelNumber = Session::Current().levelNumber;
  static inline int& carSelected = Session::Current().carSelected;
  static inline bool& next = Session::Current().next;
  static inline bool& nextCity = Session::Current().nextCity;

  // Seconds between choosing a level and the gameplay scene (the loading panel's time).
  static constexpr float kLoadDelaySeconds = 3.f;

  void NextCar();
  void PrevCar();
  void SelectVehicle();
  void LevelSelction(int n);

  void Start() override;

 private:
  void ShowBusModel();
  Sequence LoadLevelScene();
};

}  // namespace kb
