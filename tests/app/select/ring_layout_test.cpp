// The ring's geometry: card places, the front card at an angle, the short way between cards, and the
// refill that makes a short song list an endless loop.
#include "app/select/ring_layout.h"

#include <gtest/gtest.h>

#include <map>

namespace app::select::test {
namespace {

// The front lies at z = -1000 on a ring of radius 1000, and card numbers run towards positive x.
TEST(RingLayoutTest, CardsStandEvenlyRoundTheRing) {
    const RingLayout ring;
    EXPECT_EQ(ring.CardCount(), 24);
    EXPECT_FLOAT_EQ(ring.DegreesPerCard(), 15);
    const engine::Vec3 front = ring.CardPosition(0);
    EXPECT_NEAR(front.x, 0, 1e-3);
    EXPECT_NEAR(front.z, -1000, 1e-3);
    // Six cards of 15 degrees make a quarter turn, so card 6 stands at x = 1000; twelve make the
    // half turn to z = 1000, straight behind the front.
    const engine::Vec3 quarter = ring.CardPosition(6);
    EXPECT_NEAR(quarter.x, 1000, 1e-3);
    EXPECT_NEAR(quarter.z, 0, 1e-3);
    EXPECT_NEAR(ring.CardPosition(12).z, 1000, 1e-3);
}

TEST(RingLayoutTest, TheFrontAngleBringsTheCardToTheFront) {
    const RingLayout ring;
    for (int card : {0, 1, 7, 12, 23}) {
        // Whole turns on top of the front angle must leave the card where it is, here one turn
        // forwards and two back.
        for (float extra : {0.0f, 360.0f, -720.0f}) {
            const engine::Vec3 p = ring.CardPositionAt(card, ring.FrontAngleOf(card) + extra);
            EXPECT_NEAR(p.x, 0, 1e-2) << card;
            EXPECT_NEAR(p.z, -1000, 1e-2) << card;
        }
        EXPECT_EQ(ring.FrontCardAt(ring.FrontAngleOf(card)), card);
    }
    // Turning forwards brings the next card in from the positive side.
    EXPECT_GT(ring.CardPositionAt(1, 5).x, 0);
    // At 5 degrees card 0 has gone 5 past the front, while card 1 is still 10 short of it.
    EXPECT_LT(ring.CardPositionAt(0, 5).x, 0);
}

TEST(RingLayoutTest, CardScaleByDistanceFromTheFront) {
    // Distance counts in cards. The scale drops by 0.3 over the first card and 0.2 over the
    // second, then holds at 0.6; NaN gets the smallest scale too.
    const std::vector<std::pair<float, float>> cases = {{0, 1.1f}, {0.5f, 0.95f}, {-0.5f, 0.95f}, {1, 0.8f},
        {1.5f, 0.7f}, {2, 0.6f}, {50, 0.6f}, {std::numeric_limits<float>::quiet_NaN(), 0.6f}};
    for (const auto& [d, s] : cases) EXPECT_FLOAT_EQ(RingLayout::CardScale(d), s) << d;
}

TEST(RingLayoutTest, AtLeastOneCard) {
    // A count of 0 is raised to 1, which keeps the spacing finite. Card 5 then wraps to card 0, so
    // there is nothing to turn.
    const RingLayout ring(0);
    EXPECT_EQ(ring.CardCount(), 1);
    EXPECT_FLOAT_EQ(ring.DegreesPerCard(), 360);
    EXPECT_EQ(ring.FrontCardAt(123), 0);
    EXPECT_EQ(ring.StepsBetween(0, 5), 0);
}

TEST(RingLayoutTest, FrontCardAtAnyAngle) {
    const RingLayout ring;
    // The change between cards 0 and 1 falls at 7.5 degrees. -1110 is three turns back and 30
    // more, which is card 22. 1e9 leaves 280 after whole turns, nearest to card 19 at 285.
    const std::vector<std::pair<float, int>> cases = {{0, 0}, {7.4f, 0}, {7.6f, 1}, {15, 1}, {345, 23},
        {-15, 23}, {-7.6f, 23}, {360, 0}, {375, 1}, {-360 * 3 - 30, 22}, {1e9f, ring.FrontCardAt(std::fmod(1e9f, 360))}};
    for (const auto& [angle, card] : cases) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(ring.FrontCardAt(angle), card);
    }
    // Infinity has no remainder within a turn, so the answer falls back to card 0.
    EXPECT_EQ(ring.FrontCardAt(std::numeric_limits<float>::infinity()), 0);
    // Card -1 wraps to 23, and 23 times 15 is 345.
    EXPECT_FLOAT_EQ(ring.FrontAngleOf(-1), 345);
}

TEST(RingLayoutTest, TapTurnsTheShortWay) {
    const RingLayout ring;
    // (front, tapped) → places turned; positive = forwards.
    const std::vector<std::tuple<int, int, int>> cases = {{0, 0, 0}, {0, 1, 1}, {0, 5, 5}, {0, 11, 11}, {0, 12, 12},
        {0, 13, -11}, {0, 23, -1}, {22, 1, 3}, {1, 22, -3}, {5, 17, 12}, {17, 5, 12}, {3, 30, 3}};
    // From 22 to 1 the plain difference is -21, and adding 24 gives 3. The tie at half a ring goes
    // forwards from either side, as 5 to 17 and 17 to 5 show. Card 30 wraps to 6, three on from 3.
    for (const auto& [front, tapped, steps] : cases) {
        SCOPED_TRACE(testing::Message() << front << "→" << tapped);
        EXPECT_EQ(ring.StepsBetween(front, tapped), steps);
    }
}

TEST(RingLayoutTest, RefillAroundTheFrontOnly) {
    const RingLayout ring;
    const auto fills = ring.Refill(5, 40, 100);
    ASSERT_EQ(fills.size(), 22u);
    std::map<int, int> byCard;
    // Keying by card makes the size check below catch a card that was filled twice.
    for (const auto& f : fills) byCard[f.card] = f.songPosition;
    ASSERT_EQ(byCard.size(), 22u);
    // Offset -11 is card 18 with song 29, and offset 10 is card 15 with song 50.
    for (int i = -11; i <= 10; ++i) EXPECT_EQ(byCard.at(ring.CardAt(5, i)), 40 + i) << i;
    // The two cards opposite the front keep what they showed.
    EXPECT_FALSE(byCard.count(ring.CardAt(5, 11)));
    EXPECT_FALSE(byCard.count(ring.CardAt(5, 12)));
}

TEST(RingLayoutTest, ShortListsWrapRoundTheLoop) {
    const RingLayout ring;
    for (int count : {1, 2, 23, 24, 25}) {
        SCOPED_TRACE(count);
        // Starting on the first and the last song makes the fill cross the list's end in both
        // directions.
        for (int start : {0, count - 1}) {
            std::map<int, int> byCard;
            for (const auto& f : ring.Refill(0, start, count)) {
                EXPECT_GE(f.songPosition, 0);
                EXPECT_LT(f.songPosition, count);
                byCard[f.card] = f.songPosition;
            }
            // Neighbouring cards show neighbouring songs of the loop; the song after the last is the first.
            for (int i = -11; i < 10; ++i) {
                // With two songs from song 0, offsets 0, 1 and 2 show songs 0, 1 and 0. The loop
                // stops before 10 because i + 1 must still be a filled card.
                EXPECT_EQ(byCard.at(ring.CardAt(0, i + 1)), WrapIndex(byCard.at(ring.CardAt(0, i)) + 1, count));
            }
            EXPECT_EQ(byCard.at(0), start);
        }
    }
    EXPECT_TRUE(ring.Refill(0, 0, 0).empty());
}

TEST(RingLayoutTest, WrapAndAngleHelpers) {
    // The remainder operator would leave -1 negative; the wrapped index does not go below 0. A
    // count of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(WrapIndex(-1, 24), 23);
    EXPECT_EQ(WrapIndex(49, 24), 1);
    EXPECT_EQ(WrapIndex(7, 0), 0);
    // The sign tells the direction of the shorter turn; exactly half a turn counts as positive,
    // and whole turns drop out.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(DeltaAngle(0, 720 + 15), 15);
}

}  // namespace
}  // namespace app::select::test
