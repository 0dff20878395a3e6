// Text field editing, filtering and display.
#include "engine/ui/text_input.h"

#include "engine/input/input_state.h"
#include "engine/input/text_input_control.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
// Edits a one-line value and draws it on a label. Update passes typed text to Type, which filters
// it through Accepts, stores it, redraws and raises on_change. The value is kept as UTF-8 but
// edited as code points, so limits and Backspace never split a character's bytes. Focus normally
// goes through the event system, which calls back OnFocus, so that both agree on who has the
// keyboard.
constexpr int kKeyTab = 9;  // SDLK_TAB
}  // namespace

std::string TextInput::FilterName() const {
    return filter == Filter::kDigits ? "digits" : filter == Filter::kInteger ? "integer" : "none";
}

// Names must match those FilterName returns. An unknown name leaves the filter as it was.
Status TextInput::SetFilterName(const std::string& name) {
    if (name == "none") filter = Filter::kNone;
    else if (name == "digits") filter = Filter::kDigits;
    else if (name == "integer") filter = Filter::kInteger;
    else return Error{"expected \"none\", \"digits\" or \"integer\""};
    return {};
}

void TextInput::set_value(const std::string& v) {
    value_ = v;
    // Before the field is attached only the value is stored; Start draws it.
    if (attached()) Show();
}

bool TextInput::Accepts(const std::u32string& text, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (char_limit > 0 && static_cast<int>(text.size()) >= char_limit) return false;
    const bool digit = c >= U'0' && c <= U'9';
    if (filter == Filter::kDigits && !digit) return false;
    // A minus passes only as the first character: "-5-3" typed into an empty field gives "-53".
    if (filter == Filter::kInteger && !digit && !(c == U'-' && text.empty())) return false;
    return !validator || validator(text, c);
}

void TextInput::Type(const std::string& utf8) {
    std::u32string text = DecodeUtf8(value_);
    bool changed = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        // A refused character is dropped and the rest still tried; on_change is raised once for
        // the whole text.
        if (!Accepts(text, c)) continue;
        text.push_back(c);
        changed = true;
    }
    if (!changed) return;
    value_ = EncodeUtf8(text);
    Show();
    on_change.Emit(value_);
}

void TextInput::Focus() {
    if (auto* es = world().FindObjectOfType<UiEventSystem>()) es->Focus(this);
    else OnFocus(true);
}

void TextInput::Unfocus() {
    auto* es = world().FindObjectOfType<UiEventSystem>();
    // Lets go through the event system only if this field holds its focus, so another field's is
    // left alone.
    if (es && es->focused() == this) es->Focus(nullptr);
    else if (focused_) OnFocus(false);
}

void TextInput::OnFocus(bool f) {
    // Stops a repeated call from restarting text entry or resetting focus_frame_.
    if (f == focused_) return;
    focused_ = f;
    if (f) focus_frame_ = clocks().frame;
    composition_.clear();
    if (auto* control = world().service<TextInputControl>()) f ? control->Start() : control->Stop();
    Show();
}

void TextInput::OnDisable() { Unfocus(); }

void TextInput::Update() {
    if (!focused_) return;
    const InputState& in = input();
    if (!in.text.empty()) Type(in.text);
    // The composition replaces the previous one and is only displayed, never added to value_.
    if (in.composition != composition_) {
        composition_ = in.composition;
        Show();
    }
    // The key that gave it the keyboard (Enter on a button that focuses it) is not its first key too.
    if (clocks().frame == focus_frame_) return;
    if (in.KeyPressed(kKeyBackspace) && !value_.empty()) {
        std::u32string text = DecodeUtf8(value_);
        text.pop_back();
        value_ = EncodeUtf8(text);
        Show();
        on_change.Emit(value_);
    }
    // Return and Tab hand the text in and let the keyboard go; Escape only lets it go.
    if (in.KeyPressed(kKeyReturn) || in.KeyPressed(kKeyKeypadEnter) || in.KeyPressed(kKeyTab)) {
        // Raised while the field still has the keyboard. A handler may move the focus itself, as
        // Unfocus then does nothing.
        on_submit.Emit(value_);
        Unfocus();
    } else if (in.KeyPressed(kKeyEscape)) {
        Unfocus();
    }
}

void TextInput::Show() {
    if (!label) return;
    auto* l = label->GetComponent<Label>();
    if (!l) return;
    std::string shown = value_;
    // One star per code point, not per byte.
    if (password) shown = std::string(DecodeUtf8(value_).size(), '*');
    shown += composition_;
    // With visible_chars 5, "abcdefgh" becomes the ellipsis and "efgh", five characters in all.
    // The cursor bar is added afterwards and not counted.
    if (visible_chars > 0) {
        const std::u32string chars = DecodeUtf8(shown);
        if (chars.size() > static_cast<size_t>(visible_chars))
            shown = "\u2026" + EncodeUtf8(std::u32string_view(chars).substr(chars.size() - static_cast<size_t>(visible_chars - 1)));
    }
    if (shown.empty() && !focused_) shown = placeholder;
    if (focused_) shown += "|";
    l->set_text(shown);
}

}  // namespace engine
