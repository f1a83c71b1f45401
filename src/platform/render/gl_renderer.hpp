#pragma once
#include <memory>
#include <string>

#include "platform/app/engine_system.hpp"
#include "platform/assets/texture2d.hpp"
#include "platform/core/math.hpp"
#include "platform/render/render_tier.hpp"

/// Draws the current scene through Camera::main and the screen canvases on top, at the end of
/// every frame, into an off-screen target of Screen::width x Screen::height pixels (the window
/// shows it with Present). Needs a current OpenGL 3.3 core context; headless runs never make one.
///
/// Opaque meshes are sorted by mesh, material and texture and drawn instanced (colour overrides
/// travel per instance), so a board of thousands of cubes costs a handful of draw calls. The
/// first directional light gives soft shadows from a shadow map fitted to the casters in view;
/// the first spot light adds its cone. Blended things (lines, trails, sprites, particles, world
/// text and world-space canvases) follow, back to front, then the screen canvases.
class GlRenderer : public EngineSystem {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;       // mesh instances drawn in the main pass
    int meshBatches = 0;     // instanced calls in the main pass
    int uiDrawCalls = 0;
    long triangles = 0;
  };

  /// Reads the driver's name and picks the tier (see render_tier.hpp).
  explicit GlRenderer(RenderTierRequest tier = RenderTierRequest::Auto);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// False when the context lacks what the renderer needs; error() says what.
  bool ok() const;
  const std::string& error() const;

  /// Light of the sky on surfaces facing up and of the ground on surfaces facing down.
  Color ambientSky{0.56f, 0.60f, 0.68f, 1.0f};
  Color ambientGround{0.38f, 0.36f, 0.42f, 1.0f};

  void EndOfFrame() override { Render(); }
  void OnSceneTeardown() override;

  /// Draws one frame of the current scene into the off-screen target.
  void Render();
  /// Binds the last frame for drawing over it (developer panels) and gives its size in pixels;
  /// false when there is none.
  bool BindFrameForOverlay(int& width, int& height);
  /// Copies the last frame to the window's framebuffer (the caller swaps buffers).
  void Present(int windowWidth, int windowHeight);
  /// Waits until the GPU has finished every frame asked of it (benchmarks time whole frames).
  void Finish() const;
  /// The last frame's pixels (rows bottom-up, as Texture2D keeps them).
  Texture2D ReadPixels() const;
  const Stats& stats() const;
  RenderTier tier() const;
  /// The driver's GL_RENDERER string.
  const std::string& driverName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
