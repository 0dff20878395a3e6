/*
 * Drives a life gauge component and checks its numbers, its fill and cursor, its vibration and its
 * time bar. Most tests judge a tap in a fake driver's player and then call the gauge's handler by
 * hand; the handler reads the judgement back, changes the life, and fill and cursor follow from
 * that. The time bar tests judge nothing: they set the music's state and run a frame. The targets
 * and the driver are attached before Init, which already places fill and cursor.
 */
#include "stage/new_kv_gauge_mgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "chart/memory_preference_store.h"
#include "engine/scene/transform.h"
#include "stage/new_kv_judgement_mgr.h"
#include "tests/stage/sound_world.h"
#include "tests/stage/stage_play_fixture.h"

namespace stage {
namespace {

using test::FakeDriver;

// These are grades for JudgeTap, not codes for set_Judgment: as a grade -1 costs life, while a raw
// code of -1 changes nothing.
constexpr int kMiss = -1, kPerfect = 0;

// A gauge with its fill, its cursor (at y 30, z 2 so that only x may move) and a driver to read from.
struct GaugeFixture : test::PlayWorld {
    FakeDriver driver;
    // Members are initialised in the order they are declared, after the PlayWorld base, so world
    // is ready here and object has to stay above gauge.
    engine::GameObject* object = world.CreateObject("Gauge");
    NewKVGaugeMgr* gauge = object->AddComponent<NewKVGaugeMgr>();
    engine::FillImage* fill = world.CreateObject("spGauge")->AddComponent<engine::FillImage>();
    engine::GameObject* cursor = world.CreateObject("objGaugeCursor");

    GaugeFixture() {
        gauge->spGauge = fill;
        gauge->objGaugeCursor = cursor;
        gauge->judgeSource = &driver;
        // An x of 123 is off centre, so a cursor that Init failed to move would be seen at 123
        // instead of 0.
        cursor->transform().set_localPosition({123, 30, 2});
        gauge->Init(12);
    }
    // One judged tap, then the gauge's handler, as the dispatcher would call it.
    void Judge(int grade) {
        // The tap has to be judged first, since the handler takes the judgement from the driver's
        // player and gets no grade passed in.
        driver.mutable_player().JudgeTap(grade);
        gauge->JudgementUpdatehandler();
    }
    float CursorX() const { return cursor->transform().localPosition().x; }
};

TEST(NewKVGaugeMgr, InitStartsHalfFullWithTheCursorInTheMiddle) {
    GaugeFixture f;
    EXPECT_EQ(f.gauge->LifeGauge(), 500);
    EXPECT_EQ(f.gauge->nLimiteGuage(), 1000);
    EXPECT_FLOAT_EQ(f.fill->fill_amount(), 0.5f);
    const auto p = f.cursor->transform().localPosition();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 30);
    EXPECT_FLOAT_EQ(p.z, 2);
}

TEST(NewKVGaugeMgr, EachJudgementMovesTheLifeByItsTableEntry) {
    const struct {
        int grade;  // -1: miss
        // Life after one judgement from 500, so the steps are +10, +10, +5, -10, -40 and -80 for a
        // miss.
        int life;
    } cases[] = {{0, 510}, {1, 510}, {2, 505}, {3, 490}, {4, 460}, {kMiss, 420}};
    for (const auto& c : cases) {
        // A new fixture for each case, so that no case starts from the life the one before left
        // behind.
        GaugeFixture f;
        f.Judge(c.grade);
        EXPECT_EQ(f.gauge->LifeGauge(), c.life) << "grade " << c.grade;
        EXPECT_FLOAT_EQ(f.fill->fill_amount(), c.life / 1000.0f) << "grade " << c.grade;
        // The cursor's track is 970 wide and centred on 0: a life of 510 gives 0.51 * 970 - 485 =
        // 9.7.
        EXPECT_FLOAT_EQ(f.CursorX(), c.life / 1000.0f * 970 - 485) << "grade " << c.grade;
    }
}

TEST(NewKVGaugeMgr, NoJudgementCodeLeavesTheLifeAlone) {
    GaugeFixture f;
    // The code is written straight into the player, past JudgeTap. A handler that used -1 or 6 to
    // look up a life step would move the life off 500 or read outside its table.
    f.driver.mutable_player().set_Judgment(-1);
    f.gauge->JudgementUpdatehandler();
    f.driver.mutable_player().set_Judgment(6);
    f.gauge->JudgementUpdatehandler();
    EXPECT_EQ(f.gauge->LifeGauge(), 500);
}

TEST(NewKVGaugeMgr, SevenMissesFromHalfEmptyTheGaugeAndItStaysAtZero) {
    GaugeFixture f;
    std::vector<int> lives;
    // The seventh miss would take 20 down to -60 and is cut off at 0; the eighth shows that the
    // life does not go on falling from there.
    for (int i = 0; i < 8; ++i) {
        f.Judge(kMiss);
        lives.push_back(f.gauge->LifeGauge());
    }
    EXPECT_EQ(lives, (std::vector<int>{420, 340, 260, 180, 100, 20, 0, 0}));
    EXPECT_TRUE(f.gauge->IsBreak());
    EXPECT_FLOAT_EQ(f.fill->fill_amount(), 0);
    EXPECT_FLOAT_EQ(f.CursorX(), -485);
}

TEST(NewKVGaugeMgr, APerfectNearTheTopFillsTheGaugeExactly) {
    GaugeFixture f;
    // 995 plus the 10 of a perfect is 1005, which has to be cut to 1000 for IsMax and for a fill
    // of exactly 1.
    f.gauge->set_LifeGauge(995);
    f.Judge(kPerfect);
    EXPECT_EQ(f.gauge->LifeGauge(), 1000);
    EXPECT_TRUE(f.gauge->IsMax());
    EXPECT_FLOAT_EQ(f.fill->fill_amount(), 1);
    EXPECT_FLOAT_EQ(f.CursorX(), 485);
}

TEST(NewKVGaugeMgr, StatesAtTheirBoundaries) {
    GaugeFixture f;
    const struct {
        int life;
        // The states overlap: an empty gauge is both broken and in warning. Warning ends between
        // 332 and 333, while broken and max each hold at a single value, 0 and 1000.
        bool warning, broken, max;
    } cases[] = {{0, true, true, false},    {1, true, false, false},  {332, true, false, false},
                 {333, false, false, false}, {999, false, false, false}, {1000, false, false, true}};
    for (const auto& c : cases) {
        f.gauge->set_LifeGauge(c.life);
        EXPECT_EQ(f.gauge->IsWarning(), c.warning) << c.life;
        EXPECT_EQ(f.gauge->IsBreak(), c.broken) << c.life;
        EXPECT_EQ(f.gauge->IsMax(), c.max) << c.life;
    }
}

TEST(NewKVGaugeMgr, BlockAndBackgroundValues) {
    GaugeFixture f;
    EXPECT_FLOAT_EQ(f.gauge->GetValue(), 0.5f);
    EXPECT_FLOAT_EQ(f.gauge->GetBlockValue(), 0.5f);
    // With an argument the result comes from that number and not from the life. 30.5 lands on one
    // half, and 100 and -3 are held to 1 and 0.
    EXPECT_FLOAT_EQ(f.gauge->GetBlockValue(30.5f), 0.5f);
    EXPECT_FLOAT_EQ(f.gauge->GetBlockValue(100), 1);
    EXPECT_FLOAT_EQ(f.gauge->GetBlockValue(-3), 0);
    // A fresh blink shows the gauge as it is; a faded one a tenth lower.
    EXPECT_NEAR(f.gauge->GetBgValue(1), 0.5f, 1e-6f);
    EXPECT_NEAR(f.gauge->GetBgValue(0), 0.4f, 1e-6f);
    // The table entry says how much of the tenth is given back: 0.1 * (1 - 0.3) = 0.07 is taken
    // off the 0.5.
    EXPECT_NEAR(f.gauge->GetBgValue(0.5f), 0.5f - 0.07f, 1e-6f);  // step 2 of the table: 0.3
    // Pulse values outside 0..1 count as its ends instead of reading past the table.
    EXPECT_NEAR(f.gauge->GetBgValue(-4), 0.4f, 1e-6f);
    EXPECT_NEAR(f.gauge->GetBgValue(3), 0.5f, 1e-6f);
    // A life of 20 is 0.02, less than the tenth a faded blink takes off, so without a lower limit
    // the result would be -0.08.
    f.gauge->set_LifeGauge(20);
    EXPECT_FLOAT_EQ(f.gauge->GetBgValue(0), 0);  // never below empty
}

TEST(NewKVGaugeMgr, AMissVibratesOnlyWhenTheOptionIsOn) {
    for (const bool option : {true, false}) {
        GaugeFixture f;
        Utility::MemoryPreferenceStore store;
        Data::PlaySetting settings{store};
        settings.set_IsVibrateMode(option);
        int vibrations = 0;
        f.gauge->playSetting = &settings;
        f.gauge->vibrate = [&] { ++vibrations; };
        // Grade 4 costs 40 life and still must not vibrate: the trigger is the miss, not the loss
        // of life.
        f.Judge(4);
        f.Judge(kPerfect);
        EXPECT_EQ(vibrations, 0);
        f.Judge(kMiss);
        EXPECT_EQ(vibrations, option ? 1 : 0) << "option " << option;
    }
}

// Stage music of a given position and length.
class FixedProgress final : public MusicProgress {
public:
    float NMusicTime() const override { return time; }
    float GetNMusicLength() const override { return length; }
    bool IsNMusicEnd() const override { return ended; }
    float time = 0, length = 0;
    bool ended = false;
};

TEST(NewKVGaugeMgr, TheTimeBarFollowsTheMusicEachFrame) {
    GaugeFixture f;
    auto* bar = f.world.CreateObject("timeBar")->AddComponent<engine::SpriteRenderer>();
    bar->set_size({800, 12});
    FixedProgress music;
    f.gauge->timeBar = bar;
    f.gauge->music = &music;
    const struct {
        float time, length;
        bool ended;
        // Width is 800 * time / length with the fraction dropped: 119.99 of 120 gives 799.93,
        // shown as 799.
        float width;
    } cases[] = {
        {30, 120, false, 200},   // a quarter of the bar read at start
        {119.99f, 120, false, 799},
        {150, 120, false, 800},  // never past the end
        {0.5f, 0, false, 400},   // no length yet: counted as one second
        {10, 120, true, 800},    // ended: full
    };
    for (const auto& c : cases) {
        music.time = c.time;
        music.length = c.length;
        music.ended = c.ended;
        f.Frame();
        // The full width stays at the 800 the bar had before its first frame, although the bar
        // itself is resized in each case. If it were read again every frame, the bar would shrink
        // from its own last width.
        EXPECT_EQ(f.gauge->maxTimeBarLength, 800);
        EXPECT_FLOAT_EQ(bar->size().x, c.width) << c.time << " of " << c.length;
        EXPECT_FLOAT_EQ(bar->size().y, 12);
        EXPECT_TRUE(bar->enabled());
    }
    // An empty bar is switched off rather than drawn at its sprite's own size.
    music.time = 0;
    music.length = 120;
    music.ended = false;
    f.Frame();
    EXPECT_FLOAT_EQ(bar->size().x, 0);
    EXPECT_FALSE(bar->enabled());
}

TEST(NewKVGaugeMgr, ABarWithoutItsOwnWidthKeepsTheLayoutWidth) {
    GaugeFixture f;
    auto* bar = f.world.CreateObject("timeBar")->AddComponent<engine::SpriteRenderer>();
    FixedProgress music;
    // Ended music asks for the full bar, so the width seen below is the full width itself, without
    // any scaling by time.
    music.ended = true;
    f.gauge->timeBar = bar;
    f.gauge->music = &music;
    f.Frame();
    EXPECT_EQ(f.gauge->maxTimeBarLength, 992);
    EXPECT_FLOAT_EQ(bar->size().x, 992);
}

TEST(NewKVGaugeMgr, WithoutAProgressTheBarFollowsTheStageMusic) {
    GaugeFixture f;
    // The gauge's music stays unset in this test, which makes it take position and length from the
    // stage's sound instead.
    test::SoundWorld sound;
    auto* bar = f.world.CreateObject("timeBar")->AddComponent<engine::SpriteRenderer>();
    bar->set_size({992, 12});
    f.gauge->timeBar = bar;
    f.Frame();  // no music loaded yet, as while the stage loads: no bar
    EXPECT_FLOAT_EQ(bar->size().x, 0);
    ASSERT_TRUE(sound.sound->PlayMMusicSound(test::Clip(test::ConstantSamples(48000 * 2, 0.1f)), ""));
    // Half of the 96000 samples have been played, so the bar stands at 992 / 2 = 496.
    sound.Advance(48000);
    f.Frame();
    EXPECT_FLOAT_EQ(bar->size().x, 496);
    EXPECT_TRUE(bar->enabled());
    sound.Advance(48000);
    f.Frame();
    EXPECT_FLOAT_EQ(bar->size().x, 992);
}

TEST(NewKVGaugeMgr, TheInstanceLivesAsLongAsTheComponent) {
    GaugeFixture f;
    EXPECT_EQ(NewKVGaugeMgr::Ins(), f.gauge);
    f.world.Destroy(f.object);
    // The object is gone once this returns, so f.object and f.gauge must not be used below it.
    f.world.FlushDestroyed();
    EXPECT_EQ(NewKVGaugeMgr::Ins(), nullptr);
}

}  // namespace
}  // namespace stage
