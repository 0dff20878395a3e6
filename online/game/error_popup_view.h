// The shared error popup as the game state sees it; the app's popup implements it. The text handed to
// Open is already looked up in the string table.
#pragma once

#include <functional>
#include <string>

namespace online {

class ErrorPopupView {
public:
    virtual ~ErrorPopupView() = default;
    // Shows the text. While a message is shown the app's popup queues the new one behind it, each with
    // its own action. `onClose` (may be empty) runs once when the player dismisses that message or Close
    // is called on it.
    virtual void Open(const std::string& text, std::function<void()> onClose) = 0;
    // A message whose dismissal (`quit`) ends the game: the app's popup shows it right after the message
    // on screen and drops the others. A view without a queue shows it as any other.
    virtual void OpenQuitting(const std::string& text, std::function<void()> quit) { Open(text, std::move(quit)); }
    // Closes the message shown, running its dismissal action, and shows the next one; false when nothing
    // was shown.
    virtual bool Close() = 0;
    virtual bool IsShown() const = 0;
};

}  // namespace online
