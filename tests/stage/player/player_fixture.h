// A stage on the engine's frame loop for the chart player driver: stand-ins for the game's services (a chart bundle
// the test hands over when it likes), the stage manager's links and state, the note field, the base
// arrows and the pads, and charts built in code as the bundle would hold them.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "chart/step_writer.h"
#include "engine/audio/audio_clip.h"
#include "stage/note_field.h"
#include "stage/pad_input.h"
#include "stage/player/new_kv_player_script.h"
#include "stage/stage_links.h"
#include "stage/stage_services.h"
#include "tests/stage/stage_play_fixture.h"
#include "tests/support/chart_tree.h"
#include "tests/support/stage/fake_stage_links.h"
#include "tests/support/stage/null_pad_input.h"
#include "tests/support/stage/recording_stage_services.h"

namespace stage::test {

// The game's part: a chart bundle the test hands over when it likes and templates that are missing.
class FakeServices final : public ::test::RecordingStageServices {
public:
    FakeServices() {
        song = {.Channel = 0, .Index = "s001", .Type = 0, .Level = 12, .LevelListIndex = 0};
        SetIns(this);
    }
    ~FakeServices() override { ClearIns(this); }

    std::string SongTempo(const std::string& index) const override {
        const auto it = tempos.find(index);
        return it == tempos.end() ? std::string() : it->second;
    }
    void LoadTemplate(const std::string&, const std::string&, std::function<void(const engine::Template*)> done) override {
        done(nullptr);
    }
    void LoadChartBundle(const std::string& songIndex,
                         std::function<void(std::optional<std::vector<ChartAsset>>)> done) override {
        requestedSong = songIndex;
        pending = std::move(done);
    }

    // Answers the bundle request made by LoadStep.
    void Deliver(std::optional<std::vector<ChartAsset>> assets) {
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done(std::move(assets));
    }

    std::map<std::string, std::string> tempos{{"s001", "-1"}};
    std::string requestedSong;
    std::function<void(std::optional<std::vector<ChartAsset>>)> pending;
};

using FakeLinks = ::test::FakeStageLinks;

// Records what the driver asks of the note field; CreateBlock notes the division each block has then.
class FakeField final : public NoteField {
public:
    FakeField() { SetIns(this); }
    ~FakeField() override { ClearIns(this); }
    void CreateBlock(const ZEBMobileStepDLL::Step& chart) override {
        calls.push_back("CreateBlock");
        builtDivs.clear();
        const int blocks = chart.step() ? static_cast<int>(chart.step()->pBlock.size()) : 0;
        for (int b = 0; b < blocks; ++b) builtDivs.push_back(chart.GetDiv(b));
    }
    void Clear() override { calls.push_back("Clear"); }
    void OnUpdate() override { ++updates; }
    void SetReverse() override { calls.push_back("SetReverse"); }

    std::vector<std::string> calls;
    std::vector<const ZEBMobileStepDLL::Div*> builtDivs;
    int updates = 0;
};

class FakeArrows final : public BaseArrows {
public:
    FakeArrows() { SetIns(this); }
    ~FakeArrows() override { ClearIns(this); }
    std::vector<std::vector<std::function<void()>>> ExplosionTriggers() const override { return triggers; }
    std::vector<std::vector<std::function<void()>>> triggers;
};

// Five pads, pressed and held as the test sets them.
class FakePads final : public ::test::NullPadInput {
public:
    FakePads() { SetIns(this); }
    ~FakePads() override { ClearIns(this); }
    int32_t getInputBits(int32_t& p) override {
        p = press;
        return press | held;
    }
    bool IsButtonPress(int32_t lane) const override { return ((press | held) >> lane) & 1; }
    int32_t PadCount() const override { return 5; }
    int32_t press = 0, held = 0;
};

// A tap that is judged (a normal cell that needs checking).
inline constexpr uint32_t kTap = ZEBMobileStepDLL::Attributes::Normal | ZEBMobileStepDLL::Attributes::bNeedCheck;

// A chart file of `blocks` as a bundle holds it.
inline std::vector<uint8_t> ChartBytes(std::vector<ZEBMobileStepDLL::Block> blocks, int lanes = 5) {
    const auto chart = ::test::MakeChart(std::move(blocks), lanes);
    ZEBMobileStepDLL::ChartError error;
    auto bytes = ZEBMobileStepDLL::StepWriter::Write(*chart, {}, 0, &error);
    EXPECT_TRUE(bytes) << error.Describe();
    return bytes ? *bytes : std::vector<uint8_t>{};
}

// One block of `lines` taps in lane 0, 250 ms apart from time 0 (0.5 beat per line).
inline std::vector<uint8_t> TapChart(int lines = 8, int lanes = 5) {
    std::vector<std::vector<uint32_t>> rows(static_cast<size_t>(lines), std::vector<uint32_t>{kTap});
    return ChartBytes({::test::MakeBlock({::test::MakeDivOfCells(0, 250, rows, lanes)})}, lanes);
}

// The driver on an object of a stepped world, with every stand-in in place.
struct DriverWorld : PlayWorld {
    FakeServices services;
    FakeLinks links;
    FakeField field;
    FakeArrows arrows;
    std::optional<FakePads> pads{std::in_place};
    engine::GameObject* object = nullptr;
    NewKVPlayerScript* driver = nullptr;

    DriverWorld() = default;
    // Creates the driver (its creation reads the play settings, so set them first).
    NewKVPlayerScript& Create() {
        object = world.CreateObject("Player");
        driver = object->AddComponent<NewKVPlayerScript>();
        return *driver;
    }
    // LoadStep to its end with the bundle holding `assets`; Start has run by then.
    void Load(std::optional<std::vector<ChartAsset>> assets) {
        if (!driver) Create();
        // The stage plays only once it has loaded: no fixed step of these frames drives the chart.
        const bool ready = links.ready;
        links.ready = false;
        Frame();
        object->StartRoutine(driver->LoadStep());
        services.Deliver(std::move(assets));
        Frame();
        links.ready = ready;
    }
};

}  // namespace stage::test
