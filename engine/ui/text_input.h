// A one-line text field. A click gives it the keyboard (and the IME, through the text entry switch);
// typed text is appended character by character through the filter, Backspace removes the last
// character, Return (or Tab) submits and lets the keyboard go, Escape lets it go, as does a press
// anywhere else. The key that gave it the keyboard is not read as its first key. The value is
// shown on its `label` object's Label (stars in password mode, the IME composition after it, the
// placeholder when empty).
//
// Filters: "none", "digits" (0-9), "integer" (digits and a minus at the start), or a per-character
// predicate set from code. Setting the value from code does not raise on_change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "engine/ui/widget.h"

namespace engine {

class TextInput : public Widget {
public:
    enum class Filter { kNone, kDigits, kInteger };

    Signal<const std::string&> on_change;
    Signal<const std::string&> on_submit;
    GameObject* label = nullptr;
    std::string placeholder;
    Filter filter = Filter::kNone;
    int char_limit = 0;       // 0: no limit
    // The field shows at most this many characters, the last ones, behind "…" (a long value stays
    // inside the field while its end, where typing goes on, is seen); 0: all of them.
    int visible_chars = 0;
    bool password = false;
    // Asked for every typed character (after the filter): the text so far and the new character.
    std::function<bool(const std::u32string& text, char32_t c)> validator;

    const std::string& value() const { return value_; }
    void set_value(const std::string& v);
    bool focused() const { return focused_; }
    void Focus();
    void Unfocus();
    // Applies text as if typed.
    void Type(const std::string& utf8);

    void Start() override { Show(); }
    void Update() override;
    void OnClick(const PointerEvent&) override { Focus(); }
    void OnDisable() override;
    // Called by the event system when the keyboard comes or goes.
    void OnFocus(bool focused);

    static void DescribeFields(FieldList<TextInput>& f) {
        f.Add("value", &TextInput::value, &TextInput::set_value);
        f.Add("label", &TextInput::label);
        f.Add("placeholder", &TextInput::placeholder);
        f.Add("filter", &TextInput::FilterName, &TextInput::SetFilterName);
        f.Add("char_limit", &TextInput::char_limit);
        f.Add("visible_chars", &TextInput::visible_chars);
        f.Add("password", &TextInput::password);
    }

private:
    std::string FilterName() const;
    Status SetFilterName(const std::string& name);
    bool Accepts(const std::u32string& text, char32_t c) const;
    void Show();

    std::string value_;
    std::string composition_;
    bool focused_ = false;
    int64_t focus_frame_ = -1;
};

}  // namespace engine
