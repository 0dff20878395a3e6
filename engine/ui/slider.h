// A value in 0..1 set by pressing or dragging along the slider's box collider (horizontal), shown by
// a thumb object moved along it and a FillImage filled to the value. With `steps` of 2 or more the
// value snaps to steps - 1 equal intervals. Setting the value from code raises on_change when it
// changes; SetValueWithoutNotify does not, so code can write a value back from inside a handler.
#pragma once

#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace engine {

class Slider : public Widget {
public:
    Signal<float> on_change;
    GameObject* thumb = nullptr;
    GameObject* fill = nullptr;
    int steps = 0;

    float value() const { return value_; }
    void set_value(float v);
    void SetValueWithoutNotify(float v);

    void Start() override { Show(); }
    void OnPress(bool down, const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;

    static void DescribeFields(FieldList<Slider>& f) {
        f.Add("value", &Slider::value, &Slider::SetValueWithoutNotify);
        f.Add("steps", &Slider::steps);
        f.Add("thumb", &Slider::thumb);
        f.Add("fill", &Slider::fill);
    }

private:
    float Snap(float v) const;
    float ValueAt(const PointerEvent& e) const;
    void Show();
    float value_ = 0;
};

}  // namespace engine
