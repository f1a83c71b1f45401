#pragma once
#include <string>

#include "platform/scene/scene.hpp"
#include "scene/screen_prefabs.hpp"

class PixelArt;

/// The pixel-art bonus's scenery: the cell and block templates with their pools, the carrier
/// figure, the two storages, the finish sweep and the floor, then its two screens and the
/// joystick. The pictures are the ones compiled into the generated content at build time.
namespace PixelArtPrefabs {
/// Builds the controller's scene objects under root (the controller's object).
void BuildScene(Scene& scene, PixelArt& pixelArt, Transform* cameraMain, Transform* offsetCamera);
/// Builds the reward panel, the in-play display and the joystick on the canvas; the reward
/// panel's video and decline buttons are added to out's lists for the pilot.
void BuildScreens(Scene& scene, PixelArt& pixelArt, Transform* canvas, ScreenPrefabs::Interface& out);
/// Loads the compiled pictures named in folder/index.json into the controller; returns the
/// number kept (a picture that cannot be read is reported by name and left out).
int LoadPictures(PixelArt& pixelArt, const std::string& folder);
}  // namespace PixelArtPrefabs
