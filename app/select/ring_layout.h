// The ring's geometry: n cards evenly round a vertical axis, the angle that brings each card to the
// front, and which cards a refill gives which song positions.
#pragma once

#include <vector>

#include "engine/core/vec.h"

namespace app::select {

class RingLayout {
public:
    static constexpr int kDefaultCards = 24;
    static constexpr float kDefaultRadius = 1000;

    // At least one card: a ring without cards has no front and no angle between cards.
    explicit RingLayout(int cardCount = kDefaultCards, float radius = kDefaultRadius);

    int CardCount() const { return cards_; }
    float Radius() const { return radius_; }
    // perAdegree: 360 / number of cards (15 for 24).
    float DegreesPerCard() const { return degreesPerCard_; }

    // Card k's local position under the pivot: (r·sin(kθ), 0, −r·cos(kθ)).
    engine::Vec3 CardPosition(int card) const;
    // Card k's place under the pivot once the ring has turned by `ringAngle` degrees about the vertical
    // axis: (r·sin(kθ − a), 0, −r·cos(kθ − a)); the card whose front angle is `ringAngle` stands at (0, 0, −r).
    engine::Vec3 CardPositionAt(int card, float ringAngle) const;
    // The card's scale by its sideways distance from the front point: 1.1 at the front, 0.8 one unit
    // away, 0.6 from two units on (the card job).
    static float CardScale(float distance);
    // The ring angle (degrees, 0 ≤ a < 360) that brings `card` to the front.
    float FrontAngleOf(int card) const;
    // The card at the front at ring angle `degrees` (the nearest whole card), 0 … n−1 for any angle.
    int FrontCardAt(float degrees) const;
    // The card `steps` places from `card` (negative: behind), wrapped onto the ring.
    int CardAt(int card, int steps) const;
    // The shortest signed number of places from card `from` to card `to`: −n/2 < k ≤ n/2.
    int StepsBetween(int from, int to) const;

    // Cards filled on each side of the front: min(⌊n/2⌋, 11).
    int RefillReach() const;

    struct Fill {
        int card;
        int songPosition;
        friend bool operator==(const Fill&, const Fill&) = default;
    };
    // With card `front` showing song position `songPos` of `songCount` songs: the cards front … front+c−1
    // show songPos … songPos+c−1 and the c cards behind show the songs before, all wrapped (the list is an
    // endless loop, however short). No songs: nothing to fill.
    std::vector<Fill> Refill(int front, int songPos, int songCount) const;

private:
    int cards_;
    float radius_;
    float degreesPerCard_;
};

// a mod m in 0 … m−1 for any sign of a; 0 when m ≤ 0.
int WrapIndex(int a, int m);
// The signed difference b − a in (−180, 180].
float DeltaAngle(float a, float b);

}  // namespace app::select
