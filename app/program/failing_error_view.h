// The error popup of a run with nobody to dismiss it (--stage): the first message ends the run with
// that message and an exit code, instead of waiting for a player.
#pragma once

#include <functional>
#include <string>

#include "online/game/error_popup_view.h"

namespace app {

class FailingErrorView final : public online::ErrorPopupView {
public:
    explicit FailingErrorView(std::function<void(const std::string&)> fail) : fail_(std::move(fail)) {}

    void Open(const std::string& text, std::function<void()>) override {
        shown_ = true;
        if (fail_) fail_(text);
    }
    bool Close() override {
        const bool was = shown_;
        shown_ = false;
        return was;
    }
    bool IsShown() const override { return shown_; }

private:
    std::function<void(const std::string&)> fail_;
    bool shown_ = false;
};

}  // namespace app
