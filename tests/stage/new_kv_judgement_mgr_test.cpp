#include "stage/new_kv_judgement_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/new_kv_gauge_mgr.h"
#include "tests/stage/stage_play_fixture.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"

namespace stage {
namespace {

using test::FakeDriver;
using test::FakeStage;

constexpr int kMiss = -1, kPerfect = 0;
constexpr float kRedGB = 0.3f;

// A dispatcher on a stand-in driver that records what it passes on.
struct DispatchFixture : test::PlayWorld {
    FakeDriver driver;
    FakeStage stage;
    engine::GameObject* object = world.CreateObject("JudgementMgr");
    NewKVJudgementMgr* mgr = object->AddComponent<NewKVJudgementMgr>();
    int updates = 0;
    std::vector<int> counts;
    std::vector<float> colours;  // green (= blue) of each colour sent

    DispatchFixture() {
        mgr->source = &driver;
        mgr->stageState = &stage;
        mgr->JudgementUpdatehandler.Connect([this] { ++updates; });
        mgr->ComboCounthandler.Connect([this](int n) { counts.push_back(n); });
        mgr->Colorhandler.Connect([this](engine::Color c) {
            EXPECT_EQ(c.r, 1);
            EXPECT_EQ(c.g, c.b);
            EXPECT_EQ(c.a, 1);
            colours.push_back(c.g);
        });
    }
    // One step per grade: the tap is judged, then the dispatcher runs.
    void Steps(const std::vector<int>& grades) {
        for (int g : grades) {
            driver.mutable_player().JudgeTap(g);
            mgr->Judge();
        }
    }
};

std::vector<int> Repeat(int grade, int n) { return std::vector<int>(static_cast<size_t>(n), grade); }

TEST(NewKVJudgementMgr, ShowsACountOfFiveOrMoreInItsColour) {
    const struct {
        std::string name;
        std::vector<int> grades;
        std::vector<int> counts;
        std::vector<float> colours;
    } cases[] = {
        {"miss run of 6", Repeat(kMiss, 6), {5, 6}, {kRedGB}},
        {"combo of 5", Repeat(kPerfect, 5), {5}, {1}},
        {"combo of 4", Repeat(kPerfect, 4), {}, {}},
        {"miss run of 4", Repeat(kMiss, 4), {}, {}},
        // A good keeps a combo of 4 without showing it; the next great makes it 5.
        {"combo over a good", {0, 0, 0, 0, 3, 2}, {5}, {1}},
        // The colour is sent again only when it changes; a broken combo shows nothing until the miss
        // run itself reaches 5.
        {"combo then misses", {0, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1}, {5, 6, 5}, {1, kRedGB}},
    };
    for (const auto& c : cases) {
        DispatchFixture f;
        f.Steps(c.grades);
        EXPECT_EQ(f.updates, static_cast<int>(c.grades.size())) << c.name;
        EXPECT_EQ(f.counts, c.counts) << c.name;
        EXPECT_EQ(f.colours, c.colours) << c.name;
    }
}

TEST(NewKVJudgementMgr, AStepWithoutAJudgementTellsNoOne) {
    DispatchFixture f;
    f.Steps(Repeat(kPerfect, 5));
    f.mgr->Judge();  // nothing judged since
    EXPECT_EQ(f.driver.judges, 6);
    EXPECT_EQ(f.updates, 5);
    EXPECT_EQ(f.counts, (std::vector<int>{5}));
}

TEST(NewKVJudgementMgr, JudgesEachFixedStepOnlyWhilePlayRuns) {
    const struct {
        bool ready, pause, over;
        bool judged;
    } cases[] = {{true, false, false, true},
                 {false, false, false, false},
                 {true, true, false, false},
                 {true, false, true, false}};
    for (const auto& c : cases) {
        DispatchFixture f;
        f.stage.ready = c.ready;
        f.stage.pause = c.pause;
        f.stage.over = c.over;
        f.FixedSteps(2);
        EXPECT_EQ(f.driver.judges, c.judged ? 2 : 0) << c.ready << c.pause << c.over;
    }
    DispatchFixture f;
    f.mgr->stageState = nullptr;
    f.FixedSteps(1);
    EXPECT_EQ(f.driver.judges, 0);
}

TEST(NewKVJudgementMgr, TheInstanceLivesAsLongAsTheComponent) {
    DispatchFixture f;
    EXPECT_EQ(NewKVJudgementMgr::Ins(), f.mgr);
    f.world.Destroy(f.object);
    f.world.FlushDestroyed();
    EXPECT_EQ(NewKVJudgementMgr::Ins(), nullptr);
}

// A chart of one tap on lane 1, a second in, played millisecond by millisecond through the dispatcher
// into the gauge, which finds the dispatcher and its driver by itself.
struct ChartStage : DispatchFixture {
    NewKVGaugeMgr* gauge = world.CreateObject("Gauge")->AddComponent<NewKVGaugeMgr>();

    ChartStage() {
        constexpr uint32_t kTap = 0x43;
        EXPECT_TRUE(::test::LoadTree(
            driver.mutable_player(),
            *::test::MakeChart({::test::MakeBlock({::test::MakeDivOfCells(0, 250, {{}, {}, {}, {}, {0, kTap}})})}, 5)));
        driver.playChart = true;
        gauge->Init(1);
    }
    void PlayTo(int ms) {
        while (driver.time <= ms) FixedSteps(1);
    }
};

TEST(NewKVJudgementMgr, AJudgementStepMovesTheGauge) {
    {
        ChartStage s;
        s.driver.presses = {{1005, 0b10}};
        s.PlayTo(1300);
        EXPECT_EQ(s.updates, 1);
        EXPECT_EQ(s.gauge->LifeGauge(), 510);
    }
    {
        ChartStage s;  // never pressed: a miss once the window has passed
        s.PlayTo(1300);
        EXPECT_EQ(s.updates, 1);
        EXPECT_EQ(s.gauge->LifeGauge(), 420);
    }
}

}  // namespace
}  // namespace stage
