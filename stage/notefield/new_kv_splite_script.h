// One arrow of a note field line. Each frame while the stage plays it switches itself off once the
// judgement has hidden its cell.
#pragma once

#include <cstdint>
#include <memory>

#include "chart/c_long.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace stage {

class NewKVLineScript;

class NewKVSpliteScript : public engine::Component {
public:
    static constexpr int32_t kTap = 0;
    static constexpr int32_t kLong = 1;

    NewKVLineScript* mParentScript = nullptr;
    int32_t Type = kTap;
    engine::SpriteRenderer* mSpriteRenderer = nullptr;

    int32_t Split() const { return split_; }
    void set_Split(int32_t lane) { split_ = lane; }
    // The line's long-note record of this arrow's lane, or null.
    std::shared_ptr<ZEBMobileStepDLL::cLong> GetLongNoteInfo() const;

    void Awake() override;
    void Update() override;

    template <class T>
    static void DescribeFields(engine::FieldList<T>& f) {
        f.Add("Type", &NewKVSpliteScript::Type);
        f.Add("Split", &NewKVSpliteScript::Split, &NewKVSpliteScript::set_Split);
    }

protected:
    // The per-frame arrow step; false when the arrow is (or has just been switched) off or the stage
    // is not playing.
    bool UpdateArrow();

private:
    int32_t split_ = 0;
};

}  // namespace stage
