/*
 * Creates and frees the framebuffers a frame is drawn into, remaking them when the requested size
 * differs from the one held. The resolve target is built in both tiers; the multisampled one is
 * added only where it works, and msFbo and samples stay 0 otherwise.
 */
#include "platform/render/render_targets.hpp"

#include <algorithm>

// GL ignores the name 0 in these deletes, so this also works before the first build or without a
// multisampled target. Zeroing the size makes the next EnsureTargets build again, since it asks
// for at least 1 x 1.
void RenderTargets::DestroyTargets() {
  GLuint fbos[] = {msFbo, resolveFbo};
  glDeleteFramebuffers(2, fbos);
  GLuint rbs[] = {msColor, msDepth, resolveDepth};
  glDeleteRenderbuffers(3, rbs);
  glDeleteTextures(1, &resolveColor);
  msFbo = resolveFbo = msColor = msDepth = resolveDepth = resolveColor = 0;
  targetW = targetH = 0;
}

void RenderTargets::EnsureTargets(int w, int h, RenderTier tier) {
  // Clamped before the comparison, so a 0 x 0 window matches the 1 x 1 targets already made
  // instead of remaking them at each call.
  w = std::max(1, w);
  h = std::max(1, h);
  // Only the size is compared: a new tier at the same size needs DestroyTargets first.
  if (w == targetW && h == targetH) return;
  DestroyTargets();
  targetW = w;
  targetH = h;

  glGenTextures(1, &resolveColor);
  glBindTexture(GL_TEXTURE_2D, resolveColor);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The cheap tier draws straight into this target and uses no stencil: a plain float depth
  // saves a software rasteriser the masking that keeps stencil bits beside 24-bit depth.
  const bool cheap = tier == RenderTier::Cheap;
  glGenRenderbuffers(1, &resolveDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, cheap ? GL_DEPTH_COMPONENT32F : GL_DEPTH24_STENCIL8, w, h);
  glGenFramebuffers(1, &resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
  // The attachment point has to fit the format chosen above: the cheap tier's depth has no stencil
  // part.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, cheap ? GL_DEPTH_ATTACHMENT : GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            resolveDepth);

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // At most 4 samples: a driver limit of 8 gives 4, a limit of 2 gives 2, and a limit of 1 falls
  // through to no multisampling.
  samples = cheap ? 0 : std::min(4, static_cast<int>(maxSamples));
  if (samples >= 2) {
    glGenRenderbuffers(1, &msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // No multisampling here: draw straight into the resolve target.
      glDeleteFramebuffers(1, &msFbo);
      GLuint rbs[] = {msColor, msDepth};
      glDeleteRenderbuffers(2, rbs);
      msFbo = msColor = msDepth = 0;
      samples = 0;
    }
  } else {
    samples = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
