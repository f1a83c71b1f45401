#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/game_manager.hpp"
#include "meta/result_ui.hpp"
#include "meta/settings_ui.hpp"
#include "meta/stored_keys.hpp"
#include "meta/ui_manager.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/window.hpp"
#include "platform/scene/game_object.hpp"
#include "support/game_fixture.hpp"
#include "support/hidden_window.hpp"

// Every screen of the game drawn over the running game: its interface shares one texture page,
// so it draws in one call, or three where a scrolling list is clipped to its frame (the list
// and what follows it each open a call). A widget whose picture misses the page shows here
// as extra calls (the shop's wide strip of cannon icons once took the main menu to 40).
class ScreenDrawCallsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    std::string error;
    window = OpenHiddenWindow(error);
    ASSERT_TRUE(window) << error << " (tests draw with SDL_VIDEODRIVER=offscreen)";
    renderer = std::make_unique<GlRenderer>(RenderTierRequest::Cheap);
    ASSERT_TRUE(renderer->ok()) << renderer->error();
  }
  void TearDown() override {
    engine.UnloadScene();
    renderer.reset();
    window.reset();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.Step(Engine::kHeadlessFrame);
  }
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(ScreenDrawCallsTest, EveryScreenDrawsItsInterfaceInAFewCalls) {
  Keys::Coin.Set(1234);
  Keys::PercentUnlockTurret.Set(40);
  GameSetup setup;
  setup.autoplay = true;
  engine.LoadScene([&](Scene& s) { BuildGameScene(s, setup); });
  GameManager* gm = nullptr;
  ASSERT_TRUE(engine.RunUntil([&] { return (gm = GameManager::Instance) && gm->isShopping && gm->isLoadingMap; }, 600));
  GameObject* pilot = scene().Find("Autopilot");
  ASSERT_NE(pilot, nullptr);
  pilot->SetActive(false);  // the menus are looked at before the battle is played
  Run(1.3f);
  UIManager* ui = UIManager::Instance;
  ASSERT_NE(ui, nullptr);

  struct Screen {
    const char* name;
    std::function<void()> open;
    float settle;
    int uiCalls;  // at most
  };
  const Screen screens[] = {
      {"main menu", [] {}, 0.2f, 3},
      {"settings", [&] { ui->OnClick_OpenSettingsUI(); }, 0.3f, 3},
      {"shop", [&] { ui->settingsUI->OnClick_Exit(); ui->OnClick_OpenShop(); }, 0.3f, 3},
      {"ranking", [&] { ui->OnClick_CloseShop(); ui->OnClick_OpenResultUI(); }, 2.7f, 1},
      {"in game", [&] { ui->resultUI->OnClick_NextLevel(); pilot->SetActive(true); }, 4.5f, 1},
      {"complete", [&] { pilot->SetActive(false); scene().Find("CanonDiceGame")->SetActive(false);
                         ui->ShowCompleteUI(false); }, 1.5f, 1},
      {"level bonus", [&] { ui->Disable_All_Menu(); ui->ShowCompleteUI(true); }, 0.5f, 1},
      {"fail", [&] { ui->Show_FailUI(false); }, 1.2f, 1},
  };
  for (const Screen& sc : screens) {
    sc.open();
    Run(sc.settle);
    renderer->Render();
    const GlRenderer::Stats& st = renderer->stats();
    EXPECT_GE(st.uiDrawCalls, 1) << sc.name << " draws no interface";
    EXPECT_LE(st.uiDrawCalls, sc.uiCalls) << sc.name;
    EXPECT_LE(st.drawCalls, 30) << sc.name << ": the whole frame";
  }
}
