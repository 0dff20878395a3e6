// The timing report of its template: a bar per bin, as tall as its share of the fullest bin; the texts;
// the offer shown only when the rule makes one, Apply moving the timing setting once and No leaving it.
#include "app/result/ui_timing_report.h"

#include <gtest/gtest.h>

#include "app/result/timing_components.h"
#include "chart/memory_preference_store.h"
#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

stage::TimingErrors Errors(int taps, float ms, int otherBin = -1) {
    stage::TimingErrorCounter counter;
    for (int i = 0; i < taps; ++i) counter.Add(ms);
    if (otherBin >= 0) counter.Add(static_cast<float>(stage::TimingErrors::CentreOf(otherBin)));
    return counter.Result();
}

class TimingReportPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::DBMgr::Release();
        auto& strings = content::DBMgr::Ins().mStringTable;
        strings.Set("Result.Timing.Mean", "mean {0} of {1}");
        strings.Set("Result.Timing.Spread", "spread {0}");
        strings.Set("Result.Timing.Offer", "offset {0}?");
        strings.Set("Result.Timing.Applied", "now {0}");
        RegisterTimingReportComponents(w.registry);
        root = w.Instantiate("result", "TimingReport");
        ASSERT_NE(root, nullptr);
        report = root->GetComponent<UITimingReport>();
        ASSERT_NE(report, nullptr);
        w.Frame();
    }
    void TearDown() override {
        w.world.DestroyAll();
        content::DBMgr::Release();
    }
    std::string Text(const char* path) const {
        return root->Find(path)->GetComponent<engine::Label>()->text();
    }
    bool Shown(const char* path) const { return root->Find(path)->activeSelf(); }

    AppWorld w;
    Utility::MemoryPreferenceStore store;
    Data::PlaySetting setting{store};
    engine::GameObject* root = nullptr;
    UITimingReport* report = nullptr;
};

TEST_F(TimingReportPanelTest, BarsFollowTheBinsAndTextsTheMeanAndSpread) {
    report->Show(Errors(60, 20, 10), &setting);
    ASSERT_EQ(report->bars().size(), 61u);
    int shown = 0;
    for (auto* bar : report->bars()) shown += bar->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2);
    const auto height = [&](int bin) {
        return report->bars()[static_cast<size_t>(bin)]->GetComponent<engine::SpriteRenderer>()->size().y;
    };
    EXPECT_FLOAT_EQ(height(34), report->barHeight);  // +20 ms: the fullest
    EXPECT_FLOAT_EQ(height(10), report->barHeight / 60);
    // Early bars lie left of the zero line, late ones right.
    EXPECT_LT(report->bars()[10]->transform().localPosition().x, 0);
    EXPECT_GT(report->bars()[34]->transform().localPosition().x, 0);
    EXPECT_EQ(Text("Panel/Mean"), "mean +18.0 of 61");
    EXPECT_EQ(Text("Panel/Spread"), "spread 15.2");

    // A later play with fewer taps redraws every bar.
    report->Show(Errors(3, -40), &setting);
    shown = 0;
    for (auto* bar : report->bars()) shown += bar->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Shown("Panel/Offer"));
}

TEST_F(TimingReportPanelTest, ApplyMovesTheTimingSettingOnceAndNoLeavesIt) {
    float told = 0;
    report->onApplied = [&](float now) { told = now; };
    setting.set_Timing(-5);
    report->Show(Errors(50, 20), &setting);
    ASSERT_TRUE(Shown("Panel/Offer"));
    EXPECT_EQ(Text("Panel/Offer/Text"), "offset +20?");
    report->OnClick_Apply();
    EXPECT_EQ(setting.Timing(), 15);
    EXPECT_EQ(told, 15);
    EXPECT_FALSE(Shown("Panel/Offer"));
    EXPECT_TRUE(Shown("Panel/Applied"));
    EXPECT_EQ(Text("Panel/Applied"), "now +15.0");
    report->OnClick_Apply();  // the offer is spent
    EXPECT_EQ(setting.Timing(), 15);

    report->Show(Errors(50, -30), &setting);
    EXPECT_FALSE(Shown("Panel/Applied"));
    ASSERT_TRUE(Shown("Panel/Offer"));
    report->OnClick_No();
    EXPECT_FALSE(Shown("Panel/Offer"));
    report->OnClick_Apply();
    EXPECT_EQ(setting.Timing(), 15);

    report->Show(Errors(49, 20), &setting);  // too few taps
    EXPECT_FALSE(Shown("Panel/Offer"));
    report->Show(Errors(50, 20), nullptr);  // nothing to apply it to
    EXPECT_FALSE(Shown("Panel/Offer"));
    report->OnClick_Apply();
    EXPECT_EQ(setting.Timing(), 15);
}

}  // namespace
}  // namespace app::test
