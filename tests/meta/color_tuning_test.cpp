/*
 * Drives the in-game colour editing through real scene frames and checks which colour a swatch's
 * material ends up with. Each test opens the shared panel for a swatch, feeds colours to its
 * picker and steps a frame so that the edit reaches the material. It then ends the edit by
 * accepting or by pressing elsewhere. Colours are read back from the material itself, so the
 * starting one must be saved before the edit.
 */
#include <gtest/gtest.h>

#include "battle/canon_dice_game.hpp"
#include "game/developer_keys.hpp"
#include "game/game_manager.hpp"
#include "meta/color_picker_panel.hpp"
#include "meta/set_color.hpp"
#include "platform/scene/game_object.hpp"
#include "platform/scene/material.hpp"
#include "platform/ui/color_picker.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scene/menu_pilot.hpp"
#include "support/game_fixture.hpp"

// The game with --dev: the swatches and the shared picker panel are there.
class ColorTuningTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSetup setup;
    setup.dev = true;
    engine.LoadScene([setup](Scene& s) { BuildGameScene(s, setup); });
    Frames(2);
    panel = ColorPickerPanel::Instance;
    ASSERT_NE(panel, nullptr);
  }
  // The flag is static and outlives the scene, so it is cleared here to keep developer mode from
  // carrying over into the next test.
  void TearDown() override { DeveloperKeys::enabled = false; }
  // Gives null when the object is absent or has no SetColor.
  SetColor* Swatch(const std::string& name) {
    GameObject* go = scene().Find("Swatch_" + name);
    return go ? go->GetComponent<SetColor>() : nullptr;
  }
  static Color Of(const std::shared_ptr<Material>& m) { return m->GetColor("_Color"); }
  // A press and release at a point of the screen far from the panel.
  void PressOutside() {
    // Press and release each get a frame of their own, so the scene sees two separate pointer
    // states.
    Input::PointerDown(Vector2(4.0f, 4.0f));
    Frames(1);
    Input::PointerUp(Vector2(4.0f, 4.0f));
    Frames(1);
  }
  ColorPickerPanel* panel = nullptr;
};

TEST_F(ColorTuningTest, ThePickerChangesTheMaterialLiveAndAPressOutsidePutsTheOpeningColourBack) {
  SetColor* you = Swatch("YOU");
  ASSERT_NE(you, nullptr);
  const Color opened = Of(you->chooseMaterial);
  you->EditColor();
  ASSERT_TRUE(panel->isOpen());
  const Color steps[] = {{0.9f, 0.1f, 0.1f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.1f, 0.2f, 0.9f, 1.0f}};
  for (const Color& c : steps) {
    panel->ColorBrain->Pick(c);
    Frames(1);
    EXPECT_EQ(Of(you->chooseMaterial), c);
    EXPECT_EQ(you->thisImage->color, c);
  }
  // A press on the panel itself is part of the edit.
  panel->ColorBrain->Pick(steps[0]);
  const Vector2 inside = ScreenCenterOf(panel->Panel);
  Input::PointerDown(inside);
  Frames(1);
  Input::PointerUp(inside);
  Frames(1);
  EXPECT_TRUE(panel->isOpen());
  PressOutside();
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(Of(you->chooseMaterial), opened);
  // Closed, the picker no longer reaches the material.
  panel->ColorBrain->Pick(steps[1]);
  // Frames must pass here, or a late write from the picker would go unnoticed.
  Frames(2);
  EXPECT_EQ(Of(you->chooseMaterial), opened);
}

TEST_F(ColorTuningTest, AcceptKeepsTheColourWithTheMaterialsOwnAlphaAndTheFollowerAtFullOpacity) {
  SetColor* you = Swatch("YOU");
  ASSERT_NE(you->chooseMaterial2, nullptr);
  you->EditColor();
  // The picked alpha of 0.5 differs from the 1 expected below, so copying the whole picked colour
  // would fail the test.
  panel->ColorBrain->Pick(Color(0.3f, 0.6f, 0.9f, 0.5f));
  Frames(1);
  panel->Accept();
  Frames(1);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_EQ(Of(you->chooseMaterial), Color(0.3f, 0.6f, 0.9f, 1.0f));
  EXPECT_EQ(Of(you->chooseMaterial2), Color(0.3f, 0.6f, 0.9f, 1.0f));
  // Once accepted, the colour must survive a press that would have undone an open edit.
  PressOutside();
  EXPECT_EQ(Of(you->chooseMaterial), Color(0.3f, 0.6f, 0.9f, 1.0f));
}

TEST_F(ColorTuningTest, AnotherSwatchOpensOnItsOwnColourNotTheLastEditsAndAPressOnItUndoesTheFirst) {
  SetColor* you = Swatch("YOU");
  SetColor* blue = Swatch("BLUE");
  const Color youBefore = Of(you->chooseMaterial), blueBefore = Of(blue->chooseMaterial);
  you->EditColor();
  panel->ColorBrain->Pick(Color(1, 0, 0, 1));
  Frames(1);
  // The press that reaches the second swatch lies outside the panel: the first edit is undone.
  const Vector2 at = ScreenCenterOf(blue->gameObject()->GetComponent<RectTransform>());
  Input::PointerDown(at);
  Frames(1);
  // EditColor is not called for this swatch: the pointer press and release alone must open the
  // panel on it.
  Input::PointerUp(at);
  Frames(2);
  EXPECT_EQ(Of(you->chooseMaterial), youBefore);
  ASSERT_TRUE(panel->isOpen());
  EXPECT_EQ(Of(blue->chooseMaterial), blueBefore);
  EXPECT_EQ(panel->ColorBrain->CurrentColor(), blueBefore);
}
