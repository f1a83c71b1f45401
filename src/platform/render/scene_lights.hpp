#pragma once
#include <epoxy/gl.h>

#include "platform/core/math.hpp"
#include "platform/render/camera_view.hpp"
#include "platform/render/render_tier.hpp"
#include "platform/render/shadow_pass.hpp"

class Light;

/// The lights the lit programs see: the first directional light of the scene (the sun, whose
/// shadow map ShadowPass draws) and its first spot light, with the sky and ground ambient, set
/// as each lit program's uniforms once a frame.
struct SceneLights {
  SceneLights(const CameraView& view, const ShadowPass& shadow, const RenderTier& tier)
      : view_(view), shadow_(shadow), tier_(tier) {}

  const Light* sun = nullptr;
  const Light* spot = nullptr;
  const Color* ambientSkyRef = nullptr;
  const Color* ambientGroundRef = nullptr;

  /// Picks this frame's sun and spot light from the current scene's visible lights.
  void FindLights();
  /// The camera, light and shadow uniforms of a lit program (it is left in use).
  void SetLightUniforms(GLuint program) const;

 private:
  const CameraView& view_;
  const ShadowPass& shadow_;
  const RenderTier& tier_;
};
