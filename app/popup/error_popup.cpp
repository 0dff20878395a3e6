// Showing and closing the error popup.
#include "app/popup/error_popup.h"

#include "app/popup/text_wrap.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

void ErrorPopup::Open(const std::string& text, std::function<void()> callback) {
    engine::Log(engine::LogLevel::kDebug, "ErrorPopup::Open : " + text);
    shownText_ = content::DBMgr::Ins().GetString(text);
    if (desc)
        if (auto* label = desc->GetComponent<engine::Label>()) label->set_text(WrapText(shownText_, maxLineColumns));
    onReceive = std::move(callback);
    gameObject().SetActive(true);
}

bool ErrorPopup::Close() {
    if (!IsShown()) return false;
    // Taken out first: the callback may open the popup again with a new one (a resend that fails).
    auto callback = std::move(onReceive);
    onReceive = nullptr;
    gameObject().SetActive(false);
    if (callback) callback();
    return true;
}

void ErrorPopup::Start() {
    if (auto* button = confirmButton ? confirmButton->GetComponent<engine::Button>() : nullptr)
        confirmClick_ = button->on_click.Connect([this] { Confirm(); });
}

bool ErrorPopup::IsShown() const { return gameObject().activeSelf(); }

}  // namespace app
