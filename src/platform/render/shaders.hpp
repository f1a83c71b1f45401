#pragma once
#include <cstdint>
#include <string>

/// GLSL 3.30 sources of the renderer's programs and a compile helper.
namespace Shaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kLitVertexCheap;
extern const char* const kLitFragmentCheap;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;

/// Compiles and links a program; 0 with error set to the driver's log on failure.
uint32_t Build(const char* vertex, const char* fragment, std::string& error);
}  // namespace Shaders
