#pragma once
#include <epoxy/gl.h>

#include <string>

#include "platform/render/render_tier.hpp"

/// The renderer's GL programs, built for its tier: the lit ones for meshes, the depth-only one
/// of the shadow pass and the unlit one for billboards, text and the interface.
struct RenderPrograms {
  // The cheap tier lights untextured meshes with plainProgram, which reads no texture, and the
  // untextured stand-ins for rounded cubes with seamProgram (see kLitFragmentCheap); in the
  // full tier all three are the same program.
  GLuint litProgram = 0, plainProgram = 0, seamProgram = 0, depthProgram = 0, unlitProgram = 0;

  /// Compile and link the lit programs, then the depth and unlit ones; false with error set to
  /// the driver's log when one fails.
  bool BuildLit(RenderTier tier, std::string& error);
  bool BuildDepthAndUnlit(std::string& error);
  void Destroy();
};
