/*
 * Drives the battle controller to a verdict by a time-out, a bot's death, the user's death or a
 * direct bonus win, then checks the flags and objects it leaves, and for some endings the stored
 * map index and the trace. A test lays out its board, triggers the ending and runs the engine
 * forward, because parts of an ending wait on game time. Player 0 is the user and the others are
 * bots.
 */
#include <gtest/gtest.h>

#include "board/percent_on_floor.hpp"
#include "platform/store/player_prefs.hpp"
#include "players/bullet_fixture.hpp"

class ResultTest : public ShotTest {
 protected:
  ResultTest() { BuildVerdict(); }
  void SetUpAgain() {
    Build();
    BuildVerdict();
  }
  void BuildVerdict() {
    finish = scene().CreateGameObject("Finish");
    finish->SetActive(false);
    cdg->finishText = finish;
    GameObject* caption = scene().CreateGameObject("Result");
    cdg->resultText = caption->AddComponent<Text>();
    captionAnim = caption->AddComponent<Animator>();
    // Markers are appended here and later read by player index, so they must go into an empty
    // array, and a board whose shares are checked can have four players at most.
    for (int k = 0; k < 4; ++k) {
      GameObject* go = scene().CreateGameObject("Percent" + std::to_string(k));
      auto* marker = go->AddComponent<PercentOnFloor>();
      marker->crown = scene().CreateGameObject("Crown", go->transform());
      marker->nocrown = scene().CreateGameObject("NoCrown", go->transform());
      go->SetActive(false);
      cdg->percentOnFloorArray.push_back(marker);
    }
  }

  /// Players 0..counts-1 around the board, each owning counts[k] cubes laid out in its own row.
  void Board(const std::vector<int>& counts) {
    for (size_t k = 0; k < counts.size(); ++k) {
      const float side = k % 2 == 0 ? -1.0f : 1.0f;
      MakePlayer(static_cast<int>(k), Vector3(side * 40.0f, 1.0f, static_cast<float>(k) * 10.0f), Vec3::forward);
      // Rows hold twenty cubes and players start 6 apart, so 50 cubes fill offsets 0 to 2 and stay
      // clear of the next player's; past 120 they would overlap.
      for (int i = 0; i < counts[k]; ++i)
        MakeCube(static_cast<float>(i % 20), static_cast<float>(k) * 6.0f + static_cast<float>(i / 20), static_cast<int>(k));
    }
  }

  GameObject* finish = nullptr;
  Animator* captionAnim = nullptr;
};

TEST_F(ResultTest, TheTimeOutVerdictGoesToTheLargestShareAndATieCountsForTheUser) {
  struct Case {
    std::vector<int> counts;
    // Percent of the cubes on the board: 40 of 90 is 44.4 and shows as 44, 50 of 130 is 38.46 and
    // shows as 38. Players level at the top all get a crown, though the caption names one winner.
    std::vector<int> shown;
    std::vector<bool> crowns;
    const char* caption;
    bool win;
  } cases[] = {
      {{40, 40, 10, 0}, {44, 44, 11, 0}, {true, true, false, false}, "YOU WIN", true},
      {{30, 50, 50}, {23, 38, 38}, {false, true, true}, "Blue WIN", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    engine.UnloadScene();
    SetUpAgain();
    Board(c.counts);
    cdg->TimeOut_CheckWhoWin();
    cdg->TimeOut_CheckWhoWin();  // a second time-out does nothing
    EXPECT_TRUE(cdg->isTimeOut);
    EXPECT_TRUE(finish->activeSelf());
    // The verdict comes in stages: 2.4 s in, the finish sign is gone and the shares stand; by 3.9
    // s the caption is up, and by 4.4 s the level is complete.
    engine.RunFor(1.2f + 1.2f);
    EXPECT_FALSE(finish->activeSelf());
    for (size_t k = 0; k < c.counts.size(); ++k) {
      PercentOnFloor* m = cdg->percentOnFloorArray[k];
      EXPECT_EQ(m->percentIndex, c.shown[k]) << "player " << k;
      EXPECT_EQ(m->crown->activeSelf(), c.crowns[k]) << "player " << k;
    }
    // A player without cubes shows its share by its cannon; the world's origin can lie off the board.
    if (c.counts.size() == 4) {
      EXPECT_EQ(cdg->percentOnFloorArray[3]->transform()->position(), cdg->listPlayer[3]->transform()->position());
    }
    engine.RunFor(1.5f);
    EXPECT_EQ(cdg->resultText->text, c.caption);
    // A single trigger shows that the second time-out started no second sequence.
    EXPECT_EQ(captionAnim->TriggerCount("Active"), 1);
    engine.RunFor(0.5f);
    EXPECT_EQ(cdg->isWinfunc, c.win);
    EXPECT_TRUE(gm->isComplete);
    const std::string trace = Trace::TakeCaptured();
    EXPECT_EQ(CountEvents(trace, "level_end"), 1);
    EXPECT_NE(trace.find(c.win ? "\"result\":\"win\"" : "\"result\":\"lose\""), std::string::npos);
    EXPECT_NE(trace.find("\"reason\":\"timeout\""), std::string::npos);
  }
}

TEST_F(ResultTest, AWinEndsEvenWhenTheSweepNeverReachesTheCubes) {
  Board({5, 3});
  cdg->isBitmapLevel = true;
  const int level = PlayerPrefs::GetInt("Bitmap_Basic_Level");
  Trace::TakeCaptured();
  cdg->listPlayer[1]->Dead();  // no win sweep in this scene: nothing ever touches the cubes
  // No engine time has passed since the death, so the win is settled inside Dead() itself.
  EXPECT_TRUE(cdg->isWinfunc);
  EXPECT_TRUE(gm->isComplete);
  // The map list moves on when the level counts as won (after its bonus), with the level number.
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), level);
  cdg->AdvanceMapIndexOfWonLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), level + 1);
  cdg->AdvanceMapIndexOfWonLevel();  // once
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), level + 1);
  std::string trace = Trace::TakeCaptured();
  EXPECT_EQ(CountEvents(trace, "level_end"), 1);  // the level counts as decided once
  EXPECT_TRUE(cdg->listPlayer.empty());
  engine.RunFor(4.0f);
  // All 5 + 3 cubes outlast the first 4 s and are gone by 8 s, so the clearing runs on time and
  // needs no contact.
  EXPECT_EQ(cdg->listCube.size(), 8u);
  engine.RunFor(4.0f);
  EXPECT_TRUE(cdg->listCube.empty());
  trace += Trace::TakeCaptured();
  EXPECT_NE(trace.find("\"reason\":\"bots_dead\""), std::string::npos);
  EXPECT_NE(trace.find("\"counts\":[5,3]"), std::string::npos);
}

TEST_F(ResultTest, TheLastBotDyingWithinTheLossReplacesItWithAWin) {
  Board({2, 2});
  cdg->isBitmapLevel = true;
  const int level = PlayerPrefs::GetInt("Bitmap_Basic_Level");
  cdg->listPlayer[0]->Dead();
  engine.RunFor(0.1f);
  EXPECT_FALSE(cdg->isWinfunc);
  cdg->listPlayer[1]->Dead();
  // The first death is now 0.6 s old, well past the 0.3 s by which the next test sees a loss
  // reported, so a single level_end proves the pending loss was dropped.
  engine.RunFor(0.5f);
  EXPECT_TRUE(cdg->isWinfunc);
  const std::string trace = Trace::TakeCaptured();
  EXPECT_EQ(CountEvents(trace, "level_end"), 1);
  EXPECT_NE(trace.find("\"result\":\"win\""), std::string::npos);
  cdg->AdvanceMapIndexOfWonLevel();
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), level + 1);
}

TEST_F(ResultTest, ALossIsReportedOnceAndDoesNotAdvanceTheMap) {
  Board({2, 2, 2});
  cdg->isBitmapLevel = true;
  const int level = PlayerPrefs::GetInt("Bitmap_Basic_Level");
  cdg->listPlayer[0]->Dead();
  EXPECT_FALSE(gm->isComplete);
  engine.RunFor(0.3f);
  EXPECT_TRUE(gm->isComplete);
  EXPECT_EQ(PlayerPrefs::GetInt("Bitmap_Basic_Level"), level);
  const std::string trace = Trace::TakeCaptured();
  EXPECT_EQ(CountEvents(trace, "level_end"), 1);
  EXPECT_NE(trace.find("\"reason\":\"user_dead\""), std::string::npos);
}

TEST_F(ResultTest, AnEasyBonusWinGivesTheUserEveryPictureCube) {
  for (bool easy : {true, false}) {
    SCOPED_TRACE(easy);
    engine.UnloadScene();
    SetUpAgain();
    settings->isEasyLevelBonus = easy;
    cdg->isBonusLevel = true;
    MakePlayer(0, Vector3(-40, 1, 0), Vec3::forward);
    MakePlayer(1, Vector3(40, 1, 0), Vec3::back);
    std::vector<Cube*> picture;
    for (int i = 0; i < 3; ++i) {
      GameObject* go = scene().Instantiate(BoardPrefabs::CubeTemplate(looks));
      Cube* c = go->GetComponent<Cube>();
      c->battle = cdg;
      c->GenerateCube(Vector3(static_cast<float>(i), 1, 0), 1.0f, 0, 0, false, true, Color::white());
      c->ChangeColorStart(1, 0);
      cdg->listCube.push_back(c);
      cdg->listCubeTruePixel.push_back(c);
      picture.push_back(c);
    }
    cdg->CheckWinLevelBonus();
    // The check finds no win with the picture in this state, so the test calls Win_Func() itself.
    EXPECT_FALSE(cdg->isWinfunc);
    cdg->Win_Func();
    // Three cubes do not reach the first pause, so two frames are enough; a picture of 45 would
    // pause twice.
    Frames(2);  // the hand-over pauses a frame after every twentieth cube
    for (Cube* c : picture) EXPECT_EQ(c->isTruePixel, easy);
  }
}
