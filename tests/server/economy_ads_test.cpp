// Reward ads: the next-free dates, a grant and its cooldown, the refusal carrying the date, a resend
// answered again, the daily cap and its midnight.
#include <gtest/gtest.h>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::kWednesdayNoon;

class EconomyAds : public test::EconomyTest {
protected:
    // The dates and amounts in the tests follow from these values: ad 1 gives 2 gold shoes and
    // rests 30 minutes, ad 2 gives 10 pp and rests 20 minutes, and the cap is three grants a day.
    void Tune(server::Settings& s) override {
        s.ad1_reward_kind = 1;
        s.ad1_reward_count = 2;
        s.ad2_reward_kind = 5;
        s.ad2_reward_count = 10;
        s.ad1_cooldown_seconds = 1800;
        s.ad2_cooldown_seconds = 1200;
        s.ad_daily_cap = 3;
    }
    test::GameClient::Reply Watch(test::GameClient& game, int ad) {
        return ad == 1 ? game.Send("ads_dia.php", PROTOCOLDATA::GET_ADS_1, std::string())
                       : game.Send("ads_pp.php", PROTOCOLDATA::GET_ADS_2, std::string());
    }
    Data::FreeAdsInfo Dates(test::GameClient& game) {
        return Ask(game, "check_free_ads.php", PROTOCOLDATA::CHECK_ADS).As<Data::FreeAdsInfo>();
    }
};

TEST_P(EconomyAds, AGrantCoolsDownAndTheRefusalCarriesTheDate) {
    auto game = NewPlayer();
    // A date long past means that the ad is free now; a new player has it for both ads.
    EXPECT_EQ(Dates(*game).LimitAdsTime1, "2000-01-01 00:00:00");
    EXPECT_EQ(Dates(*game).LimitAdsTime2, "2000-01-01 00:00:00");

    const auto first = Watch(*game, 1);
    ASSERT_EQ(first.code(), ERRORCODE::None);
    EXPECT_EQ(first.packet.eDType, PROTOCOLDATA::GET_ADS_1);
    const auto granted = first.As<Data::ReceiveFreeAds>();
    EXPECT_EQ(granted.RewardMainType, 1);
    EXPECT_EQ(granted.RewardCount, 2);
    // Noon plus the cooldown of 1800 seconds.
    EXPECT_EQ(granted.LimitDate, "2025-03-05 12:30:00");
    EXPECT_EQ(Dates(*game).LimitAdsTime1, "2025-03-05 12:30:00");
    EXPECT_EQ(Goods(*game).goldShoes, 2);
    EXPECT_EQ(Number(*game, "SELECT amount FROM quest_progress WHERE player_id = $1 AND kind = 1 AND family = 2"), 1)
        << "ads watched count";

    // One minute on, the same request is answered with the stored grant, byte for byte, and pays
    // nothing more.
    server().clock().Advance(60);
    const auto resend = Watch(*game, 1);
    EXPECT_EQ(resend.packet.strJson, first.packet.strJson) << "the resend of the grant";
    EXPECT_EQ(Goods(*game).goldShoes, 2);

    // 660 seconds after the grant, with 1140 of the 1800 still to go.
    server().clock().Advance(600);  // beyond the resend window, still cooling down
    const auto cooling = Watch(*game, 1);
    EXPECT_EQ(cooling.code(), ERRORCODE::LimitFreeAdsDate1);
    // The date is still that of the grant: neither the resend nor this refusal moves it.
    EXPECT_EQ(cooling.error()->eErrorCode_sub, "2025-03-05 12:30:00");

    const auto other = Watch(*game, 2);
    ASSERT_EQ(other.code(), ERRORCODE::None) << "each ad cools down alone";
    EXPECT_EQ(Goods(*game).pp, 110);
    // 601 seconds is past the resend window but short of ad 2's 1200, so this is a true refusal.
    server().clock().Advance(601);
    EXPECT_EQ(Watch(*game, 2).code(), ERRORCODE::LimitFreeAdsDate2) << "no resend ten minutes on";
    // Exactly 12:30:00, so the limit date itself already counts as free.
    server().clock().Set(kWednesdayNoon + 1800);
    EXPECT_EQ(Watch(*game, 1).code(), ERRORCODE::None) << "free again at the date";
    EXPECT_EQ(Goods(*game).goldShoes, 4);
}

TEST_P(EconomyAds, TheDailyCapWaitsForMidnight) {
    auto game = NewPlayer();
    // Grants at 12:00 and 12:20, each followed by a full cooldown, bring the clock to 12:40 for
    // the third.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(Watch(*game, 2).code(), ERRORCODE::None);
        server().clock().Advance(1200);
    }
    const auto last = Watch(*game, 2);
    ASSERT_EQ(last.code(), ERRORCODE::None);
    // The cooldown alone would give 13:00; reaching the cap moves the date to the next midnight.
    EXPECT_EQ(last.As<Data::ReceiveFreeAds>().LimitDate, "2025-03-06 00:00:00") << "the grant that reaches the cap";
    // At 13:40 the cooldown is long over, so the cap is what refuses.
    server().clock().Advance(3600);
    const auto capped = Watch(*game, 2);
    EXPECT_EQ(capped.code(), ERRORCODE::LimitFreeAdsDate2);
    EXPECT_EQ(capped.error()->eErrorCode_sub, "2025-03-06 00:00:00");
    // Three grants of 10 were paid, and the capped request added nothing.
    EXPECT_EQ(Goods(*game).pp, 130);
    // Noon plus twelve hours is midnight to the second, when the count for the new day starts.
    server().clock().Set(kWednesdayNoon + 12 * 3600);
    EXPECT_EQ(Watch(*game, 2).code(), ERRORCODE::None);
}

RHYTHM_ON_EVERY_BACKEND(EconomyAds);

}  // namespace
