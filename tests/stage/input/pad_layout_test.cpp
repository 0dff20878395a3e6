// The four pad layouts: their pads, layers and panels, the play settings applied to them, and a touch
// at each pad's centre pressing exactly that pad.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/tween.h"
#include "engine/scene/layers.h"
#include "tests/stage/input/pad_world.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;

TEST(PadLayouts, EachLayoutHasItsPadsOnTheirPanelsLayersAndScreenHalves) {
    // A double chart in portrait shows the panel's second set of pads, beside the first.
    const struct {
        int layout;
        bool isDouble;
        int pads;
    } cases[] = {{1, false, 10}, {2, false, 10}, {3, false, 5}, {4, false, 5}, {3, true, 10}, {4, true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE("NewTouch_" + std::to_string(c.layout) + (c.isDouble ? " double" : " single"));
        PadWorld w(c.layout, [&](PadServices& s) { s.song.Type = c.isDouble ? 1 : 0; });
        const bool portrait = c.layout >= 3;
        ASSERT_NE(w.pads, nullptr);
        EXPECT_EQ(NewKVKeyInputScript::Ins(), w.pads);
        EXPECT_EQ(PadInput::Ins(), w.pads);
        ASSERT_EQ(w.pads->PadCount(), c.pads);
        EXPECT_EQ(w.touches->list1.size() + w.touches->list2.size(), static_cast<size_t>(c.pads));
        EXPECT_EQ(w.touches->list2.size(), portrait ? 0u : 5u);
        ASSERT_NE(w.pads->KeyScale[0], nullptr);
        EXPECT_EQ(w.pads->KeyScale[1] != nullptr, !portrait);
        ASSERT_NE(w.pads->twAlpha[0], nullptr);
        const engine::Vec2 screen = w.world.screen_size();
        for (int pad = 0; pad < c.pads; ++pad) {
            SCOPED_TRACE("pad " + std::to_string(pad));
            const NewTouchButton* b = w.ButtonOf(pad);
            ASSERT_NE(b, nullptr);
            ASSERT_NE(b->Col, nullptr);
            EXPECT_EQ(engine::Layers::LayerToName(b->gameObject().layer()), pad < 5 || portrait ? "Touch1" : "Touch2");
            EXPECT_TRUE(b->gameObject().IsChildOf(*w.pads->KeyScale[pad < 5 || portrait ? 0 : 1]));
            ASSERT_NE(b->animKeyEffect, nullptr);
            // The whole button is on the screen, on its panel's half (portrait: in the lower half, and
            // with two sets pads 0-4 on the left, 5-9 on the right).
            const engine::Vec3 half = b->Col->size * 0.5f;
            for (const engine::Vec3 corner : {b->Col->center - half, b->Col->center + half}) {
                const engine::Vec3 s = w.camera->WorldToScreen(b->Col->transform().TransformPoint(corner));
                EXPECT_GE(s.x, 0);
                EXPECT_LE(s.x, screen.x);
                if (portrait) {
                    EXPECT_GE(s.y, screen.y / 2);
                }
                if (c.pads == 10) {
                    EXPECT_EQ(s.x < screen.x / 2, pad < 5);
                }
                EXPECT_LE(s.y, screen.y);
                EXPECT_GE(s.y, 0);
            }
        }
        // Only the pads of the layout have buttons.
        for (int pad = c.pads; pad < 10; ++pad) EXPECT_EQ(w.ButtonOf(pad), nullptr) << "pad " << pad;
        // A touch at each pad's centre presses that pad and no other.
        for (int pad = 0; pad < c.pads; ++pad) {
            w.Down(pad + 1, w.PadPoint(pad));
            w.Step();
            for (int other = 0; other < c.pads; ++other)
                EXPECT_EQ(w.State(other) == INPUT_STATE_PRESS, other == pad) << "touching " << pad << ", pad " << other;
            w.Up(pad + 1, w.PadPoint(pad));
            w.Step();
        }
    }
}

TEST(PadLayouts, ThePlaySettingsPlaceScaleAndFadeThePanels) {
    {
        PadWorld w(2, [](PadServices& s) {
            s.setting.set_LBtnX(-700);
            s.setting.set_LBtnY(-300);
            s.setting.set_RBtnX(500);
            s.setting.set_RBtnY(100);
            s.setting.set_BtnSize(1.25f);
            s.setting.set_Alpha(0.4f);
        });
        const auto& left = w.pads->KeyScale[0]->transform();
        const auto& right = w.pads->KeyScale[1]->transform();
        EXPECT_EQ(left.localPosition(), (engine::Vec3{-700, -300, 0}));
        EXPECT_EQ(right.localPosition(), (engine::Vec3{500, 100, 0}));
        EXPECT_EQ(left.localScale(), (engine::Vec3{1.25f, 1.25f, 1.25f}));
        EXPECT_EQ(right.localScale(), (engine::Vec3{1.25f, 1.25f, 1.25f}));
        EXPECT_FLOAT_EQ(w.pads->twAlpha[0]->to, 0.4f);
        EXPECT_FLOAT_EQ(w.pads->twAlpha[1]->to, 0.4f);
    }
    {
        PadWorld w(4, [](PadServices& s) {
            s.setting.set_PBtnX(100);
            s.setting.set_PBtnY(-50);
            s.setting.set_PBtnSize(0.8f);
            s.setting.set_BtnSize(1.5f);  // a landscape setting: not used in portrait
        });
        const auto& panel = w.pads->KeyScale[0]->transform();
        EXPECT_EQ(panel.localPosition(), (engine::Vec3{100, -50, 0}));
        EXPECT_EQ(panel.localScale(), (engine::Vec3{0.8f, 0.8f, 0.8f}));
    }
}

TEST(PadLayouts, DestroyingTheLayoutClearsTheInstance) {
    PadWorld w(1);
    w.world.Destroy(w.layout);
    w.Step();
    EXPECT_EQ(NewKVKeyInputScript::Ins(), nullptr);
    EXPECT_EQ(PadInput::Ins(), nullptr);
    EXPECT_TRUE(w.touches->list1.empty());
    EXPECT_TRUE(w.touches->list2.empty());
}

}  // namespace
}  // namespace stage::test
