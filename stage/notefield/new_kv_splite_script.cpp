// One arrow of a note field line.
#include "stage/notefield/new_kv_splite_script.h"

#include "chart/note.h"
#include "engine/scene/game_object.h"
#include "stage/chart_driver.h"
#include "stage/notefield/new_kv_line_script.h"
#include "stage/stage_links.h"

namespace stage {

// Looks up an arrow's chart cell through its parent line and switches the arrow off when that cell
// is marked hidden; the result of UpdateArrow tells the long-note script whether to go on with its
// bar.
void NewKVSpliteScript::Awake() { mSpriteRenderer = GetComponent<engine::SpriteRenderer>(); }

std::shared_ptr<ZEBMobileStepDLL::cLong> NewKVSpliteScript::GetLongNoteInfo() const {
    return mParentScript ? mParentScript->GetLongNoteInfo(split_) : nullptr;
}

void NewKVSpliteScript::Update() { UpdateArrow(); }

bool NewKVSpliteScript::UpdateArrow() {
    const StageLinks* links = StageLinks::Ins();
    const ChartDriver* driver = ChartDriver::Ins();
    if (!links || !links->IsRunning() || !driver || !mParentScript) return false;
    const ZEBMobileStepDLL::Note* cell = driver->GetNote(mParentScript->Block(), mParentScript->Line(), split_);
    // A null cell leaves the arrow showing. An arrow switched off here comes back through
    // NewKVNoteScript::Clear.
    if (cell && cell->YTable() == ZEBMobileStepDLL::Effects::Hidden) {
        gameObject().SetActive(false);
        return false;
    }
    return true;
}

}  // namespace stage
