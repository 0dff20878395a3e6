// ShineSweep: where the shine's band is across a sprite. The band moves from the left edge to the right
// edge once every 1 / speed seconds: its position is the fractional part of elapsed × speed.
#pragma once

#include <cmath>

namespace app {

struct ShineSweep {
    // 0..1 across the sprite.
    static float Move(double elapsed, float speed) {
        const double m = elapsed * speed;
        const double f = m - std::floor(m);
        return static_cast<float>(f);
    }
    // The band's centre in the sprite's local x, for a sprite `width` wide around its centre and a band
    // `band` wide: the band enters fully outside the left edge and leaves fully past the right edge.
    static float CentreX(float move, float width, float band) {
        return -0.5f * (width + band) + move * (width + band);
    }
};

}  // namespace app
