#pragma once
#include "platform/scene/component.hpp"

/// On a widget of a screen canvas: what lies under it is drawn, and takes presses, only inside
/// its rectangle (a paged view's neighbouring pages stay inside the view as they slide).
class RectMask2D : public Component {};
