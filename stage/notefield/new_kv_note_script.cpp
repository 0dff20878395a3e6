// The note field: building the lines and switching them on as they come into view.
#include "stage/notefield/new_kv_note_script.h"

#include <algorithm>
#include <string>

#include "chart/div.h"
#include "chart/step.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "stage/global_func.h"
#include "stage/notefield/new_kv_line_script.h"
#include "stage/notefield/new_kv_splite_script.h"
#include "stage/notefield/note_field_display.h"

namespace stage {

namespace {
using ZEBMobileStepDLL::cLong;

// Turns a loaded chart into line objects and reveals them in chart order. CreateBlock clones the
// line template into _lines and mLineObj and remembers the long-note heads in heads_. OnUpdate
// then walks mLineIndex through _lines, and Clear rewinds that index, the lines and the heads for
// another run over the same objects. DestroyLines drops all that a build recorded, so a new chart
// starts from empty lists.
int LineCount(const ZEBMobileStepDLL::Div& div) {
    const int listed = static_cast<int>(div.pLine.size());
    return std::clamp(div.nLine, 0, listed);
}
}  // namespace

NewKVNoteScript::~NewKVNoteScript() { Release(); }

void NewKVNoteScript::Awake() { SetIns(this); }

void NewKVNoteScript::OnDestroy() { Release(); }

// Runs from both OnDestroy and the destructor, so anything added here has to bear a second call.
void NewKVNoteScript::Release() {
    ClearIns(this);
}

void NewKVNoteScript::DestroyLines() {
    for (NewKVLineScript* line : _lines)
        if (line && !line->destroyed()) world().Destroy(&line->gameObject());
    _lines.clear();
    mLineObj.clear();
    heads_.clear();
    // OnUpdate leaves -1 here when it has finished; without the reset a new set of lines would
    // never be switched on.
    mLineIndex = 0;
}

void NewKVNoteScript::CreateBlock(const ZEBMobileStepDLL::Step& chart) {
    // A second build replaces the first.
    DestroyLines();
    const ZEBMobileStepDLL::Step_t* tree = chart.step();
    if (!tree) return;

    // One working record per lane; cells may sit in any of a line's slots.
    std::vector<cLong> records(static_cast<size_t>(std::max(tree->nNote, ZEBMobileStepDLL::kMaxLanes)));
    const float rowX = GlobalFunc::GetBaseArrowDrawX(tree->IsDouble(), 0);
    // SetReverse below keeps this x but replaces y and the angles, so the plain placement has to
    // come first. A row at x 640 puts the field at 368.
    transform().set_localPosition({rowX - kFieldOffsetX, 0, 0});
    transform().set_localEulerAngles({0, 0, 0});
    const NoteFieldDisplay display = NoteFieldDisplay::Current();
    // The driver turns the field over after building it; doing it here as well keeps a field built
    // after that call on the screen.
    if (display.reverse) SetReverse();
    // Each line built lies 0.0001 nearer than the one before: after 100 lines z has gone from 10
    // to 9.99. Skipped lines use up no depth.
    float z = kFirstLineZ;
    const int blocks = static_cast<int>(tree->pBlock.size());
    for (int b = 0; b < blocks; ++b) {
        // The division the timeline judges, so that the drawn arrows are the judged ones.
        const ZEBMobileStepDLL::Div* div = chart.GetDiv(b);
        if (!div) continue;
        const int divIndex = chart.GetDivIndex(b);
        const int lines = LineCount(*div);
        for (int l = 0; l < lines; ++l) {
            if (div->IsLineEmpty(l) || !div->pLine[static_cast<size_t>(l)]) continue;
            if (!lineObj) {
                engine::LogError("note field '" + gameObject().name() + "': no line template (lineObj); nothing built");
                // Every line needs the same template, so the build stops here, whereas a failed
                // clone below costs just its own line.
                return;
            }
            auto copy = engine::CloneObject(world(), *lineObj, &gameObject());
            if (!copy) {
                engine::LogError("note field '" + gameObject().name() + "', block " + std::to_string(b) + " line " +
                                 std::to_string(l) + ": " + copy.error().message);
                continue;
            }
            engine::GameObject* object = *copy;
            object->set_name(lineObj->name() + "_" + std::to_string(b) + "_" + std::to_string(divIndex) + "_" +
                             std::to_string(l));
            object->transform().set_localPosition({0, NewKVLineScript::kHiddenY, z});
            auto* line = object->GetComponent<NewKVLineScript>();
            if (!line) line = object->AddComponent<NewKVLineScript>();
            line->reverse = display.reverse;
            // The same records go to each line in chart order, since a long note can span lines.
            // The second argument is 0 whatever divIndex is; the division shows only in the
            // object's name.
            line->CreateSplits(b, 0, l, *div->pLine[static_cast<size_t>(l)], records, Splite, LongSplite,
                               display.hideArrows);
            mLineObj[line->Pos()] = object;
            line->Active(false);
            _lines.push_back(line);
            z -= kLineZStep;
        }
    }
    // Several lines may list the same record; taking it only from its end line stores each head
    // once.
    for (NewKVLineScript* line : _lines)
        for (const auto& rec : line->mLongNote)
            if (rec->endObj == line) heads_.emplace_back(rec, rec->startPos);
}

void NewKVNoteScript::Clear() {
    for (NewKVLineScript* line : _lines) {
        // Depth was fixed when the line was built, so z is carried over and only the height is
        // reset.
        const float z = line->transform().localPosition().z;
        line->transform().set_localPosition({0, NewKVLineScript::kHiddenY, z});
        line->Active(false);
        // Arrows judged in the last run show again.
        for (engine::GameObject* arrow : line->mChildSplit) arrow->SetActive(true);
    }
    // UpdateLong overwrites startPos while a note is held; without this a second run would begin
    // with the head where the last one left it.
    for (auto& [rec, head] : heads_) rec->startPos = head;
    mLineIndex = 0;
}

// Stops at the first line whose UpdateActive returns false and tries that one again on the next
// call, so later lines wait behind it. With three lines of which two succeed, mLineIndex becomes
// 2; once the third succeeds it becomes -1 and further calls return at once.
void NewKVNoteScript::OnUpdate() {
    if (mLineIndex < 0) return;
    const int count = static_cast<int>(_lines.size());
    for (int i = mLineIndex; i < count; ++i) {
        if (!_lines[static_cast<size_t>(i)]->UpdateActive()) {
            mLineIndex = i;
            return;
        }
    }
    mLineIndex = -1;
}

// Sets fixed values rather than toggling, so calling it from both CreateBlock and the driver gives
// the same result as calling it once.
void NewKVNoteScript::SetReverse() {
    const engine::Vec3 p = transform().localPosition();
    transform().set_localPosition({p.x, static_cast<float>(GlobalFunc::StandardHeight), p.z});
    transform().set_localEulerAngles({kTurnedOverX, kTurnedOverY, kTurnedOverZ});
}

}  // namespace stage
