// TapGate: a down and an up make a tap when the pointer moved no more than √limit pixels between them
// (limit is a squared distance). The limit follows the screen: width² / 20000.
#pragma once

#include "engine/core/vec.h"

namespace app {

class TapGate {
public:
    float limit = 100;

    static float LimitFor(float screen_width) { return screen_width * screen_width / 20000.0f; }
    void Down(engine::Vec2 p) {
        down_ = p;
        armed_ = true;
    }
    void Disarm() { armed_ = false; }
    // Ends the press; true when it was armed and stayed within the limit.
    bool Up(engine::Vec2 p) {
        const bool was = armed_;
        armed_ = false;
        const float dx = p.x - down_.x, dy = p.y - down_.y;
        return was && dx * dx + dy * dy <= limit;
    }
    bool armed() const { return armed_; }

private:
    engine::Vec2 down_{};
    bool armed_ = false;
};

}  // namespace app
