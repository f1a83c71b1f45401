#include "scene/battle_messages.hpp"

#include <algorithm>

#include "battle/canon_dice_game.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/tween/ease.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/text.hpp"
#include "scene/ui_builder.hpp"

namespace {
// How long a kill's banner shows.
constexpr float kKillBannerSeconds = 3.0f;
}  // namespace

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
  cdg.killAnim = cdg.killText->gameObject()->AddComponent<Animator>();
  // A kill is news for a moment: the banner pops in, holds and fades out, instead of sitting over
  // the far cannons' labels for the rest of the level.
  Text* kill = cdg.killText;
  const Color ink = kill->color, edge = kill->outlineColor;
  cdg.killAnim->AddClip("Active", {kKillBannerSeconds, [kill, ink, edge](Animator& a, float t) {
                                     const float popped = std::min(t * kKillBannerSeconds / 0.4f, 1.0f);
                                     a.transform()->SetLocalScale(a.baseScale() * Easing::Evaluate(Ease::OutQuad, popped));
                                     const float shown = t >= 1.0f ? 1.0f : std::clamp((1.0f - t) / 0.15f, 0.0f, 1.0f);
                                     kill->color = Color(ink.r, ink.g, ink.b, ink.a * shown);
                                     kill->outlineColor = Color(edge.r, edge.g, edge.b, edge.a * shown);
                                     if (t >= 1.0f) kill->text.clear();
                                   }});
}
