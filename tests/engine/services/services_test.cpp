// The desktop stand-ins answer as the real providers do: later, through the same events.
#include <gtest/gtest.h>

#include "engine/services/countdown_ads.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/local_sign_in_service.h"
#include "tests/engine/io/log_capture.h"

namespace {

// Drives the local sign-in, advertising and notification services by hand and checks what they
// report and when. Requests only start something; the tests then call Step, with seconds for the
// advertisements, and look at the callbacks collected in local vectors. Checks placed just before
// a step prove that nothing was reported early, and those after it that the result came once and
// in order. The same pattern serves failures, which are chosen through the constructor's options.
TEST(LocalSignIn, SignsInAsTheConfiguredProfileOrFailsAsConfigured) {
    auto picture = std::make_shared<engine::ProfilePicture>();
    picture->width = picture->height = 1;
    picture->rgba = {1, 2, 3, 255};
    // The first value chooses the outcome: false signs in with the profile that follows, true
    // makes the attempt fail, as in the second service below.
    engine::LocalSignInService ok({false, "g-123", "p@example.org", "Player", "token", picture});
    std::vector<bool> results;
    ok.Authenticate([&](bool success) { results.push_back(success); });
    EXPECT_TRUE(results.empty());  // answered later, not inside the call
    ok.Step();
    ASSERT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(ok.IsSignedIn());
    EXPECT_EQ(ok.UserId(), "g-123");
    EXPECT_EQ(ok.Email(), "p@example.org");
    EXPECT_EQ(ok.IdToken(), "token");
    // The picture comes a step after the sign-in, as a provider's download would.
    EXPECT_EQ(ok.ProfileImage(), nullptr);
    ok.Step();
    // Compares pointers, so the service must hand out the very picture it was given and not a
    // copy.
    EXPECT_EQ(ok.ProfileImage(), picture);
    // Signing out works at once, without a step, and clears the user id and the picture along with
    // the signed-in state.
    ok.SignOut();
    EXPECT_EQ(ok.ProfileImage(), nullptr);
    EXPECT_FALSE(ok.IsSignedIn());
    EXPECT_EQ(ok.UserId(), "");

    // A user id is configured here too, so failing has to come from the flag and not from an empty
    // profile. The answer is added to the same results vector, hence the look at its last entry.
    engine::LocalSignInService failing({true, "g-123", "", "", "", nullptr});
    failing.Authenticate([&](bool success) { results.push_back(success); });
    failing.Step();
    EXPECT_EQ(results.back(), false);
    EXPECT_FALSE(failing.IsSignedIn());
}

TEST(CountdownRewardedVideo, ReportsRewardedThenClosedOrFailureAfterItsCountdown) {
    const struct {
        engine::CountdownEnd end;
        std::vector<std::string> events;
    } cases[] = {
        {engine::CountdownEnd::Rewarded, {"rewarded", "closed"}},
        {engine::CountdownEnd::Skipped, {"closed"}},
    };
    for (const auto& c : cases) {
        // The options are the seconds to load, the seconds to show and how it ends. The step of
        // 0.6 s below therefore passes the 0.5 s load.
        engine::CountdownRewardedVideo ad({0.5f, 3.0f, c.end});
        std::vector<std::string> seen;
        ad.SetEvents({[&] { seen.push_back("rewarded"); }, [&] { seen.push_back("closed"); },
                      [&](const std::string&) { seen.push_back("failed"); }, nullptr});
        ad.Initialize("app");
        ad.Load("unit");
        EXPECT_FALSE(ad.IsLoaded());
        ad.Step(0.6f);
        ASSERT_TRUE(ad.IsLoaded());
        ad.Show();
        // 74 steps of 0.04 s stay just under the 3 s showing time, and the next 0.05 s brings it
        // to 3.01. The 0.1 s left over from loading must not count, or the end would already fall
        // within this loop.
        for (int frame = 0; frame < 74; ++frame) ad.Step(1.0f / 25);  // 2.96 s
        EXPECT_TRUE(seen.empty());
        ad.Step(0.05f);
        // Comparing the whole list fixes the order, rewarded before closed, and rules out repeated
        // or failed events.
        EXPECT_EQ(seen, c.events);
        // Showing uses the video up, so another one has to be loaded before the next show.
        EXPECT_FALSE(ad.IsLoaded());
    }

    // With this ending the failure is reported when the 0.1 s load runs out, without any call to
    // Show. The rewarded and closed callbacks are left null because neither is expected.
    engine::CountdownRewardedVideo noFill({0.1f, 1.0f, engine::CountdownEnd::Failed});
    std::string error;
    noFill.SetEvents({nullptr, nullptr, [&](const std::string& e) { error = e; }, nullptr});
    noFill.Initialize("app");
    noFill.Load("unit");
    noFill.Step(0.2f);
    EXPECT_FALSE(noFill.IsLoaded());
    EXPECT_FALSE(error.empty());
}

TEST(CountdownPlacementAd, ShowsAReadyPlacementAndReportsOneResult) {
    engine::CountdownPlacementAd ad({0.5f, 2.0f, engine::CountdownEnd::Rewarded});
    EXPECT_FALSE(ad.IsReady("rewardedVideo"));
    // Readiness needs no load call here: initialising starts the 0.5 s wait.
    ad.Initialize("game");
    ad.Step(0.6f);
    ASSERT_TRUE(ad.IsReady("rewardedVideo"));
    std::vector<engine::PlacementResult> results;
    ad.Show("rewardedVideo", [&](engine::PlacementResult r) { results.push_back(r); });
    EXPECT_FALSE(ad.IsReady("rewardedVideo"));  // while showing
    ad.Step(1.0f);
    EXPECT_TRUE(results.empty());
    ad.Step(1.1f);
    // The showing ended in the step before, at 2.1 s of 2. This extra second would expose a result
    // reported twice.
    ad.Step(1.0f);
    EXPECT_EQ(results, std::vector<engine::PlacementResult>{engine::PlacementResult::Finished});

    // Never initialised, so Show has nothing to present. The caller must still get a result,
    // Failed, by the end of the next step, however short.
    engine::CountdownPlacementAd cold;  // shown before it was ready
    cold.Show("rewardedVideo", [&](engine::PlacementResult r) { results.push_back(r); });
    cold.Step(0.01f);
    EXPECT_EQ(results.back(), engine::PlacementResult::Failed);
}

TEST(LocalNotifications, RecordsRemindersRaisesInitialisationEventsAndKeepsCleartextToLoopback) {
    test::LogCapture log;
    // The flag permits cleartext traffic, but to loopback only: the last checks show another host
    // refused with it and loopback refused without it.
    engine::LocalNotificationService service(true);
    std::vector<std::string> events;
    service.SetEvents({[&] { events.push_back("initialized"); },
                       [&](const std::string& provider, const std::string& id) { events.push_back(provider + ":" + id); },
                       nullptr});
    service.Initialize();
    EXPECT_TRUE(events.empty());
    service.Step();
    // Both events come in a single step, the registration token second.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "local:" + service.registrationToken());
    EXPECT_EQ(service.registrationToken().size(), 32u);
    EXPECT_EQ(service.DeviceToken(), "");  // a desktop has none of its own
    EXPECT_EQ(engine::LocalNotificationService(false, "given").DeviceToken(), "given");

    // The first time is the epoch and the interval 86400 seconds, one day. A fixed time keeps the
    // logged text checked below the same on every run.
    engine::LocalNotification reminder{1, std::chrono::system_clock::from_time_t(0), std::chrono::seconds(86400), "Title", "Text", 1, {"Open App"}};
    service.ScheduleRepeating(reminder);
    reminder.title = "Again";
    service.ScheduleRepeating(reminder);  // same id: replaces
    reminder.id = 2;
    service.ScheduleRepeating(reminder);
    // Three calls leave two entries, since a reminder is identified by its id. The replacement
    // keeps its place at the front of the list.
    ASSERT_EQ(service.scheduled().size(), 2u);
    EXPECT_EQ(service.scheduled()[0].title, "Again");
    EXPECT_NE(log.lines.back().find("1970-01-01 00:00:00 UTC"), std::string::npos);
    service.CancelAll();
    EXPECT_TRUE(service.scheduled().empty());

    service.SetBadge(3);
    EXPECT_EQ(service.Badge(), 3);
    service.SubscribeTopic("all");
    service.SubscribeTopic("all");
    // Subscribing twice to one topic must count once.
    EXPECT_EQ(service.topics().size(), 1u);
    service.SetEnabled(false);
    EXPECT_FALSE(service.Enabled());

    EXPECT_TRUE(service.IsCleartextPermitted("127.0.0.1"));
    EXPECT_FALSE(service.IsCleartextPermitted("push.example.org"));
    EXPECT_FALSE(engine::LocalNotificationService(false).IsCleartextPermitted("127.0.0.1"));
}

}  // namespace
