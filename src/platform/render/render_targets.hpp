#pragma once
#include <epoxy/gl.h>

#include "platform/render/render_tier.hpp"

/// The off-screen targets a frame is drawn into: a multisampled one drawn into, resolved into a
/// plain one that is read back, shown and drawn over. The cheap tier, or a driver that cannot
/// multisample, draws straight into the plain one. Made again whenever the screen's size changes.
struct RenderTargets {
  int targetW = 0, targetH = 0, samples = 0;
  GLuint msFbo = 0, msColor = 0, msDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0, resolveDepth = 0;

  /// Makes targets of w x h pixels (at least 1 x 1) unless they are that size already.
  void EnsureTargets(int w, int h, RenderTier tier);
  void DestroyTargets();
};
