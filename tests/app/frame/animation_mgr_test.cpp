// The animated buttons' broadcasts: one release at a time, played for 0.2 s before the end event (at
// once with nobody listening), and a scene change that drops the old scene's subscribers.
#include "app/frame/animation_mgr.h"

#include <gtest/gtest.h>

#include "tests/app/frame/scene_mgr_fixture.h"

namespace app::test {
namespace {

class AnimationMgrTest : public SceneMgrTest {
protected:
    void SetUp() override {
        SceneMgrTest::SetUp();
        AnimationMgr::ResetRun();
        animations = AnimationMgr::Ins(w.world);
        ASSERT_NE(animations, nullptr);
        w.world.DontDestroyOnLoad(&animations->gameObject());
        animations->AnimationEndFuncHandler.Connect([this] { ends.push_back(w.clocks.time); });
    }
    AnimationMgr* animations = nullptr;
    std::vector<double> ends;
};

TEST_F(AnimationMgrTest, AReleasePlaysForAFifthOfASecondOnceAtATime) {
    std::vector<std::string> triggers;
    animations->AnimationTriggerFuncHandler.Connect([&](const std::string& t) { triggers.push_back(t); });
    animations->InitTrigger();
    const double start = w.clocks.time;
    animations->ReleaseTrigger();
    animations->ReleaseTrigger();
    EXPECT_TRUE(animations->isRelease());
    EXPECT_EQ(triggers, (std::vector<std::string>{"IsInit", "IsRelease"}));
    w.Advance(0.15);
    EXPECT_TRUE(ends.empty());
    w.Advance(0.1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GE(ends[0] - start, AnimationMgr::kReleaseSeconds - 1e-9);
    EXPECT_FALSE(animations->isRelease());
}

TEST_F(AnimationMgrTest, ASceneChangeDropsTheSubscribersSoAReleaseEndsAtOnce) {
    int heard = 0;
    animations->AnimationTriggerFuncHandler.Connect([&](const std::string&) { ++heard; });
    mgr->ChangeScene(STEP::Result);
    ASSERT_TRUE(Finish());
    animations->InitTrigger();
    EXPECT_EQ(heard, 0);
    animations->ReleaseTrigger();
    EXPECT_FALSE(animations->isRelease());
    EXPECT_TRUE(ends.empty());  // the end event's subscribers went too
}

}  // namespace
}  // namespace app::test
