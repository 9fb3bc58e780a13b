/*
 * Builds the splash picture on one canvas, from the background up to the fade image. That image is
 * then handed to a SplashScreen component, which sits on an object of its own outside the canvas.
 * The image must therefore exist before the component is wired.
 */
#include "content/BuildList.h"
#include "game_flow/SplashScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace kb::content {

void BuildSplashScene(Scene& scene) {
  GameObject& canvas = ui::CreateCanvas(scene, "Splash Canvas");
  ui::CreatePanel(canvas, "Background", {0.06f, 0.13f, 0.24f, 1.f});
  ui::CreateImage(canvas, "Kerb Stripe", {.anchor = {0.5f, 0.5f}, .position = {0, -40}, .size = {760, 14}},
                  {0.98f, 0.78f, 0.12f, 1.f});
  ui::CreateText(canvas, "Title", "KERBSIDE", {.position = {0, 60}, .size = {1200, 180}}, 150.f);
  ui::CreateText(canvas, "Tagline", "Every stop on time.", {.position = {0, -120}, .size = {1200, 70}}, 44.f,
                 TextAnchor::MiddleCenter, {0.78f, 0.85f, 0.95f, 1.f});

  // The white overlay the splash fades away; last, so it covers everything.
  Image& fade = ui::CreateImage(canvas, "Image Fade", {});
  // An empty place gives no useful size, so the image is stretched over its parent instead.
  fade.rectTransform().Stretch();
  fade.raycastTarget = false;
  scene.CreateGameObject("Splash Screen").AddComponent<SplashScreen>().imageFade = &fade;
}

}  // namespace kb::content
