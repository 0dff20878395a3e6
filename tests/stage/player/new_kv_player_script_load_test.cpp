// Loading the chosen chart from the song's chart bundle and setting the stage up from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/new_kv_gauge_mgr.h"
#include "stage/player/step_asset_name.h"
#include "tests/stage/player/player_fixture.h"

namespace stage {
namespace {

using test::ChartBytes;
using test::DriverWorld;
using test::TapChart;
using test::kTap;
using ZEBMobileStepDLL::Block_h_t;
using ZEBMobileStepDLL::JudgeLinePos_t;

TEST(StepAssetName, PicksTheChartOfTheChosenTypeAndLevel) {
    const struct {
        const char* asset;
        int level;
        bool isDouble;
        const char* match;  // null: not this chart
    } cases[] = {
        {"s12.bytes", 12, false, "s12.bytes"},
        {"d12.bytes", 12, true, "d12.bytes"},
        {"d12.bytes", 12, false, nullptr},
        {"s12.bytes", 12, true, nullptr},
        {"s13.bytes", 12, false, nullptr},
        {"d20_2.bytes", 20, true, "d20_2.bytes"},
        {"assets/step/s001/s12.bytes", 12, false, "s12.bytes"},
        {"Assets\\Step\\s001\\s12.bytes", 12, false, "s12.bytes"},
        {"s12.txt", 12, false, nullptr},
        {"s12", 12, false, nullptr},
        {"x12.bytes", 12, false, nullptr},
        {"S12.bytes", 12, false, nullptr},
        {"s.bytes", 0, false, nullptr},  // no number is never a level
        {"s12.bytes/readme", 12, false, nullptr},
    };
    for (const auto& c : cases) {
        const auto match = StepAssetName::Match(c.asset, c.level, c.isDouble);
        if (c.match) {
            ASSERT_TRUE(match) << c.asset;
            EXPECT_EQ(*match, c.match) << c.asset;
        } else {
            EXPECT_FALSE(match) << c.asset << " gave " << *match;
        }
    }
}

// The bundle of the naming example: single 12, double 12 (ten lanes) and single 13.
std::vector<ChartAsset> NamingBundle() {
    return {{"Assets\\s001\\s12.bytes", TapChart(8)}, {"Assets\\s001\\d12.bytes", TapChart(6, 10)},
            {"Assets\\s001\\s13.bytes", TapChart(4)}};
}

TEST(NewKVPlayerScript, LoadsTheBundleChartOfTheChosenSongTypeAndLevel) {
    const struct {
        int type, level;
        bool loaded;
        const char* name;
        int lanes;
    } cases[] = {
        {0, 12, true, "s12.bytes", 5},
        {1, 12, true, "d12.bytes", 10},
        {0, 13, true, "s13.bytes", 5},
        {0, 14, false, "", 0},
        {1, 13, false, "", 0},
    };
    for (const auto& c : cases) {
        DriverWorld w;
        w.services.song.Type = c.type;
        w.services.song.Level = c.level;
        w.Load(NamingBundle());
        EXPECT_EQ(w.services.requestedSong, "s001");
        EXPECT_EQ(w.driver->IsLoadStepSuccess(), c.loaded) << c.type << "/" << c.level;
        EXPECT_EQ(w.driver->Name(), c.name);
        EXPECT_EQ(w.driver->StepNoteCount(), c.lanes);
        EXPECT_EQ(w.driver->IsDouble(), c.lanes == 10);
        // Without a chart nothing is built and nothing set up.
        EXPECT_EQ(w.field.calls.empty(), !c.loaded);
    }
}

TEST(NewKVPlayerScript, AFailedLoadKeepsNoChartAndBuildsNothing) {
    const struct {
        const char* name;
        std::optional<std::vector<ChartAsset>> bundle;
    } cases[] = {
        {"no bundle", std::nullopt},
        {"empty bundle", std::vector<ChartAsset>{}},
        {"broken chart", std::vector<ChartAsset>{{"s12.bytes", {'Q', 'T', 'R', '4', 1, 2}}}},
    };
    for (const auto& c : cases) {
        DriverWorld w;
        // A chart loaded before must not pass for the new stage's.
        ASSERT_TRUE(w.Create().LoadStep(TapChart()));
        w.Load(c.bundle);
        EXPECT_FALSE(w.driver->IsLoadStepSuccess()) << c.name;
        EXPECT_EQ(w.driver->player().step(), nullptr) << c.name;
        EXPECT_TRUE(w.field.calls.empty()) << c.name;
        EXPECT_FALSE(w.driver->Judge()) << c.name;
    }
    // A broken chart before a good one of the same level: the good one is played.
    DriverWorld w;
    w.Load(std::vector<ChartAsset>{{"a/s12.bytes", {1, 2, 3}}, {"b/s12.bytes", TapChart()}});
    EXPECT_TRUE(w.driver->IsLoadStepSuccess());
}

TEST(NewKVPlayerScript, TheStageIsSetUpFromTheLoadedChartAndTheSettings) {
    DriverWorld w;
    auto* gaugeObject = w.world.CreateObject("Gauge");
    auto* gauge = gaugeObject->AddComponent<NewKVGaugeMgr>();
    gauge->set_LifeGauge(7);
    w.services.setting.set_Timing(40);
    w.services.setting.set_Speed(300);
    w.services.tempos["s001"] = "150";
    w.services.setting.Function.On(Data::PlaySetting::kFunctionReverse);
    w.Load(std::vector<ChartAsset>{{"s12.bytes", TapChart()}});
    ASSERT_TRUE(w.driver->IsLoadStepSuccess());
    const auto& player = w.driver->player();
    EXPECT_EQ(player.msCustomGap(), 40);
    EXPECT_EQ(player.GetDiv(0)->msStart, 40);  // the offset moves every line
    EXPECT_EQ(w.driver->Level(), 12);
    EXPECT_EQ(player.Mode().PerfectFrame, 1);
    EXPECT_EQ(player.Mode().Interval, 2.5f);
    EXPECT_NEAR(player.Timing().Perfect, 1000.0f / 60, 1e-3);
    EXPECT_EQ(player.Mode().JudgeLinePos, JudgeLinePos_t::Split);
    EXPECT_EQ(player.HighSpeed(), 2);  // speed 300 over tempo 150
    EXPECT_EQ(player.ModeSpeed(), 2);
    EXPECT_EQ(gauge->LifeGauge(), 500);
    // The field is cleared before it is built, then turned over for the reverse scroll.
    EXPECT_EQ(w.field.calls, (std::vector<std::string>{"Clear", "CreateBlock", "SetReverse"}));

    // A double chart judges on joined lines.
    DriverWorld d;
    d.services.song.Type = 1;
    d.Load(NamingBundle());
    EXPECT_EQ(d.driver->player().Mode().JudgeLinePos, JudgeLinePos_t::Join);
    EXPECT_EQ(d.driver->GetBaseArrowDrawX(0), 430);
    EXPECT_EQ(d.driver->GetBaseArrowDrawX(1), 850);
}

TEST(NewKVPlayerScript, AutoVelocityIsTheSpeedSettingOverTheSongTempo) {
    const struct {
        std::string tempo;
        int speed;
        float velocity;
    } cases[] = {
        {"150", 300, 2},  {"200", 500, 2.5f}, {"-1", 500, 1},
        {" 120 ", 300, 2.5f},
        // A tempo range (the song changes tempo): its opening tempo.
        {"128-160", 320, 2.5f},
        // A song missing from the table (no tempo) or a tempo that is no positive number scrolls at 1.
        {"", 300, 1},     {"0", 300, 1},      {"fast", 300, 1}, {"-5", 300, 1},
        {"128-", 300, 1}, {"128-fast", 300, 1}, {"128x", 300, 1},
    };
    for (const auto& c : cases) {
        DriverWorld w;
        w.services.tempos["s001"] = c.tempo;
        w.services.setting.set_Speed(c.speed);
        EXPECT_FLOAT_EQ(w.Create().GetAutoVelocity(), c.velocity) << "\"" << c.tempo << "\"";
    }
}

// Eight random blocks of two divisions each, told apart by their line counts (4 or 6 lines).
std::vector<uint8_t> RandomChart() {
    std::vector<ZEBMobileStepDLL::Block> blocks;
    for (int b = 0; b < 8; ++b) {
        const float start = 2000.0f * static_cast<float>(b);
        std::vector<std::vector<uint32_t>> four(4, {kTap}), six(6, {0, kTap});
        blocks.push_back(::test::MakeBlock({::test::MakeDivOfCells(start, 250, four), ::test::MakeDivOfCells(start, 250, six)},
                                           Block_h_t::kRandomDiv | static_cast<uint8_t>(b)));
    }
    return ChartBytes(std::move(blocks));
}

TEST(NewKVPlayerScript, TheNoteFieldIsBuiltFromTheDivisionsTheTimelineJudges) {
    // Each load draws its divisions afresh; whatever it draws, the field shows what is judged, also
    // after the stage is set up again.
    int differentDraws = 0;
    std::vector<int> firstDraw;
    for (int attempt = 0; attempt < 6; ++attempt) {
        DriverWorld w;
        w.Load(std::vector<ChartAsset>{{"s12.bytes", RandomChart()}});
        ASSERT_TRUE(w.driver->IsLoadStepSuccess());
        const auto& player = w.driver->player();
        ASSERT_EQ(w.field.builtDivs.size(), 8u);
        std::vector<int> draw;
        for (int b = 0; b < 8; ++b) {
            EXPECT_EQ(w.field.builtDivs[b], player.GetDiv(b)) << "block " << b;
            draw.push_back(player.GetDivIndex(b));
        }
        w.driver->InitData();
        for (int b = 0; b < 8; ++b) EXPECT_EQ(w.field.builtDivs[b], player.GetDiv(b)) << "again, block " << b;
        if (attempt == 0) firstDraw = draw;
        if (draw != firstDraw) ++differentDraws;
    }
    // The draws are still random from load to load.
    EXPECT_GT(differentDraws, 0);
}

TEST(NewKVPlayerScript, RandomLanesMoveTheArrowsOnlyWhenTheOptionIsOn) {
    // Lane 0 taps on 40 lines: random lanes spread them.
    std::vector<std::vector<uint32_t>> rows(40, std::vector<uint32_t>{kTap});
    const auto bytes = ChartBytes({::test::MakeBlock({::test::MakeDivOfCells(0, 250, rows)})});
    for (const bool random : {false, true}) {
        DriverWorld w;
        if (random) w.services.setting.Function.On(Data::PlaySetting::kFunctionRandom);
        w.Load(std::vector<ChartAsset>{{"s12.bytes", bytes}});
        int offLane0 = 0;
        for (int l = 0; l < 40; ++l) offLane0 += w.driver->GetNote(0, l, 0) == nullptr || w.driver->GetNote(0, l, 0)->Attr() == 0;
        EXPECT_EQ(offLane0 > 0, random);
    }
}

}  // namespace
}  // namespace stage

namespace stage {
namespace {

TEST(NewKVPlayerScript, ABundleArrivingAfterTheDriverIsGoneTouchesNothing) {
    // The stage manager's routine waits on the load; the driver goes first (the scene is left).
    test::DriverWorld w;
    w.Create();
    w.Frame();
    engine::GameObject* manager = w.world.CreateObject("StageMgr");
    auto routine = manager->StartRoutine(w.driver->LoadStep());
    w.world.Destroy(w.object);
    w.Frame();
    EXPECT_EQ(ChartDriver::Ins(), nullptr);
    w.services.Deliver(std::vector<ChartAsset>{{"s12.bytes", test::TapChart()}});
    w.Frame();
    EXPECT_TRUE(w.field.calls.empty());
}

}  // namespace
}  // namespace stage
