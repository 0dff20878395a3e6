// ErrorPopup: the shared error message of every screen. It shows the string-table text of what it is
// given (the text itself when that is no key) and runs each message's own callback once when that
// message is closed. Messages that come while one is shown wait in turn (ErrorPopupQueue); one that
// quits the game wins over the others.
#pragma once

#include <functional>
#include <string>

#include "app/popup/error_popup_queue.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/game/error_popup_view.h"

namespace app {

class ErrorPopup : public engine::Component, public online::ErrorPopupView {
public:
    // Shows the text, or queues it behind the message shown.
    void Open(const std::string& text, std::function<void()> callback) override;
    // A message whose callback quits the game: shown right after the message on screen; the waiting
    // ones and any that come later are dropped.
    void OpenQuitting(const std::string& text, std::function<void()> quit) override;
    // False when nothing was shown; otherwise closes the message shown, shows the next one (if any),
    // runs the closed message's callback (once) and returns true.
    bool Close() override;
    bool IsShown() const override;
    void Confirm() { Close(); }

    engine::GameObject* desc = nullptr;           // its Label shows the text
    engine::GameObject* confirmButton = nullptr;  // its Button's click confirms
    int maxLineColumns = 0;                       // the label's lines are broken at this width (0: never)
    // The text shown, before line breaking.
    const std::string& shownText() const { return shownText_; }
    // Messages shown and waiting.
    std::size_t queued() const { return queue_.size(); }

    void Start() override;

    static void DescribeFields(engine::FieldList<ErrorPopup>& f) {
        f.Add("desc", &ErrorPopup::desc);
        f.Add("confirmButton", &ErrorPopup::confirmButton);
        f.Add("maxLineColumns", &ErrorPopup::maxLineColumns);
        f.Method("Confirm", &ErrorPopup::Confirm);
    }

private:
    void Enqueue(ErrorPopupQueue::Entry entry);
    void ShowCurrent();

    engine::ScopedConnection confirmClick_;
    ErrorPopupQueue queue_;
    std::string shownText_;
};

}  // namespace app
