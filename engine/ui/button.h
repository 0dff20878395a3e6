// A button: click, press/release, drag (with the movement), drag over/out, hover, and looks for its
// normal, hover, pressed, disabled and focused states (a sprite name and/or colour set on a
// SpriteRenderer, its own or `target`'s). A disabled button takes no input and shows the disabled
// look. Code can hold it pressed (a selected tab). Clicks can also call methods by name: each entry of
// "click" is "Path:Method", the path of child names taken from the button's topmost ancestor ("." is
// the button).
//
// The keyboard's focus (a UiFocusGroup gives it) shows as the focused look (else the hover look), as
// the button grown by focus_scale and as a ring of colour focus_ring round it (a plain rectangle,
// focus_ring_width larger on each side, drawn just under it; alpha 0: none), so the button Enter
// would press stands out without art made for it.
//
//   { "type": "Button", "looks": { "normal": { "sprite": "btn" }, "pressed": { "sprite": "btn_down" },
//                                  "disabled": { "color": [0.5, 0.5, 0.5, 1] },
//                                  "focused": { "color": [1, 0.9, 0.5, 1] } },
//     "click": ["Popup:Close"], "focus_scale": 1.1, "focus_ring": [1, 0.85, 0.3, 1] }
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace engine {

class SpriteRenderer;

class Button : public Widget {
public:
    enum class State { kNormal, kHover, kPressed, kDisabled, kFocused };
    static constexpr int kStateCount = static_cast<int>(State::kFocused) + 1;

    Signal<> on_click;
    Signal<bool> on_press;                // true on press, false on release
    Signal<const PointerEvent&> on_drag;  // while dragged (a drag is never a click)
    Signal<> on_drag_over, on_drag_out;
    Signal<bool> on_hover;
    GameObject* target = nullptr;         // whose SpriteRenderer shows the looks; default this object
    std::vector<std::string> click_calls;
    float focus_scale = 1.08f;
    Color focus_ring{1, 0.85f, 0.3f, 1};
    float focus_ring_width = 7;

    bool isEnabled() const { return interactable(); }
    void set_isEnabled(bool enabled) { set_interactable(enabled); }
    void set_interactable(bool v) override;
    // Held in the pressed look whatever the pointer does.
    void SetForcedPressed(bool pressed);
    bool IsPressed() const { return forced_pressed_ || pressed_; }
    State state() const;
    // A click from code or the keyboard: what a tap on the button does, if it is enabled.
    void Click();
    // The keyboard's focus; its owner (a UiFocusGroup) sets it.
    void SetFocused(bool focused);
    bool focused() const { return focused_; }

    Status SetLooks(const Json& json);
    const Json& looks() const { return looks_json_; }

    void Start() override;
    void OnPress(bool down, const PointerEvent& e) override;
    void OnClick(const PointerEvent& e) override;
    bool OnDrag(const PointerEvent& e) override;
    void OnDragOver(const PointerEvent& e) override;
    void OnDragOut(const PointerEvent& e) override;
    void OnHover(bool over) override;

    static void DescribeFields(FieldList<Button>& f) {
        f.Add("looks", &Button::looks, &Button::SetLooks);
        f.Add("target", &Button::target);
        f.Add("click", &Button::click_calls);
        f.Add("enabled", &Button::isEnabled, &Button::set_isEnabled);
        f.Add("focus_scale", &Button::focus_scale);
        f.Add("focus_ring", &Button::focus_ring);
        f.Add("focus_ring_width", &Button::focus_ring_width);
    }

private:
    struct Look {
        std::optional<std::string> sprite;
        std::optional<Color> color;
    };
    void Refresh();
    void ShowFocusRing(bool shown);
    template <class V>
    bool AnyLookHas(std::optional<V> Look::*part) const {
        for (const Look& l : looks_)
            if (l.*part) return true;
        return false;
    }
    SpriteRenderer* Target() const;

    Json looks_json_;
    Look looks_[kStateCount];
    std::optional<Look> own_look_;
    bool pressed_ = false;
    bool hovered_ = false;
    bool forced_pressed_ = false;
    bool focused_ = false;
    Vec3 unfocused_scale_{1, 1, 1};
    GameObject* ring_ = nullptr;  // a child of the target, made on the first focus
};

}  // namespace engine
