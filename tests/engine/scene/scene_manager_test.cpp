// Scene loading: replacing and additive loads awaited with progress, unloading, surviving objects.
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace engine::test {
namespace {

// Loads and unloads small scenes while stepping frames by hand, then checks the operation, the
// world's objects and the log. SetUp registers three scenes that each build one root object with a
// LoggedRecorder, and a fourth whose builder fails. The builders run later, when a load is
// processed, so they write to the log that SetUp put in g_template_log.
struct SceneTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    void SetUp() override {
        g_template_log = &log;
        for (const char* name : {"Logo", "Login", "Loading"}) {
            // Captures the pointer by value, because the loop variable is gone when the builder
            // runs; the string literal it points to stays valid.
            f.world.scene_manager().Register(name, [name](World& w, Scene&) -> Status {
                w.CreateObject(std::string(name) + "Root")->AddComponent<LoggedRecorder>();
                return {};
            });
        }
        f.world.scene_manager().Register("Broken", [](World& w, Scene&) -> Status {
            // Created before the error is returned, so that a failed load has something to clean
            // up.
            w.CreateObject("half-built");
            return Error{"missing picture"};
        });
    }
};

TEST_F(SceneTest, AnAdditiveLoadAwaitedByARoutineHasRunEveryAwakeAndReportsProgress) {
    auto op = f.world.scene_manager().LoadAsync("Logo");
    f.Frame();
    f.Frame();
    ASSERT_TRUE(op->IsDone());
    std::vector<float> progress;
    bool awake_seen_on_resume = false;
    // The coroutine reaches its captures through this lambda object, so flow has to stay in scope
    // until the frames below have run.
    auto flow = [&]() -> Routine {
        auto load = f.world.scene_manager().LoadAsync("Login", LoadSceneMode::kAdditive);
        co_await WaitFor(load, [&](float p) { progress.push_back(p); });
        awake_seen_on_resume = f.world.Find("LoginRoot") != nullptr &&
                               std::find(log.begin(), log.end(), "LoginRoot.Awake") != log.end();
        co_await WaitFor(f.world.scene_manager().UnloadAsync("Logo"));
    };
    f.world.CreateObject("runner")->StartRoutine(flow());
    // The unload is requested only once the load has finished, so the loop must cover both, one
    // after the other.
    for (int i = 0; i < 5; ++i) f.Frame();
    EXPECT_TRUE(awake_seen_on_resume);
    EXPECT_EQ(progress, (std::vector<float>{0.9f}));  // built in the first frame, done in the next
    EXPECT_EQ(f.world.Find("LogoRoot"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "LogoRoot.OnDestroy"), log.end());
    ASSERT_NE(f.world.FindScene("Login"), nullptr);
}

TEST_F(SceneTest, AReplacingLoadDestroysEverythingButSurvivors) {
    f.world.scene_manager().LoadAsync("Logo");
    f.Frame();
    f.Frame();
    GameObject* keeper = f.world.CreateObject("SceneMgr");
    f.world.DontDestroyOnLoad(keeper);
    f.world.CreateObject("temporary");
    auto op = f.world.scene_manager().LoadAsync("Loading");
    f.Frame();
    f.Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(f.world.Find("temporary"), nullptr);
    EXPECT_EQ(f.world.Find("LogoRoot"), nullptr);
    EXPECT_EQ(f.world.Find("SceneMgr"), keeper);
    EXPECT_NE(f.world.Find("LoadingRoot"), nullptr);
    EXPECT_EQ(f.world.active_scene()->name(), "Loading");
}

TEST_F(SceneTest, FailedLoadsReportWhyAndLeaveNoHalfBuiltScene) {
    auto unknown = f.world.scene_manager().LoadAsync("Nowhere");
    // An unknown name fails inside the call, with no frame needed. "Broken" is registered, so its
    // error comes from running its builder during the next Frame.
    EXPECT_TRUE(unknown->IsDone());
    EXPECT_EQ(unknown->error(), "scene 'Nowhere' is not registered");
    auto broken = f.world.scene_manager().LoadAsync("Broken", LoadSceneMode::kAdditive);
    f.Frame();
    EXPECT_TRUE(broken->failed());
    EXPECT_EQ(broken->error(), "scene 'Broken': missing picture");
    // Gives the world one more frame to remove the object the builder had made.
    f.Frame();
    EXPECT_EQ(f.world.Find("half-built"), nullptr);
    EXPECT_EQ(f.world.FindScene("Broken"), nullptr);
}

}  // namespace
}  // namespace engine::test
