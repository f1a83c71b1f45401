#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/gl_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/camera.hpp"
#include "support/hidden_window.hpp"
#include "support/scene_fixture.hpp"

/// A hidden 540 x 960 window (the offscreen video driver in tests) with a renderer drawing the
/// fixture's scene; Draw renders one frame and returns its pixels. The renderer draws the full
/// tier, whatever the driver, unless a test asks for another before SetUp.
class RenderTest : public SceneTest {
 protected:
  void SetUp() override {
    std::string error;
    window = OpenHiddenWindow(error);
    ASSERT_TRUE(window) << error << " (tests draw with SDL_VIDEODRIVER=offscreen)";
    renderer = std::make_unique<GlRenderer>(tier);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }
  void TearDown() override {
    engine.UnloadScene();
    renderer.reset();
    window.reset();
  }

  Texture2D Draw() {
    window->PumpEvents();
    engine.Step();
    renderer->Render();
    return renderer->ReadPixels();
  }
  /// Saves a frame next to the other test output, for a person to look at.
  static void Keep(const Texture2D& frame, const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    if (frame.SavePNG(path)) std::printf("frame saved to %s\n", path.c_str());
  }

  RenderTierRequest tier = RenderTierRequest::Full;
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};
