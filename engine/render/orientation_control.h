// The screen's orientation, a world service. On a desktop the window stands in for the device's
// screen: a portrait orientation makes the window tall (its sides swapped when it was wide), a
// landscape one wide; the two variants of each (upside down, left/right) draw the same and are only
// remembered. Auto-rotation turns the screen to the device's orientation when that one is allowed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/result.h"
#include "engine/core/signal.h"

namespace engine {

enum class Orientation : uint8_t { kLandscapeLeft, kLandscapeRight, kPortrait, kPortraitUpsideDown };

constexpr bool IsPortrait(Orientation o) { return o == Orientation::kPortrait || o == Orientation::kPortraitUpsideDown; }
const char* OrientationName(Orientation o);
// "landscape" (left), "landscape_left", "landscape_right", "portrait", "portrait_upside_down".
Result<Orientation> ParseOrientation(const std::string& name);

class OrientationControl {
public:
    // `size` reads the screen's size and `resize` sets it (the window's, or the null device's).
    using SizeFn = std::function<void(int& width, int& height)>;
    using ResizeFn = std::function<void(int width, int height)>;
    OrientationControl(Orientation initial, SizeFn size, ResizeFn resize);

    Orientation current() const { return current_; }
    bool portrait() const { return IsPortrait(current_); }
    // Turns the screen at once: the window turns when portrait-ness changes.
    void Set(Orientation o);

    // The orientations auto-rotation may choose from, one bit per Orientation (1 << value); an empty
    // set allows all. With auto-rotation on, the screen follows the device while the device's
    // orientation is allowed; when the current one is no longer allowed it turns to an allowed one
    // (of the device's portrait-ness first).
    void SetAllowed(uint8_t mask);
    uint8_t allowed() const { return allowed_; }
    void SetAutoRotate(bool on);
    bool auto_rotate() const { return auto_rotate_; }
    static constexpr uint8_t Bit(Orientation o) { return static_cast<uint8_t>(1u << static_cast<unsigned>(o)); }

    // How the device is held. A desktop has no sensor: this is a setting (landscape left unless set),
    // which tests and a desktop's "turn" key can change.
    Orientation device() const { return device_; }
    void SetDevice(Orientation o);

    // Emitted after each turn with the new orientation.
    Signal<Orientation>& changed() { return changed_; }

private:
    bool Allowed(Orientation o) const { return allowed_ == 0 || (allowed_ & Bit(o)) != 0; }
    void Follow();

    Orientation current_;
    Orientation device_ = Orientation::kLandscapeLeft;
    uint8_t allowed_ = 0;
    bool auto_rotate_ = false;
    SizeFn size_;
    ResizeFn resize_;
    Signal<Orientation> changed_;
};

}  // namespace engine
