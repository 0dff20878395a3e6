// The opening scene: the login loads behind the logo and becomes the current step as soon as its
// version check is done, the logo stays five seconds (or until the patch screen is asked for), then
// the logo scene goes; the logo animation's end event moves the scene manager on.
#include "app/frame/logo_main.h"

#include <gtest/gtest.h>

#include "tests/app/frame/scene_mgr_fixture.h"

namespace app::test {
namespace {

class LogoTest : public SceneMgrTest {
protected:
    void SetUp() override {
        SceneMgrTest::SetUp();
        mgr->hooks.loginStartPatch = [this]() -> engine::Routine {
            patchStarted = w.clocks.time;
            co_await engine::WaitSeconds(1.0);
        };
        // The logo scene of the fixture is the active one.
        auto* logo = w.world.CreateObject("Logo");
        main = logo->AddComponent<Logo::Main>();
        main->objLogo = w.world.CreateObject("Picture", logo);
        main->objLogo->SetActive(false);
    }
    double patchStarted = -1;
    Logo::Main* main = nullptr;
};

TEST_F(LogoTest, TheLogoStaysFiveSecondsWhileTheLoginLoadsAndChecks) {
    w.Frame();
    EXPECT_TRUE(main->objLogo->activeSelf());
    ASSERT_TRUE(w.RunUntil([&] { return mgr->CurrentSceneStep() == STEP::Login; }, 3));
    EXPECT_GE(patchStarted, 0);
    EXPECT_NEAR(w.clocks.time - patchStarted, 1.0, 0.05);
    ASSERT_EQ(BuiltScenes(), std::vector<std::string>{"Login"});
    EXPECT_FALSE(built[0].throughLoading);
    EXPECT_NE(w.world.FindScene("Logo"), nullptr);

    ASSERT_TRUE(w.RunUntil([&] { return w.world.FindScene("Logo") == nullptr; }, 5));
    EXPECT_GE(w.clocks.time, Logo::Main::kLogoSeconds);
    EXPECT_LT(w.clocks.time, Logo::Main::kLogoSeconds + 0.2);
    EXPECT_NE(w.world.FindScene("Login"), nullptr);
}

TEST_F(LogoTest, ThePatchScreenEndsTheWaitAndTheAnimationEventMovesOn) {
    w.Advance(2);
    main->OnClick_OpenPatchUI();
    ASSERT_TRUE(w.RunUntil([&] { return w.world.FindScene("Logo") == nullptr; }, 0.3));

    LogoAniEvent event;
    event.NextScene();
    EXPECT_EQ(mgr->ChangeSceneStep(), STEP::DailyCheck);
}

}  // namespace
}  // namespace app::test
