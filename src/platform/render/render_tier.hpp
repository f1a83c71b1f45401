#pragma once
#include <string>

/// How much the renderer spends on a frame. The full tier draws rounded cubes lit per pixel, a
/// 2048 shadow map with soft edges and 4x multisampling; the cheap tier, meant for software
/// OpenGL (Mesa's llvmpipe and softpipe), draws each mesh's low-detail stand-in (12-triangle
/// cubes with their seams shaded, spheres of a few pixels with 36 or 8 triangles) lit per vertex,
/// only what is in view, near runs first, with no shadow map and no multisampling.
enum class RenderTier { Full, Cheap };

/// What the user asked for: the tier that suits the driver, or one of them forced.
enum class RenderTierRequest { Auto, Full, Cheap };

namespace RenderTiers {
/// True when the driver's GL_RENDERER string names a software renderer.
bool IsSoftwareRenderer(const std::string& glRenderer);
/// The tier to draw with: a forced one as asked, else cheap on a software renderer.
RenderTier Choose(RenderTierRequest request, const std::string& glRenderer);
/// "auto", "full" or "cheap" to a request; false for anything else.
bool Parse(const std::string& text, RenderTierRequest& out);
const char* Name(RenderTier tier);
}  // namespace RenderTiers
