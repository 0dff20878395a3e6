// Turning the desktop window: only the change between tall and wide moves the window; it keeps its
// size, with the sides swapped, so a window the player has resized stays that large.
#include "engine/render/orientation_control.h"

#include <algorithm>
#include <utility>

namespace engine {

const char* OrientationName(Orientation o) {
    switch (o) {
        case Orientation::kLandscapeLeft: return "landscape_left";
        case Orientation::kLandscapeRight: return "landscape_right";
        case Orientation::kPortrait: return "portrait";
        case Orientation::kPortraitUpsideDown: return "portrait_upside_down";
    }
    return "landscape_left";
}

Result<Orientation> ParseOrientation(const std::string& name) {
    if (name == "landscape") return Orientation::kLandscapeLeft;
    for (Orientation o : {Orientation::kLandscapeLeft, Orientation::kLandscapeRight, Orientation::kPortrait,
                          Orientation::kPortraitUpsideDown})
        if (name == OrientationName(o)) return o;
    return Error{"orientation \"" + name +
                 "\": expected landscape, landscape_left, landscape_right, portrait or portrait_upside_down"};
}

OrientationControl::OrientationControl(Orientation initial, SizeFn size, ResizeFn resize)
    : current_(initial), size_(std::move(size)), resize_(std::move(resize)) {}

void OrientationControl::Set(Orientation o) {
    if (o == current_) return;
    if (IsPortrait(o) != IsPortrait(current_) && size_ && resize_) {
        int w = 0, h = 0;
        size_(w, h);
        const int shorter = std::min(w, h), longer = std::max(w, h);
        if (shorter > 0) {
            if (IsPortrait(o)) resize_(shorter, longer);
            else resize_(longer, shorter);
        }
    }
    current_ = o;
    changed_.Emit(o);
}

void OrientationControl::SetAllowed(uint8_t mask) {
    allowed_ = static_cast<uint8_t>(mask & 0x0F);
    if (Allowed(current_) && !auto_rotate_) return;
    Follow();
}

void OrientationControl::SetAutoRotate(bool on) {
    auto_rotate_ = on;
    if (on) Follow();
}

void OrientationControl::SetDevice(Orientation o) {
    device_ = o;
    if (auto_rotate_) Follow();
}

void OrientationControl::Follow() {
    if (auto_rotate_ && Allowed(device_)) return Set(device_);
    if (Allowed(current_)) return;
    // Of the allowed ones, one of the device's portrait-ness first, then any, in enum order.
    for (bool same : {true, false})
        for (Orientation o : {Orientation::kLandscapeLeft, Orientation::kLandscapeRight, Orientation::kPortrait,
                              Orientation::kPortraitUpsideDown})
            if (Allowed(o) && (!same || IsPortrait(o) == IsPortrait(device_))) return Set(o);
}

}  // namespace engine
