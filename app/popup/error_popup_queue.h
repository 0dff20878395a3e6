// ErrorPopupQueue: the messages of the shared error popup, the one on screen first, each with its own
// dismissal action, so that a second error never takes the place (and the action) of the first.
// A message whose dismissal quits the game wins: it goes right behind the one on screen, the messages
// that were waiting are dropped, and every message that comes after it is dropped too, since
// dismissing it ends the game and their actions (a resend, a scene change) would have nothing to do.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace app {

class ErrorPopupQueue {
public:
    struct Entry {
        std::string text;
        std::function<void()> onClose;  // may be empty
        bool quitsGame = false;
    };
    enum class Pushed {
        Shown,    // the queue was empty: this one is on screen now
        Waiting,  // behind the one on screen
        Dropped,  // a message that quits the game is already queued
    };

    // `dropped` (optional) counts the waiting messages a quitting one pushed out.
    Pushed Push(Entry entry, std::size_t* dropped = nullptr);
    // The message on screen; none when the queue is empty.
    const Entry* Current() const { return entries_.empty() ? nullptr : &entries_.front(); }
    // Takes the message on screen out (its action is the caller's to run); the next one is current.
    std::optional<Entry> Pop();
    bool HasQuit() const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    std::deque<Entry> entries_;
};

}  // namespace app
