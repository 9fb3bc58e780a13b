/*
 * Polls reachability every frame, so the notice follows each connection change.
 */
#include "services/CheckInternetCon.h"

#include "platform/services/Reachability.h"

namespace kb {

void CheckInternetCon::Update() {
  canvasCheckInternet->SetActive(Reachability::Current() == NetworkReachability::NotReachable);
}

}  // namespace kb
