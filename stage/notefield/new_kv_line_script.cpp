// One line of the note field.
#include "stage/notefield/new_kv_line_script.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "stage/chart_driver.h"
#include "stage/global_func.h"
#include "stage/notefield/new_kv_long_splite_script.h"
#include "stage/notefield/new_kv_splite_script.h"
#include "stage/notefield/note_field_display.h"
#include "stage/stage_links.h"

namespace stage {

namespace {
using ZEBMobileStepDLL::cLong;
namespace Attr = ZEBMobileStepDLL::Attributes;

// The long note records keep their line ends as untyped pointers. The cast is valid because
// CreateSplits stores only `this` of a NewKVLineScript in them.
NewKVLineScript* LineOf(void* object) { return static_cast<NewKVLineScript*>(object); }
}  // namespace

// Lines have to be built in chart order with the same `records`, because a tail finds its head
// only in what an earlier line left in its lane's record.
void NewKVLineScript::CreateSplits(int block, int /*div*/, int line, const ZEBMobileStepDLL::Line& cells,
                                   std::vector<cLong>& records, const Templates& taps, const Templates& longs,
                                   bool hideArrows) {
    block_ = block;
    line_ = line;
    // The record count also limits the lanes, since long notes index `records` by lane.
    const int lanes = std::min(cells.size(), static_cast<int>(records.size()));
    for (int i = 0; i < lanes; ++i) {
        const ZEBMobileStepDLL::Note* cell = cells.slot(i);
        if (!cell || cell->Type() == Attr::TypeNone) continue;
        // Lane 2 lies at 103 + 84 × 2 = 271. The templates repeat every five lanes, so lane 7 uses
        // template 2.
        const float x = kLaneX0 + kLaneStep * static_cast<float>(i);
        const uint8_t attr = cell->Attr();
        if ((attr & Attr::bLong) == 0) {
            NewObject(taps[static_cast<size_t>(i % 5)], x, i, false, hideArrows);
        } else if ((attr & Attr::LongMask) == Attr::LongEnd) {
            // The downcast holds because NewObject, asked for a long note, returns either that
            // type or null. On null the record is still completed, with half height 0 and scale 1.
            auto* note =
                static_cast<NewKVLongSpliteScript*>(NewObject(longs[static_cast<size_t>(i % 5)], x, i, true, hideArrows));
            cLong& rec = records[static_cast<size_t>(i)];
            rec.endObj = this;
            rec.endPos = {block, line};
            rec.nSplit = i;
            rec.InitHalfHeight = note ? note->BarHalfHeight() : 0;
            // The bar's scale as built, so that the first length is always applied.
            rec.scaley = note && note->mBarTm ? note->mBarTm->localScale().y : 1;
            // Both lines share one copy, so a change made through either end is seen by the other.
            // A tail without a head has no startObj, and its record stays on this line alone.
            auto copy = std::make_shared<cLong>(rec.Clone());
            AddLongInfo(copy);
            if (copy->startObj) LineOf(copy->startObj)->AddLongInfo(copy);
            // The next long note of this lane needs a head of its own; a stray tail must not reach
            // back to this one's head.
            rec = cLong{};
        } else if ((attr & Attr::LongMask) == Attr::LongStart) {
            // A head creates no object; the long note is built on the tail's line. A second head
            // before any tail overwrites the first one's start.
            cLong& rec = records[static_cast<size_t>(i)];
            rec.startObj = this;
            rec.startPos = {block, line};
            rec.nSplit = i;
        }
        // Long bodies and other long bits draw nothing.
    }
    // Only arrows switched on now are listed. With hideArrows the new ones are all off and are
    // left out, which keeps Update from taking them for arrows hidden during play.
    mChildSplit.clear();
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && child->GetComponent<NewKVSpliteScript>()) mChildSplit.push_back(child.get());
}

NewKVSpliteScript* NewKVLineScript::NewObject(engine::GameObject* source, float x, int lane, bool isLong,
                                              bool hideArrows) {
    if (!source) {
        engine::LogError("note field line '" + gameObject().name() + "': no " + (isLong ? "long note" : "arrow") +
                         " template for lane " + std::to_string(lane));
        return nullptr;
    }
    auto copy = engine::CloneObject(world(), *source, &gameObject());
    if (!copy) {
        engine::LogError("note field line '" + gameObject().name() + "', lane " + std::to_string(lane) + ": " +
                         copy.error().message);
        return nullptr;
    }
    engine::GameObject* object = *copy;
    object->transform().set_localPosition({x, 0, 0});
    NewKVSpliteScript* arrow = nullptr;
    if (isLong) {
        auto* note = object->GetComponent<NewKVLongSpliteScript>();
        if (!note) note = object->AddComponent<NewKVLongSpliteScript>();
        // Done before returning, as CreateSplits then reads the note's bar height and bar scale.
        note->FindParts();
        note->bIsDrop = reverse;
        arrow = note;
    } else {
        arrow = object->GetComponent<NewKVSpliteScript>();
        if (!arrow) arrow = object->AddComponent<NewKVSpliteScript>();
    }
    arrow->Type = isLong ? NewKVSpliteScript::kLong : NewKVSpliteScript::kTap;
    arrow->mParentScript = this;
    arrow->set_Split(lane);
    // Hidden arrows are still built and only switched off, so long note records get their bar
    // measures either way.
    object->SetActive(!hideArrows);
    return arrow;
}

bool NewKVLineScript::UpdateActive() {
    if (gameObject().activeSelf()) return true;
    const ChartDriver* driver = ChartDriver::Ins();
    if (!driver) return false;
    const float y = driver->GetScreenY(block_, line_);
    if (y < kHiddenY) return false;
    // Placed before it is switched on, so the line does not appear at its old position. A line
    // that is already on is left where it is; Update moves it.
    MoveTo(y);
    Active(true);
    return true;
}

void NewKVLineScript::Active(bool on) {
    if (gameObject().activeSelf() != on) gameObject().SetActive(on);
}

std::shared_ptr<cLong> NewKVLineScript::GetLongNoteInfo(int lane) const {
    for (const auto& rec : mLongNote)
        if (rec->nSplit == lane) return rec;
    return nullptr;
}

void NewKVLineScript::MoveTo(float y) {
    const float z = transform().localPosition().z;
    transform().set_localPosition({0, y, z});
}

void NewKVLineScript::SwitchOnTails() {
    for (const auto& rec : mLongNote) {
        // The record is shared by both lines, so this test leaves only the notes whose head is
        // here.
        if (rec->startObj != this || !rec->endObj) continue;
        NewKVLineScript* tail = LineOf(rec->endObj);
        tail->UpdateActive();
        // UpdateActive leaves a tail below y = -50 off. It is forced on regardless, because the
        // long note object belongs to the tail's line and has to be active while the head is in
        // view.
        tail->Active(true);
    }
}

void NewKVLineScript::Update() {
    const StageLinks* links = StageLinks::Ins();
    const ChartDriver* driver = ChartDriver::Ins();
    if (!links || !links->IsRunning() || !driver) return;

    // The check for an empty list is needed: none_of is true for no elements, so a line without
    // listed arrows would go off at once.
    if (!mChildSplit.empty() &&
        std::none_of(mChildSplit.begin(), mChildSplit.end(), [](const engine::GameObject* o) { return o->activeSelf(); }))
        Active(false);

    const float y = driver->GetScreenY(block_, line_);
    MoveTo(y);
    if (reverse) transform().set_localEulerAngles({kTurnedOverX, kTurnedOverY, kTurnedOverZ});

    SwitchOnTails();
    if (driver->IsEndJudgement(Pos()) && y >= GlobalFunc::BaseArrowDrawY + kPassedMargin) Active(false);
}

}  // namespace stage
