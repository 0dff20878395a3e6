// A stage on the engine's frame loop for the note field: a stand-in chart driver over a real loaded
// chart (the test sets the scroll, the current position and any line's screen height), stand-in pads,
// a stand-in stage manager and the game's play settings, and the field and base arrows built from
// their templates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/play_setting.h"
#include "chart/play_song.h"
#include "chart/step.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/ui/ui_components.h"
#include "stage/chart_driver.h"
#include "stage/notefield/new_kv_base_arrow_mgr.h"
#include "stage/notefield/new_kv_line_script.h"
#include "stage/notefield/new_kv_note_script.h"
#include "stage/pad_input.h"
#include "stage/stage_components.h"
#include "stage/stage_links.h"
#include "stage/stage_services.h"
#include "tests/stage/stage_play_fixture.h"
#include "tests/support/chart_load.h"
#include "tests/support/chart_tree.h"
#include "tests/support/stage/fake_stage_links.h"
#include "tests/support/stage/null_chart_driver.h"
#include "tests/support/stage/null_pad_input.h"
#include "tests/support/stage/null_stage_services.h"

namespace stage::test {

using ZEBMobileStepDLL::Position;

// Cells of the test charts (the tree builder adds the visible appearance bits).
inline constexpr uint32_t kTap = 0x43;
// The four cells differ only in bits 2 and 3: both clear for a tap, 0x04 for a head, 0x08 for a
// body and 0x0C for a tail.
inline constexpr uint32_t kHead = 0x47;
inline constexpr uint32_t kBody = 0x4B;
inline constexpr uint32_t kTail = 0x4F;

// Line k of the chart (counting every line of the judged divisions) stands at 604 + scroll − 100 k,
// unless the test pins its height.
class FakeChartDriver final : public ::test::NullChartDriver {
public:
    FakeChartDriver() { SetIns(this); }
    ~FakeChartDriver() override { ClearIns(this); }

    ::testing::AssertionResult Load(const ZEBMobileStepDLL::Step_t& tree) {
        auto r = ::test::LoadTree(step, tree);
        if (r) step.InitData();
        return r;
    }

    float GetScreenY(int block, int line) const override {
        if (auto it = pinned.find({block, line}); it != pinned.end()) return it->second;
        return 604 + scroll - 100.0f * static_cast<float>(Ordinal(block, line));
    }
    const ZEBMobileStepDLL::Line* GetNotes(int block, int line) const override {
        const ZEBMobileStepDLL::Div* div = step.GetDiv(block);
        // A negative line is refused before the cast below, which would turn it into a huge index.
        // The upper end is checked against both the stated line count and the lines really held.
        // GetNote passes the null on.
        if (!div || line < 0 || line >= div->nLine || line >= static_cast<int>(div->pLine.size())) return nullptr;
        return div->pLine[static_cast<size_t>(line)].get();
    }
    const ZEBMobileStepDLL::Note* GetNote(int block, int line, int split) const override {
        const ZEBMobileStepDLL::Line* l = GetNotes(block, line);
        return l ? l->slot(split) : nullptr;
    }
    ZEBMobileStepDLL::Note* Cell(int block, int line, int split) {
        // Gives tests a writable view of the same cell that GetNote hands out, so a hidden or
        // judged note can be set up by hand. It is null wherever GetNote is.
        return const_cast<ZEBMobileStepDLL::Note*>(GetNote(block, line, split));
    }
    bool IsEndJudgement(const Position& pos) const override {
        return pos.block < current.block || (pos.block == current.block && pos.line < current.line - 1);
    }
    Position PlayerCurrentPosition() const override { return current; }
    bool IsDouble() const override { return step.step() && step.step()->IsDouble(); }
    int32_t StepNoteCount() const override { return step.step() ? step.step()->nNote : 0; }

    int Ordinal(int block, int line) const {
        int n = 0;
        for (int b = 0; b < block; ++b)
            if (const auto* div = step.GetDiv(b)) n += div->nLine;
        return n + line;
    }

    ZEBMobileStepDLL::Step step;
    float scroll = 0;
    Position current;
    std::map<Position, float> pinned;
};

// Ten pads, held down as the test sets them, that keep the base arrows' callbacks.
class FakePads final : public ::test::NullPadInput {
public:
    FakePads() { SetIns(this); }
    ~FakePads() override { ClearIns(this); }
    int32_t getInputBits(int32_t& press) override {
        press = 0;
        return down;
    }
    bool IsButtonPress(int32_t lane) const override { return (down >> lane) & 1; }
    void SetBaseArrowEffectObjs(int32_t pad, std::function<void(bool)> callback) override {
        callbacks[pad] = std::move(callback);
    }

    int32_t down = 0;
    std::map<int32_t, std::function<void(bool)>> callbacks;
};

using FakeLinks = ::test::FakeStageLinks;

class FakeServices final : public ::test::NullStageServices {
public:
    FakeServices() { SetIns(this); }
    ~FakeServices() override { ClearIns(this); }
};

inline std::string TemplatePath(const std::string& name) {
    return std::string(RHYTHM_SOURCE_DIR) + "/assets/templates/stage/" + name + ".json";
}

// The stage with the note field and the base arrows made from their templates, under a stage root
// at the origin (stage units are scene units).
struct NoteFieldStage {
    NoteFieldStage() {
        engine::RegisterEngineComponents(play.registry);
        RegisterStageComponents(play.registry);
    }

    // Instantiates both templates; call after the play settings are set.
    void Build() {
        library = std::make_unique<engine::TemplateLibrary>(play.registry);
        for (const char* name : {"NoteField", "BaseArrowMgr"}) {
            // A failed ASSERT leaves only Build and not the calling test, so field and baseArrows
            // may still be null afterwards.
            engine::Status s = library->AddFile(name, TemplatePath(name));
            ASSERT_TRUE(s) << s.error().message;
        }
        root = play.world.CreateObject("Stage");
        auto f = library->Find("NoteField")->Instantiate(play.world, root);
        ASSERT_TRUE(f) << f.error().message;
        auto b = library->Find("BaseArrowMgr")->Instantiate(play.world, root);
        ASSERT_TRUE(b) << b.error().message;
        field = (*f)->GetComponent<NewKVNoteScript>();
        baseArrows = (*b)->GetComponent<NewKVBaseArrowMgr>();
        ASSERT_TRUE(field && baseArrows);
        play.Frame();  // starts: the base arrows register with the stage manager
    }
    // What the driver and the stage manager do after loading the chart.
    void Load(const ZEBMobileStepDLL::Step_t& tree) {
        // The chart must be loaded first, since CreateBlock builds from the driver's step. The
        // reverse option is read here once the lines exist, so it has to be on before this call.
        // The registered callbacks run last.
        ASSERT_TRUE(driver.Load(tree));
        field->CreateBlock(driver.step);
        if (services.setting.Function.Is(Data::PlaySetting::kFunctionReverse)) field->SetReverse();
        links.RunAll();
    }
    // One fixed step (the driver steps the field) and one frame.
    void Step() {
        // OnUpdate switches on the lines that have scrolled in, and the frame then moves them.
        // Tests call one of the two alone when they need just that half.
        field->OnUpdate();
        play.Frame();
    }
    engine::GameObject* LineObject(int block, int line) const {
        // A line with no cells has no entry and gives null; LineOn counts such a line as off.
        auto it = field->mLineObj.find({block, line});
        return it == field->mLineObj.end() ? nullptr : it->second;
    }
    bool LineOn(int block, int line) const {
        const engine::GameObject* o = LineObject(block, line);
        return o && o->activeSelf();
    }

    FakeServices services;
    FakeLinks links;
    FakePads pads;
    FakeChartDriver driver;
    PlayWorld play;
    std::unique_ptr<engine::TemplateLibrary> library;
    // These point to objects living in the play world: null until Build, and not to be used once
    // play is gone.
    engine::GameObject* root = nullptr;
    NewKVNoteScript* field = nullptr;
    NewKVBaseArrowMgr* baseArrows = nullptr;
};

}  // namespace stage::test
