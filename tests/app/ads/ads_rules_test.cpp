// The reward ads' rules: the countdown texts, adopting the server's dates, and the rewarded-video
// driver paying a completed video once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "app/ads/ad_next_free.h"
#include "app/ads/ads_manager.h"
#include "app/ads/remain_time.h"
#include "online/game/server_date.h"
#include "tests/support/stepped_world.h"

namespace {

using namespace std::chrono_literals;
using app::RemainTime;

TEST(RemainTime, UnderAnHourMinutesAndSecondsThenWholeHours) {
    const struct {
        std::chrono::milliseconds left;
        const char* want;
    } cases[] = {
        {59min + 59s, "59:59"},
        {1h, "1:00:00"},
        {1h + 2min + 3s, "1:02:03"},
        {25h, "25:00:00"},  // a day and an hour is not shown as one hour
        {1s + 999ms, "00:01"},
        {500ms, "00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemainTime::Format(c.left, "{0:00}:{1:00}", "{0}:{1:00}:{2:00}"), c.want) << c.left.count();
    // The string table's patterns are used as they stand.
    EXPECT_EQ(RemainTime::Format(90s, "Ready in {0:00}:{1:00}", "-"), "Ready in 01:30");
}

TEST(AdNextFree, AReadableDateIsAdoptedAnUnreadableOneKeepsTheTimeHeld) {
    const online::TimePoint before = *online::ParseServerDate("2026-01-05 08:00:00");
    const struct {
        const char* text;
        bool read;
        const char* want;
    } cases[] = {
        {"2026-01-05 08:30:00", true, "2026-01-05 08:30:00"},
        {"", false, "2026-01-05 08:00:00"},
        {"tomorrow", false, "2026-01-05 08:00:00"},
        {"2026-13-40 99:00:00", false, "2026-01-05 08:00:00"},
    };
    for (const auto& c : cases) {
        online::TimePoint held = before;
        EXPECT_EQ(app::AdNextFree::Adopt(c.text, held, "test"), c.read) << c.text;
        EXPECT_EQ(online::FormatServerDate(held), c.want) << c.text;
    }
}

TEST(AdsManager, TheTestDeviceIsRegisteredByDebugBuildsOnly) {
    app::AdsSettings s;
    s.testDevice = "DEVICE-1";
    EXPECT_EQ(app::AdsManager::TestDeviceFor(s, true), "DEVICE-1");
    EXPECT_EQ(app::AdsManager::TestDeviceFor(s, false), "");
}

// A provider that reports what the test tells it to, as often as it is told.
class ScriptedVideo final : public engine::RewardedVideoService {
public:
    Events events;
    bool loaded = true;
    int shows = 0, loads = 0;
    void Initialize(const std::string&) override {}
    void Load(const std::string&) override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override { ++shows; }
    void SetEvents(Events e) override { events = std::move(e); }
    void Step(float) override {}
};

TEST(AdsManager, ACompletedVideoPaysOnceAndAnUnfinishedOneNothing) {
    ScriptedVideo* video = nullptr;
    app::AdsManager::makeVideo = [&] {
        auto v = std::make_unique<ScriptedVideo>();
        video = v.get();
        return std::unique_ptr<engine::RewardedVideoService>(std::move(v));
    };
    {
        test::SteppedWorld w;
        app::AdsManager& ads = app::AdsManager::Ensure(w.world());
        w.Frame();
        ASSERT_NE(video, nullptr);
        int paid = 0;
        ads.ShowRewardedAd1([&] { ++paid; });
        EXPECT_EQ(video->shows, 1);
        // The provider reports the reward twice (and the close): the action runs once.
        auto events = video->events;
        events.rewarded();
        events.rewarded();
        events.closed();
        w.Frames(3);
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(ads.adsType, 0);

        // Closed before its end, or failed: nothing, not even when a later report comes.
        video->loaded = true;
        ads.ShowRewardedAd2([&] { paid += 10; });
        EXPECT_EQ(ads.adsType, 1);
        events = video->events;
        events.closed();
        w.Frame();
        events.rewarded();
        w.Frames(2);
        EXPECT_EQ(paid, 1);
        EXPECT_FALSE(ads.HasPending());

        // Without a loaded video the tap loads one and shows nothing.
        video->loaded = false;
        const int loads = video->loads;
        ads.ShowRewardedAd1([&] { paid += 100; });
        EXPECT_EQ(video->shows, 2);
        EXPECT_GT(video->loads, loads);
    }
    app::AdsManager::makeVideo = nullptr;
    EXPECT_EQ(app::AdsManager::Ins(), nullptr);
}

}  // namespace
