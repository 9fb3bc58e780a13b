#pragma once
// What one camera draws in one frame, collected from the scene by the render service
// and handed to the Renderer. Plain data: the Renderer never reaches into the scene.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace kb {

enum class LightType { Directional, Point, Spot };

struct LightData {
  LightType type = LightType::Directional;
  glm::vec3 position{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // where it shines (the light object's forward)
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 10.0f;      // metres; point and spot lights reach 0 here
  float spotAngle = 30.0f;  // degrees, the full cone
  bool castsShadows = false;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  glm::mat4 model{1.0f};
  Bounds worldBounds;
  bool castShadows = true;
  int submesh = 0;
  int layer = 0;  // drawn by cameras whose culling mask has this bit
  // A skinned item's joint palette in SceneFrame::joints (its model matrix then is the
  // identity: the palette carries the mesh into the world). -1: not skinned.
  int firstJoint = -1;
  int jointCount = 0;
  int occluder = -1;  // the item's own solid box in SceneFrame::occluders, else -1
};

// A box an object fills solid (a building's walls up to its roof): whatever lies wholly
// behind it, seen from the eye, is hidden.
struct Occluder {
  glm::mat4 worldToBox{1.0f};  // into the box's frame, where it spans -extents..extents
  glm::vec3 extents{0.0f};
  Bounds worldBounds;          // the world box around it, to judge its size on screen
};

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };

struct ViewData {
  glm::mat4 view{1.0f};        // world -> camera (x right, y up, z forward)
  glm::mat4 projection{1.0f};  // camera -> clip
  glm::vec3 position{0.0f};
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
  ClearFlags clear = ClearFlags::Skybox;
  std::uint32_t cullingMask = 0xFFFFFFFFu;
  Color background{0.19f, 0.30f, 0.47f, 1.0f};
  // Drawn into this texture (a mirror's glass, say) instead of the window; the viewport is
  // then a share of the texture.
  const Texture* target = nullptr;
};

// What the graphics quality level asks of the renderer.
struct RenderQuality {
  bool pixelLighting = true;  // off: light and fog per vertex, a few instructions a pixel
  bool softShadows = false;   // a wider filter on the sun's shadow edges
  int shadowMapSize = 1024;   // texels along a side of the sun's shadow map
  bool antialias = false;     // smooth the edges of the finished scene
  // Below 1 the scene is drawn at this share of the window's width and height, then
  // filtered up onto it: fewer pixels to shade, and the filter softens the edges.
  float renderScale = 1.0f;
  // Depth alone before colour for what is near, so what it hides is not shaded: it pays
  // only where shading costs more than drawing the geometry twice.
  bool depthPrepass = true;
  // What is narrower on screen than this many of the window's pixels is not drawn: a low
  // level drops the specks (far wheat, distant walkers) that cost a draw's setup each.
  float speckPixels = 3.0f;
  // A view into a texture (a mirror) has its fog, and so the end of what it draws, at this
  // share of the scene's: a low level keeps the mirrors' far geometry out.
  float textureViewFog = 1.0f;
};

struct Environment {
  const Material* sky = nullptr;  // shown by Skybox cameras; none: the background colour
  Color ambientSky{0.45f, 0.50f, 0.58f, 1.0f};
  Color ambientGround{0.22f, 0.21f, 0.20f, 1.0f};
  bool fog = false;
  Color fogColor{0.7f, 0.8f, 0.9f, 1.0f};  // under a sky, the sky's horizon is used instead
  float fogStart = 150.0f;
  float fogEnd = 600.0f;
  float shadowDistance = 60.0f;  // metres in front of the camera that get shadows; 0 = none
  float shadowStrength = 0.75f;
  float time = 0.0f;             // seconds, moves the clouds
  float exposure = 0.8f;         // scales the light before the filmic curve
  RenderQuality quality;
};

struct SceneFrame {
  std::vector<DrawItem> items;
  std::vector<LightData> lights;
  std::vector<glm::mat4> joints;  // every skinned item's palette, one after another
  std::vector<Occluder> occluders;
  Environment environment;
};

struct RenderStats {
  int drawCalls = 0;       // every glDraw* the frame issued, shadows and overlay included
  int shadowDrawCalls = 0;
  int overlayDrawCalls = 0;
  int visibleItems = 0;
  int culledItems = 0;
  long long triangles = 0;
  int lights = 0;
  // Fragment shader runs and GPU time by pass, counted only while Renderer::CountFragments is on
  // (and the driver can count them): shadow map, depth, opaque colour, sky, blended, edges,
  // the 2D overlay.
  enum Pass { kShadowPass, kDepthPass, kOpaquePass, kSkyPass, kBlendedPass, kEdgePass, kOverlayPass, kPassCount };
  long long fragments[kPassCount] = {};
  double passMilliseconds[kPassCount] = {};  // GPU time, counted alongside
};

}  // namespace kb
