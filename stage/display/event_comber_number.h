// The combo number: four displays of 1, 2, 3 and 4 digits; each count goes to the display of its
// length, and the object's own state "ComboNumber0" … "ComboNumber3" decides which display shows.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "stage/display/new_kv_combo_number_script.h"

namespace stage {

class EventComberNumber final : public engine::Component {
public:
    static constexpr int kDisplays = 4;

    engine::Animator* mAnimator = nullptr;
    // The displays of 1, 2, 3 and 4 digits. Unset, the displays among the direct children, in order.
    std::vector<NewKVComboNumberScript*> list;

    // Which display a count goes to: 0 for 0-9, 1 for 10-99, 2 for 100-999, 3 from 1000.
    static int DisplayIndex(int count);

    void Start() override;
    void OnDestroy() override;
    void ComboCountHandeler(int count);

    static void DescribeFields(engine::FieldList<EventComberNumber>& f) {
        f.Add("mAnimator", &EventComberNumber::animObject_);
        f.Add("list", &EventComberNumber::listPaths_);
    }

private:
    void Resolve();
    engine::GameObject* animObject_ = nullptr;
    // Paths of the display objects below this one (a template's way to set the list).
    std::vector<std::string> listPaths_;
    bool resolved_ = false;
    engine::ScopedConnection subscription_;
};

}  // namespace stage
