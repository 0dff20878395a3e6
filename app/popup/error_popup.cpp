// Showing and closing the error popup's messages in turn.
#include "app/popup/error_popup.h"

#include "app/popup/text_wrap.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

void ErrorPopup::Open(const std::string& text, std::function<void()> callback) {
    Enqueue({text, std::move(callback), false});
}

void ErrorPopup::OpenQuitting(const std::string& text, std::function<void()> quit) {
    Enqueue({text, std::move(quit), true});
}

void ErrorPopup::Enqueue(ErrorPopupQueue::Entry entry) {
    engine::Log(engine::LogLevel::kDebug, "ErrorPopup::Open : " + entry.text);
    const std::string text = entry.text;
    std::size_t dropped = 0;
    switch (queue_.Push(std::move(entry), &dropped)) {
    case ErrorPopupQueue::Pushed::Shown: break;
    case ErrorPopupQueue::Pushed::Waiting:
        if (dropped > 0)
            engine::LogInfo("ErrorPopup: \"" + text + "\" quits the game; " + std::to_string(dropped) +
                            " waiting message(s) dropped");
        break;
    case ErrorPopupQueue::Pushed::Dropped:
        engine::LogInfo("ErrorPopup: \"" + text + "\" dropped: the game quits with the message before it");
        break;
    }
    // Also when the object was hidden from outside while messages waited.
    if (!gameObject().activeSelf() || queue_.size() == 1) ShowCurrent();
}

void ErrorPopup::ShowCurrent() {
    const ErrorPopupQueue::Entry* current = queue_.Current();
    if (!current) {
        gameObject().SetActive(false);
        return;
    }
    shownText_ = content::DBMgr::Ins().GetString(current->text);
    if (desc)
        if (auto* label = desc->GetComponent<engine::Label>()) label->set_text(WrapText(shownText_, maxLineColumns));
    gameObject().SetActive(true);
}

bool ErrorPopup::Close() {
    std::optional<ErrorPopupQueue::Entry> closed = queue_.Pop();
    if (!closed) return false;
    // The next message is up before the callback runs: a callback that opens another one (a resend
    // that fails) queues it behind whatever is shown.
    ShowCurrent();
    if (closed->onClose) closed->onClose();
    return true;
}

void ErrorPopup::Start() {
    if (auto* button = confirmButton ? confirmButton->GetComponent<engine::Button>() : nullptr)
        confirmClick_ = button->on_click.Connect([this] { Confirm(); });
}

bool ErrorPopup::IsShown() const { return !queue_.empty(); }

}  // namespace app
