#include "platform/render/ShaderSources.h"

namespace kb::shaders {

const std::string_view kSkinnedDefine = "#define SKINNED\n";

// Shared by the mesh and depth vertex shaders: MODEL is the object-to-world matrix of
// this vertex, which for a skinned mesh blends up to four bones of the joint palette.
const std::string_view kSkinning = R"(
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
#define MODEL (aModel * Skin())
#else
#define MODEL aModel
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
out vec4 vShadowPos;

void main() {
  mat4 model = MODEL;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vColor = aColor;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vShadowPos = uShadowViewProj * world;
  gl_Position = uViewProj * world;
}
)";

// Per-pixel lighting: a hemisphere ambient from the sky colours, then up to kMaxLights
// directional, point and spot lights; the first light may cast a shadow map.
const std::string_view kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;
out vec4 fragColor;

uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUseVertexColor;
uniform float uSmoothness;
uniform vec3 uCameraPos;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uLightCount;
uniform vec4 uLightPos[8];    // xyz position, or direction toward a directional light; w: 0 dir, 1 point, 2 spot
uniform vec4 uLightColor[8];  // rgb colour × intensity, w range
uniform vec4 uLightSpot[8];   // xyz direction the spot shines, w cos of the outer half-angle
uniform float uShadowStrength;  // 0 when no shadow map is bound
uniform vec2 uShadowTexel;
uniform vec3 uFogColor;
uniform vec2 uFogRange;       // start, end; end <= start turns fog off

float Shadow() {
  if (uShadowStrength <= 0.0) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // One linear-filtered compare already blends the four nearest texels.
  return mix(1.0, texture(uShadowMap, vec3(p.xy, p.z - 0.0015)), uShadowStrength);
}

void main() {
  vec4 albedo = uColor * texture(uTexture, vUV) * mix(vec4(1.0), vColor, uUseVertexColor);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uCameraPos - vWorldPos);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  float shininess = exp2(uSmoothness * 10.0 + 1.0);
  for (int i = 0; i < 8; ++i) {
    if (i >= uLightCount) break;
    vec3 l;
    float attenuation = 1.0;
    if (uLightPos[i].w < 0.5) {
      l = normalize(uLightPos[i].xyz);
    } else {
      vec3 d = uLightPos[i].xyz - vWorldPos;
      float range = uLightColor[i].w;
      if (dot(d, d) >= range * range) continue;  // most of the screen is out of a lamp's reach
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float x = clamp(dist / max(uLightColor[i].w, 1e-4), 0.0, 1.0);
      attenuation = (1.0 - x * x) * (1.0 - x * x) / (1.0 + 25.0 * x * x);
      if (uLightPos[i].w > 1.5) {
        float c = dot(-l, normalize(uLightSpot[i].xyz));
        float outer = uLightSpot[i].w;
        attenuation *= smoothstep(outer, mix(outer, 1.0, 0.2), c);
      }
    }
    if (i == 0) attenuation *= Shadow();
    float diffuse = max(dot(n, l), 0.0);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(l + v)), 0.0), shininess) * uSmoothness : 0.0;
    light += uLightColor[i].rgb * attenuation * (diffuse + specular);
  }
  vec3 color = albedo.rgb * light + uEmission;
  if (uFogRange.y > uFogRange.x) {
    float f = clamp((length(uCameraPos - vWorldPos) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    color = mix(color, uFogColor, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

const std::string_view kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadowPos;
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

const std::string_view kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
  vec4 world = MODEL * vec4(aPosition, 1.0);
  gl_Position = uViewProj * world;
}
)";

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

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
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
  for (int i = 0; i < 4; ++i) {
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
