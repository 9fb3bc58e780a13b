/*
 * Holds the GLSL text of the renderer's programs as pieces to be joined before compiling. No piece
 * carries a #version line, so one has to be put first, then the chosen defines, then the shared
 * blocks, then the stage's own text. The mesh, depth and simple vertex shaders call Place from
 * kPlacement; the lit fragment and simple vertex shaders call Lighting, Display and FogAmount from
 * kLighting. A define works only when it stands ahead of the block that tests it. Vertex outputs
 * and fragment inputs are matched by name, so a renamed varying must change on both sides.
 */
#include "platform/render/ShaderSources.h"

namespace kb::shaders {

// Tested only where PLACED is not defined, so with both set the joints are ignored. aModel, a
// mat4, fills attribute locations 5 to 8, which is why the joint indices start at 9. Skin() limits
// an index to the last joint in use: with uJointCount 40, index 57 reads joint 39, and a count of
// 0 is treated as 1. The four weights are not rescaled, so they should sum to 1 or the vertex is
// pulled toward or away from the model's origin.
const std::string_view kSkinnedDefine = "#define SKINNED\n";
// With aModel gone, nothing in the shader reaches the world any more: uViewProj, uShadowViewProj,
// uCameraPos, uUp and the lights' positions and directions must all be given in the object's
// frame. Fog and lamp falloff measure lengths in that frame too, so a scaled object would need its
// distances scaled to match.
const std::string_view kPlacedDefine = "#define PLACED\n";
// Looked at only when UNSHADOWED is absent. The four compares are averaged before the strength is
// applied: if one of the four is fully lit and the others dark, lit is 0.25, and with
// uShadowStrength 0.8 the sun keeps mix(1.0, 0.25, 0.8) = 0.4 of its light.
const std::string_view kSoftShadowsDefine = "#define SOFT_SHADOWS\n";
// Makes Shadow() a constant 1.0, so the first light reaches Lighting undimmed. The shadow uniforms
// are then declared but unread, and the linker may drop them; their location is then -1, which
// glUniform calls ignore.
const std::string_view kUnshadowedDefine = "#define UNSHADOWED\n";
// Removes the highlight from the sun and the lamps alike, so uSmoothness and uShininess stop
// affecting the picture. The ambient and diffuse terms stay the same.
const std::string_view kMatteDefine = "#define MATTE\n";
// Only light 0 is added, and it must be a directional one. With uDirectionalCount at 2 the second
// light is silently left out, as is every lamp; with 0 the surface gets the ambient light alone.
const std::string_view kSunOnlyDefine = "#define SUN_ONLY\n";

// Shared by the mesh and depth vertex shaders: where a vertex stands in the space the view's
// uniforms are given in. That is the world, reached through the instance's matrix (blended
// from up to four bones of the joint palette for a skinned mesh), or, after kPlacedDefine,
// the object's own frame: an object drawn alone gets the view turned into its frame, so its
// vertices need no matrix at all.
const std::string_view kPlacement = R"(
#ifdef PLACED
vec4 Place(vec3 p) { return vec4(p, 1.0); }
vec3 PlaceNormal(vec3 n) { return n; }  // unit length as uploaded
#else
layout(location = 5) in mat4 aModel;
#ifdef SKINNED
layout(location = 9) in uvec4 aJoints;
layout(location = 10) in vec4 aWeights;
layout(std140) uniform Joints { mat4 uJoints[128]; };
uniform int uJointCount;
mat4 Skin() {
  uvec4 j = min(aJoints, uvec4(uint(max(uJointCount, 1) - 1)));
  return uJoints[j.x] * aWeights.x + uJoints[j.y] * aWeights.y + uJoints[j.z] * aWeights.z +
         uJoints[j.w] * aWeights.w;
}
mat4 Model() { return aModel * Skin(); }
#else
mat4 Model() { return aModel; }
#endif

vec4 Place(vec3 p) { return Model() * vec4(p, 1.0); }

// The normal matrix up to a scale (normals are normalised after): the cofactors of the
// model's 3 x 3, far cheaper a vertex than its inverse.
vec3 PlaceNormal(vec3 n) {
  mat4 m = Model();
  vec3 x = m[0].xyz, y = m[1].xyz, z = m[2].xyz;
  mat3 c = mat3(cross(y, z), cross(z, x), cross(x, y));
  return normalize((dot(x, c[0]) < 0.0 ? -c : c) * n);
}
#endif
)";

const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aTangent;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUV;

uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform vec4 uTexST;
invariant gl_Position;  // the depth pre-pass must land on exactly the same depths

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec3 vShadowPos;

void main() {
  vec4 world = Place(aPosition);
  vWorldPos = world.xyz;
  vNormal = PlaceNormal(aNormal);
  vColor = aColor;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vShadowPos = (uShadowViewProj * world).xyz;
  gl_Position = uViewProj * world;
}
)";

// Shared by the per-pixel and the per-vertex lighting. Colours arrive as content writes
// them (display values); light is summed in linear terms and brought back through a
// filmic curve, so bright sun rolls off instead of clipping.
const std::string_view kLighting = R"(
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;     // linear
uniform vec3 uAmbientGround;  // linear
uniform vec3 uUp;             // the sky's way up
uniform int uLightCount;
uniform int uDirectionalCount;  // the first this many lights are directional
uniform vec4 uLightPos[8];    // xyz position, or direction toward a directional light; w: 0 dir, 1 point, 2 spot
uniform vec4 uLightColor[8];  // linear rgb colour × intensity, w range
uniform vec4 uLightSpot[8];   // xyz direction the spot shines, w cos of the outer half-angle
uniform float uExposure;
uniform vec3 uFogColor;       // display value, the sky's horizon under a sky
uniform vec2 uFogDistance;    // the fog's share by distance from the eye: scale and offset; 0 when off
uniform float uShininess;     // the highlight's power

vec3 Linear(vec3 display) { return display * display; }

// A fitted filmic curve, then back to display values.
vec3 Display(vec3 linear) {
  vec3 x = linear * uExposure;
  vec3 film = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return sqrt(film);
}

float FogAmount(vec3 worldPos) {
  float f = clamp(length(uCameraPos - worldPos) * uFogDistance.x + uFogDistance.y, 0.0, 1.0);
  return f * (2.0 - f);
}

// A highlight toward the viewer, dropped after kMatteDefine: on the lowest levels the light
// is worked out per vertex on the game's own thread, where every instruction counts.
#ifdef MATTE
float Specular(vec3 n, vec3 l, vec3 v, float shininess) { return 0.0; }
#else
float Specular(vec3 n, vec3 l, vec3 v, float shininess) { return pow(max(dot(n, normalize(l + v)), 0.0), shininess); }
#endif

vec3 Sun(int i, vec3 n, vec3 v, float smoothness, float shininess) {
  vec3 l = uLightPos[i].xyz;  // normalised by the renderer
  float diffuse = max(dot(n, l), 0.0);
  return uLightColor[i].rgb * (diffuse + Specular(n, l, v, shininess) * smoothness * float(diffuse > 0.0));
}

// Hemisphere ambient (sky above, ground below), then each light; the first is dimmed by
// `shadow`. Directional lights come first in the list, each kind in a loop of its own:
// the software rasteriser runs both sides of a branch, so a loop that mixed them would pay
// for a lamp's falloff on every pixel the sun lights. It also runs a loop's body at least
// once, so a view lit by the sun alone takes the variant after kSunOnlyDefine, which has
// no loops.
vec3 Lighting(vec3 p, vec3 n, float smoothness, float shadow) {
  vec3 v = normalize(uCameraPos - p);
  vec3 light = mix(uAmbientGround, uAmbientSky, dot(n, uUp) * 0.5 + 0.5);
  float shininess = uShininess;
#ifdef SUN_ONLY
  if (uDirectionalCount > 0) light += shadow * Sun(0, n, v, smoothness, shininess);
#else
  for (int i = 0; i < uDirectionalCount; ++i) light += (i == 0 ? shadow : 1.0) * Sun(i, n, v, smoothness, shininess);
  for (int i = uDirectionalCount; i < uLightCount; ++i) {
    vec3 d = uLightPos[i].xyz - p;
    float range = uLightColor[i].w;
    if (dot(d, d) >= range * range) continue;  // most of the screen is out of a lamp's reach
    float dist = length(d);
    vec3 l = d / max(dist, 1e-4);
    float x = clamp(dist / max(range, 1e-4), 0.0, 1.0);
    float attenuation = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 25.0 * x * x);
    if (uLightPos[i].w > 1.5) {
      float c = dot(-l, normalize(uLightSpot[i].xyz));
      float outer = uLightSpot[i].w;
      attenuation *= smoothstep(outer, mix(outer, 1.0, 0.2), c);
    }
    float diffuse = max(dot(n, l), 0.0);
    float specular = Specular(n, l, v, shininess) * smoothness * float(diffuse > 0.0);
    light += uLightColor[i].rgb * (attenuation * (diffuse + specular));
  }
#endif
  return light;
}
)";

// Per-pixel lighting with the sun's shadow map: one filtered compare on the middle
// levels, four (soft edges) after kSoftShadowsDefine on the highest. The software
// rasteriser runs both sides of a branch, so the choice is made when compiling.
const std::string_view kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec3 vShadowPos;
out vec4 fragColor;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;          // display value
uniform vec3 uEmission;       // linear
uniform float uUseVertexColor;
uniform float uSmoothness;
uniform float uShadowStrength;  // 0 when no shadow map is bound
uniform vec2 uShadowTexel;
uniform float uFog;           // 0 for materials that take no fog

// vShadowPos arrives as the map's texture coordinates and biased depth (the light's
// projection is orthographic, so no divide); past the map's edge its border reads as lit.
// After kUnshadowedDefine the map is not read at all: a lookup costs the software rasteriser
// more than the rest of the lighting, and what lies off the map would read lit everywhere.
#ifdef UNSHADOWED
float Shadow() { return 1.0; }
#else
float Shadow() {
  vec2 p = vShadowPos.xy;
  float z = vShadowPos.z;
#ifdef SOFT_SHADOWS
  // Four bilinear compares 1.5 texels apart cover a 4 × 4 texel footprint.
  vec2 o = uShadowTexel * 1.5;
  float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z)));
#else
  float lit = texture(uShadowMap, vec3(p, z));
#endif
  return mix(1.0, lit, uShadowStrength);
}
#endif

// Vertex colours tint the surface; the models bake their ambient occlusion into them.
void main() {
  vec4 albedo = uColor * texture(uTexture, vUV) * mix(vec4(1.0), vColor, uUseVertexColor);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 color = Display(Linear(albedo.rgb) * Lighting(vWorldPos, n, uSmoothness, Shadow()) + uEmission);
  fragColor = vec4(mix(color, uFogColor, FogAmount(vWorldPos) * uFog), albedo.a);
}
)";

// The lowest levels: colour, light and fog worked out per vertex into what scales the
// texture and what is added to it, so a pixel costs a texture read and a multiply-add.
const std::string_view kSimpleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec2 aUV;

uniform mat4 uViewProj;
uniform vec4 uTexST;
uniform vec4 uColor;
uniform float uSmoothness;
uniform float uUseVertexColor;
uniform vec3 uEmission;
uniform float uFog;
invariant gl_Position;

out vec2 vUV;
out vec4 vTint;  // the material's and the vertex's colour, lit, less the fog's share
out vec3 vHaze;  // the fog's share of its colour

void main() {
  vec4 world = Place(aPosition);
  vec3 n = PlaceNormal(aNormal);
  vec4 color = uColor * mix(vec4(1.0), aColor, uUseVertexColor);
  vec3 light = Display(Lighting(world.xyz, n, uSmoothness * 0.5, 1.0) + uEmission);
  float fog = FogAmount(world.xyz) * uFog;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vTint = vec4(color.rgb * light * (1.0 - fog), color.a);
  vHaze = uFogColor * fog;
  gl_Position = uViewProj * world;
}
)";

// Works on what kSimpleVertex prepared. The haze is added after the texture is multiplied in, so
// even a black texel fades to the fog colour. Say colour 0.5, light 0.8, fog 0.25 and fog colour
// 0.6: the tint is 0.5 * 0.8 * 0.75 = 0.3 and the haze 0.15, so a white texel gives 0.45, the same
// as mixing 0.4 a quarter of the way to 0.6. The light has already been through Display, so the
// texture is used as a display value and not squared first, as kLitFragment does.
const std::string_view kSimpleFragment = R"(
in vec2 vUV;
in vec4 vTint;
in vec3 vHaze;
out vec4 fragColor;

uniform sampler2D uTexture;

void main() {
  vec4 t = texture(uTexture, vUV);
  fragColor = vec4(t.rgb * vTint.rgb + vHaze, t.a * vTint.a);
}
)";

const std::string_view kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec3 vShadowPos;
out vec4 fragColor;

uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUseVertexColor;

void main() {
  vec4 c = uColor * texture(uTexture, vUV) * mix(vec4(1.0), vColor, uUseVertexColor);
  fragColor = vec4(c.rgb + uEmission, c.a);
}
)";

// The position must be computed by the same expression as in kMeshVertex and kSimpleVertex, and
// with the same placement defines, because `invariant` promises equal results only for equal
// computations. Change one alone and depths may differ in the last bits, so a colour pass that
// shades only at the depths kept would lose pixels in patches. The viewpoint comes from uViewProj
// alone, so a light's matrix serves as well as a camera's.
const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  gl_Position = uViewProj * Place(aPosition);
}
)";

// The depth is written by the fixed pipeline; the white matters only if a colour buffer is being
// written. No texture is read and nothing is discarded, so a triangle leaves depth over its whole
// area, even where its texture is transparent.
const std::string_view kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle covering the screen at the far plane; the fragment rebuilds its view ray.
const std::string_view kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The view ray runs from the camera to the unprojected far-plane point, with world y taken as up.
// A larger uHaze brings the zenith colour lower: at h = 0.25, a haze of 0.5 mixes in 0.25 of it, a
// haze of 1 mixes in 0.5. Below the horizon the ground colour is complete at h = -0.25. The three
// noise octaves sum to less than 0.875, so a uClouds of 0.125 or less shows no clouds. uSunSize is
// an angle in radians and must be above 0, since smoothstep needs two different edges; the disc is
// solid out to 0.8 of it.
const std::string_view kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;

uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uHaze;
uniform float uClouds;
uniform vec3 uCloudColor;
uniform float uTime;

// A hash without sin, which the software rasteriser computes slowly.
float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}
float Noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
             mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
float Fbm(vec2 p) {
  float sum = 0.0;
  float amplitude = 0.5;
  for (int i = 0; i < 3; ++i) {
    sum += Noise(p) * amplitude;
    p *= 2.03;
    amplitude *= 0.5;
  }
  return sum;
}

void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float h = dir.y;
  vec3 sky;
  if (h >= 0.0) {
    sky = mix(uHorizon, uZenith, pow(h, 0.5 / max(uHaze, 0.05)));
    if (uClouds > 0.0) {
      vec2 plane = dir.xz / max(h, 0.05) * 1.5 + vec2(uTime * 0.01, uTime * 0.004);
      float c = smoothstep(1.0 - uClouds, 1.25 - uClouds * 0.5, Fbm(plane));
      sky = mix(sky, uCloudColor, c * smoothstep(0.0, 0.15, h) * 0.85);
    }
  } else {
    sky = mix(uHorizon, uGround, pow(min(-h * 4.0, 1.0), 0.6));
  }
  vec3 s = normalize(uSunDir);
  float cosAngle = dot(dir, s);
  float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), cosAngle);
  float halo = pow(max(cosAngle, 0.0), 64.0) * 0.35;
  sky += uSunColor * (disc + halo) * step(-0.02, h);
  fragColor = vec4(sky, 1.0);
}
)";

// Screen-space overlay (the UI canvas): pixel positions with the origin bottom-left.
// uSdf selects signed-distance text, whose edge is kept one screen pixel wide.
// The full-screen pass that smooths the scene's edges. Five plain texel reads a pixel
// (filtered reads cost the software rasteriser dearly): where the brightness steps
// sharply, the pixel is blended with its two neighbours across the edge, softening the
// stair steps along it.
const std::string_view kPostVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Texels are fetched by window pixel, so the scene texture must match the output in size;
// neighbours past the border are clamped to it. A brightness range of 0.05 or less leaves the
// pixel alone, 0.15 gives half the effect and 0.25 the full one, which is still only a 45% blend.
// For a black pixel with white above and black on the other three sides, the vertical score is 1 +
// 0.5 = 1.5 against 0, so n + s is chosen and the result is 0.5 * 0.45 = 0.225.
const std::string_view kAntialiasFragment = R"(
out vec4 fragColor;
uniform sampler2D uScene;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, at, 0).rgb;
  vec3 n = texelFetch(uScene, min(at + ivec2(0, 1), last), 0).rgb;
  vec3 s = texelFetch(uScene, max(at - ivec2(0, 1), ivec2(0)), 0).rgb;
  vec3 e = texelFetch(uScene, min(at + ivec2(1, 0), last), 0).rgb;
  vec3 w = texelFetch(uScene, max(at - ivec2(1, 0), ivec2(0)), 0).rgb;
  float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
  float lo = min(lm, min(min(ln, ls), min(le, lw)));
  float hi = max(lm, max(max(ln, ls), max(le, lw)));
  float edge = smoothstep(0.05, 0.25, hi - lo);
  // The edge runs along the axis whose brightness changes least; smooth across it.
  vec3 across = abs(ln - ls) + 0.5 * abs(lm * 2.0 - ln - ls) > abs(le - lw) + 0.5 * abs(lm * 2.0 - le - lw)
                    ? n + s : e + w;
  fragColor = vec4(mix(m, across * 0.5, edge * 0.45), 1.0);
}
)";

// The scene drawn below the window's size, filtered up onto it: one bilinear read a pixel.
const std::string_view kUpscaleFragment = R"(
out vec4 fragColor;
uniform sampler2D uScene;
uniform vec2 uWindowTexel;
void main() { fragColor = vec4(texture(uScene, gl_FragCoord.xy * uWindowTexel).rgb, 1.0); }
)";

// On a 1920 × 1080 screen, pixel (480, 810) lands at (-0.5, 0.5). uScreenSize must be in the same
// pixels as the positions and not zero. Everything gets the same depth, so the order of drawing
// has to decide what lies on top.
const std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// For distance text the outline lies at alpha 0.5. If the distance changes by 0.1 a pixel, w is
// 0.075 and coverage climbs from 0 at 0.425 to 1 at 0.575. The 1e-4 floor keeps the two smoothstep
// edges apart where the distance is flat. The text's rgb stays at full vColor along the soft edge,
// not multiplied by alpha, so the blending has to apply the alpha.
const std::string_view kOverlayFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform float uSdf;
void main() {
  vec4 t = texture(uTexture, vUV);
  if (uSdf > 0.5) {
    float d = t.a;
    float w = max(fwidth(d), 1e-4) * 0.75;
    t = vec4(1.0, 1.0, 1.0, smoothstep(0.5 - w, 0.5 + w, d));
  }
  fragColor = t * vColor;
}
)";

}  // namespace kb::shaders
