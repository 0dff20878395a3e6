// An on/off switch: a click flips it and shows or hides its checkmark object. Setting the value from
// code raises on_change too (when it changes); SetValueWithoutNotify does not.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace engine {

class Toggle : public Widget {
public:
    Signal<bool> on_change;
    GameObject* checkmark = nullptr;

    bool value() const { return value_; }
    void set_value(bool v);
    void SetValueWithoutNotify(bool v);

    void Start() override { Show(); }
    void OnClick(const PointerEvent&) override { set_value(!value_); }

    static void DescribeFields(FieldList<Toggle>& f) {
        f.Add("value", &Toggle::value, &Toggle::SetValueWithoutNotify);
        f.Add("checkmark", &Toggle::checkmark);
    }

private:
    void Show();
    bool value_ = false;
};

}  // namespace engine
