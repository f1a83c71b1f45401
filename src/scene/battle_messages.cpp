/*
 * Creates the three battle texts under the given panel and hands them to the battle object. The
 * finish banner has fixed words and starts hidden, while the other two start visible but empty,
 * each with an Animator beside its text.
 */
#include "scene/battle_messages.hpp"

#include "battle/canon_dice_game.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "scene/ui_builder.hpp"

void BattleMessages::Build(Scene& scene, CanonDiceGame& cdg, Transform* panel) {
  using namespace UIBuilder;
  const Vector2 centre(0.5f, 0.5f), top(0.5f, 1.0f);
  Text* finish = Label(scene, panel, "FinishText", "TIME'S UP!", centre, Vector2(0, 260), Vector2(1000, 200), 130,
                       Palette::Accent);
  Outline(finish, 6.0f);
  finish->gameObject()->SetActive(false);
  cdg.finishText = finish->gameObject();

  // The caption keeps its object shown and waits empty; its "Active" trigger pops it in.
  cdg.resultText = Label(scene, panel, "ResultText", "", centre, Vector2(0, 260), Vector2(1000, 200), 120, Palette::Paper);
  Outline(cdg.resultText, 6.0f);
  cdg.resultText->gameObject()->AddComponent<Animator>();

  cdg.killText = Label(scene, panel, "KillText", "", top, Vector2(0, -470), Vector2(1000, 90), 56, Palette::Paper);
  Outline(cdg.killText);
  // The battle gets this animator directly; the caption's animator is not stored, so it has to be
  // fetched from the caption's object.
  cdg.killAnim = cdg.killText->gameObject()->AddComponent<Animator>();
}
