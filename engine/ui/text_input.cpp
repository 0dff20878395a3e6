// Text field editing, filtering and display.
#include "engine/ui/text_input.h"

#include "engine/input/input_state.h"
#include "engine/input/text_input_control.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/detail/utf8.h"
#include "engine/ui/event_system.h"

namespace engine {

namespace {
constexpr int kKeyTab = 9;  // SDLK_TAB
}  // namespace

namespace detail {

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace detail

std::string TextInput::FilterName() const {
    return filter == Filter::kDigits ? "digits" : filter == Filter::kInteger ? "integer" : "none";
}

Status TextInput::SetFilterName(const std::string& name) {
    if (name == "none") filter = Filter::kNone;
    else if (name == "digits") filter = Filter::kDigits;
    else if (name == "integer") filter = Filter::kInteger;
    else return Error{"expected \"none\", \"digits\" or \"integer\""};
    return {};
}

void TextInput::set_value(const std::string& v) {
    value_ = v;
    if (attached()) Show();
}

bool TextInput::Accepts(const std::u32string& text, char32_t c) const {
    if (c < 0x20 || c == 0x7F) return false;
    if (char_limit > 0 && static_cast<int>(text.size()) >= char_limit) return false;
    const bool digit = c >= U'0' && c <= U'9';
    if (filter == Filter::kDigits && !digit) return false;
    if (filter == Filter::kInteger && !digit && !(c == U'-' && text.empty())) return false;
    return !validator || validator(text, c);
}

void TextInput::Type(const std::string& utf8) {
    std::u32string text = detail::DecodeUtf8(value_);
    bool changed = false;
    for (char32_t c : detail::DecodeUtf8(utf8)) {
        if (!Accepts(text, c)) continue;
        text.push_back(c);
        changed = true;
    }
    if (!changed) return;
    value_ = detail::EncodeUtf8(text);
    Show();
    on_change.Emit(value_);
}

void TextInput::Focus() {
    if (auto* es = world().FindObjectOfType<UiEventSystem>()) es->Focus(this);
    else OnFocus(true);
}

void TextInput::Unfocus() {
    auto* es = world().FindObjectOfType<UiEventSystem>();
    if (es && es->focused() == this) es->Focus(nullptr);
    else if (focused_) OnFocus(false);
}

void TextInput::OnFocus(bool f) {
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
    if (in.composition != composition_) {
        composition_ = in.composition;
        Show();
    }
    // The key that gave it the keyboard (Enter on a button that focuses it) is not its first key too.
    if (clocks().frame == focus_frame_) return;
    if (in.KeyPressed(kKeyBackspace) && !value_.empty()) {
        std::u32string text = detail::DecodeUtf8(value_);
        text.pop_back();
        value_ = detail::EncodeUtf8(text);
        Show();
        on_change.Emit(value_);
    }
    // Return and Tab hand the text in and let the keyboard go; Escape only lets it go.
    if (in.KeyPressed(kKeyReturn) || in.KeyPressed(kKeyKeypadEnter) || in.KeyPressed(kKeyTab)) {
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
    if (password) shown = std::string(detail::DecodeUtf8(value_).size(), '*');
    shown += composition_;
    if (shown.empty() && !focused_) shown = placeholder;
    if (focused_) shown += "|";
    l->set_text(shown);
}

}  // namespace engine
