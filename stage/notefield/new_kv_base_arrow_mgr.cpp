// The base arrow rows and their link to the pads.
#include "stage/notefield/new_kv_base_arrow_mgr.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "stage/chart_driver.h"
#include "stage/global_func.h"
#include "stage/notefield/new_explosion.h"
#include "stage/notefield/new_key_arrow.h"
#include "stage/notefield/new_kv_base_script.h"
#include "stage/notefield/note_field_display.h"
#include "stage/pad_input.h"
#include "stage/stage_links.h"

namespace stage {

NewKVBaseArrowMgr::~NewKVBaseArrowMgr() { Release(); }

void NewKVBaseArrowMgr::Awake() { BaseArrows::SetIns(this); }

// Only registers the two steps. Without StageLinks at this point nothing is registered, and both
// ids stay -1.
void NewKVBaseArrowMgr::Start() {
    links_ = StageLinks::Ins();
    if (!links_) return;
    createId_ = links_->AddCreateObjsFunc([this] { CreateObjsFunc(); });
    linkId_ = links_->AddLinkObjsFunc([this] { LinkEvenDelegate(); });
}

void NewKVBaseArrowMgr::OnDestroy() { Release(); }

// Runs from OnDestroy and again from the destructor. The first pass nulls links_ and resets the
// ids, so the second does not unregister twice.
void NewKVBaseArrowMgr::Release() {
    BaseArrows::ClearIns(this);
    // The stage manager may already be gone; only the one registered with is told.
    if (links_ && StageLinks::Ins() == links_) {
        if (createId_ >= 0) links_->RemoveCreateObjsFunc(createId_);
        if (linkId_ >= 0) links_->RemoveLinkObjsFunc(linkId_);
    }
    links_ = nullptr;
    createId_ = linkId_ = -1;
    // Callbacks already handed out hold weak pointers to this Rows, which still lock until the
    // member itself dies. Emptying the lists makes their range check fail before they reach a row
    // object.
    rows_->keys.clear();
    rows_->explosions.clear();
}

// Empties the shared Rows but keeps the same object. Callbacks given out earlier look up by row
// and lane, so after a rebuild they act on the new rows instead of the destroyed ones.
void NewKVBaseArrowMgr::DestroyRows() {
    for (NewKVBaseScript* row : mBaseArrowObjs)
        if (row && !row->destroyed()) world().Destroy(&row->gameObject());
    mBaseArrowObjs.clear();
    rows_->keys.clear();
    rows_->explosions.clear();
}

void NewKVBaseArrowMgr::CreateObjsFunc() {
    DestroyRows();
    if (!gobBase) {
        engine::LogError("base arrows '" + gameObject().name() + "': no row template (gobBase)");
        return;
    }
    const ChartDriver* driver = ChartDriver::Ins();
    // Without a driver the chart counts as single and one row is built.
    const bool isDouble = driver && driver->IsDouble();
    const int rows = isDouble ? 2 : 1;
    const bool reverse = NoteFieldDisplay::Current().reverse;
    // Reverse scroll mirrors the judgement line: it lies as far from the opposite edge of the
    // standard height.
    const float y = reverse ? GlobalFunc::StandardHeight - GlobalFunc::BaseArrowDrawY : GlobalFunc::BaseArrowDrawY;
    for (int r = 0; r < rows; ++r) {
        auto copy = engine::CloneObject(world(), *gobBase, &gameObject());
        if (!copy) {
            engine::LogError("base arrows '" + gameObject().name() + "', row " + std::to_string(r) + ": " +
                             copy.error().message);
            // A failed copy is logged and costs only its own row; the loop goes on with the next.
            continue;
        }
        engine::GameObject* object = *copy;
        object->SetActive(true);
        object->set_name(gobBase->name() + std::to_string(r));
        auto* row = object->GetComponent<NewKVBaseScript>();
        if (!row) row = object->AddComponent<NewKVBaseScript>();
        row->SetFreeDom();
        object->transform().set_localPosition({GlobalFunc::GetBaseArrowDrawX(isDouble, r), y, 0});
        mBaseArrowObjs.push_back(row);
        // Lanes without a pressed image or explosion keep a null entry, so the array index remains
        // the lane. Both callback kinds test for null before use.
        std::array<NewKeyArrow*, 5> keys{};
        std::array<NewExplosion*, 5> explosions{};
        for (int k = 0; k < 5; ++k) {
            keys[static_cast<size_t>(k)] = row->KeyArrow(k);
            explosions[static_cast<size_t>(k)] = row->Explosion(k);
        }
        rows_->keys.push_back(keys);
        rows_->explosions.push_back(explosions);
    }
}

// Must run after CreateObjsFunc: with no rows built, or no pad input, it returns and no pad is
// linked.
void NewKVBaseArrowMgr::LinkEvenDelegate() {
    PadInput* pads = PadInput::Ins();
    if (rows_->keys.empty() || !pads) return;
    // The callbacks capture a weak pointer and two indices, not this manager or an image, so a pad
    // may hold one longer than the rows exist.
    auto callback = [rows = std::weak_ptr<Rows>(rows_)](size_t r, size_t k) {
        return [rows, r, k](bool on) {
            const auto live = rows.lock();
            if (!live || r >= live->keys.size()) return;
            if (NewKeyArrow* key = live->keys[r][k]) key->SetAniPlay(on);
        };
    };
    if (rows_->keys.size() == 1) {
        // Both panels of a single chart light the same row.
        for (size_t k = 0; k < 5; ++k) {
            pads->SetBaseArrowEffectObjs(static_cast<int32_t>(k), callback(0, k));
            // Pads 0 to 4 and 5 to 9 map to the same five arrows: pads 2 and 7 both light arrow 2.
            pads->SetBaseArrowEffectObjs(static_cast<int32_t>(k + 5), callback(0, k));
        }
        return;
    }
    // With two rows each pad has its own arrow: row 1, arrow 2 is pad 5 × 1 + 2 = 7.
    for (size_t r = 0; r < rows_->keys.size(); ++r)
        for (size_t k = 0; k < 5; ++k) pads->SetBaseArrowEffectObjs(static_cast<int32_t>(5 * r + k), callback(r, k));
}

// The shape of the result is fixed at the time of the call: before the rows are built it is empty,
// and rows added later need a new call.
std::vector<std::vector<std::function<void()>>> NewKVBaseArrowMgr::ExplosionTriggers() const {
    std::vector<std::vector<std::function<void()>>> out;
    const std::weak_ptr<Rows> rows = rows_;
    for (size_t r = 0; r < rows_->explosions.size(); ++r) {
        std::vector<std::function<void()>> row;
        for (size_t k = 0; k < 5; ++k) {
            if (!rows_->explosions[r][k]) {
                // The empty function holds the lane's place; skipping it would shift the later
                // lanes of the row down by one.
                row.emplace_back();
                continue;
            }
            row.emplace_back([rows, r, k] {
                const auto live = rows.lock();
                if (!live || r >= live->explosions.size()) return;
                if (NewExplosion* e = live->explosions[r][k]) e->SetAniPlay();
            });
        }
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace stage
