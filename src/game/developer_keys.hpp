#pragma once

/// Developer keys (win, lose, erase the store, coins, skip) act only when the game was started
/// with --dev: on a desktop a stray key must not erase a player's progress.
struct DeveloperKeys {
  static inline bool enabled = false;
};
