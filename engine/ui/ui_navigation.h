// The keyboard side of the event system: the shown focus groups and which of them is on top.
//
// The top-most group is the one drawn in front: modal groups (popups) before the others (screens),
// then the higher panel depth, then the one shown last. It alone gets the keys, and it is chosen once
// per frame, the first time the frame's keys are asked for: a key that closes a popup is not seen
// again by the screen under it in the same frame, nor is the key that opened a popup seen by it.
//
// The back key goes to the top group; when no group answers it (no group shown, or the top one has no
// cancel button and nobody listens to its on_back) on_back here raises: the app's own back action
// (the quit question).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/signal.h"

namespace engine {

struct InputState;
class Button;
class UiFocusGroup;
class Widget;

class UiNavigation {
public:
    UiNavigation() = default;
    UiNavigation(const UiNavigation&) = delete;
    UiNavigation& operator=(const UiNavigation&) = delete;
    ~UiNavigation();

    Signal<> on_back;

    // Groups enrol while they are enabled.
    void Enroll(UiFocusGroup* group);
    void Withdraw(UiFocusGroup* group);

    // The top-most group now; none when no group is shown.
    UiFocusGroup* Top() const;
    // The button Enter would press now (the top group's focused one), for tests and tools.
    Button* FocusedButton() const;
    // Whether `group` takes the keys of frame `frame`.
    bool HasKeys(const UiFocusGroup* group, int64_t frame);
    // Arrows, Enter and the back key of one frame, to the group that has them.
    void Route(const InputState& in, int64_t frame);
    // Whether the pointer may reach `widget`: always, unless a modal group is on top and the widget
    // lies outside it.
    bool Reachable(const Widget* widget) const;

private:
    // The serial of the group that has the keys of this frame (0: none).
    uint64_t KeyOwner(int64_t frame);
    UiFocusGroup* Find(uint64_t serial) const;

    std::vector<UiFocusGroup*> groups_;  // in the order they were shown
    int64_t owner_frame_ = -1;
    uint64_t owner_serial_ = 0;
};

}  // namespace engine
