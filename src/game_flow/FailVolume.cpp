/*
 * Passes an entry by the "Player" collider to the first active, enabled GamePlayManager in the
 * scene; without one, the entry has no effect.
 */
#include "game_flow/FailVolume.h"

#include "game_flow/GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace kb {

void FailVolume::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (GamePlayManager* manager : Engine::current().activeScene().FindObjectsOfType<GamePlayManager>())
    if (manager->isActiveAndEnabled()) return manager->FailLevel();
}

}  // namespace kb
