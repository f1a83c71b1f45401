/*
 * Fits an orthographic light view around the shadow casters, cut to the camera's range, and draws
 * their depth into a texture for the lighting to compare against. Init must run with a GL context
 * current before RenderShadows. Each RenderShadows call first clears shadowOn and sets it only
 * after drawing; after an early return lightViewProj and shadowTexelWorld keep their earlier
 * values, so readers must check shadowOn.
 */
#include "platform/render/shadow_pass.hpp"

#include <algorithm>

#include "platform/render/camera_view.hpp"
#include "platform/scene/camera.hpp"
#include "platform/scene/light.hpp"
#include "platform/scene/transform.hpp"

namespace {
constexpr float kShadowDistance = 120.0f;
}  // namespace

bool ShadowPass::Init(std::string& error) {
  shadowSize = tier_ == RenderTier::Cheap ? kShadowSizeCheap : kShadowSizeFull;
  // The shadow map: depth compared in the sampler, bilinear so each tap is already soft.
  glGenTextures(1, &shadowTex);
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // No colour is attached; with a draw or read buffer still selected, the completeness check below
  // could fail.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map target is not supported";
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

void ShadowPass::Destroy() {
  glDeleteTextures(1, &shadowTex);
  glDeleteFramebuffers(1, &shadowFbo);
}

void ShadowPass::RenderShadows(const Light* sun, const Camera* cam, std::vector<MeshItem>& opaque,
                               const std::vector<InstanceData>& instanceData) {
  shadowOn = false;
  if (tier_ == RenderTier::Cheap) return;  // the cheap tier's lighting has no shadow map
  if (!sun || sun->shadows == Light::Shadows::None || sun->shadowStrength <= 0.0f) return;
  const Quaternion rot = sun->transform()->rotation();
  const Quaternion inv = Quat::Inverse(rot);
  // Light-space box of the casters (by bounding spheres), cut to what the camera can see.
  Vector3 lo(1e30f), hi(-1e30f);
  int casters = 0;
  for (const MeshItem& it : opaque) {
    if (!it.castShadows) continue;
    const Matrix4x4& m = instanceData[it.data].model;
    const Bounds& b = (*it.mesh)->bounds;
    Vector3 c(m * Vector4(b.center, 1.0f));
    // The longest axis scale keeps the sphere around the mesh under uneven scaling: extents (1, 1,
    // 1) scaled by (1, 2, 1) give 1.73 * 2 = 3.46.
    float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    float radius = glm::length(b.extents) * scale;
    Vector3 l = inv * c;
    lo = glm::min(lo, l - Vector3(radius));
    hi = glm::max(hi, l + Vector3(radius));
    ++casters;
  }
  if (!casters) return;
  // The camera's view out to the shadow distance, in light space.
  float tanY = cam->halfTangentY(), tanX = cam->halfTangentX();
  float far = std::min(cam->farClipPlane, kShadowDistance);
  Vector3 vlo(1e30f), vhi(-1e30f);
  const Transform* ct = cam->transform();
  for (float d : {cam->nearClipPlane, far})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        // With tanX 0.25 and d 120 the corner lies 30 to the side; all eight corners count, since
        // the light may be turned any way.
        Vector3 w = ct->TransformPoint(Vector3(sx * tanX * d, sy * tanY * d, d));
        Vector3 l = inv * w;
        vlo = glm::min(vlo, l);
        vhi = glm::max(vhi, l);
      }
  // Only x and y are cut. Depth keeps the casters' full range, so one between the sun and the
  // visible area still throws its shadow in.
  lo.x = std::max(lo.x, vlo.x);
  lo.y = std::max(lo.y, vlo.y);
  hi.x = std::min(hi.x, vhi.x);
  hi.y = std::min(hi.y, vhi.y);
  if (hi.x <= lo.x || hi.y <= lo.y) return;
  lo.z -= 1.0f;
  hi.z += 1.0f;

  // glm::ortho looks down -Z, so z is flipped for lo.z and hi.z to serve as near and far
  // distances.
  Matrix4x4 lightView = kFlipZ * glm::mat4_cast(inv);
  Matrix4x4 lightProj = glm::ortho(lo.x, hi.x, lo.y, hi.y, lo.z, hi.z);
  lightViewProj = lightProj * lightView;
  // The longer side gives the coarser texel: a 40 by 30 box in 2048 texels makes 40 / 2048, about
  // 0.02.
  shadowTexelWorld = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(shadowSize);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, shadowSize, shadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(programs_.depthProgram);
  glUniformMatrix4fv(glGetUniformLocation(programs_.depthProgram, "uLightViewProj"), 1, GL_FALSE, &lightViewProj[0][0]);
  batcher_.DrawBatches(opaque, instanceData, true, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The framebuffer, viewport and disabled culling are not restored here, so the next pass must
  // set its own.
  shadowOn = true;
}
