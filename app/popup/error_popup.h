// ErrorPopup: the shared error message of every screen. It shows the string-table text of what it is
// given (the text itself when that is no key) and runs the caller's callback once when it is closed.
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/game/error_popup_view.h"

namespace app {

class ErrorPopup : public engine::Component, public online::ErrorPopupView {
public:
    // Replaces the text and the callback of a popup that is already shown.
    void Open(const std::string& text, std::function<void()> callback) override;
    // False when it was hidden; otherwise runs the callback (once), hides and returns true.
    bool Close() override;
    bool IsShown() const override;
    void Confirm() { Close(); }

    engine::GameObject* desc = nullptr;           // its Label shows the text
    engine::GameObject* confirmButton = nullptr;  // its Button's click confirms
    int maxLineColumns = 0;                       // the label's lines are broken at this width (0: never)
    // The text shown, before line breaking.
    const std::string& shownText() const { return shownText_; }

    void Start() override;

    static void DescribeFields(engine::FieldList<ErrorPopup>& f) {
        f.Add("desc", &ErrorPopup::desc);
        f.Add("confirmButton", &ErrorPopup::confirmButton);
        f.Add("maxLineColumns", &ErrorPopup::maxLineColumns);
        f.Method("Confirm", &ErrorPopup::Confirm);
    }

private:
    engine::ScopedConnection confirmClick_;
    std::function<void()> onReceive;
    std::string shownText_;
};

}  // namespace app
