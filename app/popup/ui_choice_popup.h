// UIChoicePopup: a message with two answers, for the questions that the one-button error popup cannot
// ask ("try again" or "quit" after a failed download). Each answer runs its own callback once and hides
// the popup; the back key (Escape) gives the second answer. A question asked while one is shown waits
// its turn, so no caller's answer is lost.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIChoicePopup : public engine::Component {
public:
    struct Question {
        std::string text;         // a string-table key or a text
        std::string confirmKey;   // the first answer's label key ("Popup.Retry")
        std::string cancelKey;    // the second's ("Popup.Quit")
        std::function<void()> onConfirm, onCancel;
    };

    void Open(Question question);
    void OnClick_Confirm();
    void OnClick_Cancel();
    bool IsShown() const;
    const std::string& shownText() const { return shownText_; }
    // Tells a caller that keeps the popup whether it still lives.
    engine::Liveness::Watcher watch() const { return liveness_.watch(); }

    engine::GameObject* desc = nullptr;
    engine::GameObject* confirmButton = nullptr;
    engine::GameObject* cancelButton = nullptr;
    engine::GameObject* confirmLabel = nullptr;
    engine::GameObject* cancelLabel = nullptr;
    int maxLineColumns = 0;

    void Start() override;

    static void DescribeFields(engine::FieldList<UIChoicePopup>& f) {
        f.Add("desc", &UIChoicePopup::desc);
        f.Add("confirmButton", &UIChoicePopup::confirmButton);
        f.Add("cancelButton", &UIChoicePopup::cancelButton);
        f.Add("confirmLabel", &UIChoicePopup::confirmLabel);
        f.Add("cancelLabel", &UIChoicePopup::cancelLabel);
        f.Add("maxLineColumns", &UIChoicePopup::maxLineColumns);
        f.Method("OnClick_Confirm", &UIChoicePopup::OnClick_Confirm);
        f.Method("OnClick_Cancel", &UIChoicePopup::OnClick_Cancel);
    }

private:
    void Show(const Question& question);
    void Answer(bool confirm);

    engine::Liveness liveness_;
    std::deque<Question> questions_;  // the front one is shown
    std::string shownText_;
    engine::ScopedConnection confirmClick_, cancelClick_;
};

}  // namespace app
