#pragma once
// Finding the way and hearing it: a beacon over the next station's bay, an arrow over the bus
// turned toward it, the station's name and distance on the HUD, and a subtitle line while
// an announcement plays (for players with the sound off).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace kb {

class AudioClip;
class AudioSource;
class Text;

class RouteGuide : public Component {
 public:
  std::vector<Ref<GameObject>> stations;  // trigger volumes in the order they are driven to
  std::vector<std::string> stationNames;  // same order
  Ref<GameObject> bus;
  Ref<GameObject> beacon;  // floats over the next station
  Ref<GameObject> beam;    // the beacon's thin beam, widened with distance (see LateUpdate)
  Ref<GameObject> arrow;   // over the bus, pointing along +z toward the next station
  Ref<Text> nextStop;
  Ref<AudioSource> voice;  // plays the announcements
  std::vector<std::shared_ptr<AudioClip>> announcements;
  std::vector<std::string> announcementNames;  // same indices
  Ref<Text> subtitle;

  // The index of the first station not yet reached, or -1 when the route is done.
  int NextStation() const;

  void Start() override;
  void LateUpdate() override;

 private:
  void ShowSubtitle();
};

}  // namespace kb
