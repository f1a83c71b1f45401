#pragma once

class CanonDiceGame;
class Scene;
class Transform;

namespace BattleMessages {
/// The battle's messages on the in-game screen, wired into the battle controller: the finish
/// banner ("TIME'S UP!") and the verdict caption of a time-out, and the kill message.
void Build(Scene& scene, CanonDiceGame& cdg, Transform* panel);
}  // namespace BattleMessages
