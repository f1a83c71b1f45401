#pragma once
#include "platform/scene/behaviour.hpp"

/// Marks the cannon that plays challenge levels; it has no behaviour of its own.
class PlayerChallenge : public Behaviour {};
