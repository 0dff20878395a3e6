// The shared error popup as the game state sees it; the app's popup implements it. The text handed to
// Open is already looked up in the string table.
#pragma once

#include <functional>
#include <string>

namespace online {

class ErrorPopupView {
public:
    virtual ~ErrorPopupView() = default;
    // Shows the text; a popup already shown takes the new text and the new dismissal action in place of
    // its old ones. `onClose` (may be empty) runs once when the player dismisses the popup or Close is called.
    virtual void Open(const std::string& text, std::function<void()> onClose) = 0;
    // Hides the popup if it is shown, running its dismissal action; false when nothing was shown.
    virtual bool Close() = 0;
    virtual bool IsShown() const = 0;
};

}  // namespace online
