/*
 * Compiles and links the GL programs from the sources in Shaders, with the tier deciding which
 * stage works out the scene's light. A build stops at the first program that fails, and handles
 * made before it stay set for Destroy.
 */
#include "platform/render/render_programs.hpp"

#include "platform/render/shaders.hpp"

bool RenderPrograms::BuildLit(RenderTier tier, std::string& error) {
  const bool cheap = tier == RenderTier::Cheap;
  using namespace Shaders;
  // GLSL wants #version first, so kVersion leads, and kSceneLight precedes the stage that calls
  // it: vertex in the cheap tier, fragment in the full one.
  litProgram = cheap ? Shaders::Build({kVersion, kInstancedMeshInputs, kSceneLight, kLitVertexCheap},
                                      {kVersion, kTexturedDefine, kSeamDefine, kLitFragmentCheap}, error)
                     : Shaders::Build({kVersion, kInstancedMeshInputs, kLitVertex}, {kVersion, kSceneLight, kLitFragment}, error);
  if (!litProgram) return false;
  plainProgram = cheap ? Shaders::Build({kVersion, kInstancedMeshInputs, kSceneLight, kPlainVertexCheap},
                                        {kVersion, kPlainFragmentCheap}, error)
                       : litProgram;
  if (!plainProgram) return false;
  seamProgram = cheap ? Shaders::Build({kVersion, kInstancedMeshInputs, kSceneLight, kLitVertexCheap},
                                       {kVersion, kSeamDefine, kLitFragmentCheap}, error)
                      : litProgram;
  if (!seamProgram) return false;
  return true;
}

bool RenderPrograms::BuildDepthAndUnlit(std::string& error) {
  using namespace Shaders;
  depthProgram = Shaders::Build(kDepthVertex, kDepthFragment, error);
  if (!depthProgram) return false;
  unlitProgram = Shaders::Build(kUnlitVertex, kUnlitFragment, error);
  if (!unlitProgram) return false;
  return true;
}

void RenderPrograms::Destroy() {
  // In the full tier these handles equal litProgram, which must be deleted only once; GL ignores a
  // handle that is 0.
  if (plainProgram != litProgram) glDeleteProgram(plainProgram);
  if (seamProgram != litProgram) glDeleteProgram(seamProgram);
  glDeleteProgram(litProgram);
  glDeleteProgram(depthProgram);
  glDeleteProgram(unlitProgram);
}
