#pragma once

/// Adds the managers' public fields to --dump-state (under their class names) while the game
/// scene exists. Returns the provider id for StateDump::RemoveProvider.
int RegisterGameStateReport();
