// The stage manager: loading behind the loading screen, the end of the play and the way out, pause and
// the resume countdown, give-up, the app going to the background, and stages that cannot start.
#include "stage/manager/new_kv_main_stage_game_mgr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "stage/new_kv_judgement_mgr.h"
#include "stage/manager/ui_option.h"
#include "tests/stage/manager/stage_manager_fixture.h"

namespace stage {
namespace {

using test::StageFixture;

// Conditions are looked at once per frame, so measured times can be late by a frame or so;
// tolerances are given as multiples of this, 2 * kFrameTime being about 33 ms.
constexpr double kFrameTime = 1.0 / 60;

TEST(StageManagerLoading, LoadsPopupPadsAndOptionDisplayThenRunsTheSetUpListsAndStartsAfterTheLoadingScreen) {
    StageFixture f;
    f.Build();
    std::vector<std::string> calls;
    // Link is registered before create on purpose: the expected order is create, then link, so it
    // comes from the lists and not from the order of registration.
    f.mgr->AddLinkObjsFunc([&] { calls.push_back("link"); });
    // The returned number is the handle for taking the function out again; the removed one must
    // leave no trace in calls.
    const int removed = f.mgr->AddCreateObjsFunc([&] { calls.push_back("removed"); });
    f.mgr->AddCreateObjsFunc([&] { calls.push_back("create"); });
    f.mgr->RemoveCreateObjsFunc(removed);
    f.Frame();
    f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->PrevLoadDone(); }, 5));
    // The order is part of the check: popup, pads, option display. A later test relies on the pads
    // being the second entry.
    EXPECT_EQ(f.services.templateLoads,
              (std::vector<std::string>{"pausepopup/PausePopup", "newtouch_1/NewTouch_1", "mainstageoption/MainStageOption"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"create", "link"}));
    // The popup sits beside the countdown, hidden; the pads under `center`; the option display under `left`.
    ASSERT_NE(f.Popup(), nullptr);
    EXPECT_EQ(f.Popup()->gameObject().parent(), f.stage->Find("UI"));
    EXPECT_FALSE(f.PopupShown());
    ASSERT_NE(f.mgr->mNewKVKeyInputScript(), nullptr);
    EXPECT_NE(f.stage->Find("Pads/center/NewTouch_1"), nullptr);
    ASSERT_NE(f.mgr->OptionDisplay(), nullptr);
    EXPECT_EQ(f.mgr->OptionDisplay()->gameObject().parent(), f.stage->Find("left"));
    EXPECT_EQ(f.chart->loads, 1);
    EXPECT_TRUE(f.log.Has("!!! PrevLoad Start"));
    EXPECT_TRUE(f.log.Has("!!! PrevLoad End"));

    // Nothing plays until the loading screen has gone.
    EXPECT_FALSE(f.mgr->IsReady());
    EXPECT_FALSE(f.MusicPlaying());
    // Music that has not started is silent too; half a second of that must not be taken for the
    // end of the play.
    f.RunSeconds(0.5);
    EXPECT_FALSE(f.mgr->IsOver());
    // The callback is copied before it is called because it clears services.loadingEnd while it
    // runs; calling the member directly would destroy the function under its own feet.
    auto end = f.services.loadingEnd;
    ASSERT_TRUE(end);
    end();
    EXPECT_FALSE(f.services.loadingEnd) << "the loading-end callback removes itself";
    EXPECT_TRUE(f.mgr->IsPlaying());
    EXPECT_TRUE(f.MusicPlaying());
    EXPECT_EQ(f.sound->NMusicSource().name, "s001");
}

TEST(StageManagerLoading, PrevLoadEndsASecondAfterTheChartLoaded) {
    StageFixture f;
    f.Build();
    f.Frame();
    f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
    ASSERT_TRUE(f.RunUntil([&] { return f.chart->IsLoadStepSuccess(); }, 5));
    // The clock is read on the first frame that sees the chart loaded, so the wait measured below
    // starts there and not at the start of PrevLoad.
    const double loaded = f.clocks.time;
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->PrevLoadDone(); }, 5));
    EXPECT_NEAR(f.clocks.time - loaded, 1.0, 2 * kFrameTime);
}

TEST(StageManagerLoading, ThePadLayoutFollowsOrientationAndButtonType) {
    const struct {
        bool portrait;
        int btnType;
        const char* load;
    } cases[] = {{false, 0, "newtouch_1/NewTouch_1"}, {false, 1, "newtouch_2/NewTouch_2"},
                 {true, 0, "newtouch_3/NewTouch_3"}, {true, 1, "newtouch_4/NewTouch_4"}};
    for (const auto& c : cases) {
        StageFixture f;
        f.settings.set_IsPortraitMode(c.portrait);
        f.settings.set_BtnType(c.btnType);
        f.Build();
        f.Frame();
        // The orientation is requested once, and already before PrevLoad starts, so the pads load
        // into a screen that has been turned.
        EXPECT_EQ(f.services.orientations, std::vector<bool>{c.portrait}) << c.load;
        f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
        // Only the template names matter here, so the routine gets 0.2 s and is not run to its
        // end.
        f.RunSeconds(0.2);
        ASSERT_GE(f.services.templateLoads.size(), 2u);
        // Entry 0 is the pause popup and entry 1 the pad layout. The number in the name is 1 +
        // btnType, plus 2 in portrait: portrait with type 1 gives newtouch_4.
        EXPECT_EQ(f.services.templateLoads[1], c.load);
    }
}

// ---- the end of the play

struct EndCase {
    const char* name;
    // In the order perfect1, perfect2, great, good, bad, miss, the same order in which the sent
    // result is read back below.
    std::array<int32_t, 6> counts;
    int32_t maxCombo;
    int fullComboType;  // 0: no full combo
};

TEST(StageManagerEnd, AClearedPlaySendsItsCountsShowsTheFullComboByTypeAndGoesToTheResult) {
    // Type 2 needs every note at perfect1, and a chart without notes counts as that too. A single
    // perfect2 lowers it to 1, and a miss gives 0, no full combo.
    const EndCase cases[] = {
        {"all perfect1", {10, 0, 0, 0, 0, 0}, 10, 2},
        {"one perfect2", {9, 1, 0, 0, 0, 0}, 10, 1},
        {"no notes", {0, 0, 0, 0, 0, 0}, 0, 2},
        {"a miss", {8, 1, 0, 0, 0, 1}, 9, 0},
    };
    for (const auto& c : cases) {
        // The argument is the length of the music in seconds, so the play ends by itself within
        // the two seconds allowed below.
        StageFixture f(1.0);
        f.StartPlay();
        f.chart->SetCounts(c.counts, c.maxCombo);
        f.chart->scoreWithBonus = 987654;
        f.chart->timing.count = 77;
        f.chart->timing.mean = -4.5f;
        ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsOver(); }, 2)) << c.name;
        // Time is taken from the frame on which the play is over, so effects holds just the
        // stretch between the end of the music and the scene change.
        const double over = f.clocks.time;
        EXPECT_FALSE(f.MusicPlaying()) << c.name;
        ASSERT_TRUE(f.RunUntil([&] { return !f.services.scenes.empty(); }, 10)) << c.name;
        const double effects = f.clocks.time - over;
        EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::Result}) << c.name;
        ASSERT_EQ(f.services.sent.size(), 1u) << c.name;
        const StageResult& r = f.services.sent[0];
        EXPECT_EQ(r.strSongIndex, "s001");
        EXPECT_EQ(r.nStepLevel, 12);
        EXPECT_EQ(r.nStepType, 0);
        EXPECT_EQ(r.nScore, 987654);
        EXPECT_EQ((std::array<int32_t, 6>{r.nPerfect1, r.nPerfect2, r.nGreat, r.nGood, r.nBad, r.nMiss}), c.counts);
        EXPECT_EQ(r.nMaxCombo, c.maxCombo);
        EXPECT_EQ(r.Result, 1) << c.name;
        EXPECT_EQ(r.timing.count, 77);  // for the result screen
        EXPECT_EQ(r.timing.mean, -4.5f);
        EXPECT_EQ(f.mgr->FullComboType(), c.fullComboType) << c.name;
        const auto* fc = f.stage->Find("FullCombo")->GetComponent<engine::Animator>();
        // The full combo animation doubles the stay: about 3 s with it and 1.5 s without, plus the
        // frame that notices it. Three frames of slack are about 50 ms.
        if (c.fullComboType) {
            EXPECT_EQ(fc->GetInteger("Type"), c.fullComboType) << c.name;
            EXPECT_NEAR(effects, 3.0 + kFrameTime, 3 * kFrameTime) << c.name;
        } else {
            EXPECT_NEAR(effects, 1.5 + kFrameTime, 3 * kFrameTime) << c.name;
        }
        EXPECT_FALSE(f.Shown("FullCombo")) << "hidden as the stage leaves";
        EXPECT_EQ(f.chart->clears, 1) << c.name;
        EXPECT_EQ(f.services.sideOB, std::vector<bool>{true}) << c.name;
    }
}

TEST(StageManagerEnd, LifeAtZeroOnTheFrameTheMusicEndsIsABrokenPlayThatGoesToSongSelect) {
    StageFixture f(2.0);
    f.StartPlay();
    f.RunSeconds(1);
    // Both at once, before the next frame's check.
    f.audio->virtualOutput()->Advance(test::Frames(1.5));
    // One second played and 1.5 s pushed through the audio output make 2.5 s, past the 2 s of
    // music. With life at zero in the same gap, the next frame finds both ends at once, and the
    // broken play must win.
    f.SetLife(0);
    f.Frame();
    ASSERT_TRUE(f.mgr->IsOver());
    EXPECT_TRUE(f.mgr->IsBreak());
    ASSERT_TRUE(f.RunUntil([&] { return !f.services.scenes.empty(); }, 10));
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
    ASSERT_EQ(f.services.sent.size(), 1u);
    // A broken play is still sent, with Result 0 where a cleared one has 1.
    EXPECT_EQ(f.services.sent[0].Result, 0);
    // The failed-stage jingle played as menu music and the animation ran with its skip button.
    EXPECT_NE(std::find(f.services.clipLoads.begin(), f.services.clipLoads.end(), "stage/stage_break"),
              f.services.clipLoads.end());
    EXPECT_TRUE(f.Shown("Skip"));
    EXPECT_EQ(f.stage->Find("StageFailed")->GetComponent<engine::Animator>()->CurrentState(), "Stage_Failed");
    // After leaving, the animator is switched off but still names the state it last played, so
    // both can be checked.
    EXPECT_FALSE(f.stage->Find("StageFailed")->GetComponent<engine::Animator>()->enabled());
}

TEST(StageManagerEnd, ThePlayEndsOnceAndLeavesOnce) {
    StageFixture f(0.5);
    f.StartPlay();
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsOver(); }, 2));
    // A pause after the end would bring the music back over the end effects.
    f.mgr->ClickPause();
    // Once IsOver is set, ClickPause does nothing: no pause state, no popup.
    EXPECT_FALSE(f.mgr->IsPause());
    EXPECT_FALSE(f.PopupShown());
    // Eight seconds are more than the end effects take, so the stage has already left when the
    // skip press and the second answer arrive.
    f.RunSeconds(8);
    f.mgr->OnClick_SkipButton();
    // A repeated PlayEnd answer must neither send the result again nor change the scene a second
    // time.
    f.services.onAnswer(StageAnswer{StageAnswer::Kind::PlayEnd, "", false});
    EXPECT_EQ(f.services.sent.size(), 1u);
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::Result});
}

TEST(StageManagerEnd, APortraitStageTurnsTheScreenBackToLandscapeAsItLeaves) {
    StageFixture f(0.5);
    f.settings.set_IsPortraitMode(true);
    f.StartPlay();
    // The list records each request, so one entry here and two at the end show that the turn back
    // happens on the way out and only then.
    EXPECT_EQ(f.services.orientations, std::vector<bool>{true});
    ASSERT_TRUE(f.RunUntil([&] { return !f.services.scenes.empty(); }, 10));
    EXPECT_EQ(f.services.orientations, (std::vector<bool>{true, false}));
}

TEST(StageManagerEnd, ALatePlayEndAnswerStillSendsABrokenPlayToSongSelect) {
    StageFixture f(5.0);
    f.services.answer.reset();  // the first attempt fails; the resend answers later
    f.StartPlay();
    f.SetLife(0);
    // Reaching kEffectsDone is only half of what leaving needs; the other half is an answer. With
    // none, the stage stays where it is.
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->checkNext.Is(NewKVMainStageGameMgr::kEffectsDone); }, 10));
    EXPECT_TRUE(f.services.scenes.empty());
    // The answer is the same PlayEnd that takes a cleared play to the result; the target here
    // comes from the play being broken.
    f.services.onAnswer(StageAnswer{StageAnswer::Kind::PlayEnd, "", false});
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
}

TEST(StageManagerEnd, AnErrorAnswerShowsItsTextAndDismissingItLeavesForSongSelect) {
    // Both passes must end in song select. For the cleared play that differs from its usual way to
    // the result, since its result was not accepted.
    for (const bool broken : {false, true}) {
        StageFixture f(0.5);
        f.services.answer = StageAnswer{StageAnswer::Kind::Error, "Error.SERVER_ERROR", false};
        f.StartPlay();
        if (broken) f.SetLife(0);
        ASSERT_TRUE(f.RunUntil([&] { return f.mgr->checkNext.Is(NewKVMainStageGameMgr::kEffectsDone); }, 10));
        EXPECT_EQ(f.services.errors, std::vector<std::string>{"Error.SERVER_ERROR"});
        // The effects are done and the popup is open; two more seconds show that time alone does
        // not make the stage leave.
        f.RunSeconds(2);
        EXPECT_TRUE(f.services.scenes.empty()) << "no answer yet, so the stage waits";
        // Closing the popup stands for the player dismissing it, and the scene changes within this
        // call, with no frame in between.
        f.services.CloseError();
        EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic}) << broken;
        EXPECT_EQ(f.services.quits, 0);
    }
}

TEST(StageManagerEnd, TheSkipButtonLeavesABrokenPlayWhoseResultWasRefused) {
    StageFixture f(5.0);
    f.services.answer = StageAnswer{StageAnswer::Kind::Error, "Error.SERVER_ERROR", false};
    f.StartPlay();
    f.SetLife(0);
    ASSERT_TRUE(f.RunUntil([&] { return f.Shown("Skip"); }, 5));
    // The click goes through the button's own signal, so the test also covers the link from the
    // button to the manager.
    f.stage->Find("Skip")->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
    // The popup of the refused result is still open after the skip. Closing it, and letting the
    // effects run out, must not leave a second time.
    f.services.CloseError();
    f.RunSeconds(6);
    EXPECT_EQ(f.services.scenes.size(), 1u);
}

TEST(StageManagerEnd, AMaintenanceErrorQuitsWhenItsPopupCloses) {
    StageFixture f(0.5);
    // This answer has its last flag set, and closing the popup then quits the app; the
    // SERVER_ERROR answer above leaves it false and goes to song select.
    f.services.answer = StageAnswer{StageAnswer::Kind::Error, "Error.CHECK_MAINTENANCE", true};
    f.StartPlay();
    ASSERT_TRUE(f.RunUntil([&] { return !f.services.errors.empty(); }, 3));
    f.services.CloseError();
    EXPECT_EQ(f.services.quits, 1);
}

TEST(StageManagerEnd, AGiveUpAnswerLeavesForSongSelect) {
    StageFixture f(0.5);
    // The play itself is cleared, so song select in place of the result can come only from the
    // kind of the answer.
    f.services.answer = StageAnswer{StageAnswer::Kind::GiveUp, "", false};
    f.StartPlay();
    ASSERT_TRUE(f.RunUntil([&] { return !f.services.scenes.empty(); }, 10));
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
}

// ---- pause and resume

TEST(StageManagerPause, TheCountdownShowsThreeTwoOneTicksFourTimesAndResumesThreeSecondsLaterWhereItStopped) {
    StageFixture f;
    f.StartPlay();
    f.RunSeconds(2);
    // The pause button.
    f.stage->Find("Pause")->GetComponent<engine::Button>()->on_click.Emit();
    ASSERT_TRUE(f.mgr->IsPause());
    EXPECT_TRUE(f.PopupShown());
    EXPECT_FALSE(f.MusicPlaying());
    // This position is the reference for the whole test: the music must stand on it while paused
    // and go on from it after the countdown.
    const float saved = f.sound->pausePlayBackTime();
    EXPECT_NEAR(saved, 2.0, 2 * kFrameTime);
    f.RunSeconds(1);
    EXPECT_FLOAT_EQ(f.sound->NMusicTime(), saved) << "paused music stands still";

    // The popup's cancel action.
    f.Popup()->OnClick_Cancel();
    const double pressed = f.clocks.time;
    EXPECT_FALSE(f.PopupShown());
    EXPECT_TRUE(f.Shown("UI/Counter"));
    std::vector<std::pair<std::string, int>> seen;  // sprite and tick count, at each change
    // The first entry is taken before any frame runs, so the 3 and its tick must come from the
    // cancel press itself.
    seen.emplace_back(f.CounterSprite(), f.Ticks());
    // The five-second limit ends the loop if the countdown never finishes, so a fault shows as a
    // failed check and not as a hang.
    while (f.mgr->IsPause() && f.clocks.time - pressed < 5) {
        f.Frame();
        if (f.CounterSprite() != seen.back().first) {
            seen.emplace_back(f.CounterSprite(), f.Ticks());
            if (f.CounterSprite() != "ingame_combo_number_0") {
                // When the 2 appears, seen has two entries, so (2 - 1) * 1.0 = 1 s is expected;
                // the 1 follows at 2 s. The 0 is left out here, and the full three seconds are
                // checked after the loop.
                EXPECT_NEAR(f.clocks.time - pressed, (seen.size() - 1) * 1.0, 2 * kFrameTime) << f.CounterSprite();
            }
        }
    }
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"ingame_combo_number_3", 1},
                                                              {"ingame_combo_number_2", 2},
                                                              {"ingame_combo_number_1", 3},
                                                              {"ingame_combo_number_0", 4}}));
    EXPECT_NEAR(f.clocks.time - pressed, 3.0, 2 * kFrameTime);
    EXPECT_FALSE(f.Shown("UI/Counter"));
    EXPECT_TRUE(f.mgr->IsPlaying());
    EXPECT_FALSE(f.mgr->bisCount());
    EXPECT_TRUE(f.MusicPlaying());
    // Resumed on the saved sample: one frame of audio has been heard since.
    EXPECT_NEAR(f.sound->NMusicTime(), saved + kFrameTime, 1e-4);
}

TEST(StageManagerPause, ResumingTwiceCountsOnceAndAPauseDuringTheCountdownStartsItAgainFromThree) {
    StageFixture f;
    f.StartPlay();
    f.RunSeconds(1);
    f.mgr->ClickPause();
    f.mgr->ClickRestart();
    f.RunSeconds(0.5);
    // Pressed half a second into the countdown; the tick count staying at 1 shows that no second
    // countdown was started.
    f.mgr->ClickRestart();
    EXPECT_EQ(f.Ticks(), 1) << "the second press starts nothing";
    // Now 1.5 s into the countdown, between its first and second change, so the 2 is showing and
    // two ticks have been heard.
    f.RunSeconds(1);
    EXPECT_EQ(f.CounterSprite(), "ingame_combo_number_2");

    f.mgr->ClickPause();
    EXPECT_TRUE(f.PopupShown());
    EXPECT_FALSE(f.Shown("UI/Counter"));
    EXPECT_FALSE(f.mgr->bisCount());
    // The counter goes back to 3 at the pause, ready for the next countdown, and does not wait for
    // the next press.
    EXPECT_EQ(f.mgr->nReStartTimer, 3);
    // Four seconds are longer than a whole countdown, so one still running unseen would have
    // resumed the play by now.
    f.RunSeconds(4);
    EXPECT_TRUE(f.mgr->IsPause()) << "the stopped countdown never resumes the play";
    EXPECT_FALSE(f.MusicPlaying());

    f.mgr->ClickRestart();
    const double pressed = f.clocks.time;
    EXPECT_EQ(f.CounterSprite(), "ingame_combo_number_3");
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsPlaying(); }, 5));
    EXPECT_NEAR(f.clocks.time - pressed, 3.0, 2 * kFrameTime);
    // Two ticks from the countdown that was stopped and four from the complete one.
    EXPECT_EQ(f.Ticks(), 2 + 4);
}

TEST(StageManagerPause, TheAppInTheBackgroundPausesAndTheResumeLandsOnTheSavedSample) {
    // The music kept loaded, unloaded by the sound manager (its clip kept), or gone altogether.
    enum Lost { kNothing, kUnloaded, kAllUnloaded };
    // Each way of losing the music gets a fresh stage, and all three must meet the same exact
    // position after the resume.
    for (const Lost lost : {kNothing, kUnloaded, kAllUnloaded}) {
        StageFixture f;
        f.StartPlay();
        f.RunSeconds(2.5);
        f.world->SetApplicationPaused(true);
        EXPECT_TRUE(f.mgr->IsPause()) << lost;
        EXPECT_TRUE(f.PopupShown());
        const float saved = f.sound->pausePlayBackTime();
        f.world->SetApplicationPaused(false);
        f.RunSeconds(2);
        EXPECT_TRUE(f.mgr->IsPause()) << "the popup stays up until the player resumes";
        EXPECT_TRUE(f.PopupShown());
        // The loss happens between the saved position and the resume, so the manager has to bring
        // the music back by itself and then seek to the saved position.
        if (lost == kUnloaded) f.sound->SetNMusicAudioClip(f.music.clips["s001"]);
        if (lost == kAllUnloaded) f.sound->AllUnloadIfLoadedNativeSound();
        f.mgr->ClickRestart();
        ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsPlaying(); }, 5)) << lost;
        EXPECT_TRUE(f.MusicPlaying()) << lost;
        EXPECT_NEAR(f.sound->NMusicTime(), saved + kFrameTime, 1e-4) << lost;
        // A second later the music must have moved on by a second; landing on the right sample is
        // not enough if it then stands still.
        f.RunSeconds(1);
        EXPECT_NEAR(f.sound->NMusicTime(), saved + 1.0, 2 * kFrameTime) << lost;
    }
}

TEST(StageManagerPause, APauseDuringLoadingLeavesTheMusicOffUntilTheCountdownStartsItFromItsBeginning) {
    StageFixture f;
    f.Build();
    f.Frame();
    f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
    // The app goes to the background and back before the popup has been loaded, so the pause has
    // to be remembered and shown later.
    f.world->SetApplicationPaused(true);
    f.world->SetApplicationPaused(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->PrevLoadDone(); }, 5));
    EXPECT_TRUE(f.PopupShown()) << "the popup loaded after the pause shows";
    auto end = f.services.loadingEnd;
    end();
    // Ready and paused hold together: the loading screen's end makes the stage ready, but the
    // pause keeps the music from starting.
    EXPECT_TRUE(f.mgr->IsReady());
    EXPECT_TRUE(f.mgr->IsPause());
    EXPECT_FALSE(f.MusicPlaying());
    f.RunSeconds(1);
    f.mgr->ClickRestart();
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsPlaying(); }, 5));
    EXPECT_TRUE(f.MusicPlaying());
    // No position was saved from a running play, so the countdown starts the music at zero and one
    // frame of 1/60 s has been heard.
    EXPECT_NEAR(f.sound->NMusicTime(), kFrameTime, 1e-4) << "from its beginning, a frame ago";
    f.RunSeconds(1);
    EXPECT_NEAR(f.sound->NMusicTime(), 1.0, 2 * kFrameTime);
}

TEST(StageManagerPause, WithoutAPausePopupAPauseCountsDownAtOnceSoThePlayIsNeverStuck) {
    StageFixture f;
    // A missing popup does not stop the stage from starting, whereas missing pads do, as a later
    // test shows.
    f.services.missingBundles.insert("pausepopup");
    f.StartPlay();
    f.RunSeconds(1);
    EXPECT_EQ(f.Popup(), nullptr);
    f.world->SetApplicationPaused(true);
    EXPECT_TRUE(f.mgr->IsPause());
    // The countdown is already on while the app is still in the background, since there is no
    // popup from which the player could start it.
    EXPECT_TRUE(f.mgr->bisCount());
    f.world->SetApplicationPaused(false);
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->IsPlaying(); }, 5));
    EXPECT_TRUE(f.MusicPlaying());
}

TEST(StageManagerPause, GivingUpPlaysTheFailedAnimationInRealTimeSendsNothingAndLeavesForSongSelect) {
    StageFixture f;
    f.StartPlay();
    f.RunSeconds(1);
    f.mgr->ClickPause();
    // Confirm on the popup gives the play up; cancel, used in the countdown test, resumes it.
    f.Popup()->OnClick_Confirm();
    EXPECT_FALSE(f.PopupShown());
    EXPECT_TRUE(f.mgr->IsPause()) << "a given-up play stays paused";
    EXPECT_EQ(f.services.sideOB, std::vector<bool>{true});
    EXPECT_FALSE(f.MusicPlaying());
    // The source is checked first because the next line reads through it, and a null would crash
    // the test instead of failing it.
    ASSERT_NE(f.sound->MusicSource(f.sound->CurrentMusicIndex()), nullptr);
    EXPECT_EQ(f.sound->MusicSource(f.sound->CurrentMusicIndex())->name, "stage_break");
    EXPECT_TRUE(f.Shown("StageFailed"));
    EXPECT_EQ(f.stage->Find("StageFailed")->GetComponent<engine::Animator>()->CurrentState(), "Stage_Failed");
    // A frame after giving up, the skip button is not yet there; it comes with the time that
    // passes below.
    f.Frame();
    EXPECT_FALSE(f.Shown("Skip"));
    // Real time: two seconds in the background are enough for the skip button.
    f.Background(2);
    f.Frame();
    EXPECT_TRUE(f.Shown("Skip"));
    // With the two seconds in the background this makes a little over five seconds since giving
    // up, enough for the stage to leave without a skip.
    f.RunSeconds(3.1);
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
    // Giving up bypasses the result altogether, unlike a broken play, which is sent with Result 0.
    EXPECT_TRUE(f.services.sent.empty());
    // Neither the popup nor a resume can bring the play back.
    f.mgr->ClickPause();
    f.mgr->ClickRestart();
    EXPECT_FALSE(f.PopupShown());
    EXPECT_FALSE(f.mgr->bisCount());
}

// ---- stages that cannot start

TEST(StageManagerFailure, AStageWithoutChartMusicOrPadsDoesNotStartSendsNothingAndLeavesAfterTheErrorPopup) {
    enum Missing { kChart, kMusic, kPads };
    for (const Missing missing : {kChart, kMusic, kPads}) {
        StageFixture f(0.5);
        // An index for which the fixture has no music, so the chart loads but the clip does not.
        if (missing == kMusic) f.services.song.Index = "s404";
        if (missing == kPads) f.services.missingBundles.insert("newtouch_1");
        f.Build();
        // Set after Build, which creates the chart, and before PrevLoad, which loads it.
        f.chart->loadSucceeds = missing != kChart;
        bool created = false;
        f.mgr->AddCreateObjsFunc([&] { created = true; });
        f.Frame();
        f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
        ASSERT_TRUE(f.RunUntil([&] { return f.mgr->PrevLoadDone(); }, 5)) << missing;
        // A missing chart or missing pads keep the create functions from running; missing music
        // does not. In all three cases PrevLoad still reaches its end, or the loading screen would
        // stay up.
        EXPECT_EQ(created, missing == kMusic) << missing;
        EXPECT_TRUE(f.services.errors.empty()) << "nothing shows under the loading screen";
        auto end = f.services.loadingEnd;
        end();
        // The failure becomes visible only after the loading screen's callback has run, and the
        // error popup opens with it.
        EXPECT_TRUE(f.mgr->LoadFailed()) << missing;
        EXPECT_FALSE(f.mgr->IsReady()) << missing;
        EXPECT_FALSE(f.MusicPlaying()) << missing;
        EXPECT_EQ(f.services.errors, std::vector<std::string>{"UICommonPopup_SongFileError"}) << missing;
        f.RunSeconds(3);
        f.mgr->ClickPause();
        // A stage that failed to load takes no pause, so the pause popup cannot come up over the
        // error.
        EXPECT_FALSE(f.mgr->IsPause());
        EXPECT_TRUE(f.services.sent.empty()) << missing;
        EXPECT_TRUE(f.services.scenes.empty()) << missing;
        f.services.CloseError();
        EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic}) << missing;
    }
}

TEST(StageManagerFailure, MusicThatCannotBeLoadedForTheFirstResumeAlsoLeaves) {
    StageFixture f;
    // The same unknown index as above, but with a pause during loading, so the music is first
    // needed at the resume and not when the loading screen ends.
    f.services.song.Index = "s404";
    f.Build();
    f.Frame();
    f.prevLoad = f.mgr->StartRoutine(f.mgr->PrevLoad());
    f.mgr->ClickPause();
    ASSERT_TRUE(f.RunUntil([&] { return f.mgr->PrevLoadDone(); }, 5));
    auto end = f.services.loadingEnd;
    end();
    f.mgr->ClickRestart();
    // Three seconds of countdown and half a second to spare, so the attempt to start the music has
    // been made.
    f.RunSeconds(3.5);
    EXPECT_TRUE(f.mgr->LoadFailed());
    EXPECT_FALSE(f.mgr->IsPlaying()) << "the failed resume never brings the play back";
    EXPECT_FALSE(f.MusicPlaying());
    EXPECT_EQ(f.services.errors, std::vector<std::string>{"UICommonPopup_SongFileError"});
    f.services.CloseError();
    EXPECT_EQ(f.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
    EXPECT_TRUE(f.services.sent.empty());
}

TEST(StageManagerLifecycle, TheStageLinksAndTheInstanceAreThisManagerWhileItLives) {
    StageFixture f;
    f.Build();
    EXPECT_EQ(NewKVMainStageGameMgr::Ins(), f.mgr);
    EXPECT_EQ(StageLinks::Ins(), f.mgr);
    EXPECT_FALSE(f.Shown("UI/Counter"));
    // The counter is hidden as soon as the stage is built, while the end effects and the skip
    // button are checked only after a first frame.
    f.Frame();
    EXPECT_FALSE(f.Shown("FullCombo"));
    EXPECT_FALSE(f.Shown("StageFailed"));
    EXPECT_FALSE(f.Shown("Skip"));
    // The judgement manager must point at this manager for the stage's state and at the chart for
    // its counts; the test checks both links by address.
    EXPECT_EQ(NewKVJudgementMgr::Ins()->stageState, f.mgr);
    EXPECT_EQ(NewKVJudgementMgr::Ins()->source, f.chart);
    f.world->Destroy(f.stage);
    // Destruction is carried out here, so the instances are read only afterwards. From this point
    // f.mgr and f.stage point at destroyed objects and must not be used.
    f.world->FlushDestroyed();
    EXPECT_EQ(NewKVMainStageGameMgr::Ins(), nullptr);
    EXPECT_EQ(StageLinks::Ins(), nullptr);
}

}  // namespace
}  // namespace stage
