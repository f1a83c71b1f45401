#pragma once

class CanonDiceGame;

/// The pieces are handed their battle (and the board's looks) instead of looking them up, so a
/// battle built without what they are handed must fail when the scene is built, by name, rather
/// than in play. Throws std::logic_error naming the first thing missing.
void CheckBattleWiring(const CanonDiceGame& cdg);
