// Input scripts that act on objects by path: a click lands on the button through the UI's event routing
// at the object's place on screen, waits hold the lines after them, and a line that cannot be carried
// out ends the run with an error naming the script's line.
#include <gtest/gtest.h>

#include "engine/render/host.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/ui_host.h"

namespace engine::test {
namespace {

struct ScriptedUi : ::testing::Test, UiHost {
    GameObject* panel = nullptr;
    std::vector<double> clicks;  // game times of the button's clicks
    ScopedConnection connection;

    void SetUp() override {
        connection = {};
        ASSERT_TRUE(Start(1280, 720, "UIRoot"));
        World& w = host->world();
        panel = w.CreateObject("Panel", root);
        // Off the middle, so a click aimed anywhere else misses.
        GameObject* ok = w.CreateObject("Ok", panel);
        ok->transform().set_localPosition({300, -200, 0});
        ok->AddComponent<BoxCollider>()->size = {100, 60, 0};
        auto* button = ok->AddComponent<Button>();
        connection = button->on_click.Connect([this] { clicks.push_back(host->now()); });
        GameObject* far = w.CreateObject("Far", panel);
        far->transform().set_localPosition({5000, 0, 0});
        host->RunFrames(1);
    }
};

TEST_F(ScriptedUi, AClickAfterAWaitPressesTheButtonWhenItShows) {
    panel->SetActive(false);
    ASSERT_TRUE(host->QueueInputScript("wait-active UIRoot/Panel/Ok\n0.25 click UIRoot/Panel/Ok\n", "s.txt"));
    host->Advance(0.5);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(host->script_waits(), (std::vector<std::string>{"s.txt:1: wait-active UIRoot/Panel/Ok"}));
    const double shown = host->now();
    panel->SetActive(true);
    host->Advance(1);
    ASSERT_EQ(clicks.size(), 1u);
    // The wait holds at the first frame after the panel showed; the click counts from there.
    EXPECT_NEAR(clicks[0], shown + 0.25, 2.5 / 60);
    EXPECT_TRUE(host->script_waits().empty());
    EXPECT_FALSE(host->script_error());
    EXPECT_FALSE(host->quitting());
}

TEST_F(ScriptedUi, ALineThatCannotBeCarriedOutEndsTheRunNamingItsLine) {
    const struct {
        const char* script;
        bool hidePanel;
        const char* error;
    } cases[] = {
        {"0.1 key Return\n0.2 click UIRoot/Panel/Nope\n", false, "s.txt:2: click UIRoot/Panel/Nope: no such object"},
        {"0.2 click UIRoot/Panel/Ok\n", true, "s.txt:1: click UIRoot/Panel/Ok: the object is not active"},
        {"\n0.2 click UIRoot/Panel/Far\n", false,
         "s.txt:2: click UIRoot/Panel/Far: the object is not on screen (no active camera shows it)"},
    };
    for (const auto& c : cases) {
        SetUp();
        clicks.clear();
        panel->SetActive(!c.hidePanel);
        ASSERT_TRUE(host->QueueInputScript(c.script, "s.txt"));
        host->Advance(1);
        ASSERT_TRUE(host->script_error()) << c.script;
        EXPECT_EQ(host->script_error()->message, c.error);
        EXPECT_TRUE(host->quitting());
        EXPECT_EQ(host->Run(), 1);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(ScriptedUi, WaitSceneHoldsUntilTheSceneIsCurrentAndTheGamesChangeIsOver) {
    SceneManager& scenes = host->world().scene_manager();
    scenes.Register("Next", [](World&, Scene&) -> Status { return {}; });
    bool loadingScreenUp = true;
    scenes.set_change_running([&] { return loadingScreenUp; });
    ASSERT_TRUE(host->QueueInputScript("wait-scene Next\n0 click UIRoot/Panel/Ok\n", "s.txt"));
    scenes.LoadAsync("Next");
    host->Advance(0.5);
    ASSERT_NE(host->world().active_scene(), nullptr);
    EXPECT_EQ(host->world().active_scene()->name(), "Next");
    EXPECT_EQ(scenes.current(), nullptr);
    EXPECT_TRUE(clicks.empty());
    loadingScreenUp = false;
    host->Advance(0.5);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(host->script_error());
}

}  // namespace
}  // namespace engine::test
