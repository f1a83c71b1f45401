#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

/// GLSL 3.30 sources of the renderer's programs and a compile helper.
namespace Shaders {
/// The lit programs are built from parts: the version line, then the instanced-mesh inputs (vertex
/// stage) and the scene's light (the stage that lights: fragment in the full tier, vertex in the
/// cheap one), then the stage's own source.
extern const char* const kVersion;
extern const char* const kInstancedMeshInputs;
extern const char* const kSceneLight;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLitVertexCheap;
extern const char* const kLitFragmentCheap;
extern const char* const kPlainVertexCheap;
extern const char* const kPlainFragmentCheap;
/// Put before kLitFragmentCheap for meshes that read their texture, and for shaded seams.
extern const char* const kTexturedDefine;
extern const char* const kSeamDefine;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;

/// Compiles and links a program; 0 with error set to the driver's log on failure.
uint32_t Build(const char* vertex, const char* fragment, std::string& error);
/// The same from sources in parts, each stage's parts compiled as one text in order.
uint32_t Build(std::initializer_list<const char*> vertex, std::initializer_list<const char*> fragment,
               std::string& error);
}  // namespace Shaders
