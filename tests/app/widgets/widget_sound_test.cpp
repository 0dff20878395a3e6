// Widget sounds: a sound button without a sound manager says so and still clicks; MyPlaySound plays
// on the native effect channels for its own trigger only, never for a disabled button, and retries
// once when the manager comes a moment later.
#include <gtest/gtest.h>

#include <memory>

#include "app/widgets/my_play_sound.h"
#include "app/widgets/ui_sound_button.h"
#include "app/widgets/widget_components.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_components.h"
#include "tests/stage/sound_world.h"
#include "tests/support/stepped_world.h"

namespace app::test {
namespace {

struct SoundWidgets : ::testing::Test {
    ::test::SteppedWorld stepped{{.components = {engine::RegisterEngineComponents, RegisterWidgetComponents}}};
    engine::World& world = stepped.world();
    engine::SharedClip clip = stage::test::Clip(stage::test::ConstantSamples(4800, 0.5f), "tick");

    static bool AnyEffectChannelPlaying(const stage::test::SoundWorld& s) {
        for (int c = 1; c <= 10; ++c)
            if (s.Playing(c)) return true;
        return false;
    }
};

TEST_F(SoundWidgets, AClickWithoutASoundManagerIsLoggedAndStillRuns) {
    stage::test::LogCapture log;
    auto* button = world.CreateObject("Button")->AddComponent<UISoundButton>();
    int clicks = 0;
    auto conn = button->on_click.Connect([&] { ++clicks; });
    stepped.Frame();
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.Has("!!! SoundMgr.Instance == null"));

    button->set_isEnabled(false);
    log.lines.clear();
    button->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SoundWidgets, MyPlaySoundPlaysForItsOwnTriggerOnEnabledButtons) {
    const struct { int trigger; bool enabled; bool played; } cases[] = {
        {0, true, true}, {0, false, false}, {3, true, false}, {5, true, false},
    };
    for (const auto& c : cases) {
        stage::test::SoundWorld fresh;  // every channel idle
        engine::GameObject* o = world.CreateObject("Button");
        o->SetActive(false);  // set up before it is shown, as a template would
        auto* button = o->AddComponent<engine::Button>();
        auto* play = o->AddComponent<MyPlaySound>();
        play->clip = clip;
        play->trigger = c.trigger;
        o->SetActive(true);
        stepped.Frame();
        button->set_isEnabled(c.enabled);
        button->Click();
        fresh.Advance(10);
        EXPECT_EQ(AnyEffectChannelPlaying(fresh), c.played) << c.trigger << " " << c.enabled;
        EXPECT_EQ(play->played, c.played ? 1 : 0);
        world.Destroy(o);
        stepped.Frame();
    }
}

TEST_F(SoundWidgets, ShownBeforeTheManagerExistsItTriesOnceMore) {
    engine::GameObject* o = world.CreateObject("Shown");
    o->SetActive(false);
    o->AddComponent<MyPlaySound>()->clip = clip;  // trigger 6: when shown
    o->SetActive(true);
    auto sound = std::make_unique<stage::test::SoundWorld>();
    stepped.Advance(0.05);
    sound->Advance(10);
    EXPECT_TRUE(AnyEffectChannelPlaying(*sound));
}

}  // namespace
}  // namespace app::test
