// Asking, answering and queueing the two-answer popup.
#include "app/popup/ui_choice_popup.h"

#include "app/popup/text_wrap.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// A slot left unset, or an object without a Label, is skipped, so a template may omit parts.
void SetLabel(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponent<engine::Label>()) label->set_text(text);
}

}  // namespace

// The front of the queue is the question on screen, so a size of 1 after the push means nothing
// was showing and this one appears at once. Otherwise it waits until Answer reaches it.
void UIChoicePopup::Open(Question question) {
    engine::Log(engine::LogLevel::kDebug, "UIChoicePopup::Open : " + question.text);
    questions_.push_back(std::move(question));
    if (questions_.size() == 1) Show(questions_.front());
}

void UIChoicePopup::Show(const Question& question) {
    const auto& db = content::DBMgr::Ins();
    shownText_ = db.GetString(question.text);
    // Wrapped after the lookup, since the breaks depend on the final text; shownText_ keeps the
    // unwrapped form.
    SetLabel(desc, WrapText(shownText_, maxLineColumns));
    SetLabel(confirmLabel, db.GetString(question.confirmKey));
    SetLabel(cancelLabel, db.GetString(question.cancelKey));
    gameObject().SetActive(true);
}

void UIChoicePopup::OnClick_Confirm() { Answer(true); }
void UIChoicePopup::OnClick_Cancel() { Answer(false); }

void UIChoicePopup::Answer(bool confirm) {
    if (!IsShown() || questions_.empty()) return;
    // Taken out first: the answer may ask again (a retry that fails once more).
    Question answered = std::move(questions_.front());
    questions_.pop_front();
    // The popup is hidden or moved to the next question before the callback runs, so a callback
    // that calls Open finds the queue settled: its question shows now if none waits, else it goes
    // last.
    if (questions_.empty()) gameObject().SetActive(false);
    else Show(questions_.front());
    if (auto& callback = confirm ? answered.onConfirm : answered.onCancel) callback();
}

// A missing object or Button leaves that answer without a click handler here.
void UIChoicePopup::Start() {
    if (auto* button = confirmButton ? confirmButton->GetComponent<engine::Button>() : nullptr)
        confirmClick_ = button->on_click.Connect([this] { OnClick_Confirm(); });
    if (auto* button = cancelButton ? cancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

bool UIChoicePopup::IsShown() const { return gameObject().activeSelf(); }

}  // namespace app
