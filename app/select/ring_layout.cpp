// Ring geometry.
#include "app/select/ring_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::select {

// The % operator keeps the sign of a: -1 % 24 is -1, which becomes 23.
int WrapIndex(int a, int m) {
    if (m <= 0) return 0;
    const int r = a % m;
    return r < 0 ? r + m : r;
}

// fmod leaves d between -360 and 360, so one correction is enough: from 350 to 10 gives -340, then
// 20.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

// degreesPerCard_ divides by the clamped cards_, so cards_ must stay declared before it.
RingLayout::RingLayout(int cardCount, float radius)
    : cards_(std::max(1, cardCount)), radius_(radius), degreesPerCard_(360.0f / static_cast<float>(cards_)) {}

engine::Vec3 RingLayout::CardPosition(int card) const { return CardPositionAt(card, 0); }

engine::Vec3 RingLayout::CardPositionAt(int card, float ringAngle) const {
    if (!std::isfinite(ringAngle)) ringAngle = 0;
    // With 24 cards, card 6 stands at 90 degrees, x = radius; a ring angle of 90 brings it to the
    // front.
    const double degrees = static_cast<double>(degreesPerCard_) * WrapIndex(card, cards_) - std::fmod(ringAngle, 360.0f);
    const double rad = degrees * std::numbers::pi / 180.0;
    return {static_cast<float>(radius_ * std::sin(rad)), 0, static_cast<float>(-radius_ * std::cos(rad))};
}

// The two slopes meet at 0.8 for d = 1 and the second ends at 0.6, so the scale never jumps.
float RingLayout::CardScale(float distance) {
    const float d = std::fabs(distance);
    if (!(d < 2)) return 0.6f;  // also a distance that is not a number
    if (d < 1) return 1.1f - 0.3f * d;
    return 0.8f - 0.2f * (d - 1);
}

float RingLayout::FrontAngleOf(int card) const { return degreesPerCard_ * static_cast<float>(WrapIndex(card, cards_)); }

int RingLayout::FrontCardAt(float degrees) const {
    if (!std::isfinite(degrees)) return 0;
    const float turns = std::fmod(degrees, 360.0f) / degreesPerCard_;
    // With 24 cards, 353 degrees rounds to 24 and wraps to card 0.
    return WrapIndex(static_cast<int>(std::lround(turns)), cards_);
}

int RingLayout::CardAt(int card, int steps) const { return WrapIndex(card + steps, cards_); }

int RingLayout::StepsBetween(int from, int to) const {
    int k = WrapIndex(to - from, cards_);
    // With 24 cards, 13 places forward become 11 back, while 12 stays 12.
    if (k > cards_ / 2) k -= cards_;
    return k;
}

int RingLayout::RefillReach() const { return std::min(cards_ / 2, 11); }

std::vector<RingLayout::Fill> RingLayout::Refill(int front, int songPos, int songCount) const {
    std::vector<Fill> fills;
    if (songCount <= 0) return fills;
    const int c = RefillReach();
    // The front card is filled here, at i = 0, so the second loop starts at 1. With 24 cards that
    // makes 22 fills, none twice.
    for (int i = 0; i < c; ++i) fills.push_back({CardAt(front, i), WrapIndex(songPos + i, songCount)});
    for (int i = 1; i <= c; ++i) fills.push_back({CardAt(front, -i), WrapIndex(songPos - i, songCount)});
    return fills;
}

}  // namespace app::select
