// Pad stepping, the lane bitmaps and the panel settings of the pad layout.
#include "stage/input/new_kv_key_input_script.h"

#include "chart/debug.h"
#include "chart/memory_preference_store.h"
#include "chart/play_setting.h"
#include "engine/scene/game_object.h"
#include "stage/stage_services.h"

namespace stage {

using namespace ZEBMobileStepDLL;

// Merges the flags written by touch buttons with the bound keys into one state per pad, then folds
// those states into lane bitmaps. InitPad picks the pad count from orientation and chart type and
// sizes every per-pad vector alike, which lets InputUpdate index them all by one number.
// InputUpdate steps the pads, and the bitmap and lane queries read whatever state the last step
// left. Key effects are switched here only for key presses, because a button switches its own.
void NewKVKeyInputScript::DescribeFields(engine::FieldList<NewKVKeyInputScript>& f) {
    f.Add("KeyScale[0]", &NewKVKeyInputScript::KeyScale0, &NewKVKeyInputScript::SetKeyScale0);
    f.Add("KeyScale[1]", &NewKVKeyInputScript::KeyScale1, &NewKVKeyInputScript::SetKeyScale1);
    f.Add("twAlpha[0]", &NewKVKeyInputScript::TwAlpha0, &NewKVKeyInputScript::SetTwAlpha0);
    f.Add("twAlpha[1]", &NewKVKeyInputScript::TwAlpha1, &NewKVKeyInputScript::SetTwAlpha1);
    f.Add("padSets[0]", &NewKVKeyInputScript::PadSet0, &NewKVKeyInputScript::SetPadSet0);
    f.Add("padSets[1]", &NewKVKeyInputScript::PadSet1, &NewKVKeyInputScript::SetPadSet1);
}

// A null object clears the fade, while an object without a TweenAlpha returns an error and leaves
// the previous fade in place.
engine::Status NewKVKeyInputScript::SetTween(int i, engine::GameObject* o) {
    if (!o) {
        twAlpha[i] = nullptr;
        return {};
    }
    auto* t = o->GetComponent<engine::TweenAlpha>();
    if (!t) return engine::Error{"object '" + o->name() + "' has no TweenAlpha"};
    twAlpha[i] = t;
    return {};
}

void NewKVKeyInputScript::Awake() {
    SetIns(this);
    PadInput::SetIns(this);
    InitPad();
}

void NewKVKeyInputScript::OnDestroy() {
    ClearIns(this);
    PadInput::ClearIns(this);
}

void NewKVKeyInputScript::InitPad() {
    // Without the game's services (a tool, a test) the layout takes the settings of a fresh record.
    static Utility::MemoryPreferenceStore fallbackStore;
    // Uses the store above, which therefore has to be declared first. Both are static, so they are
    // built once and the reference taken below stays valid.
    static Data::PlaySetting fallbackSetting(fallbackStore);
    StageServices* services = StageServices::Ins();
    const Data::PlaySetting& s = services ? services->PlaySetting() : fallbackSetting;
    mIsPortrait = s.IsPortraitMode();
    mIsDouble = services && services->PlaySong().IsDoubleLevel();

    // A double chart needs ten pads in portrait too: the layout's second set of pads is shown for it.
    const bool secondSet = mIsPortrait && mIsDouble && padSets[1];
    // Portrait with a single chart gives 5 pads, portrait with a double chart gives 10 if set 1
    // exists and 5 if it does not, and landscape gives 10.
    const size_t count = mIsPortrait && !secondSet ? 5 : 10;
    // Set up again (a layout editor may), the pads keep the base arrows' callbacks.
    std::vector<InputPad> pads(count);
    // Only pads present in both the old and the new layout carry over: going from 10 to 5 drops
    // the callbacks of pads 5-9, and going from 5 to 10 leaves those pads without one.
    for (size_t i = 0; i < count && i < mInputPad.size(); ++i)
        pads[i].mInputState.mEffectObjActive = std::move(mInputPad[i].mInputState.mEffectObjActive);
    mInputPad = std::move(pads);
    // These flags must stay as long as mInputPad, since InputUpdate indexes them without a bounds
    // check.
    bIsTouchFirstDown.assign(count, false);
    bIsTouchPress.assign(count, false);
    bIsTouchUp.assign(count, false);
    mKeyDown.assign(count, false);
    // Rebuilt on each setup because the defaults for five pads differ from those for ten.
    keyBindings = PadKeyBindings::Defaults(static_cast<int>(count)).Over(keyOverrides);

    for (auto* tween : twAlpha)
        if (tween) tween->to = s.Alpha();
    if (mIsPortrait) {
        PlacePadSets();
        if (KeyScale[0]) {
            const float k = s.PBtnSize();
            KeyScale[0]->transform().set_localScale({k, k, k});
            KeyScale[0]->transform().set_localPosition({s.PBtnX(), s.PBtnY(), 0});
        }
    } else {
        const float k = s.BtnSize();
        for (auto* panel : KeyScale)
            if (panel) panel->transform().set_localScale({k, k, k});
        if (KeyScale[0]) KeyScale[0]->transform().set_localPosition({s.LBtnX(), s.LBtnY(), 0});
        if (KeyScale[1]) KeyScale[1]->transform().set_localPosition({s.RBtnX(), s.RBtnY(), 0});
    }
}

void NewKVKeyInputScript::PlacePadSets() {
    engine::GameObject* set0 = padSets[0];
    engine::GameObject* set1 = padSets[1];
    // Recorded once, before the first move below. Reading it again on a later call could take the
    // mirrored place for the template's.
    if (set0 && !mSet0HomeKnown) {
        mSet0HomePosition = set0->transform().localPosition();
        mSet0HomeScale = set0->transform().localScale();
        mSet0HomeKnown = true;
    }
    // A double chart in a layout without set 1 keeps set 0 at its home place, like a single chart.
    const bool both = mIsDouble && set1;
    if (set1) set1->SetActive(both);
    if (!set0) return;
    if (both) {
        const engine::Vec3 p = set1->transform().localPosition();
        // Mirrors across the panel's x origin: with set 1 at x = 200, set 0 goes to x = -200 at
        // the same height and depth.
        set0->transform().set_localPosition({-p.x, p.y, p.z});
        set0->transform().set_localScale(set1->transform().localScale());
    } else {
        set0->transform().set_localPosition(mSet0HomePosition);
        set0->transform().set_localScale(mSet0HomeScale);
    }
}

void NewKVKeyInputScript::InputUpdate() {
    // While the component is not attached, every key counts as up and only the touch flags drive
    // the pads.
    const engine::InputState* in = attached() ? &input() : nullptr;
    for (size_t i = 0; i < mInputPad.size(); ++i) {
        const int pad = static_cast<int>(i);
        const bool keyDown = in && keyBindings.Held(*in, pad);
        InputPad& p = mInputPad[i];
        // Touch and key share the pad, so its Up() is reached only once neither of them holds it.
        if (bIsTouchFirstDown[i] || keyDown) {
            // bIsTouchPress records that Down() was delivered, so a held pad gets it once and goes
            // to the Stationary() branch on later steps.
            if (!bIsTouchPress[i]) {
                p.Down();
                bIsTouchPress[i] = true;
                // The button's own Down() has already shown the effect for a touch, so only a
                // press made by key alone shows it here.
                if (keyDown && !bIsTouchFirstDown[i]) PlayKeyEffAni(pad);
            } else if (p.State() == INPUT_STATE_PRESS) {
                p.Stationary();
            }
        } else if (bIsTouchUp[i] || mKeyDown[i]) {
            // A key's release goes out like a button's; the button hid its own effect already.
            if (!bIsTouchUp[i]) StopKeyEffAni(pad);
            p.Up();
            bIsTouchFirstDown[i] = bIsTouchPress[i] = bIsTouchUp[i] = false;
        }
        // Stored last because the release test above needs the previous step's value: a key held
        // in step 4 and up in step 5 gives true against false, which delivers Up() once, and step
        // 6 sees false twice.
        mKeyDown[i] = keyDown;
    }
}

INPUT_STATE NewKVKeyInputScript::PadState(int32_t pad) const {
    return pad >= 0 && pad < PadCount() ? mInputPad[static_cast<size_t>(pad)].State() : INPUT_STATE_NONE;
}

bool NewKVKeyInputScript::PadDown(int32_t pad) const {
    return pad >= 0 && pad < PadCount() && mInputPad[static_cast<size_t>(pad)].IsDown();
}

// The caller sets the starting values, as bits are only added. With lanes not shared, pad 7 sets
// bit 7 (128); with shared lanes it sets bit 2 (4).
void NewKVKeyInputScript::getInputBits(int32_t& hold, int32_t& press) const {
    if (mInputPad.empty()) return;
    if (!PanelsShareLanes()) {
        for (int32_t j = 0; j < PadCount(); ++j) {
            const INPUT_STATE st = mInputPad[static_cast<size_t>(j)].State();
            if (st == INPUT_STATE_HOLD) hold |= 1 << j;
            if (st == INPUT_STATE_PRESS) press |= 1 << j;
        }
        return;
    }
    // Pads i and i + 5 feed lane i. If pad 2 is held while pad 7 is newly pressed, bit 2 is set in
    // both bitmaps, so the new press is not hidden by the hold.
    for (int32_t i = 0; i < 5; ++i) {
        const INPUT_STATE a = PadState(i), b = PadState(i + 5);
        if (a == INPUT_STATE_HOLD || b == INPUT_STATE_HOLD) hold |= 1 << i;
        if (a == INPUT_STATE_PRESS || b == INPUT_STATE_PRESS) press |= 1 << i;
    }
}

int32_t NewKVKeyInputScript::getInputBits(int32_t& press) {
    int32_t hold = 0;
    // Cleared first because the overload below only ORs into it. With pad 0 held and pad 3
    // pressed, press becomes 8 and the result is 9.
    press = 0;
    getInputBits(hold, press);
    return press | hold;
}

bool NewKVKeyInputScript::IsButtonPress(int32_t lane) const {
    if (!PanelsShareLanes()) return PadDown(lane);
    // The lane range check matters for negative input: lane -1 would otherwise read pad 4.
    return PadDown(lane) || (lane >= 0 && lane < 5 && PadDown(lane + 5));
}

// Needs InitPad to have run, since the pad count is 0 before that and the callback would be
// dropped.
void NewKVKeyInputScript::SetBaseArrowEffectObjs(int32_t pad, std::function<void(bool)> callback) {
    if (pad < 0 || pad >= PadCount()) return;
    mInputPad[static_cast<size_t>(pad)].mInputState.mEffectObjActive = std::move(callback);
}

void NewKVKeyInputScript::SetKeyEffAni(int32_t pad, engine::GameObject* effect) {
    if (!effect) return;
    // The first effect registered for a pad stays. Registering the same object again is silent,
    // and a different one is logged and ignored.
    auto [it, added] = EffAniList.emplace(pad, effect);
    if (!added && it->second != effect)
        Utility::Debug::LogError("pad layout: pad " + std::to_string(pad) + " already has the key effect '" +
                                 it->second->name() + "'; '" + effect->name() + "' is not used");
}

void NewKVKeyInputScript::PlayKeyEffAni(int32_t pad) {
    if (auto it = EffAniList.find(pad); it != EffAniList.end() && it->second) it->second->SetActive(true);
}

void NewKVKeyInputScript::StopKeyEffAni(int32_t pad) {
    if (auto it = EffAniList.find(pad); it != EffAniList.end() && it->second) it->second->SetActive(false);
}

}  // namespace stage
