// Coupons: codes read in any case and spacing, their validity window, one redemption per player, the
// global limit (also under concurrent redemptions), failed-code limits, and an owned song refunded as
// shoes in a kind-28 answer, once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;
using test::kDay;
using test::kWednesdayNoon;

// Coupons are written straight into the store and then redeemed through game clients, so each test
// sees the answer, the goods and the stored redemption count. An identical request is answered
// from the earlier result, while a different spelling of the same code is a new request. For that
// reason the exact text passed to Coupon matters. The clock starts at Wednesday noon, and the
// default validity window lies one day to either side of it.
class EconomyCoupons : public test::EconomyTest {
protected:
    // Six failures is low enough to reach in a short loop, yet above the refusals any one player
    // collects in the window test.
    void Tune(server::Settings& s) override { s.coupon_failure_limit = 6; }
    // With maxRedemptions left at 0 the coupon has no global limit. The method returns void
    // because a fatal ASSERT needs that.
    void AddCoupon(const std::string& code, int kind, const std::string& sub, int value, int maxRedemptions = 0,
                   long long from = kWednesdayNoon - kDay, long long to = kWednesdayNoon + kDay) {
        ASSERT_TRUE(server().store().CreateCoupon({code, kind, sub, value, from, to, maxRedemptions}).ok());
    }
    // Number binds the client's player id to $1, so player is joined only to use that parameter.
    // One id matches one player, which leaves one row per code, and any client will do.
    long long Redemptions(test::GameClient& anyone, const std::string& code) {
        return Number(anyone, "SELECT c.redemptions FROM coupon c, player p WHERE p.id = $1 AND c.code = $2", {code});
    }
};

TEST_P(EconomyCoupons, ACodePaysOncePerPlayerWithinItsWindow) {
    AddCoupon("GOLD000000000001", 1, "", 10);
    // The window includes its start and excludes its end: this coupon starts one second after now,
    // and the next one ends exactly now, so both are refused.
    AddCoupon("LATE000000000001", 1, "", 10, 0, kWednesdayNoon + 1, kWednesdayNoon + kDay);
    AddCoupon("PAST000000000001", 1, "", 10, 0, kWednesdayNoon - kDay, kWednesdayNoon);
    auto game = NewPlayer();
    const struct {
        const char* key;
        ERRORCODE code;
    } refused[] = {
        {"GOLD00000000001", ERRORCODE::NotRegisteredCoupon},    // 15 characters
        {"GOLD-0000000-001", ERRORCODE::NotRegisteredCoupon},   // not [A-Z0-9]
        {"NONE000000000001", ERRORCODE::NotRegisteredCoupon},   // unknown
        {"LATE000000000001", ERRORCODE::NotRegisteredCoupon},   // not yet valid
    };
    for (const auto& c : refused) EXPECT_EQ(Coupon(*game, c.key).code(), c.code) << c.key;

    // Spaces are trimmed and letters raised before the lookup, so this finds GOLD000000000001.
    const auto paid = Coupon(*game, " gold000000000001 ");
    ASSERT_EQ(paid.code(), ERRORCODE::None);
    EXPECT_EQ(paid.packet.eDType, Data::PROTOCOLDATA::CHECK_COUPON);
    const auto info = paid.As<Data::RewardCouponInfo>();
    EXPECT_EQ(info.reward_main_type, 1);
    EXPECT_EQ(info.reward_sub_type, "");
    EXPECT_EQ(info.reward_value, 10);
    EXPECT_EQ(Goods(*game).goldShoes, 10);

    const auto resend = Coupon(*game, " gold000000000001 ");
    EXPECT_EQ(resend.packet.strJson, paid.packet.strJson) << "an identical resend is answered again";
    // The same code in different text is no resend, so it reaches the once-per-player rule.
    EXPECT_EQ(Coupon(*game, "GOLD000000000001").code(), ERRORCODE::AlreadyUsedCoupon);
    EXPECT_EQ(Goods(*game).goldShoes, 10);
    EXPECT_EQ(Coupon(*NewPlayer("other"), "PAST000000000001").code(), ERRORCODE::NotRegisteredCoupon) << "ended";
}

TEST_P(EconomyCoupons, AnOwnedSongIsRefundedAsShoesOnce) {
    AddCoupon("SONG000000000001", 3, "shoe01", 1);
    AddCoupon("SONG000000000002", 3, "gold01", 1);
    auto game = NewPlayer();
    const auto fresh = Coupon(*game, "SONG000000000002");
    ASSERT_EQ(fresh.code(), ERRORCODE::None);
    EXPECT_EQ(fresh.As<Data::RewardCouponInfo>().reward_sub_type, "gold01");

    // Ownership is set up before redeeming, which turns the song reward into shoes and changes the
    // answer's packet type.
    GrantTo(*game, 3, "shoe01", 1);
    const int shoes = Goods(*game).shoes;
    const auto refund = Coupon(*game, "SONG000000000001");
    ASSERT_EQ(refund.packet.eDType, Data::PROTOCOLDATA::REWARD_SHOE);
    const auto shoe = refund.As<Data::ReceiveUnlockReward>();
    const int expected = server().ctx().settings.duplicate_song_shoes;
    EXPECT_EQ(shoe.RewardMainType, 2);
    EXPECT_EQ(shoe.RewardCount, expected);
    EXPECT_EQ(shoe.RewardValue, expected);
    EXPECT_EQ(Goods(*game).shoes, shoes + expected);

    const auto resend = Coupon(*game, "SONG000000000001");
    EXPECT_EQ(resend.packet.eDType, Data::PROTOCOLDATA::REWARD_SHOE);
    EXPECT_EQ(resend.packet.strJson, refund.packet.strJson);
    EXPECT_EQ(Goods(*game).shoes, shoes + expected) << "refunded once";
    // The resend repeats the stored answer without adding a redemption.
    EXPECT_EQ(Redemptions(*game, "SONG000000000001"), 1);
}

TEST_P(EconomyCoupons, TheGlobalLimitHoldsUnderConcurrentRedemptions) {
    AddCoupon("LIMIT00000000001", 2, "", 1, 3);
    std::vector<std::unique_ptr<test::GameClient>> players;
    for (int i = 0; i < 8; ++i) players.push_back(NewPlayer("p" + std::to_string(i)));
    std::atomic<int> paid{0}, used{0};
    std::vector<std::thread> threads;
    // Each thread has its own client and holds only a raw pointer to it. The players vector keeps
    // the clients alive past the joins below.
    for (auto& p : players)
        threads.emplace_back([&, game = p.get()] {
            const auto code = Coupon(*game, "LIMIT00000000001").code();
            if (code == ERRORCODE::None) ++paid;
            if (code == ERRORCODE::AlreadyUsedCoupon) ++used;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(paid.load(), 3);
    // The five players who lose the race get the same code as a repeated use, though none of them
    // has redeemed it.
    EXPECT_EQ(used.load(), 5);
    EXPECT_EQ(Redemptions(*players[0], "LIMIT00000000001"), 3);
}

TEST_P(EconomyCoupons, FailedCodesAreLimitedUntilTheWindowEnds) {
    AddCoupon("GOOD000000000001", 1, "", 1, 0, kWednesdayNoon - kDay, kWednesdayNoon + 2 * kDay);
    auto game = NewPlayer();
    // The suffixes 100 to 105 make six different, well-formed codes of 16 characters. Different
    // bodies keep each one a new failure instead of a resend.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Coupon(*game, "WRONG00000000" + std::to_string(100 + i)).code(), ERRORCODE::NotRegisteredCoupon);
    EXPECT_EQ(Coupon(*game, "GOOD000000000001").code(), ERRORCODE::NotRegisteredCoupon) << "refused unread";
    EXPECT_EQ(Goods(*game).goldShoes, 0);
    // One hour later the failure window is over. The same body that was refused above is now read
    // and paid, so that refusal was not kept as its answer.
    server().clock().Advance(3600);
    EXPECT_EQ(Coupon(*game, "GOOD000000000001").code(), ERRORCODE::None);
}

RHYTHM_ON_EVERY_BACKEND(EconomyCoupons);

}  // namespace
