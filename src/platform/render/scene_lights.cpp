/*
 * Chooses the frame's sun and spot light and writes them, with the camera, ambient and shadow
 * values, into a lit program. FindLights has to run before SetLightUniforms, and both ambient
 * pointers must be set by then, since they are read without a check.
 */
#include "platform/render/scene_lights.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/scene.hpp"

void SceneLights::FindLights() {
  // Cleared on each call, so a light that was hidden or removed is not kept from the last frame.
  sun = nullptr;
  spot = nullptr;
  for (const Light* l : Light::All()) {
    if (!l->isVisible() || (Scene::current && l->gameObject()->scene() != Scene::current)) continue;
    if (l->type == Light::Type::Directional && !sun) sun = l;
    if (l->type == Light::Type::Spot && !spot) spot = l;
  }
}

void SceneLights::SetLightUniforms(GLuint program) const {
  glUseProgram(program);
  // A name the program does not use gives location -1, which glUniform calls ignore, so one
  // routine serves programs with different uniforms.
  auto loc = [&](const char* n) { return glGetUniformLocation(program, n); };
  glUniformMatrix4fv(loc("uViewProj"), 1, GL_FALSE, &view_.viewProj[0][0]);
  // Maps clip space's -1..1 to the 0..1 of texture coordinates and stored depth: -1 becomes 0, and
  // 1 becomes 1.
  Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
  Matrix4x4 shadowMatrix = bias * shadow_.lightViewProj;
  glUniformMatrix4fv(loc("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
  glUniform1f(loc("uNormalOffset"), shadow_.shadowOn ? shadow_.shadowTexelWorld * 1.5f : 0.0f);
  // Texture unit 0 is where MeshBatcher binds the mesh's texture; unit 1 is for the shadow map.
  glUniform1i(loc("uTex"), 0);
  glUniform1i(loc("uShadow"), 1);
  // Without a sun the direction is only a placeholder: the colour below is black, so it adds no
  // light.
  Vector3 sunDir = sun ? sun->transform()->forward() : Vec3::Normalized(Vector3(0.3f, -1.0f, 0.5f));
  Color sunColor = sun ? sun->color : Color(0.0f, 0.0f, 0.0f);
  float sunI = sun ? sun->intensity * 0.5f : 0.0f;
  glUniform3f(loc("uSunDir"), sunDir.x, sunDir.y, sunDir.z);
  glUniform3f(loc("uSunColor"), sunColor.r * sunI, sunColor.g * sunI, sunColor.b * sunI);
  glUniform1f(loc("uShadowOn"), shadow_.shadowOn ? 1.0f : 0.0f);
  glUniform1f(loc("uShadowStrength"), sun ? Mathf::Clamp01(sun->shadowStrength) : 0.0f);
  // Soft shadows: 3 x 3 bilinear taps 1.5 texels apart, a smooth edge for a ninth of the cost of a wide kernel.
  glUniform1f(loc("uShadowTexel"), 1.5f / static_cast<float>(shadow_.shadowSize));
  const bool soft = sun && sun->shadows == Light::Shadows::Soft && tier_ == RenderTier::Full;
  // The shader loops from -uPcf to uPcf both ways, so 1 means nine taps and 0 a single one.
  glUniform1i(loc("uPcf"), soft ? 1 : 0);
  glUniform3f(loc("uSky"), ambientSkyRef->r, ambientSkyRef->g, ambientSkyRef->b);
  glUniform3f(loc("uGround"), ambientGroundRef->r, ambientGroundRef->g, ambientGroundRef->b);
  glUniform3f(loc("uCamPos"), view_.camPos.x, view_.camPos.y, view_.camPos.z);
  if (spot) {
    Vector3 sp = spot->transform()->position(), sd = spot->transform()->forward();
    // Half the full angle is the cone's edge, and 70% of that is where the fade begins: 60 degrees
    // gives cos 30 = 0.866 outer and cos 21 = 0.934 inner. The clamp keeps the two apart for
    // smoothstep.
    float outer = std::cos(Mathf::Clamp(spot->spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float inner = std::cos(Mathf::Clamp(spot->spotAngle, 1.0f, 179.0f) * 0.35f * Mathf::Deg2Rad);
    float k = std::max(0.0f, spot->intensity) * 0.09f;
    glUniform3f(loc("uSpotPos"), sp.x, sp.y, sp.z);
    glUniform3f(loc("uSpotDir"), sd.x, sd.y, sd.z);
    glUniform3f(loc("uSpotColor"), spot->color.r * k, spot->color.g * k, spot->color.b * k);
    glUniform2f(loc("uSpotCos"), outer, inner);
    glUniform1f(loc("uSpotRange"), spot->range);
  } else {
    // Uniforms persist in the program, so without this a spot light that has gone would keep
    // lighting the scene.
    glUniform3f(loc("uSpotColor"), 0, 0, 0);
    glUniform1f(loc("uSpotRange"), 1.0f);
  }
}
