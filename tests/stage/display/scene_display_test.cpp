// The displays outside the judgement loop: the tap particle, the stage-break scene and the small
// sprite and animation helpers of scene content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input_state.h"
#include "engine/render/frame_player.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "stage/display/new_kv_explosion.h"
#include "stage/display/new_kv_key_arrow.h"
#include "stage/display/number_script.h"
#include "stage/display/tap_effect.h"
#include "stage/display/ui_stage_break.h"
#include "tests/stage/display/display_fixture.h"
#include "tests/stage/player/player_fixture.h"
#include "tests/stage/sound_world.h"

namespace stage {
namespace {

using engine::Touch;
using engine::TouchPhase;
using test::DisplayWorld;

// Positions are in screen pixels from the top left. The id matters once two fingers are down, so
// the second finger's case passes 2.
Touch At(TouchPhase phase, float x, float y, int64_t id = 1) {
    Touch t;
    t.id = id;
    t.phase = phase;
    t.position = {x, y};
    return t;
}

TEST(TapEffect, OneParticleWhereTheFirstTouchBegins) {
    const struct {
        const char* name;
        std::vector<Touch> touches;
        bool mousePressed;
        bool emits;
    } cases[] = {
        {"first touch begins", {At(TouchPhase::kBegan, 100, 200)}, false, true},
        {"first touch moves", {At(TouchPhase::kMoved, 100, 200)}, false, false},
        {"first touch rests", {At(TouchPhase::kStationary, 100, 200)}, false, false},
        {"second finger begins", {At(TouchPhase::kStationary, 50, 50), At(TouchPhase::kBegan, 100, 200, 2)}, false, false},
        {"a touch wins over the mouse", {At(TouchPhase::kMoved, 50, 50)}, true, false},
        {"mouse press without touches", {}, true, true},
        {"nothing", {}, false, false},
    };
    for (const auto& c : cases) {
        DisplayWorld w;
        // With a 1280 x 720 screen and the camera at its centre (640, 360), one pixel is one stage
        // unit and the stage's origin is the bottom left corner. The expected height is therefore
        // 720 - 200 = 520.
        w.world.set_screen_size({1280, 720});
        auto* cam = w.world.CreateObject("StageCamera");
        cam->transform().set_localPosition({640, 360, -10});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* effect = w.Make("stage", "TapEffect");
        ASSERT_NE(effect, nullptr);
        engine::InputState input;
        input.touches = c.touches;
        if (c.mousePressed) input.buttons_pressed.insert(TapEffect::kPrimaryButton);
        // Set in every case, at the same point as the beginning touch, so touch and mouse share
        // one expected position. Without a press the pointer alone must not emit.
        input.mouse_position = {100, 200};
        w.world.set_inputs(&input, &input);
        // Exactly one frame: the input state is not advanced here, so a touch or press would still
        // look new in a second frame.
        w.Frames(1);
        auto* particles = effect->Find("Particles")->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(particles->alive(), c.emits ? 1u : 0u) << c.name;
        if (c.emits) {
            // Screen (100, 200) from the top left is stage (100, 520) from the bottom left.
            EXPECT_NEAR(particles->transform().position().x, 100, 1e-3) << c.name;
            EXPECT_NEAR(particles->transform().position().y, 520, 1e-3) << c.name;
        }
        // The input is declared after the world and so destroyed before it; the world must not
        // keep pointers to it while it is torn down.
        w.world.set_inputs(nullptr, nullptr);
    }
}

// The stage-break template with the services and sound it uses. The clip is registered before the
// scene is built, so it is there when the music is asked for. The pointers stay null if the
// template fails to load, and the tests assert on those they need before going on.
struct StageBreakWorld : DisplayWorld {
    test::FakeServices services;
    test::SoundWorld sound;
    engine::GameObject* scene = nullptr;
    UIStageBreak* controller = nullptr;
    engine::GameObject* button = nullptr;
    StageBreakWorld() {
        services.clips["stage_break"] = test::Clip(test::ConstantSamples(48000, 0.1f), "stage_break");
        scene = Make("stagebreak", "StageBreak");
        controller = scene ? scene->GetComponent<UIStageBreak>() : nullptr;
        button = scene ? scene->Find("Next") : nullptr;
    }
};

TEST(UIStageBreak, PlaysItsMusicShowsTheButtonAfterTwoSecondsAndGoesBackToSongSelection) {
    StageBreakWorld w;
    ASSERT_NE(w.controller, nullptr);
    ASSERT_NE(w.button, nullptr);
    w.Frames(1);
    EXPECT_EQ(w.services.orientations, std::vector<bool>{false});
    EXPECT_FALSE(w.button->activeSelf());
    const stage::SoundData* music = w.sound.sound->MusicSource(w.sound.sound->CurrentMusicIndex());
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->name, "stage_break");
    // With the frame above this makes 116 frames, just short of two seconds. The six that follow
    // bring it to 122, or 2.03 s, so the button's delay is held between the two.
    w.Frames(115);  // 1.93 s
    EXPECT_FALSE(w.button->activeSelf());
    w.Frames(6);
    EXPECT_TRUE(w.button->activeSelf());
    EXPECT_TRUE(w.services.scenes.empty());  // no video: nothing goes on by itself
    w.button->GetComponent<engine::Button>()->on_click.Emit();
    // The second click stands for an impatient player: the scene must be asked for once, not once
    // per click.
    w.button->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(w.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
}

TEST(UIStageBreak, TheEndOfItsVideoGoesOn) {
    StageBreakWorld w;
    ASSERT_NE(w.controller, nullptr);
    auto* video = w.scene->Find("Video");
    // The video is set up before the first frame runs, so the controller finds it with frames to
    // play when it starts.
    video->AddComponent<engine::SpriteRenderer>();
    video->GetComponent<engine::FramePlayer>()->frames = {"stage_failed", "full_combo"};
    // Two frames at 10 per second last 0.2 s. The first check comes after 6 world frames (0.1 s),
    // in the middle of the video; 30 more bring the time to 0.6 s, well past its end.
    video->GetComponent<engine::FramePlayer>()->fps = 10;
    w.Frames(6);
    EXPECT_TRUE(w.services.scenes.empty());
    w.Frames(30);
    EXPECT_EQ(w.services.scenes, std::vector<SceneStep>{SceneStep::SelectMusic});
    // The button's click after the video's end changes nothing more.
    w.Frames(120);
    w.button->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(w.services.scenes.size(), 1u);
}

TEST(SceneContentHelpers, ExplosionKeyArrowAndNumberSprite) {
    DisplayWorld w;
    // Idle is the default state, so finding the animator in another one proves that SetAniPlay
    // moved it. Both objects below use this controller.
    const char* controller = R"({"default": "Idle", "states": {"Idle": {"length": 0.1},
                                 "Explosion": {"length": 0.2}, "KeyArrow": {"length": 0.2}}})";
    auto* boom = w.world.CreateObject("Boom");
    auto* sprite = boom->AddComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(boom->AddComponent<engine::Animator>()->SetController(engine::Json::parse(controller)));
    auto* explosion = boom->AddComponent<NewKVExplosion>();
    // No frame has run yet, so the hiding can't be left to a first update; the sprite would flash
    // up otherwise.
    EXPECT_FALSE(sprite->enabled());  // hidden from its creation
    explosion->SetAniPlay();
    EXPECT_TRUE(sprite->enabled());
    EXPECT_TRUE(boom->GetComponent<engine::Animator>()->IsInState("Explosion"));

    auto* key = w.world.CreateObject("Key");
    ASSERT_TRUE(key->AddComponent<engine::Animator>()->SetController(engine::Json::parse(controller)));
    auto* arrow = key->AddComponent<NewKVKeyArrow>();
    // The arrow plays the state named here, whereas the explosion above is given no name by its
    // caller.
    arrow->aniName = "KeyArrow";
    arrow->SetAniPlay();
    EXPECT_TRUE(key->GetComponent<engine::Animator>()->IsInState("KeyArrow"));

    auto* label = w.world.CreateObject("Label");
    auto* image = label->AddComponent<engine::SpriteRenderer>();
    auto* number = label->AddComponent<NumberScript>();
    // On this component SetAniPlay takes a sprite name and changes the picture; the label has no
    // Animator at all. The colour's channels differ so that swapped ones would be noticed.
    number->SetAniPlay("ingame_combo_number_3");
    number->spriteColor({1, 0.5f, 0.25f, 1});
    EXPECT_EQ(image->sprite(), "ingame_combo_number_3");
    EXPECT_EQ(image->color, (engine::Color{1, 0.5f, 0.25f, 1}));
}

}  // namespace
}  // namespace stage
