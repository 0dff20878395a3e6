// A change of scene end to end: behind the loading screen, through the "Loading" scene (but not for the
// login), with the target's preparation, the song screen's four-second minimum, and Next and ChangeScene
// calls made while a change runs.
#include <gtest/gtest.h>

#include "app/frame/dont_destroy.h"
#include "engine/render/fill_image.h"
#include "tests/app/frame/scene_mgr_fixture.h"

namespace app::test {
namespace {

// Follows one change from start to end. The state right after ChangeScene is read before a frame
// runs, so the loading screen and the target must be set within the call itself; Finish then steps
// frames until IsLoading turns false.
TEST_F(SceneMgrTest, AChangeRunsBehindTheLoadingScreenThroughTheLoadingScene) {
    int ends = 0;
    auto* kept = w.world.CreateObject("Kept");
    // The component sits on the child, yet the parent Kept is looked up after the change: marking
    // a child has to keep the root object above it.
    w.world.CreateObject("Child", kept)->AddComponent<DontDestroy>();
    w.world.CreateObject("Dropped");
    w.Frame();
    mgr->ChangeScene(STEP::Result);
    mgr->onLoadingEnd = [&] { ++ends; };
    EXPECT_TRUE(mgr->IsLoading());
    EXPECT_EQ(mgr->ChangeSceneStep(), STEP::Result);
    EXPECT_TRUE(mgr->waiting->activeSelf());  // no picture for the result

    ASSERT_TRUE(Finish());
    ASSERT_EQ(BuiltScenes(), std::vector<std::string>{"Result"});
    EXPECT_TRUE(built[0].throughLoading);
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::Result);
    EXPECT_EQ(mgr->NextSceneStep(), STEP::SelectMusic);
    EXPECT_EQ(mgr->ChangeSceneStep(), STEP::None);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Logged("!!!ChangeScene : LoadingScene = Result"));
    EXPECT_TRUE(Logged("CurrentStep : Result, NextStep : SelectMusic"));
    EXPECT_TRUE(Logged("!!! onLoadingEnd();"));
    EXPECT_FLOAT_EQ(mgr->progressBar[0]->GetComponent<engine::FillImage>()->fill_amount(), 1.0f);

    // The old scene went with the "Loading" scene's replacing load; "Loading" unloads itself.
    w.Advance(0.1);
    EXPECT_EQ(w.world.FindScene("Logo"), nullptr);
    EXPECT_EQ(w.world.FindScene("Loading"), nullptr);
    EXPECT_NE(w.world.FindScene("Result"), nullptr);
    EXPECT_EQ(SceneMgr::Ins(), mgr);  // the manager survives, and what was marked to
    EXPECT_NE(w.world.Find("Kept"), nullptr);
    EXPECT_EQ(w.world.Find("Dropped"), nullptr);
    EXPECT_EQ(ends, 1);
}

TEST_F(SceneMgrTest, NextDuringAChangeDoesNothing) {
    // From Result, a Next that got through would head for SelectMusic, so a target still at
    // StageBreak shows the call was dropped.
    mgr->set_CurrentSceneStep(STEP::Result);
    mgr->ChangeScene(STEP::StageBreak);
    mgr->Next();
    EXPECT_EQ(mgr->ChangeSceneStep(), STEP::StageBreak);
    w.Advance(0.1);
    mgr->Next();
    ASSERT_TRUE(Finish());
    EXPECT_EQ(BuiltScenes(), std::vector<std::string>{"StageBreak"});
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::StageBreak);

    mgr->Next();  // idle now: goes on to the step after the stage break
    EXPECT_EQ(mgr->ChangeSceneStep(), STEP::SelectMusic);
}

TEST_F(SceneMgrTest, AChangeToLoginDoesNotPassThroughTheLoadingScene) {
    int patches = 0;
    mgr->hooks.loginStartPatch = [&]() -> engine::Routine {
        ++patches;
        co_return;
    };
    mgr->ChangeScene(STEP::Login);
    ASSERT_TRUE(Finish());
    ASSERT_EQ(BuiltScenes(), std::vector<std::string>{"Login"});
    EXPECT_FALSE(built[0].throughLoading);
    EXPECT_EQ(patches, 0);  // the login scene starts its own patch
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::Login);
    EXPECT_EQ(mgr->NextSceneStep(), STEP::DailyCheck);
}

TEST_F(SceneMgrTest, TheAttendanceScreenIsSkippedOnceTodaysWasShown) {
    // Equal days skip the screen, as with 123 and 123, but the row with 0 and 0 still lands on
    // DailyCheck, so zero does not count as a day already shown. With 122 against 123 the last
    // showing is out of date.
    const struct { int shownDay, reportedDay; STEP lands; } cases[] = {
        {123, 123, STEP::SelectMusic},
        {0, 0, STEP::DailyCheck},
        {122, 123, STEP::DailyCheck},
    };
    for (const auto& c : cases) {
        prefs.SetInt("ShowDailyCheckDay", c.shownDay);
        prefs.SetInt("DailyCheckDay", c.reportedDay);
        // The rows share one manager, so the record is emptied to hold just this row's scene. By
        // the third row the current step is already DailyCheck, and the change to it runs all the
        // same.
        built.clear();
        mgr->ChangeScene(STEP::DailyCheck);
        EXPECT_EQ(mgr->ChangeSceneStep(), c.lands) << c.shownDay;
        ASSERT_TRUE(Finish());
        EXPECT_EQ(mgr->CurrentSceneStep(), c.lands) << c.shownDay;
        EXPECT_EQ(BuiltScenes(), std::vector<std::string>{SceneStepName(c.lands)});
    }
}

TEST_F(SceneMgrTest, TheSongScreensLoadingScreenStaysUpForFourSecondsOtherTargetsGoAtOnce) {
    const struct { STEP target; double minimum; } cases[] = {{STEP::SelectMusic, 4.0}, {STEP::StageBreak, 0}};
    for (const auto& c : cases) {
        built.clear();
        mgr->ChangeScene(c.target);
        ASSERT_TRUE(w.RunUntil([&] { return !built.empty(); }, 5));
        // The time is measured from the moment the target was built, not from the ChangeScene
        // call, and in real time.
        const double ready = built[0].realTime;
        if (c.minimum > 0) {
            ASSERT_FALSE(w.RunUntil([&] { return !mgr->IsLoading(); }, c.minimum - 0.2)) << SceneStepName(c.target);
        }
        ASSERT_TRUE(Finish(c.minimum + 0.3));
        // The screen has to drop 4.0 to 4.15 s after the build for SelectMusic, and 0 to 0.15 s
        // after it for StageBreak.
        EXPECT_GE(w.clocks.real_time - ready, c.minimum) << SceneStepName(c.target);
        EXPECT_LT(w.clocks.real_time - ready, c.minimum + 0.15) << SceneStepName(c.target);
    }
}

TEST_F(SceneMgrTest, TheStagesPreparationHoldsTheLoadingScreenUntilItEnds) {
    bool released = false;
    int prepared = 0;
    mgr->hooks.prepareStage = [&]() -> engine::Routine {
        ++prepared;
        co_await engine::WaitUntil([&] { return released; });
    };
    mgr->ChangeScene(STEP::MainStage);
    ASSERT_TRUE(w.RunUntil([&] { return prepared == 1; }, 5));
    EXPECT_NE(w.world.FindScene("MainStage"), nullptr);  // the stage is there when its preparation runs
    w.Advance(3);
    EXPECT_TRUE(mgr->IsLoading());
    // The step changes only once the preparation is over, so until then the manager still reports
    // the scene it came from.
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::Logo);
    released = true;
    ASSERT_TRUE(Finish(1));
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::MainStage);
    EXPECT_TRUE(mgr->MultiTouchAllowed());

    // A stage without a stage manager has nothing to prepare.
    mgr->hooks.prepareStage = [] { return engine::Routine(); };
    // The hook now returns a default-constructed Routine, which must not leave the change waiting.
    mgr->ChangeScene(STEP::MainStage_2);
    ASSERT_TRUE(Finish(2));
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::MainStage_2);
}

TEST_F(SceneMgrTest, AChangeToAnotherTargetWhileOneRunsTakesOver) {
    mgr->ChangeScene(STEP::Result);
    mgr->ChangeScene(STEP::Result);  // the same target: ignored
    w.Advance(0.1);
    mgr->ChangeScene(STEP::StageBreak);
    ASSERT_TRUE(Finish());
    // Result is absent though it was asked for first: the replaced change must stop before it
    // builds its target.
    EXPECT_EQ(BuiltScenes(), std::vector<std::string>{"StageBreak"});
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::StageBreak);
}

TEST_F(SceneMgrTest, AChangeWithoutTheLoadingSceneStillEnds) {
    w.world.scene_manager().Register("Loading", [](engine::World&, engine::Scene&) -> engine::Status {
        return engine::Error{"broken"};
    });
    mgr->ChangeScene(STEP::Result);
    // One second is the limit, so a failed load of Loading must be passed over rather than waited
    // for.
    ASSERT_TRUE(Finish(1));
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::Result);
}

}  // namespace
}  // namespace app::test
