// The coupon form and the reward-ad panel in the whole client, opened from the song screen's top bar.
// A coupon made the way the operators' `coupon create` makes it is typed in lower case box by box with
// the keyboard, redeems once (its shoes shown and added), then is refused as used (20); an unknown code
// is refused (19); a second coupon of an owned song is refunded in shoes (shown with the duplicate-song
// text, and still pending). Ad 1 and ad 2 each play their stand-in video in virtual time, pay once and then count
// down to their next free time; a client whose next-free time is stale (shown free while the server's
// cooldown runs) is refused with 30 / 31 and adopts the server's time. The form and the panel are
// photographed in both window shapes.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/ads/ads_manager.h"
#include "app/ads/ui_advertisement.h"
#include "app/coupon/option_coupon.h"
#include "app/popup/ui_reward_popup.h"
#include "content/db_mgr.h"
#include "engine/ui/text_input.h"
#include "online/game/server_date.h"
#include "server/service/clock.h"
#include "server/service/random_tokens.h"
#include "server/store/open_store.h"
#include "server/store/store.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using test::ScreenHarnessOptions;

const std::string kCoupon = "MusicSelect/Center/Coupon/Frame/";
const std::string kAds = "MusicSelect/Center/AdsPanel/Frame/";
constexpr long long kStart = 1767600000;  // 2026-01-05 08:00 UTC

std::string Text(const std::string& key) { return content::DBMgr::Ins().GetString(key); }

// A coupon of `shoes` shoes (or of a song) in the embedded server's store, as the admin command makes one.
std::string CreateCoupon(const std::filesystem::path& dataDir, long long now, int shoes, const std::string& song = "") {
    auto store = server::OpenStore("sqlite:" + (dataDir / "server.db").string(), 1);
    EXPECT_TRUE(store.ok()) << store.error().message;
    if (!store.ok()) return "";
    server::CouponRow row;
    row.code = server::NewCouponCode();
    row.rewardMainType = song.empty() ? 2 : 3;  // shoes, or a song
    row.rewardSubType = song;
    row.rewardValue = song.empty() ? shoes : 1;
    row.validFrom = now;
    row.validTo = now + 30 * 86400;
    EXPECT_TRUE(store.value()->CreateCoupon(row).ok());
    return row.code;
}

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Types a code box by box (the form moves the keyboard on after each full box).
void TypeCode(ScreenHarness& h, const std::string& code) {
    for (std::size_t at = 0; at < code.size(); at += 4) {
        h.Type(code.substr(at, 4));
        h.Step(2);
    }
}

::testing::AssertionResult DismissError(ScreenHarness& h, const std::string& key) {
    if (!h.RunUntil([&] { return !h.ErrorText().empty(); }, 30)) return ::testing::AssertionFailure() << "no error for " << key;
    if (h.ErrorText() != Text(key)) return ::testing::AssertionFailure() << "error \"" << h.ErrorText() << "\", not " << key;
    return h.Click("UIRoot/ErrorPopup/Frame/OK");
}

online::TimePoint& NextFree(ScreenHarness& h, int ad) {
    return ad == 0 ? h.game().MyInfo.LimitAdsDateTime1 : h.game().MyInfo.LimitAdsDateTime2;
}

TEST(CouponAndAdsScreens, ACouponRedeemsOnceAndEachAdPaysOnceThenCountsDownAndAStaleClientIsCorrected) {
    server::FixedClock clock(kStart);
    ScreenHarnessOptions o = test::PicturesIn(test::kScreenShapes[0]);
    o.serverClock = &clock;
    ScreenHarness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    const std::string code = CreateCoupon(h.dataDir(), kStart, 50);
    const std::string second = CreateCoupon(h.dataDir(), kStart, 30);
    ASSERT_EQ(code.size(), 16u);

    // The form opens with its first box taking the keys and the redeem button off.
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Coupon"));
    ASSERT_TRUE(h.WaitActive(kCoupon + "Confirm", 2));
    auto* form = app::OptionCoupon::Ins();
    ASSERT_NE(form, nullptr);
    h.Step(2);
    EXPECT_FALSE(form->confirmEnabled());
    EXPECT_TRUE(form->box(0)->focused());
    // Fifteen characters keep it off; the sixteenth turns it on. Lower case shows and goes in upper case.
    TypeCode(h, Lower(code.substr(0, 15)));
    EXPECT_FALSE(form->confirmEnabled());
    EXPECT_TRUE(form->box(3)->focused());
    TypeCode(h, Lower(code.substr(15)));
    EXPECT_TRUE(form->confirmEnabled());
    EXPECT_EQ(form->GetCouponKey(), code);
    EXPECT_EQ(h.LabelText(kCoupon + "Input2/Text"), code.substr(4, 4));
    EXPECT_TRUE(h.Screenshot("coupon_form_1280x720.png"));
    // Enter redeems (a full code leaves the focus on the redeem button): the shoes are shown and added.
    const int shoes = h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)];
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
    EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], shoes + 50);
    ASSERT_TRUE(h.DismissRewards());
    // The redeemed code has left the boxes. An unknown code: 19. Once another coupon was redeemed (the
    // server replays the answer of the last redemption to an identical resend), the first one typed
    // again: 20, and nothing more is granted.
    EXPECT_EQ(form->GetCouponKey(), "");
    EXPECT_FALSE(form->confirmEnabled());
    ASSERT_TRUE(h.Click(kCoupon + "Input1"));
    h.Step(1);
    TypeCode(h, "zzzz0000ZZZZ0000");
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_TRUE(DismissError(h, "Error.NotRegisteredCoupon"));
    EXPECT_TRUE(form->confirmEnabled()) << "usable again after a refusal";
    for (const std::string& typed : {second, code}) {
        form->Open(true);
        h.Step(2);
        ASSERT_TRUE(h.Click(kCoupon + "Input1"));
        h.Step(1);
        TypeCode(h, typed);
        ASSERT_TRUE(form->OnClick_Confirm());
        if (typed == second) {
            ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
            ASSERT_TRUE(h.DismissRewards());
        }
    }
    EXPECT_TRUE(DismissError(h, "Error.AlreadyUsedCoupon"));
    EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], shoes + 80);
    // A coupon of a song, then another of the same song: the second is refunded in shoes, shown at once
    // with the duplicate-song text and still pending for the screen's next reward chain.
    for (int n = 0; n < 2; ++n) {
        form->Open(true);
        h.Step(2);
        ASSERT_TRUE(h.Click(kCoupon + "Input1"));
        h.Step(1);
        TypeCode(h, CreateCoupon(h.dataDir(), kStart, 0, "s003"));
        ASSERT_TRUE(form->OnClick_Confirm());
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
        if (n == 0) {
            EXPECT_EQ(h.game().MyUnlockSongList.count("s003"), 1u);
            ASSERT_TRUE(h.DismissRewards());
        }
    }
    auto* reward = h.Find("MusicSelect/Center/RewardPopup")->GetComponent<app::UIRewardPopup>();
    EXPECT_EQ(reward->rewardInfo().ShowType, app::OptionCoupon::kShoeRefundShowType);
    EXPECT_EQ(reward->rewardInfo().Value, 5);
    ASSERT_EQ(h.game().RewardInfo.size(), 1u);
    EXPECT_EQ(h.game().RewardInfo.front().Value, 5);
    EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], shoes + 85);
    ASSERT_TRUE(h.DismissRewards());
    // Escape closes the form.
    ASSERT_TRUE(h.PressKey("Escape"));
    h.Step(3);
    EXPECT_FALSE(form->IsOpen());

    // The ad panel: a new player's ads are both free.
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Ads"));
    ASSERT_TRUE(h.WaitActive(kAds + "Ad2/Watch", 2));
    auto* panel = app::UIAdvertisement::Ins();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(h.Shown(kAds + "Ad1/Watch"));
    EXPECT_TRUE(h.Screenshot("ads_panel_1280x720.png"));
    h.Advance(1);  // the first video loads as the panel starts
    const Data::GOODS paidIn[] = {Data::GOODS::GoldShoes, Data::GOODS::PP};
    const int amount[] = {1, 10};
    const char* refusal[] = {"Error.LimitFreeAdsDate1", "Error.LimitFreeAdsDate2"};
    for (int ad = 0; ad < 2; ++ad) {
        SCOPED_TRACE("ad " + std::to_string(ad + 1));
        const std::string at = kAds + "Ad" + std::to_string(ad + 1) + "/";
        const int before = h.game().MyInfo.Goods[static_cast<int>(paidIn[ad])];
        ASSERT_TRUE(h.Click(at + "Watch"));
        // The stand-in video plays for 3 s; nothing is paid before its end.
        h.Advance(1.0);
        EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(paidIn[ad])], before);
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
        ASSERT_TRUE(h.DismissRewards());
        h.Advance(5);
        EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(paidIn[ad])], before + amount[ad]) << "paid once";
        // Half an hour to wait: the button gives way to the countdown, and a tap does nothing.
        EXPECT_FALSE(h.Shown(at + "Watch"));
        ASSERT_TRUE(h.Shown(at + "RemainTime"));
        const std::string countdown = h.LabelText(at + "RemainTime");
        // (the server's clock stands still while the client's runs on with the frames)
        EXPECT_TRUE(std::regex_match(countdown, std::regex("Ready in (30:00|2[5-9]:[0-5][0-9])"))) << countdown;
        if (ad == 1) {
            EXPECT_TRUE(h.Screenshot("ads_countdown_1280x720.png"));
        }
        if (ad == 0) panel->OnClick_Adv1();
        else panel->OnClick_Adv2();
        EXPECT_FALSE(app::AdsManager::Ins()->HasPending());

        // Eleven minutes on, a client that thinks the ad is free again is refused and corrected.
        const online::TimePoint serverNextFree = NextFree(h, ad);
        clock.Set(kStart + 11 * 60);
        NextFree(h, ad) = h.game().GameTime() - std::chrono::hours(1);
        panel->UpdateFreeADS();
        ASSERT_TRUE(h.RunUntil([&] { return h.Shown(at + "Watch"); }, 2));
        ASSERT_TRUE(h.Click(at + "Watch"));
        EXPECT_TRUE(DismissError(h, refusal[ad]));
        EXPECT_EQ(online::FormatServerDate(NextFree(h, ad)), online::FormatServerDate(serverNextFree));
        h.Advance(1);
        EXPECT_TRUE(h.Shown(at + "RemainTime"));
        EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(paidIn[ad])], before + amount[ad]);
        clock.Set(kStart);
    }
}

// Both popups in the upright shape (a short run: open, photograph, close), and Tab between the boxes.
TEST(CouponAndAdsScreens, TheFormAndThePanelFitTheUprightShape) {
    ScreenHarness h(test::PicturesIn(test::kScreenShapes[1]));
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    EXPECT_TRUE(h.Screenshot("select_topbar_720x1280.png"));
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Coupon"));
    ASSERT_TRUE(h.WaitActive(kCoupon + "Confirm", 2));
    h.Type("abcd");
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("coupon_form_720x1280.png"));
    // Tab in a box hands the keyboard to the next one, part typed or not.
    auto* form = app::OptionCoupon::Ins();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->box(1)->focused());
    h.Type("ef");
    ASSERT_TRUE(h.PressKey("Tab"));
    h.Step(1);
    EXPECT_TRUE(form->box(2)->focused());
    EXPECT_EQ(form->GetCouponKey(), "ABCDEF");
    ASSERT_TRUE(h.Click(kCoupon + "Close"));
    ASSERT_TRUE(h.Click("MusicSelect/TopBar/Ads"));
    ASSERT_TRUE(h.WaitActive(kAds + "Ad1/Watch", 2));
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("ads_panel_720x1280.png"));
}

}  // namespace
