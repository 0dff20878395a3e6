// The note field: builds one line object per non-empty chart line once the chart is loaded, and
// switches lines on as they scroll into view. Templates of the line, the five tap arrows and the
// five long notes (by lane modulo 5) are objects of the scene, usually inactive children of the field.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/c_long.h"
#include "chart/position.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"
#include "stage/note_field.h"
#include "stage/notefield/object_array_fields.h"

namespace stage {

class NewKVLineScript;

class NewKVNoteScript : public engine::Component, public NoteField {
public:
    // The field's x is row 0's x minus this; lines start at this z and step towards the camera.
    static constexpr float kFieldOffsetX = 272;
    static constexpr float kFirstLineZ = 10;
    static constexpr float kLineZStep = 0.0001f;

    std::unordered_map<ZEBMobileStepDLL::Position, engine::GameObject*> mLineObj;
    int32_t PlayerNum() const { return playerNum_; }
    void set_PlayerNum(int32_t v) { playerNum_ = v; }
    std::vector<NewKVLineScript*> _lines;
    engine::GameObject* lineObj = nullptr;
    std::array<engine::GameObject*, 5> LongSplite{};
    std::array<engine::GameObject*, 5> Splite{};
    int32_t mLineIndex = 0;

    ~NewKVNoteScript() override;
    void Awake() override;
    void OnDestroy() override;

    void CreateBlock(const ZEBMobileStepDLL::Step& chart) override;
    void Clear() override;
    void OnUpdate() override;
    void SetReverse() override;

    static void DescribeFields(engine::FieldList<NewKVNoteScript>& f) {
        f.Add("PlayerNum", &NewKVNoteScript::PlayerNum, &NewKVNoteScript::set_PlayerNum);
        f.Add("lineObj", &NewKVNoteScript::lineObj);
        AddObjectArrayFields(f, "LongSplite", &NewKVNoteScript::LongSplite);
        AddObjectArrayFields(f, "Splite", &NewKVNoteScript::Splite);
    }

private:
    void DestroyLines();
    void Release();

    int32_t playerNum_ = 0;
    // Each long note's head as built: holding moves a record's head along, a reset puts it back.
    std::vector<std::pair<std::shared_ptr<ZEBMobileStepDLL::cLong>, ZEBMobileStepDLL::Position>> heads_;
};

}  // namespace stage
