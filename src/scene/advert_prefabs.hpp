#pragma once

class Button;
class Scene;
class SimulatedAdMediation;

/// The simulated service's own screens: the full-screen advert panel (over everything, also the
/// pause overlay) and the banner strip along the bottom edge.
namespace AdvertPrefabs {
/// Builds both and hands them to the service; returns the panel's close button.
Button* Build(Scene& scene, SimulatedAdMediation& service);
}  // namespace AdvertPrefabs
