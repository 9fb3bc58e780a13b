/*
 * Sets up what the menu's camera sees and hears: sky, haze, sun, music, backdrop and a turntable
 * carrying the four buses. The buses are children of one turning pivot and share its centre, so
 * paging through colours only needs one model switched off and another on. The returned list gives
 * the manager those models in colour order.
 */
#include <memory>

#include "content/BusModel.h"
#include "content/MenuBackdrop.h"
#include "content/MenuParts.h"
#include "content/Shapes.h"
#include "content/Sounds.h"
#include "content/Turntable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sky.h"

namespace kb::content {

std::vector<Ref<GameObject>> BuildMenuStage(Scene& scene) {
  RenderSettings::SetSkybox(Skies::City());
  // The forecourt fades into the sky's horizon instead of ending at a hard line.
  Environment& environment = RenderSettings::environment();
  environment.fog = true;
  environment.fogStart = 40.f;
  environment.fogEnd = 260.f;

  GameObject& camera = scene.CreateGameObject("MainCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition({-5.2f, 4.6f, -17.5f});
  camera.transform().LookAt({-2.2f, 1.6f, 0.f});
  camera.AddComponent<Camera>().fieldOfView = 42.f;
  camera.AddComponent<AudioListener>();
  // The music plays from the same object as the listener, so there is no distance between them.
  auto& music = camera.AddComponent<AudioSource>();
  music.clip = Sound("music_menu");
  music.loop = true;
  music.volume = 0.6f;

  Sun(scene, {48.f, -35.f, 0.f}, 1.15f, Rgba8(255, 246, 232));

  GameObject& backdrop = scene.CreateGameObject("Backdrop");
  BuildMenuBackdrop(scene, backdrop.transform(), *Resources::Load<MenuBackdrop>(kMenuBackdropAsset));
  // The rim is wider than the turntable and sits 0.02 lower, so it shows as a yellow ring and the
  // two top faces do not coincide.
  Solid(scene, "StandRim", Meshes::Cylinder(48), Paint("StandRim", Rgba8(255, 194, 16)), {0.f, 0.f, 0.f}, {15.4f, 0.16f, 15.4f});
  Solid(scene, "Turntable", Meshes::Cylinder(48), Paint("Turntable", Rgba8(44, 50, 62), 0.6f), {0.f, 0.02f, 0.f}, {14.6f, 0.16f, 14.6f});

  // The models ride on their own pivot so the stand's flat scale does not squash them.
  GameObject& pivot = scene.CreateGameObject("BusPivot");
  pivot.transform().SetPosition({0.f, 0.34f, 0.f});
  pivot.transform().SetEulerAngles({0.f, 215.f, 0.f});
  pivot.AddComponent<Turntable>();

  // The names follow the colour indices passed to BusPaint, 0 to 3. The player's bus is painted
  // from the same index through MenuManager::carSelected, so a reordering here must match the
  // paints.
  static constexpr const char* kNames[] = {"YellowBus", "RedBus", "GreenBus", "BlueBus"};
  std::vector<Ref<GameObject>> models;
  for (int colour = 0; colour < 4; ++colour) {
    GameObject& model = BuildBusModel(scene, kNames[colour], BusPaint(colour), &pivot.transform());
    // All four models stand on the same spot, so no more than one should be active at a time.
    model.transform().SetLocalPosition({0.f, 0.f, 0.f});
    model.SetActive(colour == 0);  // the first colour on show until the player pages
    models.emplace_back(&model);
  }
  return models;
}

}  // namespace kb::content
