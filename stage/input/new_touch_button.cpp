// Touch buttons: their pads' flags, their key effects and their place in TouchInputMgr's lists.
#include "stage/input/new_touch_button.h"

#include "chart/debug.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "stage/input/new_kv_key_input_script.h"
#include "stage/input/touch_input_mgr.h"

namespace stage {

// Passes touches on one button to the pads it lists, by setting flags in NewKVKeyInputScript that
// its next InputUpdate turns into pad states. Start finds the collider, registers the key effect
// and joins TouchInputMgr's list, and OnDestroy leaves that list. The pads must be set up before
// Start, because until then every pad number counts as outside the layout.
void NewTouchButton::DescribeFields(engine::FieldList<NewTouchButton>& f) {
    f.Add("KeyNumList", &NewTouchButton::KeyNums, &NewTouchButton::SetKeyNums);
    f.Add("animKeyEffect", &NewTouchButton::animKeyEffect);
    f.Add("Col", &NewTouchButton::ColObject, &NewTouchButton::SetColObject);
}

engine::Json NewTouchButton::KeyNums() const {
    engine::Json j = engine::Json::array();
    for (int32_t pad : KeyNumList) j.push_back(pad);
    return j;
}

engine::Status NewTouchButton::SetKeyNums(const engine::Json& j) {
    if (!j.is_array()) return engine::Error{"expected a list of pad numbers"};
    // Collected apart from KeyNumList so that one bad entry rejects the whole list and leaves the
    // old one unchanged.
    std::vector<int32_t> pads;
    for (const auto& e : j) {
        // Compared as 64-bit before narrowing: 4294967297 would otherwise shrink to 1 and pass.
        // The range is wider than the ten pads a layout can have, so Start checks again against
        // the real count.
        if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 15)
            return engine::Error{"expected a list of pad numbers 0-15"};
        pads.push_back(e.get<int32_t>());
    }
    KeyNumList = std::move(pads);
    return {};
}

engine::GameObject* NewTouchButton::ColObject() const { return Col ? &Col->gameObject() : nullptr; }

// After a null object or a failed lookup Col is null, and Start then tries the button's own
// object.
engine::Status NewTouchButton::SetColObject(engine::GameObject* o) {
    if (!o) {
        Col = nullptr;
        return {};
    }
    Col = o->GetComponent<engine::BoxCollider>();
    if (!Col) return engine::Error{"object '" + o->name() + "' has no BoxCollider"};
    return {};
}

bool NewTouchButton::OnRightPanel() const {
    return gameObject().layer() == engine::Layers::NameToLayer("Touch2");
}

// Asked on every touch because InitPad can change the count: pad 7 exists among ten pads but not
// among five.
bool NewTouchButton::PadInLayout(int32_t pad) const {
    auto* pads = NewKVKeyInputScript::Ins();
    return pads && pad >= 0 && pad < pads->PadCount();
}

void NewTouchButton::Start() {
    if (!Col) Col = GetComponent<engine::BoxCollider>();
    // Our UI kit's buttons make no click sound of their own, so a pad that is also a kit button
    // stays silent without being told.
    if (auto* pads = NewKVKeyInputScript::Ins()) {
        for (int32_t pad : KeyNumList)
            if (!PadInLayout(pad))
                Utility::Debug::LogError("pad layout: button '" + gameObject().name() + "' names pad " +
                                         std::to_string(pad) + ", but the layout has " +
                                         std::to_string(pads->PadCount()) + " pads; it is ignored");
        if (animKeyEffect) {
            // Only a button with a single pad lends its effect to key presses; one with several
            // pads shows it for touches alone.
            if (KeyNumList.size() == 1) pads->SetKeyEffAni(KeyNumList[0], animKeyEffect);
            animKeyEffect->SetActive(false);
        }
    }
    if (!Col)
        Utility::Debug::LogError("pad layout: button '" + gameObject().name() + "' has no BoxCollider; no touch reaches it");
    if (TouchInputMgr::Ins()) TouchInputMgr::Ins()->AddButton(this);
}

void NewTouchButton::OnDestroy() {
    if (TouchInputMgr::Ins()) TouchInputMgr::Ins()->RemoveButton(this);
}

// Repeated calls, as from DragOver, only set the same flag again, so they do not start a second
// press.
void NewTouchButton::Down() {
    auto* pads = NewKVKeyInputScript::Ins();
    if (!pads) return;
    for (int32_t pad : KeyNumList) {
        if (!PadInLayout(pad)) continue;
        pads->bIsTouchFirstDown[static_cast<size_t>(pad)] = true;
        pads->PlayKeyEffAni(pad);
    }
}

void NewTouchButton::Up() {
    auto* pads = NewKVKeyInputScript::Ins();
    if (!pads) return;
    for (int32_t pad : KeyNumList) {
        if (!PadInLayout(pad)) continue;
        const auto i = static_cast<size_t>(pad);
        pads->bIsTouchFirstDown[i] = false;
        // Lets a touch that returns before the next step count as a new press, since InputUpdate
        // then finds the pad touched with no press delivered.
        pads->bIsTouchPress[i] = false;
        // Needed to announce the release, because a cleared bIsTouchFirstDown alone looks the same
        // as an idle pad.
        pads->bIsTouchUp[i] = true;
        pads->StopKeyEffAni(pad);
    }
}

}  // namespace stage
