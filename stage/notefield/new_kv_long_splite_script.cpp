// One long note: its head arrow and the bar down to its tail.
#include "stage/notefield/new_kv_long_splite_script.h"

#include "chart/note.h"
#include "stage/chart_driver.h"
#include "stage/global_func.h"
#include "stage/notefield/new_kv_line_script.h"
#include "stage/notefield/note_field_display.h"
#include "stage/pad_input.h"

namespace stage {

namespace {
constexpr float kJudgeY = GlobalFunc::BaseArrowDrawY;
// The head arrow stands in front of every line (lines lie at z 10 and just below). The turned-over
// field turns depth round as well, so there the head goes in front of the lines' mirrored depth.
constexpr float kHeadZ = 1;
constexpr float kHeadZTurnedOver = -11;

// The space of the stage the field lies in: the field's parent (the field is the line's parent).
const engine::GameObject* StageSpaceOf(const engine::GameObject& longNote) {
    const engine::GameObject* line = longNote.parent();
    const engine::GameObject* field = line ? line->parent() : nullptr;
    return field ? field->parent() : nullptr;
}
}  // namespace

void NewKVLongSpliteScript::FindParts() {
    if (!mBarTm)
        if (engine::GameObject* bar = gameObject().Find("Bar")) mBarTm = &bar->transform();
    if (!mArrowStartTm)
        if (engine::GameObject* head = gameObject().Find("ArrowStart")) mArrowStartTm = &head->transform();
}

float NewKVLongSpliteScript::BarHalfHeight() const {
    if (!mBarTm) return 0;
    const auto* sprite = mBarTm->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return 0;
    const float bounds = sprite->BoundsHalfHeight();
    // Without its atlas the sprite has no rendered bounds; the size the template gives it stands in.
    return bounds > 0 ? bounds : sprite->size().y * 0.5f * mBarTm->localScale().y;
}

void NewKVLongSpliteScript::Update() {
    if (!UpdateArrow()) return;
    UpdateLong();
}

void NewKVLongSpliteScript::UpdateLong() {
    const ChartDriver* driver = ChartDriver::Ins();
    const PadInput* pads = PadInput::Ins();
    const auto rec = GetLongNoteInfo();
    if (!rec || !pads || !driver) return;

    const float tailY = driver->GetScreenY(rec->endPos.block, rec->endPos.line);
    // The tail has passed the judgement line: bar and head stay as they were.
    if (tailY > kJudgeY) return;

    if (!rec->startObj) {
        // A tail without a head of its own draws no bar.
        fBarStartY = tailY;
    } else if (const ZEBMobileStepDLL::Note* head = driver->GetNote(rec->startPos.block, rec->startPos.line, Split())) {
        fBarStartY = driver->GetScreenY(rec->startPos.block, rec->startPos.line);
        if (fBarStartY >= kJudgeY && (head->Attr() & ZEBMobileStepDLL::Attributes::bNeedCheck) != 0 &&
            pads->IsButtonPress(Split())) {
            // Held: the head rides on the base arrow and follows the chart's position.
            fBarStartY = kJudgeY;
            rec->startPos = driver->PlayerCurrentPosition();
        }
    }

    FindParts();
    if (mArrowStartTm && mBarTm) {
        const engine::GameObject* space = StageSpaceOf(gameObject());
        const engine::Vec3 barWorld = mBarTm->position();
        const float barX = space ? space->transform().InverseTransformPoint(barWorld).x : barWorld.x;
        const engine::Vec3 stagePoint{barX, bIsDrop ? GlobalFunc::StandardHeight - fBarStartY : fBarStartY,
                                      bIsDrop ? kHeadZTurnedOver : kHeadZ};
        mArrowStartTm->set_position(space ? space->transform().TransformPoint(stagePoint) : stagePoint);
    }
    if (!mBarTm) return;

    const int lane = Split() % 5;
    if (lane == 0 || lane == 4) mBarTm->set_localPosition({0, 0.1f, 0});
    if (lane == 1 || lane == 3) mBarTm->set_localPosition({0, -0.1f, 0});
    if (bIsDrop) mBarTm->set_localEulerAngles({kTurnedOverX, kTurnedOverY, kTurnedOverZ});

    if (rec->InitHalfHeight <= 0) return;  // a bar without a height cannot be scaled to a length
    const float scale = (fBarStartY - tailY) / rec->InitHalfHeight * 0.5f;
    if (scale != rec->scaley) {
        rec->scaley = scale;
        mBarTm->set_localScale({1, scale, 1});
    }
}

}  // namespace stage
