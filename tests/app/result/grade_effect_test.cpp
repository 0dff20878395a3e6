// The grade effects: each bundle's effect plays its frames under the grade sprite and, about 1.2 s
// later, hides and raises its end once; a looping one never ends; one with no frames ends at once, so
// the sequence waiting on it goes on.
#include <gtest/gtest.h>

#include <string>

#include "app/result/ui_grade_animation_ef.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "tests/app/result/result_popup_world.h"

namespace app::test {
namespace {

TEST(GradeEffects, EachPlaysAboutASecondUnderTheGradeSpriteThenEndsOnce) {
    ResultPopupWorld s;
    engine::GameObject* grade = s.w.world.CreateObject("Grade");
    grade->AddComponent<engine::SpriteRenderer>()->set_sprite("grade_sss");
    for (const char* name : kGradeEffects) {
        SCOPED_TRACE(name);
        engine::GameObject* effect = s.Make(name, grade);
        ASSERT_NE(effect, nullptr);
        auto* animation = effect->GetComponent<UIGradeAnimationEF>();
        ASSERT_NE(animation, nullptr) << "the end event is on the effect's root";
        int ended = 0;
        animation->onEnd = [&ended] { ++ended; };
        const std::string suffix = std::string(name).substr(3);
        EXPECT_EQ(effect->GetComponent<engine::SpriteRenderer>()->sprite(), "grade_" + suffix);

        s.w.Advance(0.6);
        EXPECT_TRUE(effect->activeInHierarchy());
        EXPECT_EQ(ended, 0);
        EXPECT_GT(effect->transform().localScale().x, 1.0f) << "it bursts out";
        EXPECT_LT(effect->GetComponent<engine::SpriteRenderer>()->alpha(), 0.6f) << "and fades";
        s.w.Advance(0.7);
        EXPECT_FALSE(effect->activeInHierarchy());
        EXPECT_EQ(ended, 1);
        s.w.Advance(1.5);
        EXPECT_EQ(ended, 1);

        // Shown again, it plays again from its own size.
        effect->SetActive(true);
        s.w.Frame();
        EXPECT_LT(effect->transform().localScale().x, 1.05f);
        s.w.Advance(1.3);
        EXPECT_EQ(ended, 2);
        s.w.world.Destroy(effect);
        s.w.Frame();
    }
}

TEST(GradeEffects, ALoopNeverEndsAndNoFramesEndAtOnce) {
    ResultPopupWorld s;
    engine::GameObject* looping = s.w.world.CreateObject("Looping");
    looping->AddComponent<engine::SpriteRenderer>();
    auto* loop = looping->AddComponent<UIGradeAnimationEF>();
    loop->textures = {"grade_s", "score_s"};
    loop->speed = 0.5f;
    loop->isLoop = true;
    int loopEnds = 0;
    loop->onEnd = [&loopEnds] { ++loopEnds; };

    engine::GameObject* empty = s.w.world.CreateObject("Empty");
    auto* none = empty->AddComponent<UIGradeAnimationEF>();
    int noneEnds = 0;
    none->onEnd = [&noneEnds] { ++noneEnds; };

    s.w.Frame();
    EXPECT_FALSE(empty->activeSelf());
    EXPECT_EQ(noneEnds, 1);
    s.w.Advance(0.3);
    EXPECT_EQ(looping->GetComponent<engine::SpriteRenderer>()->sprite(), "score_s");
    s.w.Advance(2.0);
    EXPECT_TRUE(looping->activeSelf());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(loopEnds, 0);
    EXPECT_EQ(noneEnds, 1);
}

}  // namespace
}  // namespace app::test
