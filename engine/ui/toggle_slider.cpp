// Toggle and slider values and their display.
#include <algorithm>
#include <cmath>

#include "engine/render/fill_image.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

// Holds toggle and slider values and mirrors them on screen. The notifying setters skip an
// unchanged value, then store, show and emit in that order, so handlers see the new state; the
// silent setters store at once and show only when attached. Slider input becomes a fraction in
// ValueAt and passes through Snap.
void Toggle::set_value(bool v) {
    if (v == value_) return;
    value_ = v;
    Show();
    on_change.Emit(v);
}

void Toggle::SetValueWithoutNotify(bool v) {
    value_ = v;
    if (attached()) Show();
}

void Toggle::Show() {
    if (checkmark) checkmark->SetActive(value_);
}

float Slider::Snap(float v) const {
    v = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    // Rounds to the nearest of the evenly spaced stops: with 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5.
    if (steps >= 2) v = std::round(v * (steps - 1)) / static_cast<float>(steps - 1);
    return v;
}

void Slider::set_value(float v) {
    v = Snap(v);
    if (v == value_) return;
    value_ = v;
    Show();
    on_change.Emit(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Snap(v);
    if (attached()) Show();
}

float Slider::ValueAt(const PointerEvent& e) const {
    const auto* box = gameObject().GetComponent<BoxCollider>();
    if (!box || box->size.x == 0) return value_;
    const Vec3 local = transform().InverseTransformPoint(e.world) - box->center;
    // With a width of 200, a point 50 right of the box centre gives 0.75; Snap clamps points
    // beyond the ends.
    return local.x / box->size.x + 0.5f;
}

void Slider::OnPress(bool down, const PointerEvent& e) {
    if (down) set_value(ValueAt(e));
}

bool Slider::OnDrag(const PointerEvent& e) {
    set_value(ValueAt(e));
    return true;
}

void Slider::Show() {
    const auto* box = gameObject().GetComponent<BoxCollider>();
    if (thumb && box) {
        Vec3 p = thumb->transform().localPosition();
        p.x = box->center.x + (value_ - 0.5f) * box->size.x;
        thumb->transform().set_localPosition(p);
    }
    if (fill)
        if (auto* f = fill->GetComponent<FillImage>()) f->set_fill_amount(value_);
}

}  // namespace engine
