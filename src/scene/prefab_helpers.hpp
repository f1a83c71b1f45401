#pragma once
// Small pieces the templates build their models from.
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/scene/material.hpp"
#include "platform/scene/scene.hpp"

/// A material of one colour, lit unless asked otherwise.
std::shared_ptr<Material> Paint(const Color& c, const std::string& name, bool unlit = false);

/// A box of the built-in cube mesh: centred at centre in parent, size its scale.
GameObject* Block(Scene& scene, const std::string& name, Transform* parent, const Vector3& centre, const Vector3& size,
                  const std::shared_ptr<Material>& paint);
