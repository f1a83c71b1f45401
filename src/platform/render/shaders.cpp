#include "platform/render/shaders.hpp"

#include <epoxy/gl.h>

#include <initializer_list>
#include <vector>

namespace Shaders {

const char* const kVersion = "#version 330 core\n";

// Instanced meshes: per-instance model matrix (attributes 3..6), colour (7) and flags (8: x =
// receives shadows, y = unlit), so one call draws a mesh across materials of one texture.
// Normals use the model's inverse transpose for rotation-and-scale matrices.
// Both lit vertex shaders (the full tier's and the cheap tier's) are compiled after these inputs.
const char* const kInstancedMeshInputs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
vec3 WorldNormal(mat4 model) {
  mat3 m = mat3(model);
  vec3 invScale2 = vec3(1.0 / max(dot(m[0], m[0]), 1e-12), 1.0 / max(dot(m[1], m[1]), 1e-12),
                        1.0 / max(dot(m[2], m[2]), 1e-12));
  return normalize(m * (aNormal * invScale2));
}
)";

const char* const kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uTexST;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
out float vReceive;
flat out float vUnlit;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vNormal = WorldNormal(model);
  vWorld = w.xyz;
  vUV = aUV * uTexST.xy + uTexST.zw;
  vColor = iColor;
  vReceive = iParams.x;
  vUnlit = iParams.y;
  vShadowPos = uShadowMatrix * vec4(w.xyz + vNormal * uNormalOffset, 1.0);
  gl_Position = uViewProj * w;
}
)";

// The light of the scene on a surface point, shared by the full tier (per pixel, with the sun
// shadowed by the shadow map) and the cheap tier (per vertex, unshadowed).
const char* const kSceneLight = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCamPos;
uniform vec3 uSpotPos;
uniform vec3 uSpotDir;
uniform vec3 uSpotColor;
uniform vec2 uSpotCos;
uniform float uSpotRange;
// Ambient, sun (its share that reaches the point given) and spot light at world with unit normal N.
vec3 SceneLight(vec3 N, vec3 world, float sunShare) {
  // A wrapped sun term keeps the shaded side soft instead of black.
  float direct = clamp(dot(N, -uSunDir) * 0.8 + 0.2, 0.0, 1.0) * sunShare;
  vec3 light = mix(uGround, uSky, N.y * 0.5 + 0.5) + uSunColor * direct;
  vec3 toSpot = uSpotPos - world;
  float d = length(toSpot);
  vec3 Ls = toSpot / max(d, 1e-4);
  float cone = smoothstep(uSpotCos.x, uSpotCos.y, dot(-Ls, uSpotDir));
  float att = clamp(1.0 - d / max(uSpotRange, 1e-3), 0.0, 1.0);
  return light + uSpotColor * cone * att * att * max(dot(N, Ls), 0.0);
}
// A faint rim where the surface turns away from the camera.
// (Cubed by hand: a software rasteriser works pow out through a logarithm for every vertex.)
float Rim(vec3 N, vec3 world) {
  float r = 1.0 - max(dot(N, normalize(uCamPos - world)), 0.0);
  return r * r * r * 0.10;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;
in float vReceive;
flat in float vUnlit;
uniform sampler2D uTex;
uniform sampler2DShadow uShadow;
uniform float uShadowOn;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform int uPcf;
out vec4 oColor;

float Shadow() {
  if (uShadowOn < 0.5 || vReceive < 0.5) return 1.0;
  vec3 p = vShadowPos.xyz / vShadowPos.w;
  if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
  float sum = 0.0;
  float n = 0.0;
  for (int y = -uPcf; y <= uPcf; ++y)
    for (int x = -uPcf; x <= uPcf; ++x) {
      sum += texture(uShadow, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
      n += 1.0;
    }
  return sum / n;
}

void main() {
  vec4 albedo = texture(uTex, vUV) * vColor;
  if (vUnlit > 0.5) {
    oColor = albedo;
    return;
  }
  vec3 N = normalize(vNormal);
  if (!gl_FrontFacing) N = -N;
  vec3 light = SceneLight(N, vWorld, mix(1.0 - uShadowStrength, 1.0, Shadow()));
  vec3 c = albedo.rgb * light + Rim(N, vWorld);
  oColor = vec4(min(c, vec3(1.0)), albedo.a);
}
)";

// The cheap tier's lit meshes: the same light as above, worked out per vertex and without the
// shadow map, so a software rasteriser's fragments only blend a colour. The plain cubes that
// stand in for rounded ones have flat faces, so they light alike.
const char* const kLitVertexCheap = R"(
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
out vec3 vLight;
out float vRim;
flat out float vUnlit;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vec3 N = WorldNormal(model);
  vLight = SceneLight(N, w.xyz, 1.0);
  vRim = Rim(N, w.xyz);
  vUnlit = iParams.y;
  vUV = aUV;
  vColor = iColor;
  gl_Position = uViewProj * w;
}
)";

// Compiled three times: with TEXTURED and SEAM for meshes with a texture, with SEAM alone for
// the plain cubes that stand in for rounded ones, and with neither for the rest, so most
// fragments read no texel and work out no seam. The seam (uSeam of it) darkens a face towards
// its edges, where a rounded cube's edge would turn from the light: neighbouring cubes then
// still show their seams.
const char* const kLitFragmentCheap = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vLight;
in float vRim;
flat in float vUnlit;
uniform sampler2D uTex;
uniform vec4 uTexST;
uniform float uSeam;
out vec4 oColor;
void main() {
#ifdef TEXTURED
  vec4 albedo = texture(uTex, vUV * uTexST.xy + uTexST.zw) * vColor;
#else
  vec4 albedo = vColor;
#endif
  if (vUnlit > 0.5) {
    oColor = albedo;
    return;
  }
#ifdef SEAM
  vec2 edge = min(vUV, 1.0 - vUV);
  float seam = 1.0 - uSeam * (1.0 - smoothstep(0.0, 0.1, min(edge.x, edge.y)));
#else
  float seam = 1.0;
#endif
  oColor = vec4(min(albedo.rgb * vLight * seam + vRim, vec3(1.0)), albedo.a);
}
)";

// The cheap tier's untextured, unseamed meshes (the floor, spheres, cannons): the whole colour
// is worked out per vertex, so a fragment only takes one interpolated colour. Most of a
// battle frame's pixels are the floor's, so they cost no more than the interface's.
const char* const kPlainVertexCheap = R"(
uniform mat4 uViewProj;
out vec4 vShade;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  if (iParams.y > 0.5) {
    vShade = iColor;
  } else {
    vec3 N = WorldNormal(model);
    vShade = vec4(min(iColor.rgb * SceneLight(N, w.xyz, 1.0) + Rim(N, w.xyz), vec3(1.0)), iColor.a);
  }
  gl_Position = uViewProj * w;
}
)";

const char* const kPlainFragmentCheap = R"(
in vec4 vShade;
out vec4 oColor;
void main() { oColor = vShade; }
)";

const char* const kTexturedDefine = "#define TEXTURED\n";
const char* const kSeamDefine = "#define SEAM\n";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  gl_Position = uLightViewProj * model * vec4(aPos, 1.0);
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

const char* const kUnlitFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
  vec4 c = texture(uTex, vUV) * vColor;
  if (c.a < 0.004) discard;
  oColor = c;
}
)";

namespace {
GLuint Compile(GLenum type, std::initializer_list<const char*> parts, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(1, len)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string("shader compile failed: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

uint32_t Build(const char* vertex, const char* fragment, std::string& error) {
  return Build({vertex}, {fragment}, error);
}

uint32_t Build(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
               std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(1, len)));
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("shader link failed: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace Shaders
