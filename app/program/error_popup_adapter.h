// The shared error popup of the app (a component of the common popups) as the game state's popup view.
#pragma once

#include "app/popup/error_popup.h"
#include "online/game/error_popup_view.h"

namespace app {

class ErrorPopupAdapter final : public online::ErrorPopupView {
public:
    explicit ErrorPopupAdapter(ErrorPopup* popup = nullptr) : popup_(popup) {}
    void set_popup(ErrorPopup* popup) { popup_ = popup; }

    void Open(const std::string& text, std::function<void()> onClose) override {
        if (popup_) popup_->Open(text, std::move(onClose));
    }
    void OpenQuitting(const std::string& text, std::function<void()> quit) override {
        if (popup_) popup_->OpenQuitting(text, std::move(quit));
    }
    bool Close() override { return popup_ && popup_->Close(); }
    bool IsShown() const override { return popup_ && popup_->IsShown(); }

private:
    ErrorPopup* popup_;
};

}  // namespace app
