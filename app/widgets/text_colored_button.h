// TextColoredButton: a kit button (or a button extending it) whose `Title` and every outline label
// under it take the text colour of its state, with a sticky pressed state: while IsPressed is set the
// normal state shows as pressed. Setting IsPressed re-applies the look at once. The base of
// UILabelSoundButton and TabButton.
#pragma once

#include "app/widgets/button_fields.h"
#include "app/widgets/button_text_tint.h"
#include "engine/scene/field.h"
#include "engine/scene/game_object.h"

namespace app {

template <class Base>
class TextColoredButton : public Base {
public:
    engine::GameObject* Title = nullptr;
    engine::Color TextHover{1, 1, 1, 1};
    engine::Color TextPressed{1, 1, 1, 1};
    engine::Color TextDisabledColor{0.5f, 0.5f, 0.5f, 1};

    bool IsPressed() const { return sticky_; }
    void set_IsPressed(bool pressed) {
        sticky_ = pressed;
        this->SetForcedPressed(pressed);
        if (started_) ApplyColors();
    }
    // The title's colour at start, unless a template set one.
    engine::Color TextDefaultColor() const { return default_; }
    void set_TextDefaultColor(engine::Color c) {
        default_ = c;
        default_set_ = true;
    }
    ButtonTextColors Colors() const { return {default_, TextHover, TextPressed, TextDisabledColor}; }
    const ButtonTextTint& tint() const { return tint_; }

    void Start() override {
        Base::Start();
        ButtonTextColors c = Colors();
        tint_.Start(this->gameObject(), Title, c, !default_set_);
        default_ = c.normal;
        started_ = true;
        ApplyColors();
    }
    // Hover and press change the state without telling anyone; the colours follow each frame.
    void Update() override { ApplyColors(); }
    void ApplyColors() { tint_.Apply(this->state(), Colors()); }

    template <class T>
    static void DescribeTextFields(engine::FieldList<T>& f) {
        DescribeButtonFields(f);
        f.Add("Title", &TextColoredButton::Title);
        f.Add("TextDefaultColor", &TextColoredButton::TextDefaultColor, &TextColoredButton::set_TextDefaultColor);
        f.Add("TextHover", &TextColoredButton::TextHover);
        f.Add("TextPressed", &TextColoredButton::TextPressed);
        f.Add("TextDisabledColor", &TextColoredButton::TextDisabledColor);
        f.Add("isPressed", &TextColoredButton::IsPressed, &TextColoredButton::set_IsPressed);
    }

private:
    ButtonTextTint tint_;
    engine::Color default_{1, 1, 1, 1};
    bool sticky_ = false;
    bool started_ = false;
    bool default_set_ = false;
};

}  // namespace app
