// The steps: the order of the scenes, Loading leaving the next step alone, multi-touch only on a stage,
// the side objects, and the manager's single instance, which is not made again once destroyed.
#include <gtest/gtest.h>

#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/event_system.h"
#include "tests/app/frame/scene_mgr_fixture.h"

namespace app::test {
namespace {

TEST_F(SceneMgrTest, SettingTheCurrentStepSetsTheNextOneAndMultiTouch) {
    auto* events = w.world.CreateObject("UI")->AddComponent<engine::UiEventSystem>();
    EXPECT_EQ(mgr->CurrentSceneStep(), STEP::Logo);
    EXPECT_EQ(mgr->NextSceneStep(), STEP::Login);
    EXPECT_FALSE(mgr->IsLoading());

    // Row order matters for Loading: it leaves the next step as it was, and Result is what the
    // MainStage_2 row before it set. Placed after the Login row, it would have to expect
    // DailyCheck. It does turn multi-touch off.
    const struct { STEP current, next; bool multiTouch; } cases[] = {
        {STEP::Logo, STEP::Login, false},          {STEP::Login, STEP::DailyCheck, false},
        {STEP::DailyCheck, STEP::SelectMusic, false}, {STEP::SelectMusic, STEP::MainStage, false},
        {STEP::MainStage, STEP::Result, true},     {STEP::Result, STEP::SelectMusic, false},
        {STEP::MainStage_2, STEP::Result, true},   {STEP::Loading, STEP::Result, false},
        {STEP::StageBreak, STEP::SelectMusic, false},
    };
    for (const auto& c : cases) {
        mgr->set_CurrentSceneStep(c.current);
        EXPECT_EQ(mgr->CurrentSceneStep(), c.current);
        EXPECT_EQ(mgr->NextSceneStep(), c.next) << SceneStepName(c.current);
        EXPECT_EQ(events->multi_touch, c.multiTouch) << SceneStepName(c.current);
    }
}

TEST_F(SceneMgrTest, SideObjectsShowAndHide) {
    // Hiding first means the later checks cannot pass merely on the state the template starts
    // with.
    mgr->SetSideOB(false);
    EXPECT_FALSE(mgr->SideGO[0]->activeSelf());
    EXPECT_FALSE(mgr->SideGO[1]->activeSelf());
    mgr->SetSideOB(true);
    EXPECT_TRUE(mgr->SideGO[0]->activeSelf());
    EXPECT_TRUE(mgr->SideGO[1]->activeSelf());
}

TEST_F(SceneMgrTest, TheFrontCameraCheckIsARayOfTheUiCameraThroughThePoint) {
    EXPECT_FALSE(mgr->CheckFrontCameraEvent({640, 360}));  // no UI camera
    auto* camera = w.world.CreateObject("UICamera");
    camera->transform().set_localPosition({0, 0, -100});
    camera->AddComponent<engine::Camera>()->design_height = 1080;
    mgr->uiCam = camera;
    auto* button = w.world.CreateObject("Button");
    // The box reaches 100 to each side and 50 up and down; its zero depth still stops the ray.
    button->AddComponent<engine::BoxCollider>()->size = {200, 100, 0};
    EXPECT_TRUE(mgr->CheckFrontCameraEvent({640, 360}));
    EXPECT_FALSE(mgr->CheckFrontCameraEvent({100, 100}));
    button->SetActive(false);
    EXPECT_FALSE(mgr->CheckFrontCameraEvent({640, 360}));
}

TEST_F(SceneMgrTest, OnceDestroyedTheInstanceIsNoneAndNoneIsMade) {
    EXPECT_EQ(SceneMgr::Ins(w.world), mgr);
    w.world.Destroy(root);
    w.Frame();
    EXPECT_EQ(SceneMgr::Ins(), nullptr);
    // This overload makes a manager when none exists, as the BaseMgr test shows, but after a
    // destruction it must return null without making the object checked for next.
    EXPECT_EQ(SceneMgr::Ins(w.world), nullptr);
    EXPECT_EQ(w.world.Find("_SceneMgr"), nullptr);
}

// Covers the places an instance can come from, in turn. Each block has its own world, and ResetRun
// before it clears the static state; without it, the manager lost with the previous world could
// make Ins return null.
TEST(BaseMgr, InstanceIsMadeUnderTheManagersHolderOrFromItsTemplateOrAlone) {
    SceneMgr::ResetRun();
    {
        AppWorld w;
        auto* holder = w.world.CreateObject(ManagersHolder::kObjectName);
        SceneMgr* made = SceneMgr::Ins(w.world);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(&made->gameObject(), holder->Find("_SceneMgr"));
        EXPECT_EQ(SceneMgr::Ins(w.world), made);
    }
    SceneMgr::ResetRun();
    {
        AppWorld w;
        int made = 0;
        ManagersHolder::factory = [&](engine::World& world) {
            ++made;
            auto* holder = world.CreateObject(ManagersHolder::kObjectName);
            // The template already carries a manager under another name, so Ins must find this one
            // and not add _SceneMgr.
            world.CreateObject("SceneManager", holder)->AddComponent<SceneMgr>();
            return holder;
        };
        SceneMgr* found = SceneMgr::Ins(w.world);
        // Cleared before the asserts because the factory is static and holds made by reference; a
        // failed ASSERT_NE returns from the test and would leave it dangling.
        ManagersHolder::factory = nullptr;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(found->gameObject().name(), "SceneManager");
        // The factory does not mark the holder persistent, so Ins must have done it.
        EXPECT_TRUE(w.world.Find(ManagersHolder::kObjectName)->scene()->persistent());
    }
    SceneMgr::ResetRun();
    {
        AppWorld w;
        SceneMgr* alone = SceneMgr::Ins(w.world);
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(alone->gameObject().name(), "_SceneMgr");
        EXPECT_EQ(alone->gameObject().parent(), nullptr);
    }
    SceneMgr::ResetRun();
}

}  // namespace
}  // namespace app::test
