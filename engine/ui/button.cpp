// Button states, looks and click calls.
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
// Set while a click is being handled: a click raised from inside another click's handler is dropped.
bool g_handling_click = false;
}  // namespace

// Reads everything into a local array first, so an error leaves the current looks as they were. A
// state the object does not name ends up with an empty look, not its previous one. The renderer is
// not touched here; new looks show at the next Refresh.
Status Button::SetLooks(const Json& json) {
    if (!json.is_object()) return Error{"expected an object of looks"};
    Look parsed[kStateCount];
    // In the order of State.
    static const char* kNames[kStateCount] = {"normal", "hover", "pressed", "disabled", "focused"};
    for (auto it = json.begin(); it != json.end(); ++it) {
        int index = -1;
        for (int i = 0; i < kStateCount; ++i)
            if (it.key() == kNames[i]) index = i;
        if (index < 0) return Error{it.key() + ": expected normal, hover, pressed, disabled or focused"};
        if (!it->is_object()) return Error{it.key() + ": expected {\"sprite\": name, \"color\": [r, g, b, a]}"};
        for (auto f = it->begin(); f != it->end(); ++f) {
            if (f.key() == "sprite" && f->is_string()) {
                parsed[index].sprite = f->get<std::string>();
            } else if (f.key() == "color" && f->is_array() && (f->size() == 3 || f->size() == 4)) {
                Color c;
                // Alpha starts at 1, so a colour of three numbers is opaque.
                float v[4] = {1, 1, 1, 1};
                for (size_t i = 0; i < f->size(); ++i) {
                    if (!(*f)[i].is_number()) return Error{it.key() + "/color: expected numbers"};
                    v[i] = (*f)[i].get<float>();
                }
                c = {v[0], v[1], v[2], v[3]};
                parsed[index].color = c;
            } else {
                return Error{it.key() + "/" + f.key() + ": expected \"sprite\": name or \"color\": [r, g, b, a]"};
            }
        }
    }
    for (int i = 0; i < kStateCount; ++i) looks_[i] = parsed[i];
    looks_json_ = json;
    return {};
}

// Looked up at each call rather than kept; null when the object has no SpriteRenderer, which
// callers must check.
SpriteRenderer* Button::Target() const {
    GameObject* o = target ? target : &gameObject();
    return o->GetComponent<SpriteRenderer>();
}

// The order of the tests is the priority: disabled hides everything else, and a press shows over
// focus, which shows over hover.
Button::State Button::state() const {
    if (!interactable()) return State::kDisabled;
    if (IsPressed()) return State::kPressed;
    if (focused_) return State::kFocused;
    if (hovered_) return State::kHover;
    return State::kNormal;
}

void Button::Refresh() {
    SpriteRenderer* s = Target();
    if (!s) return;
    const State now = state();
    auto lookOf = [this](State st) -> const Look& { return looks_[static_cast<int>(st)]; };
    // A state without its own look falls back to the normal one; focus falls back to hover first.
    const Look& focused = lookOf(State::kFocused);
    // Either part is enough for the focused look to count. A part it lacks then comes from the
    // normal look, not from hover.
    const Look& focusedOrHover = focused.sprite || focused.color ? focused : lookOf(State::kHover);
    const Look& look = now == State::kFocused ? focusedOrHover : lookOf(now);
    // Without a normal look, the sprite as the button found it is its normal look: a pressed or
    // focused tint goes again when the state ends.
    if (!own_look_) own_look_ = Look{s->sprite(), s->color};
    const Look& normal = lookOf(State::kNormal);
    // Sprite and colour are settled separately: the state's look, then the normal one, then what
    // the button started with. That last step runs only if some look sets the part, so with
    // nothing but a disabled colour the sprite is never written and code may change it freely.
    if (look.sprite) s->set_sprite(*look.sprite);
    else if (normal.sprite) s->set_sprite(*normal.sprite);
    else if (AnyLookHas(&Look::sprite)) s->set_sprite(*own_look_->sprite);
    if (look.color) s->color = *look.color;
    else if (normal.color) s->color = *normal.color;
    else if (AnyLookHas(&Look::color)) s->color = *own_look_->color;
}

void Button::Start() { Refresh(); }

// The pointer flags are cleared so that a button enabled again does not come back pressed or
// hovered. Forced press and focus are kept and show again.
void Button::set_interactable(bool v) {
    Widget::set_interactable(v);
    if (!v) pressed_ = hovered_ = false;
    if (attached()) Refresh();
}

// Kept apart from pressed_, so a pointer release does not end a forced press.
void Button::SetForcedPressed(bool pressed) {
    forced_pressed_ = pressed;
    Refresh();
}

// The flag and the look change before the signal goes out, so handlers already see the new state.
void Button::OnPress(bool down, const PointerEvent&) {
    pressed_ = down;
    Refresh();
    on_press.Emit(down);
}

void Button::SetFocused(bool focused) {
    // Needed for the scale, not just to save work: a second focus would store the grown scale as
    // the unfocused one and grow it again, 1 to 1.08 to 1.1664.
    if (focused == focused_) return;
    focused_ = focused;
    if (!attached()) return;
    Transform& t = transform();
    if (focused) {
        unfocused_scale_ = t.localScale();
        t.set_localScale(unfocused_scale_ * focus_scale);
    } else {
        t.set_localScale(unfocused_scale_);
    }
    ShowFocusRing(focused);
    Refresh();
}

void Button::ShowFocusRing(bool shown) {
    SpriteRenderer* s = Target();
    // The ring lives under the button, so it goes with it.
    const bool own = s && (&s->gameObject() == &gameObject() || s->gameObject().IsChildOf(gameObject()));
    // Also hides the ring when the looks show on an object outside this button's own branch, since
    // a ring placed there would not follow the button.
    if (!shown || !own || focus_ring.a <= 0) {
        if (ring_) ring_->SetActive(false);
        return;
    }
    // Made once and afterwards only switched on and off; size, colour and order below are set anew
    // at each showing, so changed fields take effect at the next focus.
    if (!ring_) {
        ring_ = world().CreateObject("FocusRing", &s->gameObject());
        ring_->set_layer(s->gameObject().layer());
        ring_->AddComponent<SpriteRenderer>();
    }
    // A plain rectangle: one colour whatever the button's art, and its corners frame a round button.
    auto* ring = ring_->GetComponent<SpriteRenderer>();
    // The width counts on both sides: 7 round a 100 by 40 sprite gives 114 by 54.
    ring->set_size(s->DrawSize() + Vec2{2 * focus_ring_width, 2 * focus_ring_width});
    ring->color = focus_ring;
    ring->order = s->order - 1;
    ring_->SetActive(true);
}

void Button::OnClick(const PointerEvent&) { Click(); }

// Signal listeners run first, then the named calls in list order. The guard is shared by all
// buttons, so it must be cleared after the last call or no button would click again.
void Button::Click() {
    if (g_handling_click || !interactable()) return;
    g_handling_click = true;
    on_click.Emit();
    for (const auto& call : click_calls) {
        // Splits at the last colon, so the path may contain colons but the method name cannot.
        const auto colon = call.rfind(':');
        if (colon == std::string::npos) {
            LogWarning("button '" + gameObject().name() + "': click call '" + call + "' is not Path:Method");
            continue;
        }
        const std::string path = call.substr(0, colon), method = call.substr(colon + 1);
        GameObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        GameObject* o = path == "." ? &gameObject() : root->Find(path);
        if (!o || !world().registry().CallMethod(*o, method))
            LogWarning("button '" + gameObject().name() + "': nothing answers '" + call + "'");
    }
    g_handling_click = false;
}

// Returns whether anything listens for drags, and emits only in that case.
bool Button::OnDrag(const PointerEvent& e) {
    if (on_drag.empty()) return false;
    on_drag.Emit(e);
    return true;
}

// Dragging back over the button restores the pressed look without emitting on_press; OnDragOut
// likewise takes it away without reporting a release.
void Button::OnDragOver(const PointerEvent&) {
    pressed_ = true;
    Refresh();
    on_drag_over.Emit();
}

void Button::OnDragOut(const PointerEvent&) {
    pressed_ = false;
    Refresh();
    on_drag_out.Emit();
}

// Recorded even while another state outranks hover, so the hover look appears once a press or
// focus ends with the pointer still there.
void Button::OnHover(bool over) {
    hovered_ = over;
    Refresh();
    on_hover.Emit(over);
}

}  // namespace engine
