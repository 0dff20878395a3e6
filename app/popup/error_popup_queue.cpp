// The order of the error popup's messages.
#include "app/popup/error_popup_queue.h"

#include <algorithm>

namespace app {

bool ErrorPopupQueue::HasQuit() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.quitsGame; });
}

ErrorPopupQueue::Pushed ErrorPopupQueue::Push(Entry entry, std::size_t* dropped) {
    if (dropped) *dropped = 0;
    if (entries_.empty()) {
        entries_.push_back(std::move(entry));
        return Pushed::Shown;
    }
    if (HasQuit()) return Pushed::Dropped;
    if (entry.quitsGame) {
        // The one on screen stays: the player is reading it, and its action runs when it is dismissed.
        if (dropped) *dropped = entries_.size() - 1;
        entries_.resize(1);
    }
    entries_.push_back(std::move(entry));
    return Pushed::Waiting;
}

std::optional<ErrorPopupQueue::Entry> ErrorPopupQueue::Pop() {
    if (entries_.empty()) return std::nullopt;
    Entry front = std::move(entries_.front());
    entries_.pop_front();
    return front;
}

}  // namespace app
