// The pads of the loaded pad layout: stepped once per fixed step from the touch buttons' flags and the
// bound keys, and read as lane bitmaps by the chart driver, the long notes and the base arrows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/single_instance.h"
#include "engine/core/vec.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/input/input_pad.h"
#include "stage/input/pad_key_bindings.h"
#include "stage/pad_input.h"

namespace stage {

class NewKVKeyInputScript final : public engine::Component,
                                  public PadInput,
                                  public engine::SingleInstance<NewKVKeyInputScript> {
public:
    // Its own instance, beside the PadInput one it also is.
    using engine::SingleInstance<NewKVKeyInputScript>::Ins;
    using engine::SingleInstance<NewKVKeyInputScript>::SetIns;
    using engine::SingleInstance<NewKVKeyInputScript>::ClearIns;

    // Keys the app read from its settings; pads they name replace the defaults at the next InitPad.
    static inline PadKeyBindings keyOverrides;

    // The panels: 0 the left panel (the only one in portrait), 1 the right panel.
    std::array<engine::GameObject*, 2> KeyScale{};
    // Key-effect object of a pad, by pad number.
    std::map<int32_t, engine::GameObject*> EffAniList;
    // Fades of the two panels; their target is the play settings' Alpha.
    std::array<engine::TweenAlpha*, 2> twAlpha{};
    // Portrait only: the two sets of pads on the panel, 0 pads 0-4 and 1 pads 5-9. Set 1 is shown only
    // for a double chart, and then set 0 takes set 1's scale at its mirrored place so both fit side by side.
    std::array<engine::GameObject*, 2> padSets{};

    std::vector<InputPad> mInputPad;
    std::vector<bool> bIsTouchFirstDown;  // a touch is on the pad
    std::vector<bool> bIsTouchPress;      // the pad's going down has reached its InputPad
    std::vector<bool> bIsTouchUp;         // a release waits to be delivered
    PadKeyBindings keyBindings;

    static void DescribeFields(engine::FieldList<NewKVKeyInputScript>& f);

    // Input is read after the touches (-300) and before the chart driver (-100).
    int ExecutionOrder() const override { return -200; }
    void Awake() override;
    void FixedUpdate() override { InputUpdate(); }
    void OnDestroy() override;

    // Creates the pads and applies the play settings to the panels.
    void InitPad();
    // One step of every pad.
    void InputUpdate();

    // ORs the lane bitmaps into `hold` and `press`; nothing before the pads exist.
    void getInputBits(int32_t& hold, int32_t& press) const;
    int32_t getInputBits(int32_t& press) override;
    bool IsButtonPress(int32_t lane) const override;
    void SetBaseArrowEffectObjs(int32_t pad, std::function<void(bool)> callback) override;
    int32_t PadCount() const override { return static_cast<int32_t>(mInputPad.size()); }

    void SetKeyEffAni(int32_t pad, engine::GameObject* effect);
    void PlayKeyEffAni(int32_t pad);
    void StopKeyEffAni(int32_t pad);

    bool IsPortrait() const { return mIsPortrait; }
    // Both panels play the five lanes of a single chart in landscape.
    bool PanelsShareLanes() const { return !mIsPortrait && !mIsDouble; }
    ZEBMobileStepDLL::INPUT_STATE PadState(int32_t pad) const;

private:
    bool PadDown(int32_t pad) const;
    engine::GameObject* TweenObject(int i) const { return twAlpha[i] ? &twAlpha[i]->gameObject() : nullptr; }
    engine::Status SetTween(int i, engine::GameObject* o);
    engine::GameObject* KeyScale0() const { return KeyScale[0]; }
    engine::GameObject* KeyScale1() const { return KeyScale[1]; }
    void SetKeyScale0(engine::GameObject* o) { KeyScale[0] = o; }
    void SetKeyScale1(engine::GameObject* o) { KeyScale[1] = o; }
    engine::GameObject* PadSet0() const { return padSets[0]; }
    engine::GameObject* PadSet1() const { return padSets[1]; }
    void SetPadSet0(engine::GameObject* o) { padSets[0] = o; }
    void SetPadSet1(engine::GameObject* o) { padSets[1] = o; }
    void PlacePadSets();
    engine::GameObject* TwAlpha0() const { return TweenObject(0); }
    engine::GameObject* TwAlpha1() const { return TweenObject(1); }
    engine::Status SetTwAlpha0(engine::GameObject* o) { return SetTween(0, o); }
    engine::Status SetTwAlpha1(engine::GameObject* o) { return SetTween(1, o); }

    bool mIsPortrait = false;
    bool mIsDouble = false;
    // Set 0's place in the template, taken back when a single chart follows a double one.
    bool mSet0HomeKnown = false;
    engine::Vec3 mSet0HomePosition{};
    engine::Vec3 mSet0HomeScale{1, 1, 1};
    std::vector<bool> mKeyDown;  // per pad: a bound key held it in the last step
};

}  // namespace stage
