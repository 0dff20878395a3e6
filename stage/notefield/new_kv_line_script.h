// One line of the note field: the arrows of one chart line and the long notes whose head or tail is
// on it. It is switched on as it scrolls into view, moved each frame while the stage plays, and
// switched off once it has passed the base arrows or all its arrows are hidden.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/c_long.h"
#include "chart/line.h"
#include "chart/position.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"

namespace stage {

class NewKVSpliteScript;

class NewKVLineScript : public engine::Component {
public:
    // Where lines wait below the screen, and how far past the judgement line a passed line goes off.
    static constexpr float kHiddenY = -50;
    static constexpr float kPassedMargin = 84;
    // Lane i of a line lies at x = kLaneX0 + kLaneStep × i.
    static constexpr float kLaneX0 = 103;
    static constexpr float kLaneStep = 84;

    using Templates = std::array<engine::GameObject*, 5>;

    int32_t Block() const { return block_; }
    void set_Block(int32_t v) { block_ = v; }
    int32_t Line() const { return line_; }
    void set_Line(int32_t v) { line_ = v; }
    ZEBMobileStepDLL::Position Pos() const { return {block_, line_}; }

    // The long notes whose head or tail is on this line (each shared with the other end's line).
    std::vector<std::shared_ptr<ZEBMobileStepDLL::cLong>> mLongNote;
    // The line's arrow objects that were switched on when it was built.
    std::vector<engine::GameObject*> mChildSplit;
    // Reverse scroll: the line turns over inside the turned-over field.
    bool reverse = false;

    // Builds the arrows of one line. `records` holds one working record per lane: a head fills it,
    // the tail that follows in the same lane shares a copy between both lines and empties it again.
    void CreateSplits(int block, int div, int line, const ZEBMobileStepDLL::Line& cells,
                      std::vector<ZEBMobileStepDLL::cLong>& records, const Templates& taps, const Templates& longs,
                      bool hideArrows);
    // True when the line is on or has just been switched on; false while it is below y = -50.
    bool UpdateActive();
    void Active(bool on);
    void AddLongInfo(std::shared_ptr<ZEBMobileStepDLL::cLong> info) { mLongNote.push_back(std::move(info)); }
    // The earliest record of `lane`, or null.
    std::shared_ptr<ZEBMobileStepDLL::cLong> GetLongNoteInfo(int lane) const;

    void Update() override;

    static void DescribeFields(engine::FieldList<NewKVLineScript>& f) {
        f.Add("Block", &NewKVLineScript::Block, &NewKVLineScript::set_Block);
        f.Add("Line", &NewKVLineScript::Line, &NewKVLineScript::set_Line);
    }

private:
    NewKVSpliteScript* NewObject(engine::GameObject* source, float x, int lane, bool isLong, bool hideArrows);
    // Switches on the tail lines of the long notes that start here.
    void SwitchOnTails();
    void MoveTo(float y);

    int32_t block_ = 0;
    int32_t line_ = 0;
};

}  // namespace stage
